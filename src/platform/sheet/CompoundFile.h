#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// FreeXL trusts the lengths and links in a workbook. What it reads is checked here first.
namespace sheet {

/// A little-endian number of that many bytes; 0 beyond the end.
inline std::uint32_t NumberAt(std::string_view bytes, std::size_t offset, int width = 4)
{
    std::uint32_t number = 0;
    for (int i = 0; i < width && offset + i < bytes.size(); ++i)
        number |= std::uint32_t{static_cast<unsigned char>(bytes[offset + i])} << 8 * i;
    return number;
}

/// The stream of records in a compound file; nothing unless the directory and every stream lie in chains of sectors
/// within the file that come back on no sector, each chain is as long as its stream, and no name is longer than its
/// entry holds.
std::optional<std::string> ReadWorkbookStream(std::string_view file);

/// Whether each record lies within the stream, each text within its record, the shared texts within their record and
/// the ones that continue it, and no sheet claims more than `kMostCells`.
bool AreSoundRecords(std::string_view stream);

} // namespace sheet
