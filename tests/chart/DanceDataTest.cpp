/*
 * Checks a dance chart from end to end: loading and measuring a song, filling channels, saving the
 * project file, and exporting, importing and playing the bundle that carries the song. The fixture
 * is itself the owner that the chart calls to make and drop its player, and it works in a
 * temporary program folder. Expected files are laid out by hand and compared with what the chart
 * writes. A bundle holds the digest of the project file, so tests that export save first. Further
 * tests make loads, imports, saves and exports fail and check that the chart, its player and the
 * old files stay as they were.
 */
#include "chart/CHLDanceData.h"
#include "chart/song/CHLBackMusic.h"
#include "chart/song/CHLMusicOwner.h"
#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VFilePackage.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/FileOpens.h"
#include "support/foundation/FullDisk.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/foundation/TestClock.h"
#include "support/sound/SoundRig.h"

namespace {

using enum CHLChannelKind;

constexpr const char* kSong = "MyMusics\\song.ogg";

// Sixteen different bytes, so that a digest stored in the wrong order or place would show.
constexpr VMD5Digest kCountingDigest = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

/// A count of UTF-16 units, then the units.
ByteBuilder& Wide(ByteBuilder& file, std::u16string_view text)
{
    // The count is in units and not in bytes: "Ann 李" counts 5 and takes 10 bytes.
    file.I32(static_cast<int>(text.size()));
    for (const char16_t unit : text)
        file.U16(static_cast<std::uint16_t>(unit));
    return file;
}

/// The song's record of `ManyChannels`, with the path that it is given.
Bytes ManyChannelsSong(std::string_view path)
{
    ByteBuilder file;
    // After the path come tempo, beat start, idle length, length, style and digest. 95.5 has an
    // exact 32-bit form, so the tempo compares equal after the round trip.
    file.String(path).F32(95.5f).I32(300).I32(64).F32(1234.5f).I32(6).Append(kCountingDigest);
    Wide(file, u"舞曲一号");
    Wide(file, u"Ann 李");
    return Wide(file, u"好");
}

/// The blank channels of `ManyChannels`, as both the project file and the bundle lay them out.
Bytes ManyChannelsBlanks()
{
    ByteBuilder file = ByteBuilder().I32(2);
    // A channel is its name, its number of blocks, and then a start and a length for each block.
    file.String(Gbk("结尾")).I32(2).I32(100).I32(200).I32(400).I32(8);
    return file.String("b2").I32(2).I32(50).I32(3).I32(60).I32(4);
}

class DanceData : public testing::Test, public TempProgramFolder, public CHLMusicOwner {
public:
    DanceData() { chart.Init(); }

    CHLBackMusic* GetBackMusic() const override { return pPlayer.get(); }
    void ReleaseBackMusic() override { pPlayer.reset(); }
    bool InitBackMusic() override
    {
        // A new player replaces the old one, so a song that starts afresh does not inherit its
        // state.
        pPlayer = std::make_unique<CHLBackMusic>();
        return pPlayer->Init(rig.Sound(), 1000);
    }

    CHLSongInfo& Song() { return *chart.GetSongInfo(); }
    CHLTrackSet& Tracks() { return *chart.GetTrackSet(); }

    bool LoadSong(const char* szPath, const Bytes& bytes, bool decode = true, bool measure = false)
    {
        Write(szPath, bytes);
        // 120 beats a minute and a start at frame 100 are what a song gets when its tempo is not
        // measured or cannot be.
        return Song().Load(rig.Sound(), szPath, 120, 100, decode, measure);
    }

    void MakeChart(const Bytes& ogg)
    {
        // A failed assertion leaves just this helper and not the test that called it.
        ASSERT_TRUE(LoadSong(kSong, ogg));
        Song().GetRecord().strName = Gbk("歌");
        Song().GetRecord().iStyle = 3;
        // The key channel goes into the project file but not into a bundle, which lets tests tell
        // the two apart.
        Tracks().AddChannel(Key);
        chart.AddEndBlank();
        // The end blank has created blank channel 0, so it can be named from here on.
        Tracks().SetBlankChannelProp(0, "end");
    }

    // Saving comes first because an export without a project file fails, and the bundle takes its
    // digest from temp.tb.
    bool Export(const char* szPath) { return chart.Save("temp.tb", true) && chart.Export(szPath); }

