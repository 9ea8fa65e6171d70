/*
 * Compares MD5 digests reached by two routes, a context fed in pieces and a file hashed by name,
 * with the same expected strings.
 */
#include "foundation/codec/VMD5.h"

#include "support/foundation/FileLayerTest.h"

using MD5 = FileLayerTest;

TEST_F(MD5, MatchesKnownDigestsAroundTheBlockSize)
{
    EXPECT_EQ(ToHex(VMD5Hash(ToBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");

    // Padding takes one byte plus an eight-byte length, so 55 letters fill a 64-byte block exactly
    // (55 + 9) and 56 spill into a second.
    const std::pair<std::size_t, std::string> runsOfA[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},  {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},  {64, "014842d480b571495a4a0363793f7367"},
        {128, "e510683b3f5ffe4093d021808bc6ff70"}, {200000, "561b1994f6baacd6e5eaf4baaa12849f"},
    };
    for (const auto& [length, expected] : runsOfA) {
        const Bytes bytes(length, 'a');
        VMD5Context context;
        // Seven bytes leave a partial block that the second Update has to complete.
        context.Update(std::span(bytes).first(7));
        context.Update(std::span(bytes).subspan(7));
        EXPECT_EQ(ToHex(context.Finish()), expected) << length;

        VMD5Digest digest = {};
        m_folder.Write("a.bin", bytes);
        EXPECT_TRUE(VCalcFileMD5("a.bin", digest));
        EXPECT_EQ(ToHex(digest), expected) << length;
    }
}

TEST_F(MD5, HashesEmptyAndTaggedFilesButNotMissingOnes)
{
    m_folder.Write("empty", "");
    // The leading MOXB is hashed with the rest; the digest is not that of "abc".
    m_folder.Write("tagged", "MOXBabc");
    unsigned char digest[16] = {};

    EXPECT_TRUE(VCalcFileMD5("tagged", digest));
    EXPECT_EQ(ToHex(digest), "148e58c4c4ca9c697c051e45faa8f84c");
    EXPECT_TRUE(VCalcFileMD5("empty", digest));
    // A failed call leaves the digest as the empty file set it.
    EXPECT_FALSE(VCalcFileMD5("missing", digest));
    EXPECT_EQ(ToHex(digest), "d41d8cd98f00b204e9800998ecf8427e");
}
