#pragma once

#include <string_view>

namespace sheet {

/// Whether the compound file that holds a workbook's streams can be given to FreeXL, which trusts it: the directory and
/// every stream lie in chains of sectors within the file that come back on no sector, each chain is as long as its
/// stream, and no name is longer than its entry holds.
bool IsSoundCompoundFile(std::string_view file);

} // namespace sheet