    /// No song file; two channels of keys, an action channel with three bones and two blank channels, GBK names.
    void MakeManyChannels()
    {
        CHLSongRecord& song = Song().GetRecord();
        // The whole record is replaced, so nothing from an earlier song is left in it.
        song = {.strPath = Gbk("MyMusics\\歌.ogg"),
                .dBPM = 95.5,
                .iBeatStart = 300,
                .iIdleLength = 64,
                .fLength = 1234.5f,
                .iStyle = 6,
                .digest = kCountingDigest,
                .strName = Gbk("舞曲一号"),
                .strSinger = Gbk("Ann 李"),
                .strRemarks = Gbk("好")};
        for (const CHLChannelKind kind : {Key, Key, Action, Blank, Blank})
            Tracks().AddChannel(kind);
        Tracks().SetKeyChannelProp(0, Gbk("左手"), 1);
        Tracks().SetKeyChannelProp(1, "k2", 7);
        for (const auto& [channel, start, length] : {std::tuple{0, 8, 1}, {0, 16, 4}, {1, 24, 2}})
            Tracks().AddBlock(Key, channel, start, length);
        Tracks().SetActionChannelProp(0, Gbk("手臂"), false, std::array{3, 4, 9});
        Tracks().AddBlock(Action, 0, 0, 8);
        Tracks().AddBlock(Action, 0, 8, 8);
        // Properties are set by block index, so both blocks must have been added before.
        Tracks().SetActionBlockProp(0, 0, Gbk("旋转"), 100);
        Tracks().SetActionBlockProp(0, 1, "hop", 120.5f);
        Tracks().SetBlankChannelProp(0, Gbk("结尾"));
        Tracks().SetBlankChannelProp(1, "b2");
        for (const auto& [channel, start, length] : {std::tuple{0, 100, 200}, {0, 400, 8}, {1, 50, 3}, {1, 60, 4}})
            Tracks().AddBlock(Blank, channel, start, length);
    }

    Bytes ProjectBytes()
    {
        // Goes to a file of its own, so that comparing two snapshots leaves temp.tb untouched.
        EXPECT_TRUE(chart.Save("check.tb", false));
        return Read("check.tb");
    }

