/*
 * Checks conversion between GBK, UTF-8 and UTF-16, and the text functions that work directly on
 * GBK bytes. The second byte of a GBK character can equal an ASCII letter or a backslash, so
 * searching, splitting, case folding and cutting must walk whole characters. The constants below
 * supply such characters, and most expectations would differ if single bytes were compared.
 */
#include "platform/os/Gbk.h"

#include "platform/os/Environment.h"

#include <gmock/gmock.h>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;

constexpr std::size_t kNotFound = std::string_view::npos;

// Characters whose second byte is a backslash, an 'A' and an 'a'.
const std::string kEndsInBackslash = "\x81\x5C";
// These two differ only in the bit that separates 'A' from 'a', so folding case byte by byte would
// turn one character into the other.
const std::string kEndsInUpperA = "\x81\x41";
const std::string kEndsInLowerA = "\x81\x61";

TEST(Gbk, ConvertsBetweenAllThreeEncodings)
{
    // The euro sign is the single byte 0x80 here, while the other characters beyond ASCII take two
    // bytes.
    const std::string gbk = "a\xB8\xE8\xC7\xFA\xA3\xA1\x80"s + kEndsInBackslash;
    const std::string utf8 = "a歌曲！€乗";
    const std::u16string utf16 = u"a歌曲！€乗";

    EXPECT_EQ(os::Utf8ToGbk(utf8), gbk);
    EXPECT_EQ(os::Utf16ToGbk(utf16), gbk);
    EXPECT_EQ(os::GbkToUtf8(gbk), utf8);
    EXPECT_EQ(os::GbkToUtf16(gbk), utf16);
    // Covers UTF-8 forms of two, three and four bytes; the last needs a surrogate pair in UTF-16.
    EXPECT_EQ(os::Utf8ToUtf16("é歌😀"), u"é歌😀");
    EXPECT_EQ(os::Utf16ToUtf8(u"é歌😀"), "é歌😀");
}

TEST(Gbk, ReplacesWhatCannotBeConvertedAndGoesOn)
{
    EXPECT_EQ(os::Utf8ToGbk("a한b😀c"), "a?b?c");
    // B8 is a lead byte, but a space cannot follow it, so only B8 is replaced and the space
    // survives. The final B8 has nothing after it.
    EXPECT_EQ(os::GbkToUtf16("\xB8 \xFFx\xB8"), u"\uFFFD \uFFFDx\uFFFD");
    EXPECT_EQ(os::Utf16ToUtf8(std::u16string{0xD800, u'a', 0xDC00}), "\uFFFDa\uFFFD");

    // Cut short, a stray tail, too long a form, a surrogate, beyond Unicode.
    for (const std::string malformed : {"\xE6\xAD", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(os::IsValidUtf8(malformed));
        // The whole malformed sequence gives one replacement, not one for each byte, and the 'z'
        // after it is kept.
        EXPECT_EQ(os::Utf8ToUtf16(malformed + "z"), u"\uFFFDz");
    }
}

TEST(Gbk, LiteralsStayWhereTheyAre)
{
    const char* song = Gbk("歌曲");
    EXPECT_STREQ(Gbk("曲"), "\xC7\xFA");
    EXPECT_STREQ(song, "\xB8\xE8\xC7\xFA");
    // This compares addresses, not text: an equal literal must come back at the same place, and
    // the second conversion must not have disturbed the first.
    EXPECT_EQ(Gbk("歌曲"), song);
}

TEST(Gbk, SearchesStepOverTwoByteCharacters)
{
    const std::string path = kEndsInBackslash + "\\b/" + kEndsInBackslash;
    EXPECT_EQ(os::FindFirstOf(path, "\\"), 2u);
    // Offset 1 is the trail byte of the first character, so the search must still report 2. From 3
    // on, the only backslash byte left is a trail byte at 6.
    EXPECT_EQ(os::FindFirstOf(path, "\\", 1), 2u);
    EXPECT_EQ(os::FindFirstOf(path, "\\", 3), kNotFound);
    EXPECT_EQ(os::FindLastOf(path, "\\"), 2u);
    EXPECT_THAT(os::Split(path + "/", "\\/"), ElementsAre(kEndsInBackslash, "b", kEndsInBackslash, ""));
    EXPECT_EQ(os::Replace(path, '\\', '/'), kEndsInBackslash + "/b/" + kEndsInBackslash);

    // Here the byte before the backslash could lead, but is itself a trail byte.
    EXPECT_EQ(os::FindLastOf("\xB8\xE8\\", "\\"), 2u);

    // A byte search would already match at 1, where the trail byte 'a' meets 'b'.
    EXPECT_EQ(os::FindText(kEndsInLowerA + "bab", "ab"), 3u);
    EXPECT_EQ(os::FindTextNoCase(kEndsInUpperA + "bAB", "ab"), 3u);
}

TEST(Gbk, CaseLeavesTrailBytesAlone)
{
    EXPECT_EQ(os::ToLower("A" + kEndsInUpperA + "Z"), "a" + kEndsInUpperA + "z");
    EXPECT_EQ(os::ToUpper("a" + kEndsInLowerA + "z"), "A" + kEndsInLowerA + "Z");
    EXPECT_TRUE(os::EqualsNoCase(kEndsInUpperA + "A", kEndsInUpperA + "a"));
    EXPECT_FALSE(os::EqualsNoCase(kEndsInUpperA, kEndsInLowerA));

    EXPECT_LT(os::CompareNoCase("ab", "ABC"), 0);
    EXPECT_GT(os::CompareNoCase("B", "abc"), 0);
    // Bytes compare as unsigned: 0x81 is above 'z' (0x7A), but would be negative as a signed char.
    EXPECT_GT(os::CompareNoCase(kEndsInUpperA, "z"), 0);

    EXPECT_TRUE(os::StartsWithNoCase("Models\\a", "MODELS"));
    EXPECT_FALSE(os::StartsWithNoCase("Mod", "MODELS"));
    EXPECT_TRUE(os::EndsWithNoCase("a.SMD", ".smd"));
    EXPECT_FALSE(os::EndsWithNoCase(kEndsInLowerA, "a"));
}

TEST(Gbk, CutsBetweenCharacters)
{
    const std::string text = Gbk("a歌曲");
    // The text has 1 + 2 + 2 bytes, so a limit of 4 would split the last character and 3 bytes are
    // kept.
    EXPECT_EQ(os::Truncate(text, 4), Gbk("a歌"));
    EXPECT_EQ(os::Truncate(text, 3), Gbk("a歌"));
    EXPECT_EQ(os::Trim(" \t" + text + "\r\n"), text);

    char buffer[5];
    // The terminator needs one of the 5 bytes. That leaves 4 for text, and the cut again falls
    // back to 3.
    EXPECT_FALSE(os::CopyText(buffer, text));
    EXPECT_STREQ(buffer, Gbk("a歌"));
    EXPECT_TRUE(os::CopyText(buffer, "abcd"));
    EXPECT_STREQ(buffer, "abcd");
}

TEST(Gbk, EndsLinesWithCrLfOnceWhereverTheyEnd)
{
    EXPECT_EQ(os::WithCrLf(Gbk("歌\nb\r\n\nc")), Gbk("歌\r\nb\r\n\r\nc"));
    EXPECT_EQ(os::WithCrLf(""), "");
}

TEST(DebugOutput, ShowsGbkAndUtf8Readably)
{
    testing::internal::CaptureStderr();
    os::DebugOutput(Gbk("目录")); // these bytes are well-formed UTF-8 too
    os::DebugOutput("歌曲");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "目录歌曲");
}

} // namespace
