/*
 * Checks the table of dance sequences and actions: finding and picking records, reading the file
 * format and refusing damaged input. The fixture loads a small table from memory before each of
 * its tests, and one test builds its file number by number to reach unusual level numbers. Another
 * goes the whole way from the editing libraries through an export to the table. The random
 * generator that the picks depend on is checked last, against known values.
 */
#include "chart/libraries/CActionLib.h"
#include "chart/libraries/CSequenceLib.h"
#include "game/play/CHLRandom.h"
#include "game/play/CHLSequenceData.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/LogCapture.h"
#include "support/foundation/MemoryFile.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/game/GameFiles.h"

#include <set>

using testing::ElementsAre;
using testing::IsEmpty;
using Table = CHLSequenceData;

namespace {

class SequenceData : public testing::Test {
protected:
    void SetUp() override
    {
        MemoryFile file(SmallSequenceTable());
        ASSERT_TRUE(m_table.Load(file));
    }

    // Returns the indices of the four-key normal sequences that have the given count of keys,
    // begin with the prefix and are not in the used list.
    std::vector<int> Find(int count, std::vector<int> prefix, std::vector<int> used = {}) const
    {
        return m_table.FindSequences(nullptr, Table::kNormal4, count, prefix, used);
    }

    // Draws 50 times and collects the different results. With two or three equally likely
    // candidates it is practically certain that each turns up, so the set can be compared as a
    // whole.
    std::set<int> PicksBetween(float low, float high)
    {
        std::set<int> picks;
        for (int i = 0; i < 50; ++i)
            picks.insert(m_table.RandNormalBpmRec(m_random, Table::kNormal4, 3, low, high));
        return picks;
    }

    Table m_table;
    CHLRandom m_random;
};

} // namespace

TEST_F(SequenceData, FindsUnusedSequencesByCountAndPrefix)
{
    EXPECT_THAT(Find(3, {1, 3}), ElementsAre(3));
    EXPECT_THAT(Find(3, {1}), ElementsAre(2, 3, 4));
    EXPECT_THAT(Find(3, {1}, {3}), ElementsAre(2, 4));
    // The only match for this prefix has two keys, so the same start with three keys finds nothing
    // below.
    EXPECT_THAT(Find(2, {2, 1}), ElementsAre(1));
    EXPECT_THAT(Find(3, {2}), IsEmpty());
    // A prefix longer than the sequence can't match and must not be read past the end of the
    // record.
    EXPECT_THAT(Find(2, {1, 2, 4}), IsEmpty());
}

TEST_F(SequenceData, PicksWithinATempoRangeOrFallsBack)
{
    EXPECT_THAT(PicksBetween(85, 100), ElementsAre(2, 4));
    // No record fits this tempo range, yet the pick falls back to other records with three keys
    // instead of answering with none.
    EXPECT_THAT(PicksBetween(130, 140), ElementsAre(2, 3, 4));
    EXPECT_THAT(PicksBetween(70, 80), ElementsAre(2));
    // The fallback gives up the tempo but not the count of keys, so a count that no record has
    // still finds none.
    EXPECT_EQ(m_table.RandNormalRec(m_random, Table::kNormal4, 5), Table::kNone);
    EXPECT_EQ(m_table.RandNormalRec(m_random, Table::kSingle4, 2), Table::kNone);
}

TEST_F(SequenceData, ARecordWithoutKeysHidesNoOthers)
{
    // Record 0 of this table has no keys. It must not end the search for others, and it is not
    // picked itself when zero keys are asked for.
    EXPECT_EQ(m_table.RandNormalRec(m_random, Table::kNormal8, 1), 1);
    EXPECT_EQ(m_table.RandNormalRec(m_random, Table::kNormal8, 0), Table::kNone);
}

TEST_F(SequenceData, ReadsLevelTablesPastTheirPrepareActions)
{
    EXPECT_EQ(m_table.GetKeyRecord(Table::kCouple8, 0)->GetCount(), 2);
    EXPECT_EQ(m_table.GetActionRecord(Table::kSingle8, 7, true)->strName, "bend");
    // The last argument chooses between two sets of actions, so the same number 7 names "bend" in
    // one and "slide" in the other.
    EXPECT_EQ(m_table.GetActionRecord(Table::kCouple8, 7, false)->strName, "bend");
    EXPECT_EQ(m_table.GetActionRecord(Table::kCouple8, 7, true)->strName, "slide");
    EXPECT_EQ(m_table.GetActionRecord(Table::kCouple8, 8, true), nullptr);
    EXPECT_EQ(m_table.GetKeyRecord(Table::kCouple8, 1), nullptr);
    // A table number outside the known tables gives null, just like a record that doesn't exist.
    EXPECT_EQ(m_table.GetKeyRecord(6, 0), nullptr);
}

