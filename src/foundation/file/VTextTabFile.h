#pragma once

#include "foundation/text/VString.h"

#include <string_view>
#include <vector>

class VFile;

/// A table of tab-separated cells, one row to a line. The CR of a CR LF stays in the row's last cell.
class VTextTabFile {
public:
    using Row = std::vector<VString>;

    /// The path is relative to the base directory, and may lie in a package.
    bool Open(std::string_view path);
    /// Reads from byte 0, wherever the file stands.
    bool Open(VFile* pFile);
    void Release();

    const std::vector<Row>& GetRows() const { return m_aRows; }

private:
    void Parse(std::string_view text);

    std::vector<Row> m_aRows;
};
