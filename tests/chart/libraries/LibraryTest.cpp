/*
 * Checks how the action and sequence libraries load, save, import and export, working on files in
 * a temporary program folder. The fixture starts each test with default libraries in memory, and
 * their files appear when a test saves or writes them. The builder functions spell out a library
 * depth first, with a node's record before the number of its children, and the tests compare these
 * bytes with what Save writes. The export joins the sequences in memory with the actions on disk.
 * A failed save or export must leave the old file in place.
 */
#include "chart/libraries/CActionLib.h"
#include "chart/libraries/CSequenceLib.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"
#include "platform/sheet/Workbook.h"
#include "support/SourceTree.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/FullDisk.h"
#include "support/foundation/TempProgramFolder.h"

namespace {

using enum LibraryFolder;

// The base classes are built before the members and destroyed after them, so the temporary folder
// outlives both libraries.
class Libraries : public testing::Test, public TempProgramFolder {
public:
    Libraries()
    {
        // The library files lie in Res, so the saves in the tests need this folder.
        os::CreateFolder("Res");
        actions.CreateDefault();
        sequences.CreateDefault();
    }

    /// A folder for the actions of one kind and level.
    ACTION_NODE* AddLevel(ACTION_NODE* pGroup, const char* szLevel, LibraryFolder kind)
    {
        // The inner folder is the one returned, since the actions go there: the level is added
        // under the group, and the folder of the kind under the level.
        return actions.AddFolder(actions.AddFolder(pGroup, szLevel), FolderName(kind));
    }

    /// What the export says, in UTF-8, with a mark for the error icon; empty when it succeeds.
    std::string Export()
    {
        // The export reads the actions from their file and would miss changes that are only in
        // memory. The sequences need no such save.
        EXPECT_TRUE(actions.Save());
        std::string said;
        const bool exported = sequences.Export(
            "Res", [&](const std::string& text, bool bError) { said += (bError ? "(!) " : "") + os::GbkToUtf8(text); });
        // A message means failure and success is silent, so an empty result tells the callers that
        // the export succeeded.
        EXPECT_EQ(exported, said.empty());
        return said;
    }

    static std::string Sample(const std::string& name)
    {
        return os::AdmitUserPath(SourceRoot() + ("/tests/chart/data/" + name));
    }