TEST(SequenceLevels, ANumberOutsideTheLibrarysLevelsStillNamesItsRecords)
{
    // Numbers are written in the order the reader takes them, so an inserted or missing value
    // shifts everything after it.
    ByteBuilder file = ByteBuilder().Text("ccqs").I32(2).I32(0).I32(0).I32(0);
    // Single 4-key: the levels 0 and 16 of keys, and the level -3 of one general action.
    file.I32(2).I32(0).I32(1).I32(2).I32(2).I32(3).I32(16).I32(1).I32(1).I32(5);
    // A count of levels comes first, then for the level its number, its count of records and the
    // records themselves. The 4 after the name is the number by which the action is found below.
    file.I32(1).I32(-3).I32(1).String("spin").I32(4).F32(100).I32(0).I32(0).I32(0);
    // Eight zero counts close the file, so that the remaining tables are empty but present.
    file.Zeros(4 * (2 + 3 + 3));

    MemoryFile memory(file.Build());
    Table table;
    ASSERT_TRUE(table.Load(memory));
    ASSERT_NE(table.GetKeyRecord(Table::kSingle4, 1), nullptr);
    EXPECT_THAT(table.GetKeyRecord(Table::kSingle4, 0)->View(), ElementsAre(2, 3));
    // Key records are numbered on across the levels: the one of level 0 is record 0, and the one
    // of level 16 is record 1, not 16.
    EXPECT_THAT(table.GetKeyRecord(Table::kSingle4, 1)->View(), ElementsAre(5));
    ASSERT_NE(table.GetActionRecord(Table::kSingle4, 4, false), nullptr);
    EXPECT_EQ(table.GetActionRecord(Table::kSingle4, 4, false)->strName, "spin");
}

TEST_F(SequenceData, RefusesDamagedFilesAndStaysAsItWas)
{
    const TempProgramFolder folder;
    const LogCapture log;
    // Each shortened file must be refused, and since all of them are loaded into the fixture's
    // table, the search below shows that none left traces in it.
    EXPECT_TRUE(
        RefusesEveryTruncation(SmallSequenceTable(), FromMemory([&](VFile& file) { return m_table.Load(file); })));
    EXPECT_THAT(Find(3, {1, 3}), ElementsAre(3));
    // A changed byte can still give a valid file, so this asks for survival and not for refusal. A
    // fresh table for each attempt keeps the damage out of the fixture.
    EXPECT_TRUE(SurvivesCorruption(SmallSequenceTable(), FromMemory([](VFile& file) { return Table().Load(file); })));
}

TEST_F(SequenceData, LoadsWhatTheLibrariesExport)
{
    using enum LibraryFolder;
    const TempProgramFolder folder;
    folder.Write(CActionLib::kPath, "");
    CActionLib actions;
    actions.CreateDefault();
    // The tempo is not a number here, and the table is expected to hold 0 in its place.
    actions.AddRecord(actions.FindFolder({Normal, Keys4}), ACTION_DATA::Action("hop", NAN, 1));
    ACTION_NODE* pLevel = actions.AddFolder(actions.FindFolder({Special, Single4}), "L2");
    actions.AddRecord(actions.AddFolder(pLevel, FolderName(GeneralActions)), ACTION_DATA::Action("spin", 130, 5));
    ACTION_NODE* pPrepare = actions.AddFolder(pLevel, FolderName(PrepareActions));
    // Prepare actions stand in the same level as "spin" and carry a picture and a title outside
    // ASCII. The reader has to get past them without losing its place.
    for (const int id : {6, 7})
        actions.AddRecord(pPrepare, ACTION_DATA::Action("bow", 100, id, "bow.tga", u"鞠躬"));
    // The export is not handed this library, so the actions have to be saved before it runs.
    ASSERT_TRUE(actions.Save());

    CSequenceLib sequences;
    sequences.CreateDefault();
    sequences.AddRecord(sequences.FindFolder({Normal, Keys4}), SEQUENCE_DATA::Sequence({3, 4}, "hop"));
    ASSERT_TRUE(sequences.Export("Res"));

    ASSERT_TRUE(m_table.Load("Res\\Sequence.data"));
    // The exported sequence is the only one now, at index 0, so the load has replaced the
    // fixture's records.
    EXPECT_THAT(Find(2, {3}), ElementsAre(0));
    EXPECT_EQ(m_table.GetActionRecord(Table::kNormal4, 0, true)->fBPM, 0);
    EXPECT_EQ(m_table.GetActionRecord(Table::kSingle4, 5, true)->strName, "spin");
}

TEST(DanceRandom, IsTheMinimalStandardGenerator)
{
    CHLRandom random;
    // The generator multiplies its state by 16807 modulo 2^31 - 1, so a state of 0 would stay 0
    // for ever. Seeding with 0 therefore acts like 1, as the first value shows.
    random.Seed(0);
    // An empty range returns its start without drawing a number; otherwise 16807 would not come
    // next.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Next(), 16807u);
    // The second value is 16807 squared, 282475249. Its remainder by 10 is 9, so the result is 19,
    // and the upper end of 20 is never reached.
    EXPECT_EQ(random.Range(10, 20), 10 + 282475249 % 10);
}
