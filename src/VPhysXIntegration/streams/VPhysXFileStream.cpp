/*
 * Reads or writes a disk file, and reports a short transfer as failure.
 */
#include "VPhysXIntegration/streams/VPhysXFileStream.h"

VPhysXFileStream::VPhysXFileStream(std::string_view path, bool bForReading)
{
    if (m_File.Open(path, bForReading ? os::FileMode::Read : os::FileMode::Create))
        m_nBytesLeft = m_File.Length();
    else
        fail();
}

// The caller must not ask for more than bytesLeft, or the unsigned count would wrap around.
bool VPhysXFileStream::read(std::span<std::uint8_t> bytes)
{
    m_nBytesLeft -= bytes.size();
    return m_File.Read(bytes.data(), bytes.size()) == bytes.size();
}

bool VPhysXFileStream::store(std::span<const std::uint8_t> bytes)
{
    return m_File.Write(bytes.data(), bytes.size()) == bytes.size();
}
