#pragma once

#include "foundation/file/VMemFile.h"
#include "support/foundation/Bytes.h"

/// A file in memory that has a tag and a name, as one on disk does.
class MemoryFile : public VMemFile {
public:
    /// To be read: the tag gives the form, and a file without one is text.
    explicit MemoryFile(ByteView bytes, std::string_view name = {});
    explicit MemoryFile(std::string_view text, std::string_view name = {}) : MemoryFile(ToBytes(text), name) {}
    /// To be written, with the flags of `VFile::Open`: `MemoryFile file(VFOPEN_TEXT);` begins with "MOXT".
    explicit MemoryFile(std::uint32_t flags);

    Bytes Content() const { return {GetBytes().begin(), GetBytes().end()}; }
    std::string Text() const { return ToText(GetBytes()); }
};
