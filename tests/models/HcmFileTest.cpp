/*
 * Checks how model description files are read and written, in the text form of versions 1 to 40
 * and in the binary form. Text comes from a table of lines with version ranges, binary data is put
 * together field by field, and whole descriptions go through EncodeHcm. The fixture's Load writes
 * such content to one path and reads it into one CHCModelStaticData, whose getters are then
 * compared. Single events are also read and saved on their own, against a table that holds both
 * forms of each kind. The rest deals with files that are cut, damaged or promise more items than
 * they hold, and with the scripts a file carries.
 */
#include "engine/core/V3DLog.h"
#include "formats/models/HcmWriter.h"
#include "models/data/CHCModelStaticDataMan.h"
#include "models/events/CHCAttackEvent.h"
#include "models/events/CHCChildActEvent.h"
#include "models/events/CHCColorEvent.h"
#include "models/events/CHCScriptEvent.h"
#include "models/events/CHCSoundEvent.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "support/LuaWrapper/ScriptHostTest.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/LogCapture.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/models/CountedLists.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::EndsWith;

namespace {

constexpr char kPath[] = "Models\\file.hcm";

/// Lines that the versions `first` to `last` have.
struct Lines {
    // Both ends of the range count. The rows below stand in file order, so a line that moved
    // between versions has two rows: FadeOut follows GfxSpeed in versions 13 and 14 but comes
    // before GfxScale from 15 on. In the same way a base action has LoopCount from 9 to 35, and
    // LoopMinNum with LoopMaxNum from 36 on.
    int first;
    const char* text;
    int last = 40;
};

// clang-format off
constexpr Lines kEveryLine[] = {
    {1, "SkinModelPath: body.smd"}, {33, "AutoUpdata: 0"}, {16, "OrgColor: 80ff0000"},
    {21, "SrcBlend: 2\nDestBlend: 1"}, {16, "OuterNum: 1\nFloat: 0.5"}, {28, "NewScale: 0"},
    {16, "BoneNum: 1\nBoneIndex: 2\nBoneSclType: 1\nBoneScale: 1, 2, 3"}, {29, "Bip01 L Toe0"}, {27, "DefSpeed: 2"},
    {31, "ChannelCount: 3\nChannel: 4\nBoneNum: 1\nOld\nChannel: 4\nBoneNum: 1\nL Arm\nChannel: 16\nBoneNum: 1\nX"},
    {32, "ChannelCount: 1\nChannelMask: 5"}, {14, "CoGfxNum: 0"}, {1, "ComActCount: 1"},
    {1, "CombineActName: dance"}, {3, "LoopCount: 4"},
    {30, "RankCount: 3\nChannel: 3, Rank: 260\nChannel: 16, Rank: 1\nChannel: -1, Rank: 1"},
    {32, "EventChannel: 2"}, {40, "PlaySpeed: 1.5"},
    {1, "BaseActCount: 1\nBaseActName: bend\nActStartTime: 7"}, {1, "ActEndTime: 0", 5}, {9, "LoopCount: 3", 35},
    {36, "LoopMinNum: 3\nLoopMaxNum: 5"},
    {1, "FxCount: 1\nFxType: 100", 6}, {7, "EventCount: 4\nEventType: 100"},
    {1, "FxStartTime: 900", 17}, {18, "StartTime: 900"}, {20, "TimeSpan: 950"}, {18, "Once: 1"},
    {1, "FxFilePath: glow.gfx\nHookName: \nHookOffset: 1, 2, 3\nHookYaw: 1.5707963\nHookPitch: 0"},
    {19, "HookRot: 0"}, {2, "BindParent: 0"}, {15, "FadeOut: 0"}, {17, "UseModelAlpha: 0"},
    {1, "GfxScale: 2"}, {24, "GfxAlpha: 0.5"}, {10, "GfxSpeed: 3"}, {22, "GfxOuterPath: 1"}, {13, "FadeOut: 0", 14},
    {35, "GfxRelToHCM: 1"},
    {1, "GfxParamCount: 2\nParamEleName: a\nParamId: 100\nParamDataType: 100\nParamDataIsCmd: 0"},
    {1, "ParamEleName: b\nParamId: 200\nParamDataType: 2\nParamDataIsCmd: 0\nParamDataHook: HH_grip"},
    {5, "ChildActCount: 1", 6}, {7, "EventType: 102"},
    {5, "ActStartTime: 100", 17}, {18, "StartTime: 100"}, {20, "TimeSpan: -1"}, {18, "Once: 0"},
    {5, "ChildActName: swing"}, {12, "HHName: HH_grip\nIsTrail: 1\nTrailSpan: 60\nSegs: 1\nPos: 1, 2, 3\nDir: 0, 1, 0, 0"},
    {7, "EventType: 103\nStartTime: 200"}, {20, "TimeSpan: -1"}, {18, "Once: 0"}, {11, "ColorValue: 0.5, 1, 1, 1"},
    {7, "ColorValue: 1, 0, 0, 0\nColorValue: 0, 0, 0, 0\nColorValue: 2, 2, 2, 2\nApplyChild: 1"},
    {7, "EventType: 104"}, {18, "StartTime: 300"}, {20, "TimeSpan: -1"}, {18, "Once: 0"},
    {23, "AtkPath: hit.atk\nDivisions: 2"},
    {38, "AtkUseDelay: 1\nAtkDelayNum: 3\nAtkDelayTime: 10\nAtkDelayTime: 20\nAtkDelayTime: 30"},
    {25, "ScriptCount: 1\nid: 1"}, {25, "eCA9IDE=", 25}, {26, "ScriptLines: 2\neCA9\nIDE="},
    {8, "AddiSkinCount: 2\nAddiSkinPath: \nAddiSkinPath: hat.ski"},
    {5, "ChildCount: 1\nChildName: fan\nChildPath: fan.hcm\nHHName: HH_grip\nCCName: CC_base"},
    {34, "PhysFileName: "},
};
// clang-format on

std::string FileOfVersion(int version)
{
    std::string text = "Version: " + std::to_string(version) + "\n";
    for (const Lines& lines : kEveryLine) {
        // The cap lets a version above 40 have the lines of 40. Without it, version 41 would lose
        // each row whose last version is 40, and the test of a too new file would differ in more
        // than the number.
        if (version >= lines.first && std::min(version, 40) <= lines.last)
            text += std::string(lines.text) + "\n";
    }
    return text;
}

// One action with an event of each of the six kinds, most with a value to recognise it by after a
// round trip. The script event has to stay last, because the truncation test drops it with
// pop_back. Its script is long and has blanks at both ends, which are gone when it is read back.
HcmDesc EveryKindOfEvent()
{
    HcmDesc desc{.skinModelPath = "body.smd", .children = {{"fan", "fan.hcm", "HH_grip", "CC_base"}}};
    desc.coGfx.emplace_back().m_strFilePath = "aura.gfx";
    HcmAction& action = desc.AddAction("dance").AddBaseAct("bend");
    action.AddGfx("glow.gfx", "HH_grip").m_aParams = {{"a", 100, 100, "HH_grip"}, {"b", 7, 0, "hook1_mat", true}};
    action.AddEvent<CHCSoundEvent>(10).fMaxDist = 77;
    action.AddEvent<CHCChildActEvent>(20).m_aSegments = {{{1, 2, 3}, {}}};
    action.AddEvent<CHCColorEvent>(30).m_rate = {1, 2, 3, 4};
    action.AddEvent<CHCAttackEvent>(40);
    action.AddEvent<CHCScriptEvent>(50).m_strScript = "  " + std::string(2000, 'x') + " ";
    return desc;
}

class HcmFile : public ScriptHostTest {
protected:
    // Takes text as well as bytes. Several loads in one test go into the same m_data, so each has
    // to replace what the one before it left there.
    template <class Content>
    bool Load(const Content& content)
    {
        m_folder.Write(kPath, content);
        return m_data.Load(kPath);
    }

