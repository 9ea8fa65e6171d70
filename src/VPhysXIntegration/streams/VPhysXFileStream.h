#pragma once

#include "platform/os/File.h"
#include "platform/physics/NxStream.h"

/// A file on disk, for reading or for writing. It never looks into packages. A file that does not open is a failed
/// stream.
class VPhysXFileStream final : public physics::NxStream {
public:
    VPhysXFileStream(std::string_view path, bool bForReading);

    std::size_t bytesLeft() const override { return m_nBytesLeft; }

private:
    bool read(std::span<std::uint8_t> bytes) override;
    bool store(std::span<const std::uint8_t> bytes) override;
    bool commit() override { return m_File.Flush(); }

    os::File m_File;
    std::size_t m_nBytesLeft = 0;
};
