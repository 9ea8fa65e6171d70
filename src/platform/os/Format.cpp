/*
 * Formats and scans text in the manner of printf and sscanf under the C locale. A narrow format
 * without UTF-16 arguments goes to the C library whole, through PrintV. A wide format, or a narrow
 * one with "%S" or "%ls", goes through Formatter, which copies plain text, expands characters and
 * strings itself and hands each number to Print as a small format of its own. Arguments are taken
 * strictly in the order of the format, so each conversion has to take exactly its own.
 */
#include "platform/os/Format.h"

#include "platform/os/Gbk.h"
#include "platform/os/ScopedCLocale.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace os {
namespace {

/// Nearly every text fits, and is then formatted in one pass.
constexpr std::size_t kFirstTrySize = 512;

std::string PrintV(const char* format, std::va_list arguments)
{
    const ScopedCLocale locale;

    char buffer[kFirstTrySize];
    std::va_list firstTry;
    // vsnprintf uses up the list it is given, and a text that does not fit needs the arguments a
    // second time.
    va_copy(firstTry, arguments);
    // A negative result, which reports an error, becomes 0 and so an empty text.
    const auto length = static_cast<std::size_t>(std::max(0, std::vsnprintf(buffer, sizeof buffer, format, firstTry)));
    va_end(firstTry);
    // The length leaves out the NUL: 511 bytes still fit, 512 need the second pass.
    if (length < sizeof buffer)
        return std::string(buffer, length);

    std::string text(length, '\0');
    // The extra byte is the NUL, which lands on the string's own terminator.
    std::vsnprintf(text.data(), length + 1, format, arguments);
    return text;
}

std::string Print(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = PrintV(format, arguments);
    va_end(arguments);
    return text;
}

/// One "%..." of a format.
struct Conversion {
    std::string flags;
    int width = 0;      ///< negative: filled up on the right
    int precision = -1; ///< negative: none
    std::string size;
    char type = '\0';
};

/// Walks a format itself, because the C library knows no UTF-16. Numbers still go to the C library, one at a time.
template <class Char>
class Formatter {
public:
    using String = std::basic_string<Char>;

    // Works on a copy of the list, so the caller still has to end its own.
    Formatter(const Char* format, std::va_list arguments) : m_pCursor(format) { va_copy(m_arguments, arguments); }
    ~Formatter() { va_end(m_arguments); }

    String Run()
    {
        String text;
        // Going byte by byte is right for GBK too: a trail byte is at least 0x40 and cannot be
        // '%', which is 0x25.
        while (*m_pCursor != 0) {
            if (Skip('%'))
                text += Expand(ReadConversion());
            else
                text += *m_pCursor++;
        }
        return text;
    }

private:
    static constexpr bool kIsWide = std::is_same_v<Char, char16_t>;

    template <class Value>
    Value NextArgument()
    {
        return va_arg(m_arguments, Value);
    }

    bool Skip(char expected)
    {
        const bool isThere = *m_pCursor == static_cast<Char>(expected);
        m_pCursor += isThere;
        return isThere;
    }

    std::string ReadRunOf(std::string_view characters)
    {
        std::string run;
        // The terminating zero is not among the characters, so a run also stops at the end of the
        // format.
        while (std::ranges::count(characters, *m_pCursor) > 0)
            run += static_cast<char>(*m_pCursor++);
        return run;
    }

    // Without digits the count is 0, so "%.f" has precision 0, as in printf. A '*' takes its int
    // before the value itself is taken.
    int ReadCount() { return Skip('*') ? NextArgument<int>() : std::atoi(ReadRunOf("0123456789").c_str()); }

    Conversion ReadConversion()
    {
        Conversion conversion;
        conversion.flags = ReadRunOf("#-+0 ");
        conversion.width = ReadCount();
        // A '*' argument may be negative already; abs keeps the minus flag from turning it
        // positive again. "%-5s" gives -5.
        if (conversion.flags.find('-') != std::string::npos)
            conversion.width = -std::abs(conversion.width);
        if (Skip('.'))
            conversion.precision = ReadCount();
        conversion.size = ReadRunOf("hlLjzt");
        if (*m_pCursor != 0)
            conversion.type = static_cast<char>(*m_pCursor++);
        return conversion;
    }