    CHCModelStaticData m_data;
};

} // namespace

TEST_F(HcmFile, EveryVersionReadsJustItsOwnLines)
{
    // Each check names the first version that has the line; below it the value must be the
    // default. A line read in a version that lacks it would also shift all lines after it, so the
    // later checks guard the earlier ones.
    for (int v = 1; v <= 40; ++v) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(Load(FileOfVersion(v)));
        EXPECT_EQ(m_data.GetSkinModelPath(), "body.smd");
        EXPECT_EQ(m_data.IsAutoUpdate(), v < 33);
        EXPECT_EQ(m_data.GetOrgColor(), v < 16 ? 0xFFFFFFFF : 0x80FF0000);
        EXPECT_EQ(m_data.GetDestBlend(), v < 21 ? gpu::Blend::InvSrcAlpha : gpu::Blend::Zero);
        EXPECT_EQ(m_data.GetBoneScales().size(), v < 16 ? 0u : 1u);
        EXPECT_EQ(m_data.GetFootBone(), v < 29 ? "" : "Bip01 L Toe0");
        EXPECT_EQ(m_data.GetDefSpeed(), v < 27 ? 1 : 2);
        // The table gives channel 4 twice, first with the bone "Old" and then with "L Arm": the
        // later entry replaces the earlier one and is not added to it.
        EXPECT_EQ(m_data.GetChannelBones(4).m_aBoneNames,
                  v < 31 ? std::vector<VString>{} : std::vector<VString>{"L Arm"});
        EXPECT_EQ(m_data.GetChannelMask(0), v < 32 ? 0xFFFFFFFF : 5);
        // Version 25 has the encoded script on a single line, while later versions give a line
        // count and split it over two. The pieces have to be joined before decoding, so that both
        // give the same script.
        EXPECT_EQ(m_data.GetScript(HCScriptEvent::EndAct), v < 25 ? "" : "x = 1");
        // The file lists two additional skins, but the first has an empty path and is not kept.
        EXPECT_EQ(m_data.GetAddiSkins().size(), v < 8 ? 0u : 1u);
        EXPECT_EQ(m_data.GetChildren().empty() ? "" : m_data.GetChildren()[0].m_strCCName, v < 5 ? "" : "CC_base");

        const CHCCombineAct* pAction = m_data.GetCombineAct("dance");
        ASSERT_NE(pAction, nullptr);
        EXPECT_EQ(pAction->GetLoopCount(), v < 3 ? 1 : 4);
        // The file says 260 and 4 is kept, which is 260 - 256: only the low byte of a rank counts.
        EXPECT_EQ(pAction->GetRank(3), v < 30 ? 0 : 4);
        EXPECT_EQ(pAction->GetPlaySpeed(), v < 40 ? 1 : 1.5f);
        EXPECT_EQ(pAction->GetBaseActs()[0].m_iLoopMaxNum, v < 9 ? 1 : v < 36 ? 3 : 5);
        // Below version 5 there is only the effect. Versions 5 and 6 add the child action from a
        // list of its own, and from 7 on one list holds the effect, child, colour and attack
        // events.
        ASSERT_EQ(pAction->GetEvents().size(), v < 5 ? 1u : v < 7 ? 2u : 4u);
        // In versions 5 and 6 the child action at 100 moves ahead of the effect at 900, although
        // it is read after it. From 7 on the effect stays first, as in the file, even though later
        // events start sooner.
        EXPECT_EQ(pAction->GetEvents()[0]->m_dwStartTime, v == 5 || v == 6 ? 100u : 900u)
            << "only old files are sorted";

        const auto& gfx = EventOf<CHCGfxEvent>(*pAction);
        EXPECT_EQ(gfx.m_dwTimeSpan, v < 20 ? CHCEvent::kNever : 950);
        // False from 13 on, although the line changes its place at 15; a reader that knew only one
        // of the places would fail for some versions.
        EXPECT_EQ(gfx.m_bFadeOut, v < 13);
        EXPECT_EQ(gfx.m_fAlpha, v < 24 ? 1 : 0.5f);
        EXPECT_EQ(gfx.m_fSpeed, v < 10 ? 1 : 3);
        EXPECT_EQ(gfx.m_bRelToModel, v >= 35);
        EXPECT_EQ(gfx.m_aParams.at(1).m_strData, "HH_grip");
        // The yaw of 1.5707963 is a quarter turn, which takes the z axis to x. Adding the offset
        // 1, 2, 3 gives 2, 2, 3, so the effect's scale of 2 is not part of this matrix.
        EXPECT_THAT(g_vAxisZ * gfx.GetHookMatrix(), IsNear(V3DVECTOR3(2, 2, 3)));
        // Trail segments exist from version 12 on. Below 7 there is not even a colour or attack
        // event to look up.
        if (v < 12)
            continue;
        EXPECT_EQ(EventOf<CHCChildActEvent>(*pAction).m_aSegments.at(0).qDir, V3DQUATERNION(0, g_vAxisY));
        EXPECT_EQ(EventOf<CHCColorEvent>(*pAction).m_start.r, 0.5f);
        EXPECT_EQ(EventOf<CHCAttackEvent>(*pAction).m_aDelayTimes[1], v < 38 ? 0 : 20);
    }
}

