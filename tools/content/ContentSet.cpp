#include "content/ContentSet.h"

#include "platform/os/Gbk.h"

void ContentSet::Add(std::string_view path, Bytes bytes)
{
    m_files[os::Replace(os::Utf8ToGbk(path), '/', '\\')] = std::move(bytes);
}
