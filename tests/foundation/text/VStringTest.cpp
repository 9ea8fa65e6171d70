/*
 * Pins down the value behaviour of the reference-sharing strings and their helper functions.
 * Copies share one buffer until one of them is changed, so many tests compare buffer addresses as
 * well as text. The rest covers growth, arguments that point into the string itself, double-byte
 * characters, lent buffers, conversion, checksums and prefix cutting.
 */
#include "foundation/text/VStringFunctions.h"

#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Equal text is not enough here: the same address proves that no characters were copied.
bool Share(const VString& left, const VString& right)
{
    return left.c_str() == right.c_str();
}

TEST(VString, EveryChangeLeavesACopyAlone)
{
    // Each change starts from " Ab " and runs twice, first on a string that shares its buffer and
    // has to detach, then on a sole owner that may write in place. Both must end in the same text.
    const std::pair<void (*)(VString&), const char*> changes[] = {
        {[](VString& text) { text[1] = 'x'; }, " xb "},     {[](VString& text) { text = "new"; }, "new"},
        {[](VString& text) { text += 'c'; }, " Ab c"},      {[](VString& text) { text.MakeLower(); }, " ab "},
        {[](VString& text) { text.CutLeft(2); }, "b "},     {[](VString& text) { text.CutRight(2); }, " A"},
        {[](VString& text) { text.TrimLeft(); }, "Ab "},    {[](VString& text) { text.TrimRight(); }, " Ab"},
        {[](VString& text) { text.Format("%d", 5); }, "5"}, {[](VString& text) { text.GetBuffer(1)[0] = '_'; }, "_Ab "},
    };
    for (const auto& [change, expected] : changes) {
        const VString first = " Ab ";
        VString copy = first;
        EXPECT_TRUE(Share(copy, first));
        change(copy);
        EXPECT_EQ(copy, expected);
        EXPECT_STREQ(first, " Ab ");

        VString alone = " Ab ";
        change(alone);
        EXPECT_STREQ(alone, expected);
    }
}

TEST(VString, GrowsInStepsAndReusesItsBuffer)
{
    // Up to 511 the capacities here are one less than a power of two, so 64 characters get 127;
    // 512 gets exactly 512.
    for (const auto& [length, capacity] : {std::pair{1, 63}, {63, 63}, {64, 127}, {128, 255}, {511, 511}, {512, 512}})
        EXPECT_EQ(VString(std::string(length, 'x')).GetCapacity(), capacity);

    VString text = std::string(60, 'x');
    const char* buffer = text;
    // 60 + 3 fills the capacity of 63 exactly, so the buffer stays; the next character forces a
    // larger one.
    text += "abc";
    EXPECT_EQ(text.c_str(), buffer);
    text += "d";
    EXPECT_EQ(text, std::string(60, 'x') + "abcd");

    buffer = text;
    // The buffer that took 64 characters also has room for 100, so assignment keeps it.
    text = std::string(100, 'y');
    EXPECT_EQ(text.c_str(), buffer);
}

TEST(VString, AllEmptyStringsAreOne)
{
    const char* null = nullptr;
    VString cut = "abc";
    cut.CutLeft(3);
    VString assigned = "abc";
    assigned = null;
    for (const VString& text : {VString(null), VString("abc", 0), cut, assigned, cut + null, VString("abc").Right(0)})
        EXPECT_TRUE(Share(text, VString()));

    // Even a write to its terminator must not reach the shared one.
    cut[0] = 'x';
    EXPECT_STREQ(VString(), "");
}

// Each argument points into the buffer being rewritten. The 40 characters become 80 and then 163,
// more than the old buffer holds each time, so the source must stay readable until it has been
// copied. The last assignment moves the text one place down within itself.
TEST(VString, TakesItsOwnTextAsAnArgument)
{
    std::string expected(40, 'a');
    VString text = expected;
    text += text;
    text.Format("<%s|%s>", text.c_str(), text.c_str());
    text = text.c_str() + 1;
    expected += expected;
    EXPECT_EQ(text, expected + "|" + expected + ">");
}

TEST(VString, SlicesJoinsAndCompares)
{
    const VString text = "abcdef";
    EXPECT_EQ(text.Left(2) + "-" + text.Right(2), "ab-ef");
    // Counts beyond the end are clamped to the length.
    EXPECT_EQ("<" + text.Left(99) + text.Right(99), "<abcdefabcdef");
    EXPECT_EQ(text.Mid(2, 3), "cde");
    // A count of 0 means everything up to the end, not an empty slice.
    EXPECT_EQ(text.Mid(2, 0), "cdef");
    EXPECT_EQ(text.Mid(4, 9), "ef");
    EXPECT_EQ(text.Mid(6, 1), "");
    EXPECT_TRUE(Share(text + "", text));

    EXPECT_NE(text, "abc");
    EXPECT_NE(text, "abcdefg");
    EXPECT_NE(text, "ABCDEF");
    EXPECT_EQ(text.CompareNoCase("ABCDEF"), 0);
    EXPECT_LT(text, VString("b"));
}

