/*
 * Checks the track set against records spelled out byte by byte, so that the file layout is pinned
 * apart from the code that saves and loads it. AllKinds builds one filled set through the setters,
 * AllKindsRecord gives the bytes that this set must save to, and Saved turns a save into hex for
 * comparison. The round trips run with and without channel states, because that flag decides
 * whether a state follows each channel's name. The later tests leave files aside and check states,
 * rows, sorting, seeking, pasting and bone groups.
 */
#include "chart/CHLTrackSet.h"
#include "platform/os/Gbk.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MemoryFile.h"

namespace {

using enum CHLChannelKind;
using enum CHLChannelState;

// At 127 bytes this is the longest name in the records here, and it must be written and read back
// uncut.
const std::string kLongName(127, 'n');

/// A channel of each kind, with one block that starts at ten times the kind's number.
CHLTrackSet AllKinds()
{
    CHLTrackSet tracks;
    // The kinds number 0 to 6 in this order, which is also their order in the record: the sequence
    // block starts at 10 and the blank one at 60.
    for (const CHLChannelKind kind : {Key, Sequence, Action, Effect, Animation, Camera, Blank}) {
        tracks.AddChannel(kind);
        tracks.GetChannel(kind, 0)->SetName("c");
        tracks.AddBlock(kind, 0, static_cast<int>(kind) * 10, 4);
    }
    // These properties must match the literals in AllKindsRecord. Two of the calls also replace
    // the block length of 4: the sequence block becomes 32 long and the effect block 16.
    tracks.SetKeyChannelProp(0, "keys", 3);
    tracks.SetSequenceBlockProp(0, 0, std::array{1, 8}, 32);
    tracks.SetActionChannelProp(0, "arms", false, std::array{5, 6});
    tracks.SetActionBlockProp(0, 0, kLongName, 95);
    tracks.SetEffectBlockProp(0, 0, "fire", 16, 2, 3);
    tracks.SetAnimationBlockProp(0, 0, "wave");
    tracks.SetCameraBlockProp(0, 0, "pan", 1);
    tracks.SetChannelState(Key, 0, Solo);
    tracks.SetChannelState(Effect, 0, Mute);
    tracks.SetChannelState(Blank, 0, Mute);
    return tracks;
}

Bytes AllKindsRecord(bool withState)
{
    ByteBuilder file = ByteBuilder().Text("MOXB");
    // Starts a kind that has a single channel: the channel count, the name, and the state if
    // states are stored. The states 1 and 2 are Solo and Mute.
    const auto channel = [&](const char* szName, int state) -> ByteBuilder& {
        file.I32(1).String(szName);
        return withState ? file.I32(state) : file;
    };
    channel("keys", 1).I32(3).I32(1).I32(0).I32(4);
    // After the start of 10 and the length of 32 comes the number of keys, 2, and then the keys 1
    // and 8.
    channel("c", 0).I32(1).I32(10).I32(32).I32(2).I32(1).I32(8);
    // Bone group 1 comes first, then a count of 2 and the bones 5 and 6; the block follows.
    channel("arms", 0).I32(1).I32(2).I32(5).I32(6).I32(1).I32(20).I32(4).String(kLongName).F32(95);
    channel("c", 2).I32(1).I32(30).I32(16).String("fire").I32(2).I32(3);
    // The subject has an empty name, then position, direction and up vector. AllKinds sets none of
    // them, so these are the defaults.
    channel("c", 0).String("").Floats({0, 0, 0, 0, 0, -1, 0, 1, 0}).I32(1).I32(40).I32(4).String("wave");
    channel("c", 0).I32(1).I32(50).I32(4).String("pan").I32(1);
    channel("c", 2).I32(1).I32(60).I32(4);
    return file;
}

std::string Saved(const CHLTrackSet& tracks, bool withState)
{
    MemoryFile file(VFOPEN_BINARY);
    EXPECT_TRUE(tracks.Save(file, withState));
    return ToHex(file.Content());
}

TEST(TrackSet, AllKindsComeBackWithTheirPropertiesAndNewIds)
{
    for (const bool withState : {false, true}) {
        CHLTrackSet tracks = AllKinds();
        const Bytes record = AllKindsRecord(withState);
        EXPECT_EQ(Saved(tracks, withState), ToHex(record));

        // Taken after the set was built, so a greater ID can only have been given during Load.
        const int newestId = GenerateUniqueID();
        MemoryFile file(record);
        ASSERT_TRUE(tracks.Load(file, withState));
        EXPECT_EQ(Saved(tracks, withState), ToHex(record));
        EXPECT_GT(tracks.GetChannel(Key, 0)->GetId(), newestId);
        EXPECT_GT(tracks.GetBlockId(Key, 0, 0), newestId);
        // Without stored states the loaded channels are Normal, although the set had one solo and
        // two muted channels before.
        EXPECT_EQ(tracks.GetSoloCount(), withState ? 1 : 0);
        EXPECT_EQ(tracks.GetMuteCount(), withState ? 2 : 0);
    }
}

/// Several channels of one kind and several blocks in a channel, with GBK names; no keys or blanks.
Bytes ManyOfAKindRecord(bool withState)
{
    ByteBuilder file = ByteBuilder().Text("MOXB").I32(0);
    // Writes no channel count, unlike the helper in AllKindsRecord, because the count comes once,
    // before all channels of a kind.
    const auto channel = [&](std::string_view name, int state) -> ByteBuilder& {
        file.String(name);
        return withState ? file.I32(state) : file;
    };
    file.I32(1);
    // Two blocks follow. The first starts at 0, is 16 long and has 16 keys, which the loop writes
    // as 1 to 8 twice.
    channel("s", 0).I32(2).I32(0).I32(16).I32(16);
    for (int round = 0; round < 2; ++round)
        file.I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8);
    file.I32(16).I32(8).I32(1).I32(3);
    // Actions for all bones name no bones; those of group 2, its two.
    file.I32(2);
    // The first 0 is the bone group and the second the number of blocks. Group 0 has no bone
    // count, and reading one there would shift the rest of the record.
    channel("all", 0).I32(0).I32(0);
    channel(Gbk("手"), 0).I32(2).I32(2).I32(7).I32(3).I32(0);
    file.I32(2);
    channel(Gbk("火焰"), 1).I32(2).I32(0).I32(8).String(Gbk("火")).I32(1).I32(2);
    file.I32(8).I32(6).String("smoke").I32(3).I32(4);
    channel("e2", 2).I32(0);
    file.I32(1);
    // The values differ from the default vectors, so a load that left the defaults in place would
    // fail the checks of the subject.
    channel("a", 0).String(Gbk("旗")).Floats({1, 2, 3, 0, 0.5f, -1, 0, 1, 0.25f});
    file.I32(2).I32(0).I32(4).String(Gbk("挥")).I32(4).I32(5).String("x");
    file.I32(1);
    channel("cam", 0).I32(2).I32(0).I32(8).String(Gbk("推")).I32(0).I32(8).I32(9).String("pan").I32(1);
    return file.I32(0);
}

