#pragma once

#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"

/// The bytes of a tagged binary file whose content `write(Record&)` gives.
template <class Write>
std::vector<std::uint8_t> EncodeBinary(Write write)
{
    VMemFile file;
    BinaryWriter record(file);
    record.Signature("MOXB");
    write(record);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}

inline std::int32_t CountOf(const auto& items)
{
    return static_cast<std::int32_t>(items.size());
}
