/*
 * Converts GBK and UTF-16 texts to UTF-8 on the way in, the only form stored, and back on the way
 * out.
 */
#include "LuaWrapper/values/CScriptString.h"

#include "platform/os/Gbk.h"

void CScriptString::SetAnsi(std::string_view gbk)
{
    m_strUtf8 = os::GbkToUtf8(gbk);
}

void CScriptString::SetWide(std::u16string_view text)
{
    m_strUtf8 = os::Utf16ToUtf8(text);
}

VString CScriptString::GetAnsi() const
{
    return os::Utf8ToGbk(m_strUtf8);
}

VWString CScriptString::GetWide() const
{
    // Converted anew on each call; nothing is cached.
    return os::Utf8ToUtf16(m_strUtf8);
}
