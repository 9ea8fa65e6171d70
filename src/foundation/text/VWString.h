#pragma once

#include "foundation/text/VStringBase.h"

#include <cstdarg>

/// The program's wide string, in UTF-16: `VWString name = u"烟花";`.
class VWString : public VStringBase<VWString, char16_t> {
public:
    using VStringBase::VStringBase;

    VWString& operator=(const VTextOf<char16_t> auto& text) { return Assign(ViewOf(text)); }

    /// "%s" takes wide text (c_str() of a VWString), "%S" GBK text. The arguments may point into this string.
    VWString& Format(const char16_t* format, ...);
    static VWString Formatted(const char16_t* format, ...);

    /// The length of the text that Format would make.
    static int GetFormatLen(const char16_t* format, std::va_list arguments);
};

template <>
struct std::hash<VWString> : std::hash<std::u16string_view> {
};