TEST(TrackSet, SeveralChannelsOfAKindAndTheirBlocksAreReadAndWrittenAsLaidOut)
{
    for (const bool withState : {false, true}) {
        const Bytes record = ManyOfAKindRecord(withState);
        // The set starts with a key and a blank channel. The record has neither, so the checks
        // below also show that Load removes the old channels.
        CHLTrackSet tracks = AllKinds();
        MemoryFile file(record);
        ASSERT_TRUE(tracks.Load(file, withState)) << withState;

        const auto names = [&](CHLChannelKind kind) {
            std::vector<std::string> found;
            for (int channel = 0; channel < tracks.GetChannelCount(kind); ++channel)
                found.emplace_back(tracks.GetChannel(kind, channel)->GetName().View());
            return found;
        };
        EXPECT_EQ(names(Key).size() + names(Blank).size(), 0u);
        ASSERT_EQ(names(Action), (std::vector<std::string>{"all", Gbk("手")}));
        const auto bones = [&](int channel) {
            const auto& actions = *tracks.GetChannel<CHLActionChannel>(channel);
            return std::pair(actions.GetBoneGroup(), std::vector(actions.GetBones().begin(), actions.GetBones().end()));
        };
        EXPECT_EQ(bones(0), std::pair(0, std::vector<int>()));
        EXPECT_EQ(bones(1), std::pair(2, std::vector<int>{7, 3}));
        EXPECT_EQ(names(Effect), (std::vector<std::string>{Gbk("火焰"), "e2"}));
        EXPECT_EQ(tracks.GetChannel(Effect, 1)->GetState(), withState ? Mute : Normal);
        EXPECT_EQ(std::pair(tracks.GetSoloCount(), tracks.GetMuteCount()),
                  withState ? std::pair(1, 1) : std::pair(0, 0));

        const auto& sequences = *tracks.GetChannel<CHLSequenceChannel>(0);
        ASSERT_EQ(sequences.GetBlockCount(), 2);
        EXPECT_THAT(sequences.GetBlock(0)->GetKeys(),
                    testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8));
        EXPECT_EQ(std::tuple(sequences.GetBlock(1)->m_iStart, sequences.GetBlock(1)->m_iLength), std::tuple(16, 8));
        EXPECT_THAT(sequences.GetBlock(1)->GetKeys(), testing::ElementsAre(3));

        const auto& fire = *tracks.GetChannel<CHLEffectChannel>(0);
        ASSERT_EQ(fire.GetBlockCount(), 2);
        const CHLEffectBlock& smoke = *fire.GetBlock(1);
        EXPECT_EQ(std::tuple(fire.GetBlock(0)->m_strName, smoke.m_iStart, smoke.m_iLength, smoke.m_strName,
                             smoke.m_iFadeIn, smoke.m_iFadeOut),
                  std::tuple(VString(Gbk("火")), 8, 6, VString("smoke"), 3, 4));

        const auto& flag = *tracks.GetChannel<CHLAnimationChannel>(0);
        EXPECT_EQ(flag.m_subject.strName, Gbk("旗"));
        EXPECT_EQ(std::tuple(flag.m_subject.vPos.y, flag.m_subject.vDir.y, flag.m_subject.vUp.z),
                  std::tuple(2.0f, 0.5f, 0.25f));
        ASSERT_EQ(flag.GetBlockCount(), 2);
        EXPECT_EQ(std::tuple(flag.GetBlock(0)->m_strName, flag.GetBlock(1)->m_iStart, flag.GetBlock(1)->m_strName),
                  std::tuple(VString(Gbk("挥")), 4, VString("x")));

        const auto& camera = *tracks.GetChannel<CHLCameraChannel>(0);
        ASSERT_EQ(camera.GetBlockCount(), 2);
        EXPECT_EQ(std::tuple(camera.GetBlock(0)->m_strName, camera.GetBlock(0)->m_iLoopMode,
                             camera.GetBlock(1)->m_iLength, camera.GetBlock(1)->m_iLoopMode),
                  std::tuple(VString(Gbk("推")), 0, 9, 1));

        // Covers the fields that the checks above leave out, since the save must give back the
        // same bytes.
        EXPECT_EQ(Saved(tracks, withState), ToHex(record));
    }
}