    String Expand(const Conversion& conversion)
    {
        const auto isOneOf = [&](std::string_view types) { return types.find(conversion.type) != types.npos; };
        if (isOneOf("%"))
            return String(1, '%');
        if (isOneOf("cC"))
            return Pad(String(1, static_cast<Char>(NextArgument<int>())), conversion);
        if (isOneOf("sS"))
            return Pad(TakesWideText(conversion) ? Text<char16_t>(conversion) : Text<char>(conversion), conversion);
        // Types shorter than int arrive promoted to int. All other sizes are read as long long,
        // which relies on long and size_t being just as wide.
        if (isOneOf("diouxX"))
            return conversion.size.empty() || conversion.size[0] == 'h' ? Number<int>(conversion)
                                                                        : Number<long long>(conversion);
        if (isOneOf("aAeEfFgG"))
            return conversion.size == "L" ? Number<long double>(conversion) : Number<double>(conversion);
        if (isOneOf("p"))
            return Number<void*>(conversion);
        // Reached for an unknown type, and when the format ends inside a conversion; it adds no
        // text and takes no argument.
        return {};
    }

    static bool TakesWideText(const Conversion& conversion)
    {
        // Without a size, 's' means the format's own kind of text and 'S' the other kind; with
        // one, "l" means UTF-16 and the rest GBK.
        return conversion.size.empty() ? kIsWide == (conversion.type == 's') : conversion.size == "l";
    }

    template <class SourceChar>
    String Text(const Conversion& conversion)
    {
        const auto* text = NextArgument<const SourceChar*>();
        if (!text)
            return Encode("(null)");
        // With a precision the text need not be terminated.
        int length = 0;
        // The precision is tested before the unit is read, and counts units of the source. The
        // default of -1 never matches, so the text then runs to its zero.
        while (length != conversion.precision && text[length] != 0)
            ++length;
        return Encode(std::basic_string_view(text, static_cast<std::size_t>(length)));
    }

    template <class Value>
    String Number(const Conversion& conversion)
    {
        // "%08.3f" becomes "%0*.*f" with 8 and 3. The C library takes a negative width as the
        // minus flag and a negative precision as none, so neither needs a case here.
        const std::string format = "%" + conversion.flags + "*.*" + conversion.size + conversion.type;
        return Encode(Print(format.c_str(), conversion.width, conversion.precision, NextArgument<Value>()));
    }

    static String Encode(std::string_view gbk)
    {
        if constexpr (kIsWide)
            return GbkToUtf16(gbk);
        else
            return String(gbk);
    }

    static String Encode(std::u16string_view utf16)
    {
        if constexpr (kIsWide)
            return String(utf16);
        else
            return Utf16ToGbk(utf16);
    }

    static String Pad(String text, const Conversion& conversion)
    {
        // Counts units of the result: one Chinese character in a narrow format is two bytes, so
        // "%4S" puts two spaces before it.
        const auto width = static_cast<std::size_t>(std::abs(conversion.width));
        if (text.size() < width)
            text.insert(conversion.width < 0 ? text.size() : 0, width - text.size(), ' ');
        return text;
    }

    const Char* m_pCursor;
    std::va_list m_arguments;
};

bool HasWideTextConversion(const char* format)
{
    while ((format = std::strchr(format, '%')) != nullptr) {
        // Skips flags, width and precision to reach the size or type, so "%-5S" is recognised.
        format += 1 + std::strspn(format + 1, "#-+ .*0123456789");
        if (format[0] == 'S' || (format[0] == 'l' && format[1] == 's'))
            return true;
        // Steps over the second sign of "%%", or the "%S" in "%%S" would be taken for a
        // conversion.
        if (format[0] == '%')
            ++format;
    }
    return false;
}

} // namespace

std::string Format(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = FormatV(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatV(const char* format, std::va_list arguments)
{
    if (!format)
        return {};
    return HasWideTextConversion(format) ? Formatter(format, arguments).Run() : PrintV(format, arguments);
}

std::size_t FormatTo(std::span<char> buffer, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    CopyText(buffer, FormatV(format, arguments));
    va_end(arguments);
    // The text may have been cut, so its length is measured in the buffer. CopyText writes no NUL
    // into an empty buffer, which must not be measured.
    return buffer.empty() ? 0 : std::strlen(buffer.data());
}

std::u16string FormatWideV(const char16_t* format, std::va_list arguments)
{
    return format ? Formatter(format, arguments).Run() : std::u16string();
}

int Scan(const char* text, const char* format, ...)
{
    // In a locale with a decimal comma, "%f" would stop at the point of "1.5" and store 1.
    const ScopedCLocale locale;
    std::va_list arguments;
    va_start(arguments, format);
    const int stored = std::vsscanf(text, format, arguments);
    va_end(arguments);
    return stored;
}

} // namespace os