    TestClock clock;
    SoundRig rig;
    std::unique_ptr<CHLBackMusic> pPlayer;
    // Declared last, so it is destroyed first, while the player and the sound it may still use
    // exist.
    CHLDanceData chart{this};
};

TEST_F(DanceData, ASongsGridFollowsFromItsLengthAndTempo)
{
    const PcmSound sound = Tone(440, 60, {.channels = 1});
    ASSERT_TRUE(LoadSong("minute.wav", EncodeWave(sound)));
    EXPECT_EQ(Song().GetLength(), 60000);
    EXPECT_EQ(Song().GetBeatCount(), 120);
    // At 120 beats a minute a beat lasts half a second, which is 22050 of 44100 frames.
    EXPECT_EQ(Song().GetSamplesPerBeat(), 22050);
    // The beat start is added to the time: 44100 frames for one second plus 100.
    EXPECT_EQ(Song().TimeToSample(1000), 44200);
    EXPECT_LT(Deviation(Song().GetEnvelope(), ChannelOf(sound)), 1e-4);

    // The second call succeeds as well but must not add a second block.
    ASSERT_TRUE(chart.AddEndBlank() && chart.AddEndBlank());
    const CHLChannel& blanks = *Tracks().GetChannel(Blank, 0);
    ASSERT_EQ(blanks.GetBlockCount(), 1);
    EXPECT_EQ(std::pair(blanks.GetBlock(0)->m_iStart, blanks.GetBlock(0)->m_iLength), std::pair(800, 200));
}

TEST_F(DanceData, MeasuringSetsTheTempoAndTheBeatStartInFrames)
{
    ASSERT_TRUE(LoadSong("clicks.wav", EncodeWave(ClickTrack(110, 150)), true, true));
    EXPECT_NEAR(Song().GetBPM(), 110, 0.05);
    // The start is in frames: 0.25 s is 11025, give or take 1323. The line below makes the same
    // check in milliseconds.
    EXPECT_NEAR(Song().GetBeatStart(), 0.25 * 44100, 0.03 * 44100);
    EXPECT_NEAR(Song().GetBeatStartTime(), 250, 30);

    // Too short to be measured, so the tempo and start handed to the load stay.
    ASSERT_TRUE(LoadSong("short.wav", EncodeWave(ClickTrack(110, 2)), true, true));
    EXPECT_EQ(std::pair(Song().GetBPM(), Song().GetBeatStart()), std::pair(120.0, 100));
}

TEST_F(DanceData, TheProjectFileAndTheBundleHaveTheirLayouts)
{
    const Bytes ogg = EncodeOgg(Tone(440, 0.5));
    MakeChart(ogg);
    ASSERT_TRUE(Export("a.rwm"));

    const Bytes fields =
        ByteBuilder().F32(120).I32(100).I32(32).F32(500).I32(3).Append(VMD5Hash(ogg)).I32(1).U16(u'歌').I32(0).I32(0);
    // The project file names the song without its folder MyMusics. The 1 at the end is the number
    // of key channels, and the comparison stops there.
    const Bytes projectStart = ByteBuilder().I32(2).String("song.ogg").Append(fields).I32(1);
    EXPECT_EQ(Prefix(Read("temp.tb"), projectStart.size()), projectStart);

    // The size counts from behind the tag to the end of the channels: 84 fixed bytes, 5 for
    // "a.rwm", 2 for the title's one unit, and 19 for the channel "end" with its block. That is
    // 110, so the song's bytes begin at offset 114.
    ByteBuilder bundle =
        ByteBuilder().Text("MOXB").I32(1).I32(84 + 5 + 2 + (8 + 3 + 8)).I32(static_cast<int>(ogg.size()));
    bundle.Append(VMD5Hash(Read("temp.tb"))).String("a.rwm").Append(fields).I32(1).String("end").I32(1).I32(0).I32(200);
    EXPECT_EQ(ToHex(Read("a.rwm")), ToHex(bundle.Append(ogg).Build()));
}

TEST_F(DanceData, ManyChannelsAndGbkTextsAreWrittenAndReadAsLaidOut)
{
    MakeManyChannels();
    ASSERT_TRUE(chart.Save("temp.tb", true) && chart.Export("c.rwm"));

    ByteBuilder project = ByteBuilder().I32(2).Append(ManyChannelsSong(Gbk("歌.ogg")));
    // Each key channel is a name, its number, the count of blocks and their starts and lengths.
    project.I32(2).String(Gbk("左手")).I32(1).I32(2).I32(8).I32(1).I32(16).I32(4);
    project.String("k2").I32(7).I32(1).I32(24).I32(2);
    // The zeros here and before the blank channels are counts of channel kinds that this chart has
    // none of.
    project.I32(0).I32(1).String(Gbk("手臂")).I32(1).I32(3).I32(3).I32(4).I32(9);
    project.I32(2).I32(0).I32(8).String(Gbk("旋转")).F32(100).I32(8).I32(8).String("hop").F32(120.5f);
    project.I32(0).I32(0).I32(0).Append(ManyChannelsBlanks());
    EXPECT_EQ(ToHex(Read("temp.tb")), ToHex(project.Build()));

    ByteBuilder chartPart = ByteBuilder().I32(1);
    const Bytes song = ManyChannelsSong("c.rwm");
    const Bytes blanks = ManyChannelsBlanks();
    // The four terms in front are version, size, song size and digest, 28 bytes in all. The song
    // size is 0 because there is no song file.
    chartPart.I32(static_cast<int>(4 + 4 + 4 + 16 + song.size() + blanks.size())).I32(0);
    chartPart.Append(VMD5Hash(Read("temp.tb"))).Append(song).Append(blanks);
    const Bytes bundle = ByteBuilder().Text("MOXB").Append(chartPart.Build());
    EXPECT_EQ(ToHex(Read("c.rwm")), ToHex(bundle));

    // Read back into a chart that had other channels; the bundle's own path becomes the song's.
    Write("d.rwm", bundle);
    chart.Init();
    Tracks().AddChannel(Key);
    ASSERT_TRUE(chart.Import("d.rwm"));
    const CHLSongRecord& record = Song().GetRecord();
    EXPECT_EQ(std::tuple(record.strPath, record.dBPM, record.iBeatStart, record.iIdleLength, record.fLength,
                         record.iStyle, record.digest),
              std::tuple(VString("d.rwm"), 95.5, 300, 64, 1234.5f, 6, kCountingDigest));
    EXPECT_EQ(std::tuple(record.strName, record.strSinger, record.strRemarks),
              std::tuple(VString(Gbk("舞曲一号")), VString(Gbk("Ann 李")), VString(Gbk("好"))));
    // The bundle has no key channels, and the import must also drop the one added just before.
    EXPECT_EQ(Tracks().GetChannelCount(Key), 0);
    ASSERT_EQ(Tracks().GetChannelCount(Blank), 2);
    std::vector<std::tuple<std::string, int, int>> blocks;
    for (int channel = 0; channel < 2; ++channel) {
        const CHLChannel& blank = *Tracks().GetChannel(Blank, channel);
        for (int block = 0; block < blank.GetBlockCount(); ++block)
            blocks.emplace_back(std::string(blank.GetName().View()), blank.GetBlock(block)->m_iStart,
                                blank.GetBlock(block)->m_iLength);
    }
    EXPECT_EQ(blocks, (std::vector<std::tuple<std::string, int, int>>{
                          {Gbk("结尾"), 100, 200}, {Gbk("结尾"), 400, 8}, {"b2", 50, 3}, {"b2", 60, 4}}));
}

TEST_F(DanceData, ABundleCarriesASongOfAnySize)
{
    const Bytes wave = EncodeWave(Tone(440, 58));
    // Makes sure that the wave is really large, should the tone's format ever change.
    ASSERT_GT(wave.size(), 10'000'000u);
    ASSERT_TRUE(LoadSong("MyMusics\\big.wav", wave, false) && Export("big.rwm"));
    const Bytes bundle = Read("big.rwm");
    // The size at offset 8 does not count the tag, hence the 4 to reach the song.
    EXPECT_TRUE(std::ranges::equal(std::span(bundle).subspan(U32At(bundle, 8) + 4), wave));
}

TEST_F(DanceData, ABundleImportsLoadsAndPlaysWithoutItsSongFile)
{
    const Bytes ogg = EncodeOgg(Tone(440, 1));
    MakeChart(ogg);
    Song().GetRecord().strRemarks = std::string(600, 'r');
    // With the song file removed, whatever plays later must come from the bundle. The capital
    // extension must be recognised as well.
    ASSERT_TRUE(Export("a.RWM") && os::RemoveFile(kSong));

    chart.Init();
    Tracks().AddChannel(Camera);
    ASSERT_TRUE(chart.Import("a.RWM"));
    EXPECT_EQ(Song().GetRecord().strName, Gbk("歌"));
    // Remarks are cut: of 600 characters 490 come back.
    EXPECT_EQ(Song().GetRecord().strRemarks.View().size(), 490u);
    // The key channel was not exported, and the camera channel belonged to the chart before the
    // import.
    EXPECT_EQ(Tracks().GetChannelCount(Key) + Tracks().GetChannelCount(Camera), 0);
    EXPECT_EQ(Tracks().GetChannel(Blank, 0)->GetName(), "end");

    ASSERT_TRUE(Song().Load(rig.Sound(), Song().GetPath(), 120, 0, true, false));
    ASSERT_TRUE(Song().Play(false) && Song().UpdateMusic());
    EXPECT_NEAR(PitchOf(Listen(*rig.Sound(), clock, 500).left), 440, 5);

    // Over itself, from the bytes that the song holds.
    Song().Stop(false);
    ASSERT_TRUE(chart.Save("temp.tb", false) && chart.Export("a.RWM"));
    EXPECT_TRUE(ToText(Read("a.RWM")).ends_with(ToText(ogg)));
}

TEST_F(DanceData, AFailedImportOrSongLoadLeavesTheChartAsItWas)
{
    // Exported before any song is loaded, so this bundle has a chart but no song bytes.
    ASSERT_TRUE(chart.AddEndBlank() && chart.Save("temp.tb", false) && chart.Export("bare.rwm"));
    const Bytes bare = Read("bare.rwm");
    const Bytes ogg = EncodeOgg(Tone(440, 0.2));
    MakeChart(ogg);
    const Bytes before = ProjectBytes();

    const auto changed = [&](std::size_t offset, std::uint32_t value) {
        Bytes bytes = bare;
        SetU32At(bytes, offset, value);
        return bytes;
    };
    // The tempo lies behind 32 bytes of tag and header and the path "bare.rwm", which takes a
    // count of 4 bytes and 8 characters.
    constexpr std::size_t kBPMOffset = 32 + 4 + 8;
    // In turn: a file without the tag, a wiped tag, a size one too small, a song byte that is not
    // there, a tempo of zero and a tempo that is not a number.
    for (const Bytes& bad : {ogg, changed(0, 0), changed(8, U32At(bare, 8) - 1), changed(12, 1), changed(kBPMOffset, 0),
                             changed(kBPMOffset, 0x7FC00000)}) {
        Write("bad.rwm", bad);
        EXPECT_FALSE(chart.Import("bad.rwm"));
    }
    // Noise does not decode, and a bundle without song bytes has nothing to play.
    EXPECT_FALSE(LoadSong("noise.ogg", NoiseBytes(5000)) || LoadSong("bare.rwm", bare));
    EXPECT_EQ(ProjectBytes(), before);
    // The old song must still be held in memory with its player, and not merely be named in the
    // record.
    EXPECT_TRUE(Song().IsLoaded() && std::ranges::equal(Song().GetSongBytes(), ogg) && pPlayer);

    const Loader load = FromDisk(*this, "bad.rwm", [&] { return chart.Import("bad.rwm"); });
    EXPECT_TRUE(RefusesEveryTruncation(bare, load));
    EXPECT_TRUE(SurvivesCorruption(bare, load, 300));
}

TEST_F(DanceData, AFailedSaveOrExportLeavesTheOldFileAndTheModifiedFlag)
{
    MakeChart(EncodeOgg(Tone(440, 0.2)));
    Write("a.rwm", "old");
    EXPECT_FALSE(chart.SaveToCurrentPath(false) || chart.Export("a.rwm")) << "there is no project file yet";

    ASSERT_TRUE(chart.Save("temp.tb", false));
    const Bytes project = Read("temp.tb");
    // Changes the chart, so the save has something new to write and a replaced project file would
    // differ from the old one.
    Tracks().AddChannel(Effect);
    bool exported = true, saved = true;
    {
        // Space runs out partway through the writing, which is when an old file overwritten in
        // place would be lost.
        const FullDisk full(50);
        exported = chart.Export("a.rwm");
        saved = chart.SaveToCurrentPath(false);
    }
    EXPECT_FALSE(exported || saved);
    EXPECT_TRUE(chart.IsModified());
    EXPECT_EQ(ReadText("a.rwm"), "old");
    EXPECT_EQ(Read("temp.tb"), project);
}

/// A mono 16-bit wave of one second at 8000 Hz whose sample i is 8 i - 32000, laid out by hand.
Bytes RampWave()
{
    constexpr int kFrames = 8000;
    ByteBuilder wave;
    // 36 is the header behind the first size field: 4 for "WAVE", 24 for the format chunk and 8
    // for the head of the data chunk.
    wave.Text("RIFF").U32(36 + 2 * kFrames).Text("WAVE").Text("fmt ").U32(16).U16(1).U16(1).U32(8000).U32(16000);
    wave.U16(2).U16(16).Text("data").U32(2 * kFrames);
    // The samples run from -32000 to 31992, so they fit 16 bits and no two are equal.
    for (int frame = 0; frame < kFrames; ++frame)
        wave.I16(static_cast<std::int16_t>(8 * frame - 32000));
    return wave.Build();
}

TEST_F(DanceData, ASongIsReadOnceAsItLoadsAndNotAgainWhenItIsRetimed)
{
    const Bytes wave = RampWave();
    Write("MyMusics\\ramp.wav", wave);
    // Counting starts after the file has been written, so that the test's own access is left out.
    FileOpens opens(OnDisk("MyMusics/ramp.wav"));
    using Progress = std::pair<std::size_t, std::size_t>;
    std::vector<Progress> progress;
    Song().SetProgressCallback([&](std::size_t done, std::size_t total) { progress.emplace_back(done, total); });
    ASSERT_TRUE(Song().Load(rig.Sound(), "MyMusics\\ramp.wav", 120, 100, true, false));
    EXPECT_EQ(opens.Take(), 1);

    // md5sum of the same bytes
    EXPECT_EQ(ToHex(Song().GetRecord().digest), "019c884be0a12c3337363dd5a85d26c9");
    EXPECT_EQ(std::pair(Song().GetSampleCount(), Song().GetLength()), std::pair(8000, 1000.0f));
    ASSERT_EQ(Song().GetEnvelope().size(), 8000u);
    for (const int frame : {0, 1, 4000, 7999})
        EXPECT_EQ(Song().GetEnvelope()[frame], (8 * frame - 32000) / 32768.0f) << frame;
    EXPECT_EQ(progress.size(), 4u);
    // Progress is told in bytes of sound: 8000 frames of 2 bytes.
    EXPECT_EQ(progress.back(), Progress(16000, 16000));
    EXPECT_TRUE(std::ranges::equal(Song().GetSongBytes(), wave));

    ASSERT_TRUE(Song().Play(false) && Song().UpdateMusic() && Song().IsSongPlaying());
    // With the file gone, the new timing and the export below can draw on nothing but the bytes in
    // memory.
    ASSERT_TRUE(os::RemoveFile("MyMusics\\ramp.wav"));
    ASSERT_TRUE(Song().Retime(60, 400));
    EXPECT_EQ(std::pair(Song().GetBPM(), Song().GetBeatStart()), std::pair(60.0, 400));
    // One second at 60 beats a minute holds a single beat.
    EXPECT_EQ(Song().GetBeatCount(), 1);
    EXPECT_TRUE(pPlayer && !Song().IsSongPlaying()) << "the player starts afresh";
    ASSERT_TRUE(chart.Save("temp.tb", false) && chart.Export("a.rwm"));
    EXPECT_TRUE(ToText(Read("a.rwm")).ends_with(ToText(wave)));
}

TEST_F(DanceData, ASongsDigestIsOfAPackagesCopyWhenAPackageHoldsItsPath)
{
    const Bytes wave = RampWave();
    Write("sfx\\ramp.wav", wave);
    VFilePackage package;
    // The package has other content under the same path, so the digest tells which copy was read.
    ASSERT_TRUE(package.Open("sfx.pck", VFilePackage::Mode::Create, false)
                && package.AddFile("sfx\\ramp.wav", ToBytes("abc")) && package.Close());
    // The open packages are global, so the destructor closes them even when an assertion ends the
    // test early.
    struct OpenPackages {
        ~OpenPackages() { g_VFilePackMan.CloseAllPackages(); }
    } packages;
    ASSERT_TRUE(g_VFilePackMan.OpenFilePackage("sfx.pck", false, false));

    ASSERT_TRUE(Song().Load(rig.Sound(), "sfx\\ramp.wav", 120, 0, true, false));
    // RFC 1321's digest of "abc"; the sound is the one on disk.
    EXPECT_EQ(ToHex(Song().GetRecord().digest), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(std::ranges::equal(Song().GetSongBytes(), wave));
    EXPECT_EQ(Song().GetSampleCount(), 8000);
}

TEST_F(DanceData, ABundlesSongIsReadOnceAndDecodesAsItsOwnFileDoes)
{
    const Bytes ogg = EncodeOgg(Tone(440, 0.5));
    MakeChart(ogg);
    // A copy is taken because the next load replaces the song's own envelope.
    const std::vector<float> envelope(Song().GetEnvelope().begin(), Song().GetEnvelope().end());
    ASSERT_TRUE(Export("a.rwm"));
    VMD5Digest digest = {};
    // Done before the counting begins, since this reads the bundle too.
    ASSERT_TRUE(VCalcFileMD5("a.rwm", digest));

    FileOpens opens(OnDisk("a.rwm"));
    ASSERT_TRUE(Song().Load(rig.Sound(), "a.rwm", 120, 0, true, false));
    EXPECT_EQ(opens.Take(), 1);
    EXPECT_EQ(Song().GetRecord().digest, digest) << "the digest is of the whole bundle";
    EXPECT_TRUE(std::ranges::equal(Song().GetSongBytes(), ogg));
    EXPECT_TRUE(std::ranges::equal(Song().GetEnvelope(), envelope));
}

TEST_F(DanceData, ASongThatCannotBeReadWholeLeavesTheSongAsItWas)
{
    const Bytes ogg = EncodeOgg(Tone(440, 0.2));
    MakeChart(ogg);
    ASSERT_TRUE(Export("a.rwm"));
    const Bytes bundle = Read("a.rwm");
    const CHLSongRecord before = Song().GetRecord();

    // One byte short, so the header promises more song than the file holds.
    Write("cut.rwm", Prefix(bundle, bundle.size() - 1));
    Write("cut.ogg", Prefix(ogg, 60));
    // The last path is a folder, which exists but cannot be read as a song.
    for (const char* szPath : {"missing.ogg", "cut.rwm", "cut.ogg", "MyMusics"}) {
        EXPECT_FALSE(Song().Load(rig.Sound(), szPath, 100, 0, true, false)) << szPath;
        // A load at another tempo must not leave its path, digest or bytes behind when it fails.
        EXPECT_EQ(Song().GetPath(), kSong);
        EXPECT_EQ(Song().GetRecord().digest, before.digest);
        EXPECT_TRUE(Song().IsLoaded() && std::ranges::equal(Song().GetSongBytes(), ogg) && pPlayer);
    }
}

} // namespace