// A name is stored as a byte count and its bytes. The counts -1, 0 and -7 here all give an empty
// name and take no further bytes, so the next field, such as the tempo of 95, starts right after
// the count.
TEST(TrackSet, ABlockNameOfNoneOrFewerBytesIsEmptyAndTheRecordReadsOn)
{
    // No keys or sequences; an action channel and an effect channel, each with blocks whose names have no bytes;
    // no animations, cameras or blanks.
    ByteBuilder record = ByteBuilder().Text("MOXB").I32(0).I32(0);
    record.I32(1).String("arms").I32(1).I32(2).I32(5).I32(6);
    record.I32(2).I32(20).I32(4).I32(-1).F32(95);
    record.I32(30).I32(4).I32(0).F32(80);
    record.I32(1).String("fx");
    record.I32(2).I32(8).I32(6).I32(-7).I32(2).I32(3);
    record.I32(16).I32(6).String("smoke").I32(4).I32(5);
    record.I32(0).I32(0).I32(0);
    CHLTrackSet tracks;
    MemoryFile file(record.Build());
    ASSERT_TRUE(tracks.Load(file, false));

    const auto& actions = *tracks.GetChannel<CHLActionChannel>(0);
    ASSERT_EQ(actions.GetBlockCount(), 2);
    for (const auto& [block, bpm] : {std::pair(0, 95.0f), {1, 80.0f}}) {
        EXPECT_EQ(actions.GetBlock(block)->m_strName, "") << block;
        EXPECT_EQ(actions.GetBlock(block)->m_fMotionBPM, bpm);
    }
    const auto& effects = *tracks.GetChannel<CHLEffectChannel>(0);
    ASSERT_EQ(effects.GetBlockCount(), 2);
    EXPECT_EQ(
        std::tuple(effects.GetBlock(0)->m_strName, effects.GetBlock(0)->m_iFadeIn, effects.GetBlock(1)->m_strName),
        std::tuple(VString(""), 2, VString("smoke")));
}