TEST(VString, KeepsChineseCharactersWhole)
{
    VString text = Gbk("\tA\\丄乗 "); // the second bytes are 'A' and a backslash
    // Offsets are in bytes: tab 0, A 1, backslash 2, then two bytes for each character. A search
    // by plain bytes would find the backslash at 6 and, from 2 on, an A at 4.
    EXPECT_EQ(text.ReverseFind('\\'), 2);
    EXPECT_EQ(text.Find('A'), 1);
    EXPECT_EQ(text.Find('A', 2), -1);
    EXPECT_EQ(text.Find('A', -1), -1);
    // Lowering must leave the 'A' inside 丄 alone, since changing that byte would make another
    // character. CutLeft counts bytes and removes the tab, the letter and the backslash.
    text.MakeLower();
    text.TrimRight();
    text.CutLeft(3);
    text.TrimLeft();
    EXPECT_EQ(text, Gbk("丄乗"));
}

TEST(VString, LendsItsBuffer)
{
    VString text;
    EXPECT_EQ(text.GetBuffer(-1), nullptr);
    EXPECT_EQ(text.ReleaseBuffer(0), nullptr);

    // GetBuffer sets the length to 10 at once; ReleaseBuffer without an argument measures up to
    // the terminator and brings it back to 3.
    std::strcpy(text.GetBuffer(10), "abc");
    EXPECT_EQ(text.GetLength(), 10);
    text.ReleaseBuffer();
    EXPECT_EQ(text, "abc");

    // Growing keeps "abc" in front of the new bytes. Releasing more than the 600 requested is
    // refused and leaves the length at 3, while 5 then takes in two of the x's.
    std::memset(text.GetBuffer(600) + 3, 'x', 597);
    EXPECT_EQ(text.ReleaseBuffer(601), nullptr);
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_STREQ(text.ReleaseBuffer(5), "abcxx");
}

TEST(VString, CopiesMayLiveOnOtherThreads)
{
    const VString shared = "shared";
    const auto copyAndChange = [&] {
        for (int i = 0; i < 2000; ++i) {
            VString copy = shared;
            copy += '!';
            ASSERT_EQ(copy, "shared!");
        }
    };
    // Declared after the shared string, so both threads are joined before it is destroyed.
    const std::jthread threads[] = {std::jthread(copyAndChange), std::jthread(copyAndChange)};
}

TEST(VWString, WorksInSixteenBitUnits)
{
    const VWString first = u"烟花";
    VWString text = u"a" + first;
    text += u'b';
    // Appending a null character adds nothing.
    text += u'\0';
    EXPECT_TRUE(text == u"a烟花b");
    EXPECT_TRUE(text.Left(2) + text.Right(1) == u"a烟b");
    EXPECT_EQ(first[1], u'花');
    // The index equal to the length reads the terminator; one further fails the assertion.
    EXPECT_EQ(first[2], u'\0');
    EXPECT_DEATH(first[3], "n >= 0 && n <= GetLength");
}

TEST(VStringFunctions, ConvertBetweenNarrowAndWide)
{
    EXPECT_TRUE(VToWString("a\xB8\xE8") == u"a歌");
    EXPECT_EQ(VToString(u"a歌"), "a\xB8\xE8");
    EXPECT_TRUE(VToWString(nullptr).IsEmpty() && VToString(nullptr).IsEmpty());

    char16_t wide[2];
    // An empty output only asks for the size, 3 units without a terminator. A buffer of 2 is too
    // small and gives 0.
    EXPECT_EQ(VMultiByteToWideChar("a\xB8\xE8z", {}), 3);
    EXPECT_EQ(VMultiByteToWideChar("a\xB8\xE8z", wide), 0);
    EXPECT_EQ(VMultiByteToWideCharCP(VCodePage::Utf8, "a歌", wide), 2);
    EXPECT_EQ(wide[1], u'歌');
    EXPECT_EQ(VWideCharToMultiByte(u"a歌", {}), 3);
}

TEST(VStringFunctions, IdsAreTheStandardCrc)
{
    EXPECT_EQ(VStrCRC32("abc"), 0x352441C2u);
    EXPECT_EQ(VStrCRC32NoCase("AbC"), 0x352441C2u);
    // Case folding here works byte by byte and also changes the second byte of a double-byte
    // character, unlike MakeLower.
    EXPECT_EQ(VStrCRC32NoCase("\x81\x41"), VStrCRC32("\x81\x61"));
    EXPECT_EQ(VStrCRC32({}), 0u);
}

TEST(VStringFunctions, CutAPrefixOnlyAtTheStart)
{
    char rest[4];
    EXPECT_TRUE(VStrCutPrefix("Key: abc", "Key: ", rest));
    EXPECT_STREQ(rest, "abc");
    EXPECT_FALSE(VStrCutPrefix("abc", "b", rest));
    EXPECT_STREQ(rest, "");
    // The empty prefix matches, but eight characters do not fit in the buffer, so the call fails
    // and empties it.
    EXPECT_FALSE(VStrCutPrefix("too long", "", rest));
    EXPECT_STREQ(rest, "");

    VString line = "Key: abc";
    // Input and output are the same string here.
    EXPECT_TRUE(VStrCutPrefix(line, "Key: ", line));
    EXPECT_EQ(line, "abc");
}

} // namespace
