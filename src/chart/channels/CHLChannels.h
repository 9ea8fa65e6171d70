#pragma once

#include "chart/blocks/CHLBlocks.h"
#include "chart/channels/CHLChannel.h"
#include "foundation/math/V3DVector.h"

// The channel of each kind. The block setters give false for a bad index.

class CHLKeyChannel : public CHLChannelOf<CHLKeyBlock> {
public:
    bool Init(int* pId = nullptr) override;

    int m_iDirection = 0; ///< a key code of CHLSequenceBlock, or 0 for none

private:
    void KindFields(Record& record) override;
};

class CHLSequenceChannel : public CHLChannelOf<CHLSequenceBlock> {
public:
    bool SetBlockProp(int index, std::span<const int> keys, int length);
};

/// Drives all of the dancer's bones, or those of one bone group, so that several channels can share her.
class CHLActionChannel : public CHLChannelOf<CHLActionBlock> {
public:
    static constexpr int kAllBones = 0;
    static constexpr int kLastBoneGroup = 15;

    bool Init(int* pId = nullptr) override;
    bool SetBlockProp(int index, std::string_view name, float motionBPM);

    /// A channel that has a group keeps its number and takes only the bones, unless it goes back to kAllBones.
    bool SetBoneGroup(int group, std::span<const int> bones);
    int GetBoneGroup() const { return m_iBoneGroup; }
    std::span<const int> GetBones() const { return m_aBones; }

private:
    void KindFields(Record& record) override;

    int m_iBoneGroup = kAllBones;
    std::vector<int> m_aBones;
};

class CHLEffectChannel : public CHLChannelOf<CHLEffectBlock> {
public:
    bool SetBlockProp(int index, std::string_view name, int length, int fadeIn, int fadeOut);
};

class CHLAnimationChannel : public CHLChannelOf<CHLAnimationBlock> {
public:
    /// What is animated, and where it stands.
    struct Subject {
        VString strName;
        V3DVECTOR3 vPos;
        V3DVECTOR3 vDir{0, 0, -1};
        V3DVECTOR3 vUp{0, 1, 0};
    };

    bool Init(int* pId = nullptr) override;
    bool SetBlockName(int index, std::string_view name);

    Subject m_subject;

private:
    void KindFields(Record& record) override;
};

class CHLCameraChannel : public CHLChannelOf<CHLCameraBlock> {
public:
    bool SetBlockProp(int index, std::string_view name, int loopMode);
};

class CHLBlankChannel : public CHLChannelOf<CHLBlankBlock> {};