TEST(TrackSet, ADamagedRecordChangesNothing)
{
    CHLTrackSet tracks = AllKinds();
    // The snapshot is taken anew on each attempt, because a corrupted record may still load and
    // leave other tracks for the next one. Only a refused load has to leave the set as it was.
    const Loader load = FromMemory([&](VFile& file) {
        const std::string before = Saved(tracks, true);
        const bool loaded = tracks.Load(file, true);
        EXPECT_TRUE(loaded || Saved(tracks, true) == before);
        return loaded;
    });
    EXPECT_TRUE(RefusesEveryTruncation(AllKindsRecord(true), load));
    EXPECT_TRUE(SurvivesCorruption(AllKindsRecord(true), load));
    // A sequence block refuses a seventeenth key and a key above 8.
    EXPECT_FALSE(AllKinds().SetSequenceBlockProp(0, 0, std::vector(17, 1), 8));
    EXPECT_FALSE(AllKinds().SetSequenceBlockProp(0, 0, std::array{9}, 8));
}

TEST(TrackSet, StatesToggleAndASoloSilencesTheRest)
{
    CHLTrackSet tracks = AllKinds();
    const CHLChannel& plain = *tracks.GetChannel(Camera, 0);
    // The key channel is solo, so the camera channel is silent though its own state is Normal.
    EXPECT_FALSE(tracks.IsPlayed(plain));
    tracks.SetChannelState(Key, 0, Mute);
    // Muting replaces the solo state, and the key channel joins the muted effect and blank
    // channels.
    EXPECT_EQ(std::pair(tracks.GetSoloCount(), tracks.GetMuteCount()), std::pair(0, 3));
    EXPECT_TRUE(tracks.IsPlayed(plain));
    // Setting the state that a channel already has returns it to Normal, which leaves two muted
    // channels. Removing the effect channel then takes its mute out of the count.
    tracks.SetChannelState(Key, 0, Mute);
    tracks.RemoveChannel(Effect, 0);
    EXPECT_EQ(tracks.GetMuteCount(), 1);
}

TEST(TrackSet, HiddenKindsTakeNoRows)
{
    CHLTrackSet tracks = AllKinds();
    tracks.AddChannel(Key);
    tracks.SetKindShown(Sequence, false);
    // The two key channels take rows 0 and 1, and with sequences hidden the action channel moves
    // up to row 2. The blank channel is last, in row 6, so row 7 gives null.
    EXPECT_EQ(tracks.GetChannelAtRow(2)->kind, Action);
    // The second argument counts hidden kinds as well.
    EXPECT_EQ(tracks.GetChannelAtRow(2, true)->kind, Sequence);
    EXPECT_FALSE(tracks.GetChannelAtRow(7) || tracks.GetChannelAtRow(-1));
    EXPECT_EQ(tracks.GetRowOfChannel(Effect, tracks.GetChannel(Effect, 0)->GetId()), 3);
}

