#pragma once

#include "foundation/text/VString.h"

#include <QString>

// Between the program's GBK and Qt's text. A UTF-8 literal of the source needs neither: Qt takes it as it is.

inline QString ToQString(std::string_view gbk)
{
    return QString::fromStdU16String(os::GbkToUtf16(gbk));
}

inline VString FromQString(const QString& text)
{
    return VString(os::Utf16ToGbk(text.toStdU16String()));
}
