#include "foundation/file/VTextTabFile.h"

#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/file/WholeText.h"

bool VTextTabFile::Open(std::string_view path)
{
    Release();
    VFileImage file;
    return file.Open(VFGetFullPath(path), VFOPEN_READ | VFOPEN_BINARY) && Open(&file);
}

bool VTextTabFile::Open(VFile* pFile)
{
    Release();
    if (!pFile->ResetPointer())
        return false;
    const std::optional<std::string> text = ReadWholeText(*pFile, "VTextTabFile::Open");
    if (text)
        Parse(*text);
    return text.has_value();
}

void VTextTabFile::Release()
{
    m_aRows.clear();
}

void VTextTabFile::Parse(std::string_view text)
{
    if (text.empty())
        return;
    // The last line is a row even without its line end, so a table saved without one keeps its last cell.
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    for (const std::string_view line : os::Split(text, "\n")) {
        const std::vector<std::string_view> cells = os::Split(line, "\t");
        m_aRows.emplace_back(cells.begin(), cells.end());
    }
}
