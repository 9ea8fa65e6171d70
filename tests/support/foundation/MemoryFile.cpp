/*
 * Sets the flags and the open state first, then reads or writes the tag.
 */
#include "support/foundation/MemoryFile.h"

MemoryFile::MemoryFile(ByteView bytes, std::string_view name) : VMemFile(bytes)
{
    m_uFlags = VFOPEN_READ;
    m_bOpen = true;
    SetName(name);
    ReadTag();
}

MemoryFile::MemoryFile(std::uint32_t flags)
{
    m_uFlags |= flags;
    m_bOpen = true;
    WriteTag();
}
