/*
 * Checks printf-style formatting, narrow and wide, against exact text: numbers under a foreign
 * locale, long results, truncation and mixed character widths. Wide results pass through Utf8 so
 * that they compare as plain strings. Lengths count bytes in narrow text and 16-bit units in wide
 * text.
 */
#include "platform/os/Format.h"

#include "foundation/text/VString.h"
#include "foundation/text/VWString.h"
#include "platform/os/Numbers.h"
#include "support/foundation/DecimalCommaLocale.h"

#include <gtest/gtest.h>

namespace {

std::string Utf8(const VWString& text)
{
    return os::Utf16ToUtf8(text);
}

template <class String, class Char>
int FormatLength(const Char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const int length = String::GetFormatLen(format, arguments);
    va_end(arguments);
    return length;
}

TEST(Format, NumbersIgnoreTheLocale)
{
    const DecimalCommaLocale locale;
    EXPECT_EQ(VString::Formatted("%.2f %g", 1.5, 1234.25), "1.50 1234.25");
    EXPECT_EQ(Utf8(VWString::Formatted(u"%.3f", 1.5)), "1.500");
    EXPECT_EQ(os::ToFloat("1.5"), 1.5f);

    float x = 0;
    float y = 0;
    EXPECT_EQ(os::Scan("Pos: 1.5,2.25", "Pos: %f,%f", &x, &y), 2);
    EXPECT_EQ(x + y, 3.75f);

    // The locale is still there for everybody else.
    EXPECT_EQ(std::to_string(1.5), "1,500000");
}

TEST(Format, HasNoLimitOnLength)
{
    // 301 digits, the point and two decimals make 304.
    EXPECT_EQ(VString::Formatted("%5.2f", 1e300).GetLength(), 304);
    for (const std::size_t length : {511, 512, 5000})
        EXPECT_EQ(os::Format("%s%d", std::string(length - 1, 'x').c_str(), 7), std::string(length - 1, 'x') + "7");

    // A null string counts as "(null)", six characters.
    EXPECT_EQ(FormatLength<VString>("%s", nullptr), 6);
    EXPECT_EQ(FormatLength<VWString>(u"%s%5d", u"烟花", 1), 7);
}

TEST(Format, IntoABufferCutsBetweenCharacters)
{
    // "1" and 歌 take 3 bytes; 曲 would fill the last 2 and leave no room for the terminator, so it
    // is dropped whole.
    char buffer[5];
    EXPECT_EQ(os::FormatTo(buffer, Gbk("%d歌曲"), 1), 3u);
    EXPECT_STREQ(buffer, Gbk("1歌"));
}

TEST(Format, MixesNarrowAndWideText)
{
    // %S takes text of the other width: wide in the narrow form, narrow in the wide one.
    EXPECT_EQ(VString::Formatted("%d %S %s %%S", 1, os::WideArgument(u"烟花"), "x"), Gbk("1 烟花 x %S"));
    EXPECT_EQ(Utf8(VWString::Formatted(u"%s %S %hs %c %s", u"烟", Gbk("花"), "x", u'火', nullptr)),
              "烟 花 x 火 (null)");
}

TEST(Format, TheWideFormKnowsFlagsWidthsAndSizes)
{
    EXPECT_EQ(Utf8(VWString::Formatted(u"[%4s|%-4s|%.1s|%*s]", u"烟花", u"a", u"烟花", -2, u"b")),
              "[  烟花|a   |烟|b ]");
    // The * takes precision 1 from the arguments, and the lone percent sign at the end prints
    // nothing.
    EXPECT_EQ(Utf8(VWString::Formatted(u"%03d %+d %#x %lld %.*f %-3u| 100%%%", 7, 7, 255, 1LL << 40, 1, 0.75, 5u)),
              "007 +7 0xff 1099511627776 0.8 5  | 100%");
}

} // namespace