    CActionLib actions;
    CSequenceLib sequences;
};

/// UTF-16 units in a field of 128, filled up with NULs.
ByteBuilder& DisplayName(ByteBuilder& file, std::u16string_view name)
{
    // A unit takes two bytes, so a name of two characters writes 4 bytes and 252 zeros. A name of
    // more than 128 units would make the unsigned subtraction below wrap round.
    for (const char16_t unit : name)
        file.U16(static_cast<std::uint16_t>(unit));
    return file.Zeros(2 * (128 - name.size()));
}

/// A file whose root holds one action.
Bytes OneAction(std::uint32_t version, std::string_view icon = "a.b", std::u16string_view displayName = u"旋转")
{
    // The byte 0 says that the root has no record, and the 1 after it is the number of its
    // children.
    ByteBuilder file = ByteBuilder().Text("ntca").U32(version).U8(0).I32(1);
    // The byte 1 announces a record. The flags 0x20000000 go with actions; the folders in
    // SeveralActions have 0x10000000.
    file.U8(1).FixedText("spin", 128).U32(0x20000000).F32(99);
    // A version 1 record ends after the tempo. Version 2 adds the icon and the display name, and
    // version 4 the ID.
    if (version >= 2)
        DisplayName(file.FixedText(icon, 256), displayName);
    if (version >= 4)
        file.I32(-7);
    return file.I32(0);
}

/// An action record of the latest version: name, flags, tempo, icon, display name, ID.
ByteBuilder& ActionRecord(ByteBuilder& file, std::string_view name, std::uint32_t flags, float bpm,
                          std::string_view icon, std::u16string_view displayName, int id)
{
    file.U8(1).FixedText(name, 128).U32(flags).F32(bpm).FixedText(icon, 256);
    return DisplayName(file, displayName).I32(id);
}

/// A root with two folders; the first holds two actions and a node without a record, which holds a third.
Bytes SeveralActions()
{
    // The number that ends a node counts its children, which follow at once. The root's 2 are the
    // first folder and L1; the 3 of the first folder takes in two actions and the node without a
    // record.
    ByteBuilder file = ByteBuilder().Text("ntca").U32(4).U8(0).I32(2);
    ActionRecord(file, Gbk("普通"), 0x10000000, 50, "", u"", 0).I32(3);
    ActionRecord(file, Gbk("旋转"), 0x20000000, 120.5f, "icons\\a.tga", u"鞠躬", 12).I32(0);
    ActionRecord(file, "hop", 0x20000000, 80, "", u"", -3).I32(0);
    file.U8(0).I32(1);
    ActionRecord(file, Gbk("跳"), 0x20000000, 200, "", u"", 7).I32(0);
    ActionRecord(file, "L1", 0x10000000, 0, "", u"", 0).I32(0);
    return file;
}

/// A sequence record: name, flags and all sixteen key slots.
ByteBuilder& SequenceRecord(ByteBuilder& file, std::string_view name, std::uint32_t flags, const SequenceKeys& keys)
{
    file.U8(1).FixedText(name, 128).U32(flags);
    // Unused slots are written as 0, so a record has the same size however many keys it holds.
    for (const std::int32_t key : keys)
        file.I32(key);
    return file;
}

/// A root with two folders; the first holds a sequence of all sixteen keys and one of two.
Bytes SeveralSequences(std::uint32_t version)
{
    ByteBuilder file = ByteBuilder().Text("ccqs").U32(version).U8(0).I32(2);
    SequenceRecord(file, Gbk("普通"), 0x1000000, {}).I32(2);
    SequenceRecord(file, Gbk("旋转"), 0x2000000, {1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 1}).I32(0);
    SequenceRecord(file, "", 0x2000000, {4, 3}).I32(0);
    return SequenceRecord(file, "L1", 0x1000000, {}).I32(0);
}

TEST_F(Libraries, SeveralNodesAndGbkNamesAreReadAndSavedAsLaidOut)
{
    Write(CActionLib::kPath, SeveralActions());
    ASSERT_TRUE(actions.Load());
    const ACTION_NODE* pNormal = actions.FindFolder(actions.GetRoot(), Gbk("普通"));
    ASSERT_TRUE(pNormal && pNormal->children.size() == 3 && !pNormal->children[2]->pData);
    const ACTION_DATA& spin = *pNormal->children[0]->pData;
    EXPECT_EQ(std::tuple(spin.dwFlags, spin.fBPM, std::string(spin.szIcon), std::u16string(spin.wszName), spin.nID),
              std::tuple(0x20000000u, 120.5f, std::string("icons\\a.tga"), std::u16string(u"鞠躬"), 12));
    // A search from null goes down through folders and through the node without a record, and case
    // does not matter.
    EXPECT_EQ(std::tuple(actions.FindRecord(nullptr, "HOP")->fBPM, actions.FindRecord(nullptr, "hop")->nID),
              std::tuple(80.0f, -3));
    EXPECT_EQ(actions.FindRecord(nullptr, Gbk("跳"))->nID, 7);
    // The action below the node without a record counts too, which makes 2 + 1.
    EXPECT_EQ(actions.CountActions(Gbk("普通")), 3);
    EXPECT_EQ(actions.FindFolder(actions.GetRoot(), "l1")->pData->fBPM, 0);
    ASSERT_TRUE(actions.Save());
    EXPECT_EQ(ToHex(Read(CActionLib::kPath)), ToHex(SeveralActions()));

    // The older versions of the key-sequence library read alike.
    for (const std::uint32_t version : {0u, 1u, 2u}) {
        Write(CSequenceLib::kPath, SeveralSequences(version));
        ASSERT_TRUE(sequences.Load()) << version;
        const SEQUENCE_NODE* pFolder = sequences.FindFolder(sequences.GetRoot(), Gbk("普通"));
        ASSERT_TRUE(pFolder && pFolder->children.size() == 2);
        const SEQUENCE_DATA& all = *pFolder->children[0]->pData;
        EXPECT_EQ(std::tuple(std::string(all.szName), all.dwFlags, CSequenceLib::KeyCount(all.aKeys)),
                  std::tuple(std::string(Gbk("旋转")), 0x2000000u, 16));
        EXPECT_EQ(CSequenceLib::KeyText(pFolder->children[1]->pData->aKeys), Gbk("↓↑"));
        EXPECT_TRUE(sequences.FindFolder(sequences.GetRoot(), "L1"));
        ASSERT_TRUE(sequences.Save());
        // Whichever version was read, the library is saved as version 2.
        EXPECT_EQ(ToHex(Read(CSequenceLib::kPath)), ToHex(SeveralSequences(2)));
    }
}

TEST_F(Libraries, TheDefaultsHaveTheirSizes)
{
    // This also saves the actions, which gives Actions.dat, but leaves the sequence library marked
    // as modified.
    EXPECT_EQ(Export(), "");
    EXPECT_TRUE(sequences.IsModified() && sequences.Save() && !sequences.IsModified());
    // The head has 13 bytes: magic, version, the root's record byte and its child count. An action
    // node takes 1 + 128 + 4 + 4 + 256 + 256 + 4 + 4 = 657, and 13 + 12 * 657 = 7897.
    EXPECT_EQ(Read("Res\\Actions.dat").size(), 7897u);
    // A sequence node takes 1 + 128 + 4 + 64 + 4 = 201 bytes, and 13 + 8 * 201 = 1621.
    EXPECT_EQ(Read("Res\\Sequence.dat").size(), 1621u);
    // After 12 bytes of head come twelve counts of zero: one for each of the two normal groups,
    // two for each single group and three for each couple group.
    EXPECT_EQ(Read("Res\\Sequence.data").size(), 60u);
}

TEST_F(Libraries, ActionsOfEveryVersionLoadAndAreSavedAsTheLatest)
{
    // Version 2 takes an icon of fewer than 4 bytes and a display name of fewer than 3 characters for strays.
    const std::tuple<int, std::string, std::u16string, std::string, std::u16string, int> cases[] = {
        {1, "a.b", u"旋转", "", u"", 0},
        {2, "a.b", u"旋转", "", u"", 0},
        {2, "a.bc", u"旋转舞", "a.bc", u"旋转舞", 0},
        {3, "a.b", u"旋转", "a.b", u"旋转", 0},
        {4, "a.b", u"旋转", "a.b", u"旋转", -7},
    };
    // The columns are the version, the icon and display name in the file, and the icon, display
    // name and ID expected after loading.
    for (const auto& [version, storedIcon, storedName, icon, displayName, id] : cases) {
        Write(CActionLib::kPath, OneAction(version, storedIcon, storedName));
        ASSERT_TRUE(actions.Load()) << version;
        const ACTION_DATA& action = *actions.FindRecord(nullptr, "SPIN");
        EXPECT_EQ(std::tuple(action.fBPM, std::string(action.szIcon), std::u16string(action.wszName), action.nID),
                  std::tuple(99.0f, icon, displayName, id))
            << version << " " << storedIcon;
    }
    // The library still holds the last case, whose icon, name and ID are those that OneAction
    // writes by default.
    ASSERT_TRUE(actions.Save());
    EXPECT_EQ(Read(CActionLib::kPath), OneAction(4));

    Write(CActionLib::kPath, OneAction(5));
    EXPECT_FALSE(actions.Load());
    // An unknown version leaves an empty root, not the actions that were loaded before.
    EXPECT_TRUE(actions.GetRoot()->children.empty());
}

TEST_F(Libraries, SequencesLoadUnderEitherMagicWithKnownKeysOnly)
{
    // One sequence with one key; the 60 zero bytes are the other fifteen slots.
    const auto file = [](const char* szMagic, int key) {
        return ByteBuilder()
            .Text(szMagic)
            .U32(2)
            .U8(0)
            .I32(1)
            .U8(1)
            .FixedText("spin", 128)
            .U32(0x2000000)
            .I32(key)
            .Zeros(60)
            .I32(0)
            .Build();
    };
    // The magic ifqs is accepted on loading, but the save writes ccqs.
    Write(CSequenceLib::kPath, file("ifqs", 8));
    ASSERT_TRUE(sequences.Load() && sequences.Save());
    EXPECT_EQ(Read(CSequenceLib::kPath), file("ccqs", 8));
    // An unknown magic, a key above 8 and a version above 2 are refused.
    for (const Bytes& bad : {file("sqcc", 8), file("ccqs", 9), SeveralSequences(3)}) {
        Write(CSequenceLib::kPath, bad);
        EXPECT_FALSE(sequences.Load());
    }
}

TEST_F(Libraries, ACutFileFailsButKeepsItsWholeNodes)
{
    ASSERT_TRUE(actions.Save());
    // The cut falls 600 bytes into the third node, behind the head and two whole nodes of 657
    // bytes. Normal and its Keys4 survive, and Keys8 is lost.
    Write(CActionLib::kPath, Prefix(Read(CActionLib::kPath), 13 + 2 * 657 + 600));
    EXPECT_FALSE(actions.Load());
    EXPECT_TRUE(actions.FindFolder({Normal, Keys4}));
    EXPECT_FALSE(actions.FindFolder({Normal, Keys8}));

    std::string said;
    EXPECT_FALSE(sequences.Export("Res", [&](const std::string& text, bool) { said = text; }));
    // The cut file is still on disk, and the export stops when it reads the actions from it. The
    // text is compared in GBK, as the library passes it on.
    EXPECT_EQ(said, Gbk("打开文件 Res\\Actions.dat 失败, 输出停止!"));

    const Loader load = FromDisk(*this, CActionLib::kPath, [&] { return actions.Load(); });
    EXPECT_TRUE(RefusesEveryTruncation(OneAction(4), load));
    EXPECT_TRUE(SurvivesCorruption(OneAction(4), load, 300));
}

TEST_F(Libraries, AFailedSaveKeepsTheFileAndTheModifiedFlag)
{
    Write(CActionLib::kPath, "old");
    {
        // The inner scope ends the full disk before the file becomes read-only, so the two saves
        // fail for separate reasons.
        const FullDisk full(1000);
        EXPECT_FALSE(actions.Save());
    }
    os::SetReadOnly(CActionLib::kPath, true);
    EXPECT_FALSE(actions.Save());
    // The library has not reached the disk, so it must still count as modified after both
    // failures.
    EXPECT_TRUE(actions.IsModified());
    EXPECT_EQ(ReadText(CActionLib::kPath), "old");
}

TEST_F(Libraries, RenamingIgnoresAChangeOfCaseAlone)
{
    ACTION_NODE* pNode = actions.AddRecord(nullptr, ACTION_DATA::Action("Spin", 100, 1));
    // Adding the record marks the library as modified; clearing the flag shows the effect of the
    // rename alone.
    actions.SetModified(false);
    actions.SetName(pNode, "SPIN");
    EXPECT_FALSE(actions.IsModified());
    actions.SetName(pNode, std::string(200, 'x'));
    // The name field of 128 bytes keeps 127 characters and the closing NUL, so a longer name is
    // cut.
    EXPECT_EQ(pNode->pData->szName, std::string(127, 'x'));
    EXPECT_TRUE(actions.IsModified());
}

TEST_F(Libraries, TheGameTableJoinsSequencesAndActions)
{
    // The sequence takes the first record of its name, here a folder that the user added.
    actions.AddUserFolder(actions.FindFolder({Normal, Keys4}), "step");
    actions.AddRecord(actions.FindFolder({Normal, Keys8}), ACTION_DATA::Action("Step", 110, 3));
    ACTION_NODE* pPrepare = AddLevel(actions.FindFolder({Couple4, Female}), "L3", PrepareActions);
    actions.AddRecord(pPrepare, ACTION_DATA::Action(Gbk("鞠躬"), 90, 4, "b.tga", u"礼"));
    actions.AddRecord(pPrepare, ACTION_DATA::Action("nod", 80, 5));
    // The gap in the third slot ends the sequence in the table, which gets the keys 1 and 3 but
    // not the 2 behind the gap.
    sequences.AddRecord(sequences.FindFolder({Normal, Keys4}), SEQUENCE_DATA::Sequence({1, 3, 0, 2}, "step"));
    // This sequence has no name. Its level L3 has a counterpart among the female actions, without
    // which the export would stop.
    sequences.AddRecord(sequences.AddFolder(sequences.FindFolder({Couple4}), "L3"), SEQUENCE_DATA::Sequence({8}));
    // A gender folder that the user has renamed counts as empty.
    actions.SetName(actions.FindFolder({Couple8, Male}), "men");
    ASSERT_EQ(Export(), "");

    const Bytes table = Read("Res\\Sequence.data");
    // The four bytes at offset 8 are copied from the table itself, so this test does not check
    // their value.
    ByteBuilder expected = ByteBuilder().Text("ccqs").I32(2).U32(U32At(table, 8));
    // One sequence of two keys, then its name; ID and tempo are 0 because the record found is that
    // of the folder.
    expected.I32(1).I32(2).I32(1).I32(3).String("step").I32(0).F32(0);
    expected.I32(0).Zeros(8).Zeros(8);
    // The four-key couples have one level, number 3, with one sequence of one key, 8.
    expected.I32(1).I32(3).I32(1).I32(1).I32(8);
    // There are no male levels and one female level, number 3, with no general and two preparing
    // actions.
    expected.I32(0).I32(1).I32(3).I32(0).I32(2);
    expected.String(Gbk("鞠躬")).I32(4).F32(90).String("b.tga").I32(1).U16(u'礼');
    // A missing icon and a missing display name are each written as a length of 0.
    expected.String("nod").I32(5).F32(80).I32(0).I32(0);
    EXPECT_EQ(ToHex(table), ToHex(expected.Zeros(12).Build()));
}

TEST_F(Libraries, EachObstacleToAnExportHasItsMessageAndSparesTheOldTable)
{
    ACTION_NODE* pLevel = AddLevel(actions.FindFolder({Single4}), "L1", GeneralActions);
    // 255 actions under the group still pass; the one added further down makes 256.
    for (int id = 0; id < 255; ++id)
        actions.AddRecord(pLevel, ACTION_DATA::Action("a", 100, id));
    // The single group uses the ID 0 as well, which is no clash. The clash comes later, when this
    // same folder gets a second 0.
    actions.AddRecord(actions.FindFolder({Couple4, Male}), ACTION_DATA::Action("b", 100, 0));
    ASSERT_EQ(Export(), "");
    const Bytes good = Read("Res\\Sequence.data");

    // Each is found before the ones above it.
    actions.AddRecord(pLevel, ACTION_DATA::Action("a", 100, 255));
    EXPECT_EQ(Export(), "动作库节点[单人4key]下面的动作数目大于255个，不能正确输出！");
    sequences.AddFolder(sequences.FindFolder({Single4}), "L5");
    EXPECT_EQ(Export(), "动作库中没有与序列库相对应的等级! 单人4key\\L5");
    sequences.AddRecord(sequences.FindFolder({Keys8}), SEQUENCE_DATA::Sequence({1}, "leap"));
    // This message and the next carry the error mark, while the two before do not.
    EXPECT_EQ(Export(), "(!) 不能在动作库中查找到相应动作,请检查动作(leap)是否存在动作库中!");
    actions.AddRecord(actions.FindFolder({Couple4, Male}), ACTION_DATA::Action("c", 100, 0));
    EXPECT_EQ(Export(), "(!) 动作中有重复的ID,请检查节点(男)!");
    EXPECT_EQ(Read("Res\\Sequence.data"), good);
}

TEST_F(Libraries, KeysAreTwoBytesEach)
{
    EXPECT_EQ(CSequenceLib::ParseKeys(Gbk("←→↑↓↖↙↗↘")), (SequenceKeys{1, 2, 3, 4, 5, 6, 7, 8}));
    // The two bytes xx match no arrow but still use up a slot, which stays 0, so the arrow after
    // them lands in the fourth.
    const SequenceKeys broken = CSequenceLib::ParseKeys(Gbk("←→xx↓"));
    EXPECT_EQ(broken, (SequenceKeys{1, 2, 0, 4}));
    // The text ends at the first empty slot and leaves out the arrow behind the gap.
    EXPECT_EQ(CSequenceLib::KeyText(broken), Gbk("←→"));
    EXPECT_EQ(CSequenceLib::KeyCount(CSequenceLib::ParseKeys(Gbk("←←←←←←←←←←←←←←←←←←"))), 16);
}

// Another program, the Python library xlwt, wrote the two workbooks.
TEST_F(Libraries, ImportTakesTheGoodRowsOfRealWorkbooks)
{
    ACTION_NODE* pParent = actions.FindFolder({Keys4});
    ASSERT_TRUE(actions.ImportNormal(Sample("actions.xls"), pParent));
    std::vector<std::tuple<std::string, float, int>> imported;
    for (const auto& pNode : pParent->children)
        imported.emplace_back(os::GbkToUtf8(pNode->pData->szName), pNode->pData->fBPM, pNode->pData->nID);
    EXPECT_EQ(imported, (decltype(imported){{"街舞一", 120, 7}, {"second", 99.5f, -3}}));

    SEQUENCE_NODE* pNormal = sequences.FindFolder({Keys4});
    SEQUENCE_NODE* pSpecial = sequences.FindFolder({Single4});
    ASSERT_TRUE(sequences.ImportNormal(Sample("sequences.xls"), pNormal)
                && sequences.ImportSpecial(Sample("sequences.xls"), pSpecial));
    for (const SEQUENCE_NODE* pFolder : {pNormal, pSpecial}) {
        ASSERT_EQ(pFolder->children.size(), 2u);
        EXPECT_EQ(pFolder->children[0]->pData->aKeys, (SequenceKeys{1, 3, 2}));
        // Both imports read the same workbook, but the special one leaves the name empty.
        EXPECT_STREQ(pFolder->children[0]->pData->szName, pFolder == pNormal ? Gbk("街舞一") : "");
    }
}

TEST_F(Libraries, SpecialActionsNeedAllFiveCellsAndAReadableSheet)
{
    // Row b lacks the fifth cell, so it is skipped while the import as a whole succeeds.
    const sheet::Sheet rows{"Sheet",
                            {{"header"}, {"a", "num1", "num2", "a.tga", Gbk("甲")}, {"b", "num1", "num3", "b.tga"}}};
    Write("special.xls", *sheet::EncodeWorkbook({rows}));
    ASSERT_TRUE(actions.ImportSpecial("special.xls", nullptr));
    EXPECT_EQ(std::u16string(actions.FindAction("a")->wszName), u"甲");
    EXPECT_FALSE(actions.FindAction("b"));

    // Cleared so that the last check shows whether a failed import touched the library.
    actions.SetModified(false);
    Write("other.xls", *sheet::EncodeWorkbook({{"Other", rows.rows}}));
    Write("cut.xls", Prefix(Read("special.xls"), 2000));
    // The first workbook has the same rows as special.xls and fails because of its sheet's name.
    for (const char* szPath : {"other.xls", "cut.xls", "missing.xls"})
        EXPECT_FALSE(actions.ImportSpecial(szPath, nullptr)) << szPath;
    // Trying to read a missing workbook must not create it.
    EXPECT_FALSE(actions.IsModified() || os::Exists("missing.xls"));
}

} // namespace
