/*
 * Stores files under their GBK, backslashed paths, so adding a path again with either slash
 * replaces the bytes it held.
 */
#include "content/ContentSet.h"

#include "platform/os/Gbk.h"

namespace {

std::string ProgramPath(std::string_view path)
{
    return os::Replace(os::Utf8ToGbk(path), '/', '\\');
}

} // namespace

void ContentSet::Add(std::string_view path, Bytes bytes)
{
    m_files[ProgramPath(path)] = std::move(bytes);
}

void ContentSet::AddLoose(std::string_view path, Bytes bytes)
{
    m_loose.insert(ProgramPath(path));
    Add(path, std::move(bytes));
}
