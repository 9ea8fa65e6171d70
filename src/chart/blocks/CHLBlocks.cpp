/*
 * Lists the stored fields of each block kind that has more than a start and a length. Each Fields
 * override first calls the base, then passes its own members to the Record, which reads or writes
 * them by its mode. The order of those calls is the stored layout, so a change of order would
 * misread existing data.
 */
#include "chart/blocks/CHLBlocks.h"

#include "foundation/record/Record.h"

#include <algorithm>
#include <string>

namespace {

/// A byte count and the bytes of a block's name. A count of none or fewer leaves the name as it is.
void NameField(Record& record, VString& name)
{
    const std::size_t length = record.CountOrNone({}, name.View().size());
    if (record.IsWriting()) {
        record.Bytes(const_cast<char*>(name.c_str()), length);
        return;
    }
    std::string text(length, '\0');
    if (length > 0 && record.Bytes(text.data(), length))
        name = text;
}

} // namespace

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
    // Reading goes into a copy, so that SetKeys judges the keys before the block takes them: a
    // stored 9, or a list of 17 keys, fails the record and leaves m_aKeys as it was.
    std::vector<int> keys = m_aKeys;
    record.Items(keys, record.CountOrNone({}, keys.size(), sizeof(int)));
    if (record.IsReading())
        record.Check(SetKeys(keys), "invalid keys");
}

void CHLActionBlock::Fields(Record& record)
{
    CHLDataBlock::Fields(record);
    NameField(record, m_strName);
    record.Value(m_fMotionBPM);
}

void CHLEffectBlock::Fields(Record& record)
{
    CHLDataBlock::Fields(record);
    NameField(record, m_strName);
    record.Value(m_iFadeIn, m_iFadeOut);
}

void CHLAnimationBlock::Fields(Record& record)
{
    CHLDataBlock::Fields(record);
    NameField(record, m_strName);
}

void CHLCameraBlock::Fields(Record& record)
{
    CHLDataBlock::Fields(record);
    NameField(record, m_strName);
    record.Value(m_iLoopMode);
}
