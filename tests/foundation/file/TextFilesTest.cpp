/*
 * Checks three text readers: the INI file, which can also be edited and saved, the token reader
 * for scripts and the tab-separated table. OpenText feeds a reader from memory and TakeTokens
 * drains a script into a vector; other cases go through files in the test folder. Text is often
 * GBK, whose second bytes can equal ASCII punctuation, so the parsers must step over whole
 * characters. Tagged input is part of the cases, and the readers differ in how they treat it.
 */
#include "foundation/file/VIniFile.h"
#include "foundation/file/VScriptFile.h"
#include "foundation/file/VTextTabFile.h"
#include "support/foundation/DecimalCommaLocale.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/FullDisk.h"
#include "support/foundation/MemoryFile.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

using IniFile = FileLayerTest;
using ScriptFile = FileLayerTest;
using TextTabFile = FileLayerTest;
using Texts = std::vector<std::string>;

template <class Reader>
bool OpenText(Reader& reader, std::string_view text)
{
    MemoryFile file(text);
    return reader.Open(&file);
}

Texts TakeTokens(VScriptFile& script, bool bCrossLine)
{
    Texts tokens;
    while (script.GetNextToken(bCrossLine))
        tokens.emplace_back(script.GetToken());
    return tokens;
}

} // namespace

TEST_F(IniFile, KeepsValuesAndCommentsThroughASaveInAnyLocale)
{
    const DecimalCommaLocale locale;
    // The second byte of 慮 is a closing bracket.
    m_folder.Write("UserData\\a.ini",
                   Gbk("orphan=1\r\n  ; 注释 \r\n[考慮 ]\r\nName = 歌曲 一 \r\nkey=  ,5\r\n;inside\r\n"
                       "dropped= ,\r\nno equals\r\n[broken\r\nSpeed=1.25"));
    VIniFile ini;
    ASSERT_TRUE(ini.Open("userdata\\A.INI"));
    EXPECT_EQ(ini.GetValueAsInt(Gbk("考慮"), "KEY", 0), 5);
    EXPECT_EQ(ini.GetValueAsFloat(Gbk("考慮"), "speed", 0), 1.25f);
    EXPECT_EQ(ini.GetValueAsString(Gbk("考慮"), "dropped", "default"), "default");

    ini.WriteFloatValue(Gbk("考慮"), "speed", 2.5f);
    ini.WriteIntValue("Track", "BPM", -110);
    ASSERT_TRUE(ini.Save("UserData\\a.ini"));
    // The entry before the first section, the valueless one and the line without an equals sign
    // are gone. The broken header opened no section, so Speed stayed in its section with its old
    // spelling. The inner comment moves behind the section's entries, and the decimal point
    // ignores the locale.
    EXPECT_EQ(m_folder.ReadText("UserData\\a.ini"), Gbk("; 注释\r\n[考慮]\r\nName = 歌曲 一\r\nkey = 5\r\nSpeed = "
                                                        "2.500000\r\n\r\n;inside\r\n[Track]\r\nBPM = -110\r\n\r\n"));

    // An open file refuses a second Open until Close.
    EXPECT_FALSE(ini.Open("UserData\\a.ini"));
    ini.Close();
    ASSERT_TRUE(ini.Open("UserData\\a.ini"));
    EXPECT_EQ(ini.GetValueAsString(Gbk("考慮"), "name"), Gbk("歌曲 一"));
    EXPECT_EQ(ini.GetValueAsFloat(Gbk("考慮"), "speed", 0), 2.5f);
    EXPECT_EQ(ini.GetValueAsInt("track", "bpm", 0), -110);
}

TEST_F(IniFile, SearchesTwinSectionsInOrderAndWritesToTheFirst)
{
    VIniFile ini;
    ASSERT_TRUE(OpenText(ini, "[A]\nx=1\nx=2\n[a]\nx=3\ny=4, 5\t,-6\n"));
    EXPECT_EQ(ini.GetValueAsInt("A", "x", 0), 1);
    std::array<int, 4> values = {};
    // The search goes on to the twin [a], as [A] has no y yet. Three values do not fill four
    // places, so the result is false, though the values found are stored.
    EXPECT_FALSE(ini.GetValueAsIntArray("A", "y", values));
    EXPECT_THAT(values, ElementsAre(4, 5, -6, 0));
    EXPECT_TRUE(ini.GetValueAsIntArray("A", "y", std::span(values).first(3)));

    // Writing goes to the first twin, adding y = 7 to [A] instead of changing the y in [a].
    ini.WriteIntValue("a", "y", 7);
    ASSERT_TRUE(ini.Save("a.ini"));
    EXPECT_TRUE(m_folder.ReadText("a.ini").starts_with("[A]\r\nx = 1\r\nx = 2\r\ny = 7\r\n"));
}

