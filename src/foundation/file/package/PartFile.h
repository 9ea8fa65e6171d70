#pragma once

#include "foundation/text/VString.h"
#include "platform/os/File.h"

#include <span>

namespace package {

/// The bytes of a package as one stream. What does not fit the ".pck" file goes on in a ".pkx" file beside it.
/// There is no position, so any number of threads may read at once.
class PartFile {
public:
    static constexpr std::uint64_t kFirstPartLimit = 0x7FFFFF00;

    bool Open(std::string_view path, os::FileMode mode);
    /// A missing overflow part is created, unless the stream is only read.
    bool OpenOverflow();
    /// False when something that was written did not reach the disk.
    bool Close();
    bool IsOpen() const { return m_first.IsOpen(); }

    std::uint64_t Length() const;
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;
    bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    /// Deletes the overflow part when it is no longer needed.
    bool CutTo(std::uint64_t length);

private:
    os::File m_first;
    os::File m_overflow;
    VString m_strOverflowPath;
    os::FileMode m_eMode = os::FileMode::Read;
};

} // namespace package
