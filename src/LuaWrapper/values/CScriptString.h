#pragma once

#include "foundation/text/VString.h"
#include "foundation/text/VWString.h"

#include <string>
#include <string_view>

/// A text as scripts hold it, in UTF-8. The program's own texts ("ANSI") are GBK.
class CScriptString {
public:
    /// Takes UTF-8 as it is, zero bytes included.
    void Set(std::string_view utf8) { m_strUtf8 = utf8; }
    void SetAnsi(std::string_view gbk);
    void SetWide(std::u16string_view text);
    void Clear() { m_strUtf8.clear(); }

    const std::string& GetUtf8() const { return m_strUtf8; }
    VString GetAnsi() const;
    VWString GetWide() const;

private:
    std::string m_strUtf8;
};