TEST_F(IniFile, GivesDefaultsWithoutAFileAndReportsFailures)
{
    VIniFile ini;
    EXPECT_FALSE(ini.Open("missing.ini"));
    // Text tagged MOXT is refused, and the failure leaves the object ready for the next Open.
    EXPECT_FALSE(OpenText(ini, "MOXT[A]\nx=1\n"));
    EXPECT_TRUE(m_log.Contains("VIniFile::Open, Failed to read file content"));
    EXPECT_TRUE(OpenText(ini, ""));
    EXPECT_EQ(ini.GetValueAsInt("A", "x", 9), 9);

    ini.WriteIntValue("A", "x", 1);
    EXPECT_FALSE(ini.Save("Nowhere\\a.ini"));
    EXPECT_TRUE(ini.Save("a.ini"));
    ini.WriteIntValue("A", "x", 2);
    bool bSaved = true;
    {
        // The inner block ends the full disk before the result is checked and the file is read.
        // The failed save must leave the earlier contents.
        const FullDisk full(4);
        bSaved = ini.Save("a.ini");
    }
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(m_folder.ReadText("a.ini"), "[A]\r\nx = 1\r\n\r\n");
}

TEST_F(ScriptFile, SplitsTextIntoTokens)
{
    const std::pair<std::string, Texts> cases[] = {
        {"a,b;c", {"a", "b", "c"}},
        {"(1 2 3)x \"two\nlines\" \"\"", {"1 2 3", "x", "two\nlines", ""}},
        {"a/b // gone\r\n/*/ gone\n*/c", {"a/b", "c"}},
        {Gbk("歌曲 烟花"), {Gbk("歌曲"), Gbk("烟花")}},
        {"a \"open", {"a"}},
        {"a (open", {"a"}},
        {"a /* open", {"a"}},
        {std::string(2047, 'x') + " " + std::string(2048, 'y'), {std::string(2047, 'x')}},
        {"", {}},
    };
    VScriptFile script;
    for (const auto& [text, tokens] : cases) {
        ASSERT_TRUE(OpenText(script, text));
        EXPECT_EQ(TakeTokens(script, true), tokens) << text;
    }
    EXPECT_FALSE(OpenText(script, "MOXTa") || script.Open("missing"));
}

TEST_F(ScriptFile, StaysOnItsLineUnlessToldAndCountsLines)
{
    m_folder.Write("a.txt", "a /* */ b // note\r\nc /* 1\n2 */ d\r\nskipped\r\nKey key end");
    VScriptFile script;
    ASSERT_TRUE(script.Open("a.txt"));
    EXPECT_THAT(TakeTokens(script, false), ElementsAre("a", "b"));
    EXPECT_FALSE(script.GetNextToken(false));
    // Peeking fills the token but moves neither the position nor the line, so the next read
    // returns "c" again.
    EXPECT_TRUE(script.PeekNextToken(true));
    EXPECT_STREQ(script.GetToken(), "c");
    EXPECT_EQ(script.GetCurLine(), 0);

    EXPECT_TRUE(script.GetNextToken(true));
    // The comment after "c" runs on to the next line, so "d" no longer counts as being on the same
    // line. Lines count from 0, including line breaks inside comments.
    EXPECT_FALSE(script.GetNextToken(false));
    EXPECT_EQ(script.GetCurLine(), 2);
    EXPECT_THAT(TakeTokens(script, false), ElementsAre("d"));
    script.SkipLine();
    // The second argument selects case-sensitive matching, not line crossing as in GetNextToken.
    // The search runs forward past "Key" to "key", so "end" alone remains; without case, "KEY"
    // finds "Key" from the start of the file.
    EXPECT_TRUE(script.MatchToken("key", true));
    EXPECT_EQ(script.GetCurLine(), 4);
    EXPECT_THAT(TakeTokens(script, true), ElementsAre("end"));

    script.ResetScriptFile();
    EXPECT_TRUE(script.MatchToken("KEY", false));
    EXPECT_STREQ(script.GetToken(), "Key");
    EXPECT_FALSE(script.MatchToken("absent", false));
}

TEST_F(TextTabFile, SplitsRowsAndCellsFromTheFirstByteToTheLast)
{
    using Rows = std::vector<VTextTabFile::Row>;
    // Rows end at \n alone, so \r stays in its cell. A blank line is a row with one empty cell, a
    // final newline adds no row, and MOXT is ordinary text here.
    const std::pair<std::string, Rows> cases[] = {
        {"a\tb\tc\r\n\nd\t\n", {{"a", "b", "c\r"}, {""}, {"d", ""}}},
        {"a\nb\tlast", {{"a"}, {"b", "last"}}},
        {"MOXTa\n", {{"MOXTa"}}},
    };
    VTextTabFile table;
    for (const auto& [text, rows] : cases) {
        m_folder.Write("list.txt", text);
        ASSERT_TRUE(table.Open("list.txt"));
        EXPECT_EQ(table.GetRows(), rows) << text;
    }
    EXPECT_FALSE(table.Open("missing"));
    // A failed Open also discards the rows of the previous file.
    EXPECT_TRUE(table.GetRows().empty());
}
