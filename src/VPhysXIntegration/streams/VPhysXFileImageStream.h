#pragma once

#include "foundation/file/VFileImage.h"
#include "platform/physics/NxStream.h"

/// A read-only stream over a file of the file layer: from a package when one has it, else from disk. It begins
/// behind the file's tag, when there is one.
class VPhysXFileImageStream final : public physics::NxStream {
public:
    explicit VPhysXFileImageStream(const char* szPath);

    /// Whether the file opened.
    bool IsValid() const { return m_File.IsOpen(); }
    std::size_t bytesLeft() const override { return IsValid() ? m_File.GetBytesLeft() : 0; }

private:
    bool read(std::span<std::uint8_t> bytes) override { return m_File.ReadExact(bytes.data(), bytes.size()); }

    VFileImage m_File;
};