TEST_F(HcmFile, ReadsBothStylesOfBoneRecordsAndGbkBoneNames)
{
    const std::string oldStyle =
        "NewScale: 0\nBoneNum: 1\nBoneIndex: 2\nBoneSclType: 1\nBoneScale: 1, 2, 3\nBip01 L Toe0";
    // Swaps the old block for the given lines and one channel bone's name for a GBK one. The block
    // has to match the version 40 text letter for letter, line order included, since replace
    // throws when find has found nothing.
    const auto withBones = [&](const std::string& bones) {
        std::string text = FileOfVersion(40);
        text.replace(text.find(oldStyle), oldStyle.size(), bones);
        return text.replace(text.find("L Arm"), 5, Gbk("左臂"));
    };

    ASSERT_TRUE(Load(withBones("NewScale: 0\nBoneNum: 2\nBoneIndex: 2\nBoneSclType: 1\nBoneScale: 1, 2, 3\n"
                               "BoneIndex: 7\nBoneSclType: 2\nBoneScale: 4, 5, 6\n"
                               + std::string(Gbk("脚趾 骨")))));
    ASSERT_EQ(m_data.GetBoneScales().size(), 2u);
    EXPECT_TRUE(m_data.GetNewBoneScales().empty());
    for (const auto& [index, bone, type, scale] : {std::tuple{0, 2, 1, V3DVECTOR3(1, 2, 3)}, {1, 7, 2, {4, 5, 6}}}) {
        EXPECT_EQ(m_data.GetBoneScales()[index].m_iBone, bone);
        EXPECT_EQ(m_data.GetBoneScales()[index].m_iType, type);
        EXPECT_EQ(m_data.GetBoneScales()[index].m_vScale, scale);
    }
    // The name contains a blank, so the reader has to take the whole line and not just its first
    // word.
    EXPECT_EQ(m_data.GetFootBone(), Gbk("脚趾 骨"));
    EXPECT_EQ(m_data.GetChannelBones(4).m_aBoneNames, std::vector<VString>{Gbk("左臂")});

    // In the new style a record has no type, and its three numbers are length, thickness and whole
    // instead of a vector.
    ASSERT_TRUE(Load(withBones("NewScale: 1\nBoneNum: 2\nBoneIndex: 3\nBoneScale: 1.5, 2.5, 3.5\n"
                               "BoneIndex: 9\nBoneScale: 4, 5, 6\nFoot")));
    ASSERT_EQ(m_data.GetNewBoneScales().size(), 2u);
    // Also shows that a second load clears the list that the first one filled.
    EXPECT_TRUE(m_data.GetBoneScales().empty());
    const HCNewBoneScale& second = m_data.GetNewBoneScales()[1];
    EXPECT_EQ(m_data.GetNewBoneScales()[0].m_iBone, 3);
    EXPECT_EQ(m_data.GetNewBoneScales()[0].m_fLength, 1.5f);
    EXPECT_EQ(second.m_iBone, 9);
    EXPECT_EQ(std::tuple(second.m_fLength, second.m_fThickness, second.m_fWhole), std::tuple(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(m_data.GetFootBone(), "Foot");

    // A binary file has old-style records of 20 bytes.
    ByteBuilder binary;
    binary.Text("MOXB").I32(40).String(Gbk("身体.smd")).U32(0xFF102030).I32(2).I32(2).I32(0);
    // After the bone count come the two records: index, type and three floats, so 4 + 4 + 12 bytes
    // each. The three zeros behind them are the counts of standing effects, actions and children.
    binary.I32(2).I32(2).I32(1).Floats({1, 2, 3}).I32(7).I32(2).Floats({4, 5, 6}).I32(0).I32(0).I32(0);
    ASSERT_TRUE(Load(binary.Build()));
    EXPECT_EQ(m_data.GetSkinModelPath(), Gbk("身体.smd"));
    ASSERT_EQ(m_data.GetBoneScales().size(), 2u);
    EXPECT_EQ(m_data.GetBoneScales()[0].m_iType, 1);
    EXPECT_EQ(m_data.GetBoneScales()[1].m_iBone, 7);
    EXPECT_EQ(m_data.GetBoneScales()[1].m_vScale, V3DVECTOR3(4, 5, 6));
}

TEST_F(HcmFile, RefusesOnlyNewerTextAndFilesThatDoNotOpen)
{
    // The text has the same lines as version 40 and differs only in its number, so it can only be
    // the number that makes the reader refuse it. Binary files are not held to this limit; a later
    // test loads one of version 99.
    EXPECT_FALSE(Load(FileOfVersion(41)));
    EXPECT_EQ(m_data.GetVersion(), -1);
    EXPECT_FALSE(Load(std::string()));
    EXPECT_FALSE(m_data.Load(""));

    // Its first line does not match, so the file is of version 0, and its lines are those of that version.
    ASSERT_TRUE(Load(std::string("Edition: 40\nSkinModelPath: body.smd\nComActCount: 1\n"
                                 "CombineActName: dance\nBaseActCount: 1\nBaseActName: bend\nActStartTime: 7\n"
                                 "ActEndTime: 0\nFxCount: 0\n")));
    EXPECT_EQ(m_data.GetVersion(), 0);
    EXPECT_EQ(m_data.GetSkinModelPath(), "body.smd");
    ASSERT_NE(m_data.GetCombineAct("dance"), nullptr);
    EXPECT_EQ(m_data.GetCombineAct("dance")->GetBaseActs()[0].m_dwStartTime, 7u);
}

TEST_F(HcmFile, TextThatEndsEarlyKeepsWhatItHasAndTheDefaultsOfTheRest)
{
    const std::string whole = FileOfVersion(40);
    const std::string cut = "LoopCount: 4\n";
    // Cuts right behind the loop count of the combined action, so the ranks, speed, base actions
    // and events it would have had are missing, as is all that follows the action.
    ASSERT_TRUE(Load(whole.substr(0, whole.find(cut) + cut.size())));

    EXPECT_EQ(m_data.GetVersion(), 40);
    EXPECT_EQ(m_data.GetFootBone(), "Bip01 L Toe0");
    EXPECT_EQ(m_data.GetChannelMask(0), 5u);
    EXPECT_TRUE(m_data.GetChildren().empty());
    EXPECT_FALSE(m_data.HasScript(HCScriptEvent::EndAct));
    const CHCCombineAct* pAction = m_data.GetCombineAct("dance");
    ASSERT_NE(pAction, nullptr) << "a combined action that ends early is still kept";
    EXPECT_EQ(pAction->GetLoopCount(), 4);
    EXPECT_EQ(pAction->GetRank(3), 0);
    EXPECT_EQ(pAction->GetPlaySpeed(), 1);
    EXPECT_TRUE(pAction->GetBaseActs().empty());
    EXPECT_TRUE(pAction->GetEvents().empty());

    // A count that promises more items than are left makes those that begin before the end, and the lines that the
    // last of them lacks do not match.
    const std::string head = "Version: 40\nSkinModelPath: body.smd\nAutoUpdata: 0\nOrgColor: ffffffff\nSrcBlend: 5\n"
                             "DestBlend: 6\nOuterNum: 0\nNewScale: 0\nBoneNum: 0\n\nDefSpeed: 1\nChannelCount: 0\n"
                             "ChannelCount: 0\nCoGfxNum: 0\nComActCount: 0\n";
    // Three children are promised, but the text ends within the second. That one is kept with its
    // name and path and an empty hook name, and the third is not made, since no line is left for
    // it to begin on.
    ASSERT_TRUE(Load(head
                     + "ScriptCount: 0\nAddiSkinCount: 0\nChildCount: 3\n"
                       "ChildName: fan\nChildPath: fan.hcm\nHHName: HH_grip\nCCName: CC_base\n"
                       "ChildName: hat\nChildPath: hat.hcm\n"));
    ASSERT_EQ(m_data.GetChildren().size(), 2u);
    EXPECT_EQ(m_data.GetChildren()[0].m_strCCName, "CC_base");
    EXPECT_EQ(m_data.GetChildren()[1].m_strPath, "hat.hcm");
    EXPECT_EQ(m_data.GetChildren()[1].m_strHookName, "");
    // Reading has to stop at the end of the text and not at the count. The two lines that are
    // there still join into the whole script.
    ASSERT_TRUE(Load(head + "ScriptCount: 1\nid: 1\nScriptLines: 2000000000\neCA9\nIDE=\n"));
    EXPECT_EQ(m_data.GetScript(HCScriptEvent::EndAct), "x = 1");
}

namespace {

/// The engine's log, where a dropped event is told of, open as a running engine has it.
struct OpenEngineLog {
    // Tied to a scope, so that the log is closed even when an ASSERT leaves the test early, and so
    // that a test can choose the moment of closing by ending the block.
    OpenEngineLog() { g_V3DErrLog.Open("V3D.log", "Engine log"); }
    ~OpenEngineLog() { g_V3DErrLog.Close(); }
};

} // namespace

// The lines past the end of a text file read as empty ones, but no item begins there: a count as large as the bytes
// that follow once made an item of nothing for each of them, and a log line for each event among them.
TEST_F(HcmFile, AHugeCountInTextMakesOnlyTheItemsThatTheFileHolds)
{
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    constexpr std::size_t kFewLogLines = 2;
    constexpr std::size_t kLongLine = 2000;
    const OpenEngineLog engineLog;
    for (const CountedList& list : EveryCountedList()) {
        SCOPED_TRACE(list.szName);
        const HugeCountFile file = MakeHugeCountFile(list, kMegabyte, kLongLine);
        // Made anew for each list and only after its file is built, so the lines counted below
        // come from this one load.
        const LogCapture log;
        ASSERT_TRUE(Load(file.text));
        // Some lists keep fewer items than the file holds, so the limit of the list counts where
        // it is the smaller number.
        EXPECT_EQ(list.kept(m_data), std::min(file.items, list.keeps));
        EXPECT_LE(std::ranges::count(log.Text(), '\n'), kFewLogLines) << log.Text().substr(0, 1000);
    }
}

// An empty line where an event begins is an event of no known type, which is dropped and told of: a megabyte of them
// is a million events, which the log tells of in two lines.
TEST_F(HcmFile, AHugeCountOfEventsOverEmptyLinesDropsOneForEachLineAndLogsThemOnceWithTheirCount)
{
    constexpr std::size_t kLines = std::size_t{1} << 20;
    // Kept in a variable because the iterator found next points into it; a temporary would be gone
    // before the iterator is used.
    const std::vector<CountedList> lists = EveryCountedList();
    const auto events = std::ranges::find(lists, std::string_view("EventCount"), &CountedList::szName);
    {
        // The block ends before the log is read from disk. Closing writes the last line that the
        // pattern expects, so reading the file inside the block would be too early.
        const OpenEngineLog engineLog;
        // The lines before stop just short of the number of events, which is put in here. The
        // 1048576 line feeds after it are the events, one empty line each.
        ASSERT_TRUE(Load(events->linesBefore + "2000000000\n" + std::string(kLines, '\n')));
        EXPECT_TRUE(m_data.GetCombineAct("dance")->GetEvents().empty());
    }
    const std::string log = os::ReadWholeFile("Logs\\V3D.log").value_or("");
    // One entry for the first dropped event, one line with the count of them all, and the closing
    // line. The count is 2 to the power of 20, the number of empty lines written above.
    EXPECT_THAT(log, testing::ContainsRegex("\\] CHCEvent::LoadFromFile, dropped an event of unknown type -1\r\n"
                                            "\\[[0-9:.]+\\] The entry above came 1048576 times in all\\.\r\n"
                                            "\\[[0-9:.]+\\] Log file closed successfully!\r\n$"));
    EXPECT_LT(log.size(), 300u);
}

TEST_F(HcmFile, AScriptEventWhoseLinesRunPastTheEndKeepsThemAndTheEventsBeforeIt)
{
    // Two events, the second a script event whose header is complete. Its line count and lines are
    // put on by the loop, so the end of the text always falls within the last event.
    const std::string head = "Version: 40\nSkinModelPath: body.smd\nAutoUpdata: 0\nOrgColor: ffffffff\nSrcBlend: 5\n"
                             "DestBlend: 6\nOuterNum: 0\nNewScale: 0\nBoneNum: 0\n\nDefSpeed: 1\nChannelCount: 0\n"
                             "ChannelCount: 0\nCoGfxNum: 0\nComActCount: 1\nCombineActName: dance\nLoopCount: 1\n"
                             "RankCount: 0\nEventChannel: 0\nPlaySpeed: 1\nBaseActCount: 0\nEventCount: 2\n"
                             "EventType: 103\nStartTime: 20\nTimeSpan: -1\nOnce: 0\nColorValue: 1, 1, 1, 1\n"
                             "ColorValue: 1, 0, 0, 0\nColorValue: 0, 0, 0, 0\nColorValue: 4, 4, 4, 4\nApplyChild: 0\n"
                             "EventType: 105\nStartTime: 50\nTimeSpan: -1\nOnce: 0\n";
    // One count is a little too large and one enormous, and the second text also ends without a
    // line feed. Each has to give the same script.
    for (const char* szLines : {"ScriptLines: 40\neCA9\nIDE=\n", "ScriptLines: 2000000000\neCA9\nIDE="}) {
        SCOPED_TRACE(szLines);
        ASSERT_TRUE(Load(head + szLines));
        const CHCCombineAct* pAction = m_data.GetCombineAct("dance");
        ASSERT_NE(pAction, nullptr);
        // Both stay: running out of lines costs neither the event being read nor the one finished
        // before it.
        ASSERT_EQ(pAction->GetEvents().size(), 2u);
        EXPECT_EQ(EventOf<CHCColorEvent>(*pAction).m_dwStartTime, 20u);
        EXPECT_EQ(EventOf<CHCScriptEvent>(*pAction).m_dwStartTime, 50u);
        EXPECT_EQ(EventOf<CHCScriptEvent>(*pAction).m_strScript, "x = 1");
    }
}

TEST_F(HcmFile, Version22HasAnAlphaOrAnOuterPath)
{
    std::string text = FileOfVersion(22);
    const std::string plain = "GfxSpeed: 3\nGfxOuterPath: 1";
    // The same version number occurs with two layouts: an outer path after the speed, or an alpha
    // before it. The reader has to tell them apart by the line it finds, and the two parameters
    // checked below show that it is still in step afterwards.
    ASSERT_TRUE(Load(text.replace(text.find(plain), plain.size(), "GfxAlpha: 0.25\nGfxSpeed: 3")));

    const auto& gfx = EventOf<CHCGfxEvent>(*m_data.GetCombineAct("dance"));
    EXPECT_EQ(gfx.m_fAlpha, 0.25f);
    EXPECT_EQ(gfx.m_fSpeed, 3);
    EXPECT_EQ(gfx.m_aParams.size(), 2u);
}

TEST_F(HcmFile, DropsAnUnknownEventAndAnEarlierActionOfTheSameName)
{
    // In version 7 an attack event is its type line alone, since start time and attack path came
    // later. The unknown type 99 is dropped the same way, one line and no more, so that 104 is
    // read as the next event.
    ASSERT_TRUE(Load(std::string("Version: 7\nSkinModelPath: \nComActCount: 2\n"
                                 "CombineActName: a\nLoopCount: 2\nBaseActCount: 0\nEventCount: 0\n"
                                 "CombineActName: a\nLoopCount: -1\nBaseActCount: 1\nBaseActName: b\nActStartTime: 0\n"
                                 "EventCount: 2\nEventType: 99\nEventType: 104\nChildCount: 0\n")));

    // Names are matched with their case. Of the two actions called a the second is kept, with its
    // loop count of -1, which means endless, and the one event of known type.
    EXPECT_EQ(m_data.GetCombineAct("A"), nullptr);
    EXPECT_TRUE(m_data.GetCombineAct("a")->IsEndless());
    EXPECT_EQ(m_data.GetCombineAct("a")->GetEvents().size(), 1u);
}

TEST_F(HcmFile, ANegativeCountMeansNoneAndTheFileReadsOn)
{
    // Each list count here is negative. Taken as zero, it uses up only its own line, so the values
    // between the lists still land in their fields; a reader that skipped or repeated a line would
    // mix them up.
    ASSERT_TRUE(Load(std::string(
        "Version: 40\nSkinModelPath: body.smd\nAutoUpdata: 1\nOrgColor: ffffffff\nSrcBlend: 5\nDestBlend: 6\n"
        "OuterNum: -1\nNewScale: 1\nBoneNum: -1\nBip01 Foot\nDefSpeed: 2\n"
        "ChannelCount: 1\nChannel: 4\nBoneNum: -2\nChannelCount: -1\nCoGfxNum: -1\nComActCount: 1\n"
        "CombineActName: dance\nLoopCount: 1\nRankCount: -1\nEventChannel: 0\nPlaySpeed: 1\nBaseActCount: -1\n"
        "EventCount: 2\nEventType: 100\nStartTime: 0\nTimeSpan: -1\nOnce: 0\n"
        "FxFilePath: glow.gfx\nHookName: \nHookOffset: 0, 0, 0\nHookYaw: 0\nHookPitch: 0\nHookRot: 0\n"
        "BindParent: 1\nFadeOut: 1\nUseModelAlpha: 1\nGfxScale: 1\nGfxAlpha: 1\nGfxSpeed: 1\nGfxOuterPath: 0\n"
        "GfxRelToHCM: 0\nGfxParamCount: -3\n"
        "EventType: 102\nStartTime: 10\nTimeSpan: -1\nOnce: 0\nChildActName: swing\nHHName: HH_grip\n"
        "IsTrail: 1\nTrailSpan: 60\nSegs: -1\n"
        "ScriptCount: -1\nAddiSkinCount: -1\nChildCount: -1\nPhysFileName: body.phy\n")));
    // This name stands right behind a bone count of -1, so it is right only if no bone record was
    // looked for.
    EXPECT_EQ(m_data.GetFootBone(), "Bip01 Foot");
    EXPECT_EQ(m_data.GetDefSpeed(), 2);
    EXPECT_TRUE(m_data.GetNewBoneScales().empty());
    EXPECT_TRUE(m_data.GetChannelBones(4).m_aBoneNames.empty());
    const CHCCombineAct& action = *m_data.GetCombineAct("dance");
    EXPECT_TRUE(action.GetBaseActs().empty());
    EXPECT_EQ(EventOf<CHCGfxEvent>(action).m_strFilePath, "glow.gfx");
    EXPECT_TRUE(EventOf<CHCGfxEvent>(action).m_aParams.empty());
    EXPECT_EQ(EventOf<CHCChildActEvent>(action).m_dwTrailSpan, 60u);
    EXPECT_TRUE(EventOf<CHCChildActEvent>(action).m_aSegments.empty());
    EXPECT_TRUE(m_data.GetAddiSkins().empty());
    EXPECT_TRUE(m_data.GetChildren().empty());
    EXPECT_NE(m_data.GetPhysSyncData(), nullptr) << "the last line";

    // The outer values, bones, standing effects and actions of a binary file, and its children.
    ByteBuilder binary;
    // The four counts of -1 are those of the outer values, bones, standing effects and actions;
    // the one on the next line is for the children.
    binary.Text("MOXB").I32(40).String("body.smd").U32(0xFFFFFFFF).I32(5).I32(6).I32(-1).I32(-1).I32(-1).I32(-1);
    binary.I32(-1);
    ASSERT_TRUE(Load(binary.Build()));
    EXPECT_EQ(m_data.GetSkinModelPath(), "body.smd");
    EXPECT_TRUE(m_data.GetCombineActs().empty());
}

TEST_F(HcmFile, ReadsTheBinaryLayoutOfAnyVersion)
{
    ByteBuilder file;
    // A version of 99 is accepted in binary form, where the same layout is read as for 40.
    file.Text("MOXB").I32(99).String("body.smd").U32(0xFF102030).I32(2).I32(2);
    // Nine outer values are given, of which eight are kept. The ninth still has to be read past,
    // or the bone record behind it would begin four bytes too early.
    file.I32(9).Floats({1, 2, 3, 4, 5, 6, 7, 8, 9}).I32(1).I32(2).I32(1).Floats({1, 2, 3}).I32(0).I32(1);
    file.String("dance").I32(3).I32(2);
    file.I32(100)
        .I32(40)
        .I32(-1)
        .U8(0)
        .String("glow.gfx")
        .String("HH_grip")
        .Floats({0, 0, 0, 0, 0, 0})
        .U8(1)
        .U8(0)
        .U8(1);
    file.Floats({2, 0.5f, 3}).U8(0).I32(1).String("a").I32(100).I32(100).U8(0).String("HH_tip");
    // The script is stored as text lines even in a binary file. The child record follows at once,
    // so the reader has to stop exactly behind the line's end to find it.
    file.I32(105).I32(50).I32(-1).U8(0).Line("ScriptLines: 1").Line("eCA9IDE=");
    file.I32(1).String("fan").String("fan.hcm").String("HH_grip").String("CC_base");
    ASSERT_TRUE(Load(file.Build()));

    // The ninth value is left out.
    EXPECT_THAT(m_data.GetOuterValues(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(m_data.GetBoneScales()[0].m_vScale, V3DVECTOR3(1, 2, 3));
    EXPECT_EQ(m_data.GetChildren()[0].m_strPath, "fan.hcm");
    const CHCCombineAct& action = *m_data.GetCombineAct("dance");
    EXPECT_EQ(EventOf<CHCGfxEvent>(action).m_aParams.at(0).m_strData, "HH_tip");
    EXPECT_EQ(EventOf<CHCScriptEvent>(action).m_strScript, "x = 1");
}

namespace {

/// One event of each kind in the newest layout, each value unlike its default.
struct EventLayout {
    // The binary form starts with the type number as well. The check runs on the event read from
    // text, and on the binary one too except for the attack event, so it may only look at fields
    // that both forms give it.
    int type;
    std::string text; ///< lines ended by LF
    Bytes binary;     ///< after the tag
    std::function<void(const CHCEvent&)> check;
};

// The part that each event has in front: type, start and span in four bytes each, then the once
// flag in a single byte, 13 bytes in all.
ByteBuilder Base(int type, int start, int span, bool once)
{
    ByteBuilder bytes;
    bytes.I32(type).I32(start).I32(span).U8(once);
    return bytes;
}

// The order matters to one caller, which takes the attack event by its index 4. A new kind belongs
// behind it, or that index has to change too.
std::vector<EventLayout> EveryEventLayout()
{
    const std::string effectPath = Gbk("光环.gfx");
    // Effect and sound events share these lines, and the lambda below gives the same part in
    // binary. The numbers are exact as floats and in six decimals, so the saved text and the
    // values read can be compared without a tolerance.
    const std::string hookLines = "HookOffset: 1.000000, 2.000000, 3.000000\nHookYaw: 0.500000\nHookPitch: 0.250000\n"
                                  "HookRot: 0.125000\nBindParent: 0\nFadeOut: 0\nUseModelAlpha: 0\n";
    const auto hook = [](ByteBuilder bytes, std::string_view path, std::string_view hookName) {
        return bytes.String(path).String(hookName).Floats({1, 2, 3, 0.5f, 0.25f, 0.125f}).U8(0).U8(0).U8(0);
    };
    return {
        {100,
         "EventType: 100\nStartTime: 900\nTimeSpan: 950\nOnce: 1\nFxFilePath: " + effectPath + "\nHookName: HH_grip\n"
             + hookLines
             + "GfxScale: 2.000000\nGfxAlpha: 0.500000\nGfxSpeed: 3.000000\nGfxOuterPath: 1\nGfxRelToHCM: 1\n"
               "GfxParamCount: 2\nParamEleName: a\nParamId: 100\nParamDataType: 100\nParamDataIsCmd: 1\n"
               "ParamDataCmd: fire\nParamEleName: b\nParamId: 200\nParamDataType: 2\nParamDataIsCmd: 0\n"
               "ParamDataHook: HH_tip\n",
         hook(Base(100, 900, 950, true), effectPath, "HH_grip")
             .Floats({2, 0.5f, 3})
             .U8(1)
             .I32(2)
             .String("a")
             .I32(100)
             .I32(100)
             .U8(1)
             .String("fire")
             .String("b")
             .I32(200)
             .I32(2)
             .U8(0)
             .String("HH_tip"),
         [](const CHCEvent& event) {
             // The plain cast relies on the caller, which asserts the type of the event read from
             // text before it runs the check.
             const auto& gfx = static_cast<const CHCGfxEvent&>(event);
             EXPECT_EQ(gfx.m_dwStartTime, 900u);
             EXPECT_EQ(gfx.m_dwTimeSpan, 950);
             EXPECT_EQ(gfx.m_strFilePath, Gbk("光环.gfx"));
             EXPECT_EQ(gfx.m_strHookName, "HH_grip");
             EXPECT_EQ(gfx.m_vHookOffset, V3DVECTOR3(1, 2, 3));
             EXPECT_EQ(gfx.m_fPitch, 0.25f);
             EXPECT_FALSE(gfx.m_bBindParent || gfx.m_bFadeOut || gfx.m_bUseModelAlpha);
             EXPECT_EQ(gfx.m_fAlpha, 0.5f);
             EXPECT_EQ(gfx.m_fSpeed, 3);
             ASSERT_EQ(gfx.m_aParams.size(), 2u);
             EXPECT_EQ(gfx.m_aParams[0].m_strData, "fire");
             EXPECT_EQ(gfx.m_aParams[1].m_iParamId, 200);
             EXPECT_EQ(gfx.m_aParams[1].m_iDataType, 2);
         }},
        {101,
         "EventType: 101\nStartTime: 10\nTimeSpan: 20\nOnce: 0\nFxFilePath: step.wav\nHookName: HH_foot\n" + hookLines
             + "SoundVer: 1\nForce2D: 1\nIsLoop: 1\nVolume: 80\nMinDist: 3.000000\nMaxDist: 77.000000\n",
         hook(Base(101, 10, 20, false), "step.wav", "HH_foot").I32(1).U8(1).U8(1).I32(80).Floats({3, 77}),
         [](const CHCEvent& event) {
             const auto& sound = static_cast<const CHCSoundEvent&>(event);
             // Once is 0 in this entry because a sound event has the flag set by default; the
             // round trip of written events relies on that default.
             EXPECT_FALSE(sound.m_bOnce);
             EXPECT_EQ(sound.m_strHookName, "HH_foot");
             EXPECT_TRUE(sound.bForce2D && sound.bLoop);
             EXPECT_EQ(sound.iVolume, 80);
             EXPECT_EQ(sound.fMinDist, 3);
             EXPECT_EQ(sound.fMaxDist, 77);
         }},
        {102,
         "EventType: 102\nStartTime: 30\nTimeSpan: 40\nOnce: 1\nChildActName: swing\nHHName: HH_grip\nIsTrail: 1\n"
         "TrailSpan: 60\nSegs: 2\nPos: 1.000000, 2.000000, 3.000000\nDir: 0.000000, 1.000000, 0.000000, 0.000000\n"
         "Pos: 4.000000, 5.000000, 6.000000\nDir: 0.000000, 0.000000, 0.000000, 1.000000\n",
         Base(102, 30, 40, true)
             .String("swing")
             .String("HH_grip")
             .U8(1)
             .I32(60)
             .I32(2)
             .Floats({1, 2, 3, 0, 1, 0, 0, 4, 5, 6, 0, 0, 0, 1}),
         [](const CHCEvent& event) {
             const auto& child = static_cast<const CHCChildActEvent&>(event);
             EXPECT_EQ(child.m_strChildActName, "swing");
             EXPECT_EQ(child.m_strHangerName, "HH_grip");
             // The seven numbers of a segment are a position and then a direction. In binary they
             // follow each other without a separator, so the count of 2 stands for 14 floats.
             EXPECT_TRUE(child.m_bTrail);
             EXPECT_EQ(child.m_dwTrailSpan, 60u);
             ASSERT_EQ(child.m_aSegments.size(), 2u);
             EXPECT_EQ(child.m_aSegments[1].vPos, V3DVECTOR3(4, 5, 6));
             EXPECT_EQ(child.m_aSegments[0].qDir.y, 1); // x, y, z, w
         }},
        {103,
         "EventType: 103\nStartTime: 50\nTimeSpan: 60\nOnce: 1\nColorValue: 0.500000, 0.250000, 0.125000, 1.000000\n"
         "ColorValue: 1.000000, 2.000000, 3.000000, 4.000000\nColorValue: 0.500000, 0.500000, 0.500000, 0.500000\n"
         "ColorValue: 3.000000, 3.000000, 3.000000, 3.000000\nApplyChild: 1\n",
         Base(103, 50, 60, true).Floats({0.5f, 0.25f, 0.125f, 1, 1, 2, 3, 4, 0.5f, 0.5f, 0.5f, 0.5f, 3, 3, 3, 3}).U8(1),
         [](const CHCEvent& event) {
             const auto& color = static_cast<const CHCColorEvent&>(event);
             // The order in the file is start, rate, lower and upper bound. Each is given other
             // numbers, so that two of them swapped would show.
             EXPECT_EQ(color.m_start, V3DCOLORVALUE(0.5f, 0.25f, 0.125f, 1));
             EXPECT_EQ(color.m_rate, V3DCOLORVALUE(1, 2, 3, 4));
             EXPECT_EQ(color.m_lower.r, 0.5f);
             EXPECT_EQ(color.m_upper.a, 3);
             EXPECT_TRUE(color.m_bApplyChild);
         }},
        {104,
         "EventType: 104\nStartTime: 70\nTimeSpan: 80\nOnce: 1\nAtkPath: hit.atk\nDivisions: 3\nAtkUseDelay: 1\n"
         "AtkDelayNum: 2\nAtkDelayTime: 10\nAtkDelayTime: 20\n",
         Base(104, 70, 80, true), // the binary form has no attack part
         [](const CHCEvent& event) {
             const auto& attack = static_cast<const CHCAttackEvent&>(event);
             EXPECT_EQ(attack.m_dwStartTime, 70u);
             EXPECT_EQ(attack.m_dwTimeSpan, 80);
         }},
        {105, "EventType: 105\nStartTime: 90\nTimeSpan: 100\nOnce: 1\nScriptLines: 1\neCA9IDEA\n",
         Base(105, 90, 100, true).Text("ScriptLines: 1\n").Text("eCA9IDEA\n"), // a line of a binary file ends in LF
         [](const CHCEvent& event) {
             EXPECT_EQ(static_cast<const CHCScriptEvent&>(event).m_strScript, "x = 1");
             EXPECT_EQ(event.m_dwStartTime, 90u);
         }},
    };
}

} // namespace

TEST_F(HcmFile, EveryEventReadsAndSavesTheLayoutOfItsKindInBothForms)
{
    for (const EventLayout& layout : EveryEventLayout()) {
        SCOPED_TRACE(layout.type);
        // Goes in without a tag and is read as text, while the saved form begins with MOXT and has
        // CR LF at its line ends. Apart from these two differences the text must come back byte
        // for byte, which makes the table a definition of the writer's number format too.
        MemoryFile text(layout.text);
        const auto fromText = CHCEvent::LoadFromFile(nullptr, &text, hcm::kVersion);
        ASSERT_NE(fromText, nullptr);
        ASSERT_EQ(static_cast<int>(fromText->GetType()), layout.type);
        layout.check(*fromText);
        MemoryFile savedText(VFOPEN_TEXT);
        ASSERT_TRUE(fromText->Save(&savedText));
        EXPECT_EQ(savedText.Text(), "MOXT" + os::WithCrLf(layout.text));

        MemoryFile binary(ByteBuilder().Text("MOXB").Append(layout.binary).Build());
        const auto fromBinary = CHCEvent::LoadFromFile(nullptr, &binary, hcm::kVersion);
        ASSERT_NE(fromBinary, nullptr);
        if (layout.type != static_cast<int>(CHCAttackEvent::kType))
            layout.check(*fromBinary);
        MemoryFile savedBinary(VFOPEN_BINARY);
        ASSERT_TRUE(fromBinary->Save(&savedBinary));
        // Compares all bytes, so a field that was read but not saved, or saved with another width,
        // fails here even if no check looks at it.
        EXPECT_EQ(savedBinary.Content(), ByteBuilder().Text("MOXB").Append(layout.binary).Build());
    }

    // The attack's own lines, which only text has.
    MemoryFile attack(EveryEventLayout()[4].text);
    const auto pAttack = EventCast<CHCAttackEvent>(CHCEvent::LoadFromFile(nullptr, &attack, hcm::kVersion));
    ASSERT_NE(pAttack, nullptr);
    EXPECT_EQ(pAttack->m_strAtkPath, "hit.atk");
    EXPECT_EQ(pAttack->m_iDivisions, 3);
    EXPECT_TRUE(pAttack->m_bUseDelay);
    EXPECT_EQ(pAttack->m_aDelayTimes[0], 10);
    EXPECT_EQ(pAttack->m_aDelayTimes[1], 20);
}

TEST_F(HcmFile, WrittenEventsComeBackInBothForms)
{
    // The writer lays out each event as its table does.
    HcmDesc desc = EveryKindOfEvent();
    // Adds the events of the table behind those already in the action. They are loaded from text,
    // so the writer is tested on the values that the reader made of it, and its output can then be
    // searched for the table's own bytes.
    for (const EventLayout& layout : EveryEventLayout()) {
        MemoryFile text(layout.text);
        desc.actions[0].events.push_back(CHCEvent::LoadFromFile(nullptr, &text, hcm::kVersion));
    }
    const std::string text = ToText(EncodeHcm(desc, Record::Form::Text));
    const Bytes binary = EncodeHcm(desc, Record::Form::Binary);
    for (const EventLayout& layout : EveryEventLayout()) {
        EXPECT_THAT(text, testing::HasSubstr(layout.text)) << layout.type;
        // The search gives an empty range at the end when nothing matches, so a start unlike the
        // end means that the layout was found.
        EXPECT_NE(std::ranges::search(binary, layout.binary).begin(), binary.end()) << layout.type;
    }

    for (const auto form : {Record::Form::Text, Record::Form::Binary}) {
        // Takes a fresh description, because desc has a second event of each kind by now and the
        // lookups by type expect one.
        ASSERT_TRUE(Load(EncodeHcm(EveryKindOfEvent(), form)));
        const CHCCombineAct& action = *m_data.GetCombineAct("dance");
        EXPECT_EQ((*m_data.GetCoGfx().get("0_co"))->m_strFilePath, "aura.gfx");
        EXPECT_EQ(EventOf<CHCGfxEvent>(action).m_aParams.at(1).m_strData, "hook1_mat");
        EXPECT_EQ(EventOf<CHCSoundEvent>(action).fMaxDist, 77);
        // Never set by the description: a sound event has it from the start, and both forms have
        // to carry it.
        EXPECT_TRUE(EventOf<CHCSoundEvent>(action).m_bOnce);
        EXPECT_EQ(EventOf<CHCColorEvent>(action).m_rate, V3DCOLORVALUE(1, 2, 3, 4));
        EXPECT_EQ(EventOf<CHCScriptEvent>(action).m_strScript.View(), std::string(2000, 'x'));
    }
}

TEST_F(HcmFile, AnEventSavesItselfInTheNewestLayout)
{
    CHCScriptEvent event;
    // The blanks around the script are not saved. The encoded line is the same as the one the
    // layout table has for the script without them.
    event.m_strScript = " x = 1 ";
    MemoryFile file(VFOPEN_TEXT);
    ASSERT_TRUE(event.Save(&file));
    // An event that was given no times saves a start of 0 and a span of -1.
    EXPECT_EQ(file.Text(),
              "MOXTEventType: 105\r\nStartTime: 0\r\nTimeSpan: -1\r\nOnce: 0\r\nScriptLines: 1\r\neCA9IDEA\r\n");

    // Feeds the saved bytes back with their tag, so a text is read with the tag as well as without
    // it, as the layout test does.
    MemoryFile saved(file.Content());
    EXPECT_EQ(EventCast<CHCScriptEvent>(CHCEvent::LoadFromFile(nullptr, &saved, 40))->m_strScript, "x = 1");
}

TEST_F(HcmFile, LoadsTextCutShortRefusesBinaryCutShortAndKeepsNothingOfARefusedFile)
{
    const Loader load = FromDisk(m_folder, kPath, [&] {
        const bool loaded = m_data.Load(kPath);
        // Checked on each try of the loops below: a load may succeed, but one that is refused must
        // not leave actions from the part it had read.
        EXPECT_TRUE(loaded || m_data.GetCombineActs().empty());
        // Empties the data between tries, so that actions of an earlier successful load cannot be
        // taken for those of a refused one.
        m_data.Release();
        return loaded;
    });
    HcmDesc desc = EveryKindOfEvent();
    desc.actions[0].events.pop_back(); // The long script would only make it slow.
    const Bytes binary = EncodeHcm(desc, Record::Form::Binary);

    // Text is read by position, so every beginning of it is a file with fewer lines, and loads.
    const std::string text = FileOfVersion(40);
    // Starts at one byte, because an empty file does not load.
    for (std::size_t length = 1; length < text.size(); ++length)
        EXPECT_TRUE(load(ToBytes(text.substr(0, length)))) << text.substr(0, length);
    // Short of its tag, a binary file is a line of text.
    EXPECT_TRUE(RefusesEveryTruncation(binary, load, {1, 2, 3}));
    // Below version 5 the combined actions end the file, so that no field behind them shows where it is cut. The
    // script's lines are text: cut before its number, the count's line is one that does not match, and a cut within
    // the last line cannot be told from a shorter line.
    ByteBuilder early;
    // The header of version 4 ends in the count of actions, and no count of children closes the
    // file. Its events are shorter too: the colour and script events go from the type straight to
    // their own values, without start, span and once flag.
    early.Text("MOXB").I32(4).String("body.smd").U32(0xFFFFFFFF).I32(5).I32(6).I32(0).I32(0).I32(0).I32(1);
    early.String("dance").I32(1).I32(2);
    early.I32(103).Floats({1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4}).U8(1);
    early.I32(105).Line("ScriptLines: 2").Line("eCA9").Line("IDE=");
    const Bytes old = early.Build();
    ASSERT_TRUE(Load(old));
    EXPECT_EQ(EventOf<CHCScriptEvent>(*m_data.GetCombineAct("dance")).m_strScript, "x = 1");
    std::vector<std::size_t> valid{1, 2, 3};
    // The three text lines take 16 + 6 + 6 = 28 bytes with their line ends, so the count's line
    // begins 28 bytes before the end. Cuts of 1 to 13 bytes into it leave a line without the
    // number, which loads; from the 14th byte on the number is there and promises two lines.
    const std::size_t countLine = old.size() - std::string_view("ScriptLines: 2\r\neCA9\r\nIDE=\r\n").size();
    for (std::size_t length = countLine + 1; length < countLine + std::string_view("ScriptLines: 2").size(); ++length)
        valid.push_back(length);
    // Leaves out the cut right before the last line, where nothing of it is there and the file is
    // refused. The five lengths after that hold one to five of its six bytes.
    for (std::size_t length = old.size() - std::string_view("IDE=\r\n").size() + 1; length < old.size(); ++length)
        valid.push_back(length);
    EXPECT_TRUE(RefusesEveryTruncation(old, load, valid));
    EXPECT_TRUE(SurvivesCorruption(ToBytes(FileOfVersion(40)), load, 200));
    EXPECT_TRUE(SurvivesCorruption(binary, load, 200));
}

TEST_F(HcmFile, ScriptsCannotReachTheSystemAndOutliveTheirState)
{
    m_folder.Write(
        kPath,
        EncodeHcm({.scripts = {{HCScriptEvent::Init, "LogPrint(tostring(io ~= nil or (os and os.execute) ~= nil))"},
                               {HCScriptEvent::EndAct, "not lua"},
                               {HCScriptEvent::Release, "released = true"}}}));
    CHCModelStaticDataMan manager;
    const CHCModelStaticData* pData = manager.Acquire(kPath);
    ASSERT_NE(pData, nullptr);
    EXPECT_THAT(m_trace.Take(), EndsWith("\nfalse"));
    // The text is not valid Lua, so the data has no script for this event, yet the file as a whole
    // still loads.
    EXPECT_FALSE(pData->HasScript(HCScriptEvent::EndAct));
    // The same path in other letters does not give the entry that the manager already holds.
    EXPECT_NE(manager.Acquire("Models\\FILE.hcm"), pData);

    // The order is the point here: the Lua state goes first, so the data that Clear gives up has a
    // release script but no state left to run it in. The manager must still end up empty.
    g_LuaStateMan.Release();
    manager.Clear();
    EXPECT_EQ(manager.GetCount(), 0u);
}

TEST(ChildActEvent, SamplesItsTrailEveryThreeMilliseconds)
{
    CHCChildActEvent event;
    event.m_dwTrailSpan = 60;
    // 21 segments for times 0 to 60, with x equal to the time. The last one has to lie at the span
    // itself, so that the end of the trail has a sample.
    for (int i = 0; i <= 20; ++i)
        event.m_aSegments.push_back({{3.0f * i, 0, 0}, {}});

    // Time 31 lies a third of the way from segment 10 at 30 to segment 11 at 33, so the place is
    // interpolated; taking the nearest sample would give 30.
    EXPECT_THAT(event.GetTrailMatrix(31)->GetPosition(), IsNear(V3DVECTOR3(31, 0, 0)));
    // The end of the span still counts and falls on the last segment, which has none after it to
    // blend with. One millisecond later there is no matrix.
    EXPECT_THAT(event.GetTrailMatrix(60)->GetPosition(), IsNear(V3DVECTOR3(60, 0, 0)));
    EXPECT_FALSE(event.GetTrailMatrix(61));
}
