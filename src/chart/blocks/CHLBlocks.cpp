#include "chart/blocks/CHLBlocks.h"

#include "foundation/record/Record.h"

#include <algorithm>

bool CHLSequenceBlock::SetKeys(std::span<const int> keys)
{
    const auto isKnown = [](int key) { return key >= 0 && key <= kLastKeyCode; };
    if (keys.size() > kMaxKeys || !std::ranges::all_of(keys, isKnown))
        return false;
    m_aKeys = std::vector(keys.begin(), keys.end());
    return true;
}

void CHLSequenceBlock::Fields(Record& record)
{
    CHLDataBlock::Fields(record);
    std::vector<int> keys = m_aKeys;
    record.Items(keys, record.CountOrNone({}, keys.size(), sizeof(int)));
    if (record.IsReading())
        record.Check(SetKeys(keys), "invalid keys");
}

void CHLActionBlock::Fields(Record& record)
{
    CHLDataBlock::Fields(record);
    record.Value(m_strName, m_fMotionBPM);
}

void CHLEffectBlock::Fields(Record& record)
{
    CHLDataBlock::Fields(record);
    record.Value(m_strName, m_iFadeIn, m_iFadeOut);
}

void CHLAnimationBlock::Fields(Record& record)
{
    CHLDataBlock::Fields(record);
    record.Value(m_strName);
}

void CHLCameraBlock::Fields(Record& record)
{
    CHLDataBlock::Fields(record);
    record.Value(m_strName, m_iLoopMode);
}
