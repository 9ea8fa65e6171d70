#pragma once

#include "chart/blocks/CHLDataBlock.h"
#include "foundation/text/VString.h"

#include <span>
#include <vector>

// The block of each channel kind.

/// A tapped key when its length is 1, otherwise a held one.
class CHLKeyBlock : public CHLBlockOfKind<CHLKeyBlock, CHLChannelKind::Key> {};

/// A group of direction keys: 1 left, 2 right, 3 up, 4 down, 5 up-left, 6 down-left, 7 up-right, 8 down-right.
class CHLSequenceBlock : public CHLBlockOfKind<CHLSequenceBlock, CHLChannelKind::Sequence> {
public:
    static constexpr std::size_t kMaxKeys = 16;
    static constexpr int kLastKeyCode = 8;

    /// False, without a change, for too many keys or an unknown one.
    bool SetKeys(std::span<const int> keys);
    std::span<const int> GetKeys() const { return m_aKeys; }

    void Fields(Record& record) override;

private:
    std::vector<int> m_aKeys;
};

class CHLActionBlock : public CHLBlockOfKind<CHLActionBlock, CHLChannelKind::Action> {
public:
    void Fields(Record& record) override;

    VString m_strName;
    float m_fMotionBPM = 110; ///< the tempo that the action was made for
};

class CHLEffectBlock : public CHLBlockOfKind<CHLEffectBlock, CHLChannelKind::Effect> {
public:
    void Fields(Record& record) override;

    VString m_strName;

    // In cells.
    int m_iFadeIn = kCellsPerBeat;
    int m_iFadeOut = kCellsPerBeat;
};

class CHLAnimationBlock : public CHLBlockOfKind<CHLAnimationBlock, CHLChannelKind::Animation> {
public:
    void Fields(Record& record) override;

    VString m_strName;
};

class CHLCameraBlock : public CHLBlockOfKind<CHLCameraBlock, CHLChannelKind::Camera> {
public:
    /// A block may hold any other number as well.
    enum LoopMode : int { kOnce, kRepeat, kBackAndForth };

    void Fields(Record& record) override;

    VString m_strName;
    int m_iLoopMode = kBackAndForth;
};

/// A stretch in which the game asks for no keys.
class CHLBlankBlock : public CHLBlockOfKind<CHLBlankBlock, CHLChannelKind::Blank> {};
