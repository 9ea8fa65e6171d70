/*
 * Stores a block whole, through the virtual Fields, or as its start and length alone, and draws a
 * new id before either kind of read, even one that then fails.
 */
#include "chart/blocks/CHLDataBlock.h"

#include "foundation/record/Record.h"

bool CHLDataBlock::Save(VFile& file) const
{
    return BinaryWriter(file).Write(*this);
}

bool CHLDataBlock::Load(VFile& file)
{
    m_iId = GenerateUniqueID();
    return BinaryReader(file).Read(*this);
}

bool CHLDataBlock::Export(VFile& file) const
{
    return BinaryWriter(file).Write(m_iStart, m_iLength);
}

bool CHLDataBlock::Import(VFile& file)
{
    m_iId = GenerateUniqueID();
    return BinaryReader(file).Read(m_iStart, m_iLength);
}

void CHLDataBlock::Fields(Record& record)
{
    record.Value(m_iStart, m_iLength);
}
