#pragma once

#include <algorithm>
#include <array>
#include <span>

// Key codes: 1 left, 2 right, 3 up, 4 down, 5 up-left, 6 down-left, 7 up-right, 8 down-right, and the beat key.
inline constexpr int kDirectionKeyCount = 8;
inline constexpr int kBeatKey = 9;
inline constexpr int kMaxSequenceKeys = 16;

/// A run of key codes. What does not fit is dropped.
class CHLKeyList {
public:
    CHLKeyList() = default;
    CHLKeyList(std::span<const int> keys)
    {
        for (const int key : keys)
            Add(key);
    }

    /// So many keys that are not known yet; their code is 0.
    static CHLKeyList Unknown(int count)
    {
        CHLKeyList list;
        list.m_iCount = std::clamp(count, 0, kMaxSequenceKeys);
        return list;
    }

    void Add(int key)
    {
        if (m_iCount < kMaxSequenceKeys)
            m_aKeys[m_iCount++] = key;
    }

    int GetCount() const { return m_iCount; }
    std::span<const int> View() const { return std::span(m_aKeys).first(m_iCount); }
    /// 0 beyond the count.
    int operator[](int index) const { return m_aKeys[index]; }

private:
    std::array<int, kMaxSequenceKeys> m_aKeys{};
    int m_iCount = 0;
};

/// What the script makes of a group. Any other number is a plain group too.
enum class CHLKeyType {
    Plain = 0,
    ReadySpecial = 2, ///< the script's ready action, and two bars later the table's
    EndSpecial = 3,   ///< the table's action, and two bars later the script's closing one
    CoupleSpecial = 4,
    FreeOrder = 5, ///< any sequence of the table that has the given length
};

enum class CHLKeyResult { Success, Miss, WrongKeys, None };

/// The script's choice of the next group.
struct CHLKeyAct {
    int iKeyTable = 0;
    int iKeyIndex = 0; ///< of a free-order group, the number of keys
    int iActTable = 0;
    int iActIndex = 0;
    int iBars = 0;
    CHLKeyType eKeyType = CHLKeyType::Plain;
};

/// How far from the bar line, in beats, the beat key still counts.
struct CHLMissBounds {
    float fLower = -0.5f;
    float fUpper = 0.5f;

    bool Contain(float fOffset) const { return fLower < fOffset && fOffset < fUpper; }
};