TEST(TrackSet, SortingExchangesAndSeekingFindsTheNextBlock)
{
    CHLTrackSet tracks;
    tracks.AddChannel(Key);
    for (const auto& [start, length] : {std::pair{5, 1}, {5, 2}, {2, 3}, {9, 4}})
        tracks.AddBlock(Key, 0, start, length);
    tracks.SortBlocks(Key, 0);

    CHLChannel& channel = *tracks.GetChannel(Key, 0);
    std::vector<int> lengths;
    for (int i = 0; i < channel.GetBlockCount(); ++i)
        lengths.push_back(channel.GetBlock(i)->m_iLength);
    // Blocks with equal starts may change places: the two at 5 went in with lengths 1 and 2 and
    // come out as 2 and 1. A stable sort would fail here.
    EXPECT_EQ(lengths, (std::vector{3, 2, 1, 4}));
    // Seeking picks the first block that starts at or after the position. At 6 this is the one at
    // 9, although a block from 5 with length 2 still covers 6; past the last start the index is
    // -1.
    for (const auto& [position, index] : {std::pair{5, 1}, {6, 3}, {10, -1}}) {
        tracks.SeekAll(position);
        EXPECT_EQ(channel.GetCurrentBlock(), index);
    }
    // Refused are an index one past the last block, a second channel that does not exist, and a
    // kind after Blank, which is 6.
    EXPECT_FALSE(tracks.RemoveBlock(Key, 0, 4) || tracks.MoveBlock(Key, 1, 0, 1)
                 || tracks.AddChannel(CHLChannelKind{7}));
}

TEST(TrackSet, APastedBlockHasTheSourcesPropertiesAndItsOwnId)
{
    CHLTrackSet tracks = AllKinds();
    const auto pSource = tracks.GetChannel(Effect, 0)->GetBlock(0)->Clone();
    int channelId = 0, blockId = 0;
    ASSERT_TRUE(tracks.PasteBlock(Effect, 0, 99, *pSource, &channelId, &blockId));
    const auto& pasted = static_cast<CHLEffectBlock&>(*tracks.GetBlockById(Effect, channelId, blockId));
    EXPECT_NE(blockId, pSource->m_iId);
    // The start moves from 30 to 99, while the other properties come from the source.
    EXPECT_EQ(std::tuple(pasted.m_iStart, pasted.m_iLength, pasted.m_iFadeOut, pasted.m_strName),
              std::tuple(99, 16, 3, VString("fire")));
    // A block cannot be pasted into a channel of another kind.
    EXPECT_FALSE(tracks.PasteBlock(Camera, 0, 0, *pSource));
}

TEST(TrackSet, BoneGroupsRunOutAtFifteen)
{
    CHLTrackSet tracks;
    // Gives the bone group that the channel receives, or -1 when none is left.
    const auto claim = [&](int channel, bool allBones = false) {
        int group = -1;
        tracks.SetActionChannelProp(channel, "a", allBones, std::array{channel}, &group);
        return group;
    };
    for (int channel = 0; channel < 16; ++channel) {
        tracks.AddChannel(Action);
        // Group 0 stands for all bones, which leaves 1 to 15 to hand out: channel 0 gets 1,
        // channel 14 gets 15 and channel 15 gets none.
        EXPECT_EQ(claim(channel), channel < 15 ? channel + 1 : -1);
    }
    // A channel that asks again keeps its group. Switching it to all bones frees group 5, which
    // then goes to the channel that had none.
    EXPECT_EQ(claim(4), 5);
    EXPECT_EQ(claim(4, true), 0);
    EXPECT_EQ(claim(15), 5);
}

} // namespace
