/*
 * Tests the timeline editor by pressing, dragging and inserting at pixel positions, then reading
 * the chart, the grid, the host's messages and the snapshot files. Edits go through the editor
 * into the chart and leave a snapshot in the history folder, from which Undo and Redo rebuild the
 * channels. Other tests paint the grid into an image and look at single pixels. The last group
 * feeds settings files with extreme values through loading, layout, painting and hit-testing.
 */
#include "editor/timeline/CTraceEditor.h"

#include "editor/timeline/TracePainter.h"
#include "formats/sound/OggWriter.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "support/editor/QuietTraceHost.h"
#include "support/filedialog/VirtualDisplay.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/FileLayerTest.h"
#include "support/sound/SoundRig.h"
#include "support/sound/TestSounds.h"

#include <QImage>
#include <QPainter>
#include <climits>
#include <gmock/gmock.h>
#include <limits>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = CHLChannelKind;
using Button = CTraceEditor::Button;

// The middle of a column, for cells 6 pixels wide behind a header of 100. It counts from the left
// edge of the view: scrolled to 100, X(40) = 343 points at column 140.
int X(int column)
{
    return 100 + 6 * column + 3;
}

// The middle of a row: the rows start at y 60 and are 15 pixels high, so Y(1) = 82.
int Y(int row)
{
    return 60 + 15 * row + 7;
}

// An editor on an empty chart, with a view at its ideal size of 160 columns.
class Timeline : public FileLayerTest {
protected:
    Timeline()
    {
        m_host.pSoundEngine = m_sound.Sound();
        m_chart.Init();
        m_editor.Attach(&m_host, &m_chart, {});
        m_editor.SetSize(m_editor.GetGrid().GetIdealSize());
    }

    void Click(int x, int y, bool control = false, Button button = Button::Left)
    {
        m_editor.OnButtonDown(button, x, y, control);
        m_editor.OnButtonUp(button);
    }

    // The click selects the cell that the new block is then added at, so the block also depends on
    // the mark alignment and the kind of the row's channel.
    void Insert(int column, int row)
    {
        Click(X(column), Y(row));
        m_editor.AddBlockAtSelectedCell();
    }

    // Reads the chart, not the grid, so it shows what was stored. The row must exist, or value()
    // throws.
    std::vector<int> Starts(int row) const
    {
        const auto place = m_chart.GetTrackSet()->GetChannelAtRow(row).value();
        const CHLChannel& channel = *m_chart.GetTrackSet()->GetChannel(place.kind, place.index);
        std::vector<int> starts;
        for (int i = 0; i < channel.GetBlockCount(); ++i)
            starts.push_back(channel.GetBlock(i)->m_iStart);
        return starts;
    }

    // Counts the entries of the history folder, which must exist; the state before the first edit
    // has a file too.
    static std::size_t SnapshotCount() { return os::ListFolder("history")->size(); }

    // Twelve seconds at 120 BPM make 12 * 16 = 192 columns, eight to a beat. The end blank becomes
    // a channel in row 0, with a block that starts 160 columns before the end, at 32.
    void LoadSong()
    {
        m_folder.Write("MyMusics\\Musics\\a.ogg", EncodeOgg(Tone(440, 12, {.channels = 1, .sampleRate = 8000})));
        ASSERT_TRUE(m_editor.LoadSong("MyMusics\\Musics\\a.ogg", 120, 0, {.bDecode = true, .bAddEndBlank = true}));
    }

    SoundRig m_sound;
    QuietTraceHost m_host;
    CHLDanceData m_chart;
    // Declared last and so destroyed first, since it was given pointers to the host and the chart.
    CTraceEditor m_editor;
};

TEST_F(Timeline, TakesOneSnapshotForEachEditAndOneForAWholeDrag)
{
    m_editor.AddChannel(Kind::Effect);
    Insert(10, 0);
    Insert(40, 0);
    // One for the chart as attached, one for the new channel and one for each block.
    EXPECT_EQ(SnapshotCount(), 4u);

    // The block at 10 is held two cells in, and keeps that distance: the pointer at 62 puts its
    // start at 60. On the way it passes the block at 40, which stays put.
    m_editor.OnButtonDown(Button::Left, X(12), Y(0));
    for (const int column : {20, 35, 62})
        m_editor.OnMouseMove(X(column));
    m_editor.OnButtonUp(Button::Left);
    EXPECT_THAT(Starts(0), ElementsAre(40, 60));
    EXPECT_EQ(SnapshotCount(), 5u);

    m_editor.Undo();
    EXPECT_THAT(Starts(0), ElementsAre(10, 40));
    m_editor.Undo();
    // The second step takes away the block at 40, this one the block at 10; the channel itself
    // remains.
    m_editor.Undo();
    EXPECT_THAT(Starts(0), IsEmpty());
    m_editor.Redo();
    // An edit after an undo cuts off what could still be redone, here the block at 40.
    Insert(90, 0);
    EXPECT_THAT(Starts(0), ElementsAre(10, 90));
    EXPECT_FALSE(m_editor.GetHistory().CanRedo());
}

TEST_F(Timeline, AlignsNewAndDraggedBlocksAndKeepsThemInView)
{
    m_editor.SetMetrics({.m_iMarkAlign = 4, .m_fMotionBPM = 90});
    m_editor.AddChannel(Kind::Action);
    m_host.actionLength = 1000;
    Insert(13, 0);
    EXPECT_THAT(Starts(0), ElementsAre(12));
    // The length in cells at the motion tempo: a beat has 8 cells and a minute 60000 ms, so 1000
    // ms at 90 BPM are 90 * 1000 / 7500 = 12.
    EXPECT_EQ(m_editor.GetGrid().selection.at(0).length, 90 * 1000 / 7500);

    m_editor.OnButtonDown(Button::Left, X(12), Y(0));
    // Far to the right of the view. The last visible column is 159, and aligned down to a multiple
    // of 4 that is 156.
    m_editor.OnMouseMove(5000);
    EXPECT_THAT(Starts(0), ElementsAre(156));
}

TEST_F(Timeline, PastesAGroupIntoItsOwnChannelsAndOneBlockIntoTheChosenOne)
{
    m_editor.AddChannel(Kind::Key);
    m_editor.AddChannel(Kind::Key);
    m_editor.AddChannel(Kind::Effect);
    Insert(10, 0);
    Insert(30, 0);
    Insert(14, 2);
    // The block just inserted in row 2 is still selected, and the control key adds these two to
    // it, so three blocks are copied.
    Click(X(10), Y(0), true);
    Click(X(30), Y(0), true);
    m_editor.Copy();
    // The earliest block of the group lands on the clicked column and the others keep their
    // distance: 10, 14 and 30 move by 90 to 100, 104 and 120. The clicked row does not matter for
    // a group.
    Click(X(100), Y(1));
    m_editor.Paste();
    EXPECT_THAT(Starts(0), ElementsAre(10, 30, 100, 120));
    EXPECT_THAT(Starts(2), ElementsAre(14, 104));

    m_editor.DeleteSelectedBlocks();
    // Undoing the deletion leaves something to redo. A paste that is refused must take no
    // snapshot, or that redo would be lost.
    m_editor.Undo();
    Click(X(50), Y(1));
    m_editor.Paste();
    EXPECT_THAT(m_host.messages, ElementsAre("粘贴错误！"));
    EXPECT_TRUE(m_editor.GetHistory().CanRedo());

    Click(X(10), Y(0));
    m_editor.Copy();
    // Row 1 holds keys like the copied block and takes it; row 2 holds effects and must stay as it
    // was.
    for (const int row : {1, 2}) {
        Click(X(50), Y(row));
        m_editor.Paste();
    }
    EXPECT_THAT(Starts(1), ElementsAre(50));
    EXPECT_THAT(Starts(2), ElementsAre(14, 104));
}

TEST_F(Timeline, ActsOnTheChannelUnderThePressAndLocksWhileThePreviewRuns)
{
    m_editor.AddChannel(Kind::Key);
    m_editor.AddChannel(Kind::Camera);
    Click(X(5), Y(0));
    // A right press on the header of row 1, while the selected cell is in row 0. The deletion must
    // follow the press, and afterwards no cell is left selected for a block to be added at.
    Click(70, Y(1), false, Button::Right);
    m_editor.OnDeleteChannel();
    EXPECT_EQ(m_chart.GetTrackSet()->GetChannelCount(Kind::Camera), 0);
    m_editor.AddBlockAtSelectedCell();
    EXPECT_THAT(Starts(0), IsEmpty());

    // Above the rows, at y 30, the left button sets the start marker and the right one the end
    // marker.
    Click(X(20), 30);
    Click(X(70), 30, false, Button::Right);
    m_chart.SetModified(false);
    // From here on the marker must not move. The click in the channel's header still makes it
    // solo, but that does not mark the chart as modified.
    m_host.busy = true;
    Click(X(33), 30);
    Click(10, Y(0));
    EXPECT_EQ(m_editor.GetGrid().startMarker, 20);
    EXPECT_EQ(m_editor.GetGrid().endMarker, 70);
    EXPECT_EQ(m_chart.GetTrackSet()->GetSoloCount(), 1);
    EXPECT_FALSE(m_chart.IsModified());
}

TEST_F(Timeline, SaysSoWhenASnapshotIsLostAndStaysWhereItWas)
{
    m_editor.AddChannel(Kind::Key);
    // This file holds the state before the channel was added, the one that Undo needs.
    os::RemoveFile("history\\_history_file0.tmp");
    m_editor.Undo();
    EXPECT_EQ(m_host.messages.size(), 1u);
    EXPECT_EQ(m_chart.GetTrackSet()->GetChannelCount(Kind::Key), 1);
    // The place in the history has not moved back, so there is nothing to redo.
    EXPECT_FALSE(m_editor.GetHistory().CanRedo());
}

TEST_F(Timeline, KeepsEachSnapshotAsTheChannelsWithTheirStatesAlone)
{
    m_editor.AddChannel(Kind::Effect);
    const std::string name(m_chart.GetTrackSet()->GetChannel(Kind::Effect, 0)->GetName().View());
    // A count of channels for each of the seven kinds; the effect channel with its name, its state and no blocks.
    EXPECT_EQ(ToHex(m_folder.Read("history\\_history_file0.tmp")), ToHex(ByteBuilder().Zeros(7 * 4).Build()));
    EXPECT_EQ(ToHex(m_folder.Read("history\\_history_file1.tmp")),
              ToHex(ByteBuilder().Zeros(3 * 4).I32(1).String(name).I32(0).I32(0).Zeros(3 * 4).Build()));

    // Undo goes back to what the file holds: here a muted channel with a GBK name and one block.
    ByteBuilder earlier = ByteBuilder().Zeros(3 * 4).I32(1).String(Gbk("火焰")).I32(2).I32(1);
    // The block's start, length, name, fade-in and fade-out, in this order. The state 2 above
    // stands for mute.
    earlier.I32(8).I32(4).String(Gbk("火")).I32(1).I32(2);
    m_folder.Write("history\\_history_file0.tmp", earlier.Zeros(3 * 4).Build());
    m_editor.Undo();
    const CHLTrackSet& tracks = *m_chart.GetTrackSet();
    ASSERT_EQ(tracks.GetChannelCount(Kind::Effect), 1);
    const auto& fire = *tracks.GetChannel<CHLEffectChannel>(0);
    ASSERT_EQ(fire.GetBlockCount(), 1);
    const CHLEffectBlock& block = *fire.GetBlock(0);
    // The number of muted channels is not in the file; it has to follow from the states read.
    EXPECT_EQ(std::tuple(std::string(fire.GetName().View()), fire.GetState(), tracks.GetMuteCount()),
              std::tuple(Gbk("火焰"), CHLChannelState::Mute, 1));
    EXPECT_EQ(std::tuple(block.m_iStart, block.m_iLength, block.m_strName, block.m_iFadeIn, block.m_iFadeOut),
              std::tuple(8, 4, VString(Gbk("火")), 1, 2));
    EXPECT_THAT(m_host.messages, IsEmpty());
}

TEST_F(Timeline, KeepsItsSnapshotsApartFromThoseOfAnotherEditorOfTheFolder)
{
    const auto count = [](const CHLDanceData& chart, Kind kind) { return chart.GetTrackSet()->GetChannelCount(kind); };
    m_editor.AddChannel(Kind::Effect);
    {
        QuietTraceHost otherHost;
        CHLDanceData otherChart;
        otherChart.Init();
        CTraceEditor other;
        ASSERT_TRUE(other.Attach(&otherHost, &otherChart, {}));
        other.AddChannel(Kind::Key);
        // The edits of the two editors alternate, so snapshots numbered alike in one shared place
        // would overwrite each other.
        m_editor.AddChannel(Kind::Effect);
        other.AddChannel(Kind::Key);
        other.Undo();
        EXPECT_EQ(count(otherChart, Kind::Key), 1);
        EXPECT_THAT(otherHost.messages, IsEmpty());
    }
    // The other editor is gone by now, and its end must not have taken this editor's snapshots
    // along.
    m_editor.Undo();
    EXPECT_EQ(count(m_chart, Kind::Effect), 1);
    EXPECT_EQ(count(m_chart, Kind::Key), 0);
    m_editor.Undo();
    EXPECT_EQ(count(m_chart, Kind::Effect), 0);
    EXPECT_THAT(m_host.messages, IsEmpty());
    // Nor may it leave a sub-folder behind.
    EXPECT_THAT(*os::ListFolder("history"), testing::Each(testing::Field(&os::FolderEntry::isFolder, false)));
}

TEST_F(Timeline, KeepsTheChartWhenABundlesSongDoesNotDecode)
{
    LoadSong();
    ASSERT_TRUE(m_chart.Save("project.tb", true) && m_chart.Export("good.rwm"));
    Bytes broken = m_folder.Read("good.rwm");
    // Keeps the first 4 + n bytes, where n is the number at offset 8, and zeroes the rest, so the
    // bundle's beginning can still be read but its song cannot be decoded.
    std::fill(broken.begin() + 4 + U32At(broken, 8), broken.end(), 0);
    m_folder.Write("broken.rwm", broken);
    // Added after the export: it marks the chart as modified, and makes a second row that a failed
    // import has to leave in place.
    m_editor.AddChannel(Kind::Effect);

    EXPECT_FALSE(m_editor.ImportBundle("broken.rwm"));
    EXPECT_EQ(m_editor.GetGrid().rows.size(), 2u);
    EXPECT_EQ(m_chart.GetSongInfo()->GetPath(), "MyMusics\\Musics\\a.ogg");
    EXPECT_TRUE(m_chart.IsModified());

    EXPECT_TRUE(m_editor.ImportBundle("good.rwm"));
    // The good bundle replaces the chart: the end blank is back in row 0 at 32, and the history
    // starts afresh.
    EXPECT_THAT(Starts(0), ElementsAre(12 * 16 - 160));
    EXPECT_FALSE(m_chart.IsModified() || m_editor.GetHistory().CanUndo());
}

TEST_F(Timeline, TurnsThePageAfterTheCursor)
{
    LoadSong();
    // A view shows 160 columns, so 159 is still on the first page and 160 begins the next. A
    // position of -1 moves nothing, and a jump back to 3 makes 3 the first column.
    for (const auto& [position, first] : {std::pair{159, 0}, {160, 160}, {-1, 160}, {3, 3}}) {
        m_chart.SetPlayPos(position);
        m_editor.FollowPlayPosition();
        EXPECT_EQ(m_editor.GetGrid().firstColumn, first) << position;
    }
}

TEST_F(Timeline, LoadingASongResetsTheMarkersButKeepsTheScroll)
{
    LoadSong();
    m_editor.ScrollTo(100, 0);
    Click(X(40), 30);
    ASSERT_EQ(m_editor.GetGrid().startMarker, 140);
    ASSERT_TRUE(m_editor.ReloadSong({}));
    // Reloading keeps the view at column 100, while the markers go back to the whole song, 0 to
    // 192.
    EXPECT_EQ(m_editor.GetGrid().firstColumn, 100);
    EXPECT_EQ(m_editor.GetGrid().startMarker, 0);
    EXPECT_EQ(m_editor.GetGrid().endMarker, 12 * 16);
}

TEST_F(Timeline, PaintsTheWaveformTheBeatsAndTheSelection)
{
    const VirtualDisplay display;
    LoadSong();
    Click(X(8), Y(0));
    m_chart.SetPlayPos(64);
    m_editor.FollowPlayPosition();

    const CTraceGrid::Size size = m_editor.GetGrid().size;
    QImage picture(size.width, size.height, QImage::Format_RGB32);
    QPainter painter(&picture);
    PaintTraceGrid(painter, m_editor.GetGrid());
    // Pixels of this format take four bytes each, so the lines of the copied part follow one
    // another without padding and can be counted as one run.
    const auto count = [&](const QRect& area, QRgb color) {
        const QImage part = picture.copy(area);
        const auto* pFirst = reinterpret_cast<const QRgb*>(part.constBits());
        return std::count(pFirst, pFirst + area.width() * area.height(), color);
    };

    EXPECT_EQ(picture.size(), QSize(1060, 105));
    EXPECT_GT(count({100, 15, 960, 30}, qRgb(50, 50, 100)), 2000);
    // The cursor at column 64 is drawn at 100 + 64 * 6 = 484, over the full height.
    EXPECT_EQ(count({484, 0, 1, 105}, qRgb(255, 0, 0)), 105);
    // A beat is 8 cells, 48 pixels, so this is the darker line of the third beat; one cell further
    // comes an ordinary, lighter line.
    EXPECT_EQ(picture.pixel(100 + 48 * 2, 65), qRgb(128, 128, 128));
    EXPECT_EQ(picture.pixel(100 + 48 * 2 + 6, 65), qRgb(200, 200, 200));
    // The selected cell 8 begins at 148. Filled it would have 6 * 15 = 90 red pixels, and a
    // complete frame one pixel wide would have 38, so the bounds ask for part of a frame.
    EXPECT_THAT(count({148, 60, 6, 15}, qRgb(200, 0, 0)), testing::AllOf(testing::Gt(8), testing::Lt(38)));
}

TEST(TimelinePicture, ShowsTheUnderscoresOfACaption)
{
    // Qt needs an application object before it can draw text, so this comes before the painter.
    const VirtualDisplay display;
    CTraceGrid grid;
    grid.size = grid.GetIdealSize();
    grid.rows = {
        {.name = "9", .kind = CHLChannelKind::Action, .blocks = {{.start = 0, .length = 80, .caption = "____"}}}};
    QImage picture(grid.size.width, grid.size.height, QImage::Format_RGB32);
    QPainter painter(&picture);
    PaintTraceGrid(painter, grid);
    // The painter has to let go of the image before its pixels are read.
    painter.end();

    // Only the underscores can be dark inside the block; its edges and the row's edge lie at y 60 and 74.
    int darkPixels = 0;
    for (int y = 61; y < 74; ++y) {
        for (int x = 102; x < 140; ++x)
            darkPixels += qGray(picture.pixel(x, y)) < 80;
    }
    EXPECT_GT(darkPixels, 20);
}

TEST_F(Timeline, SettingsAreWrittenAndReadAsLaidOut)
{
    // Compared as text to fix the order of sections and keys, the line ends and the six decimals
    // of the tempo.
    const std::string text = "[Interface]\r\ncell_width = 7\r\nmark_width = 2\r\nmark_align = 4\r\n"
                             "sequence_mark_width = 12\r\n\r\n[Track]\r\nmotion_bpm = 123.000000\r\n\r\n";
    CEditorSettings settings;
    settings.m_iCellWidth = 7;
    settings.m_iMarkWidth = 2;
    settings.m_iMarkAlign = 4;
    settings.m_iSequenceMarkWidth = 12;
    settings.m_fMotionBPM = 123;
    ASSERT_TRUE(settings.Save(CEditorSettings::kFile));
    EXPECT_EQ(m_folder.ReadText(CEditorSettings::kFile), text);

    // Read in another order, with a comment and the keys in other cases; a tempo that is no whole number stays so.
    m_folder.Write("other.ini", "; mine\r\n[track]\r\nMOTION_BPM=99.5\r\n[Interface]\r\nsequence_mark_width = 9\r\n"
                                "mark_align = 3\r\nMark_Width = 5\r\ncell_width = 20\r\n");
    CEditorSettings read;
    ASSERT_TRUE(read.Load("other.ini"));
    EXPECT_EQ(std::tuple(read.m_iCellWidth, read.m_iMarkWidth, read.m_iMarkAlign, read.m_iSequenceMarkWidth,
                         read.m_fMotionBPM),
              std::tuple(20, 5, 3, 9, 99.5f));
    ASSERT_TRUE(read.Save(CEditorSettings::kFile));
    EXPECT_THAT(m_folder.ReadText(CEditorSettings::kFile), testing::HasSubstr("motion_bpm = 99.500000\r\n"));
}

TEST_F(Timeline, SettingsOutOfRangeLastUntilTheSettingsCommandAndNoWidthFallsBelowOneOrStepsTheWrongWay)
{
    m_folder.Write("old.ini", "[Interface]\r\ncell_width = 100\r\nmark_width = 0\r\nmark_align = -4\r\n"
                              "sequence_mark_width = 65\r\n[Track]\r\nmotion_bpm = 123.7\r\n");
    CEditorSettings settings;
    ASSERT_TRUE(settings.Load("old.ini") && settings.Save(CEditorSettings::kFile));

    CEditorSettings restarted;
    ASSERT_TRUE(restarted.Load(CEditorSettings::kFile));
    const auto values = [](const CEditorSettings& read) {
        return std::tuple(read.m_iCellWidth, read.m_iMarkWidth, read.m_iMarkAlign, read.m_iSequenceMarkWidth,
                          read.m_fMotionBPM);
    };
    // Loading lifts a mark width of 0 and an alignment of -4 to 1, but leaves values that are too
    // large as they are, even through a save and another start.
    EXPECT_EQ(values(restarted), std::tuple(100, 1, 1, 65, 123.7f));
    // Clamping cuts those to their limits, 50 and 64, and drops the fraction of the tempo.
    restarted.Clamp();
    EXPECT_EQ(values(restarted), std::tuple(50, 1, 1, 64, 123.0f));

    // A cell width below one would leave the timeline nothing to divide by; one that can be drawn stays.
    for (const auto& [width, expected] : {std::pair(0, 3), {-2, 3}, {2, 2}}) {
        m_folder.Write("narrow.ini", "[Interface]\r\ncell_width = " + std::to_string(width) + "\r\n");
        CEditorSettings narrow;
        ASSERT_TRUE(narrow.Load("narrow.ini"));
        EXPECT_EQ(narrow.m_iCellWidth, expected) << width;
    }

    // Shrinking and spreading keep within 3 to 50 pixels, and change nothing else. A width out of range comes into
    // it, but neither moves a width against its name.
    settings.ChangeCellWidth(-1);
    EXPECT_EQ(values(settings), std::tuple(50, 1, 1, 65, 123.7f));
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    // Stepping 100 up stays at 100, since falling to 50 would narrow the cells, and stepping 1
    // down stays at 1, since rising to 3 would widen them. In the right direction the limit
    // applies: 1 up gives 3, and the largest int down gives 50. The step must not overflow at
    // either end of int.
    for (const auto& [width, step, expected] : {std::tuple(3, -1, 3),
                                                {4, -1, 3},
                                                {49, 1, 50},
                                                {50, 1, 50},
                                                {100, 1, 100},
                                                {1, -1, 1},
                                                {2, -1, 2},
                                                {1, 1, 3},
                                                {kMost, 1, kMost},
                                                {kMost, -1, 50},
                                                {kLeast, -1, kLeast},
                                                {kLeast, 1, 3}}) {
        settings.m_iCellWidth = width;
        settings.ChangeCellWidth(step);
        EXPECT_EQ(settings.m_iCellWidth, expected) << width;
    }
}

TEST_F(Timeline, DrawsCellsAtTheWidestAndTheNarrowestWidthThatItsSettingsFileCanHoldAndKeepsTheWidthAsRead)
{
    const VirtualDisplay display;
    m_editor.AddChannel(Kind::Blank);
    // The widest that the timeline draws is that of its narrowest view; none below one pixel is kept.
    for (const auto& [text, drawn] : {std::pair("2147483647", 100), {"-2147483648", 3}, {"1", 1}}) {
        m_folder.Write("wide.ini", std::string("[Interface]\r\ncell_width = ") + text + "\r\n");
        CEditorSettings settings;
        ASSERT_TRUE(settings.Load("wide.ini"));
        m_editor.SetMetrics(settings);
        const CTraceGrid& grid = m_editor.GetGrid();
        EXPECT_EQ(grid.GetIdealSize().width, 100 + 160 * drawn) << text;

        // The narrowest view: the header and 100 pixels of cells.
        m_editor.SetSize(grid.SnapSize({200, 105}));
        QImage picture(grid.size.width, grid.size.height, QImage::Format_RGB32);
        QPainter painter(&picture);
        PaintTraceGrid(painter, grid);
        painter.end();
        EXPECT_EQ(picture.pixel(100, Y(0)), qRgb(128, 128, 128)) << text;
        // At 100 pixels the next cell's line would be at x 200, just outside the picture.
        if (drawn < 100) {
            EXPECT_EQ(picture.pixel(100 + drawn, Y(0)), qRgb(200, 200, 200)) << text;
        }
        EXPECT_EQ(grid.HitTest(100 + drawn / 2, Y(0)).column, 0) << text;
        // The rightmost pixel belongs to the last whole column: 0 for cells of 100 pixels, 32 for
        // 3 and 99 for 1.
        EXPECT_EQ(grid.HitTest(grid.size.width - 1, Y(0)).column, 100 / drawn - 1) << text;

        // Drawing narrower must not change the setting: the largest int is written back as read.
        // The negative width was already replaced by 3 at loading.
        ASSERT_TRUE(settings.Save(CEditorSettings::kFile));
        EXPECT_THAT(m_folder.ReadText(CEditorSettings::kFile),
                    testing::HasSubstr(std::string("cell_width = ") + (drawn == 3 ? "3" : text)));
    }
}

TEST_F(Timeline, RetimesTheSongFromTheBytesThatItHolds)
{
    LoadSong();
    ASSERT_THAT(Starts(0), ElementsAre(12 * 16 - 160));
    // With the file gone, the new timing can come only from the song data in memory.
    ASSERT_TRUE(os::RemoveFile("MyMusics\\Musics\\a.ogg"));
    m_host.busy = true;

    for (const auto& [bpm, addEndBlank, lastColumn, blankStart] :
         {std::tuple(60.0, true, 12 * 8, 0), {90.0, false, 12 * 12, 0}, {150.0, true, 12 * 20, 12 * 20 - 160}}) {
        m_chart.GetSongInfo()->GetRecord().dBPM = bpm;
        ASSERT_TRUE(m_editor.RetimeSong(addEndBlank)) << bpm;
        EXPECT_EQ(m_editor.GetGrid().endMarker, lastColumn);
        EXPECT_THAT(Starts(0), ElementsAre(blankStart));
    }
    // Retiming has ended the preview that was marked as running.
    EXPECT_FALSE(m_host.busy);
    EXPECT_THAT(m_host.messages, IsEmpty());
}

// What a block is laid out with comes from the file as read; under the undefined-behaviour sanitizer no sum of them
// overflows while the timeline adds, drags, shows and hit-tests blocks.
TEST_F(Timeline, LaysOutBlocksWithTheLargestAndSmallestValuesThatItsSettingsFileCanHold)
{
    const VirtualDisplay display;
    struct Case {
        const char* szKey;
        const char* szValue;
        int keyBlockCells; // a block of one cell is drawn as wide as a block without length
        int firstStart;    // a block added at column 13
        int sequenceCells; // a new key-sequence block
    };
    for (const Case& c :
         {Case{"mark_width", "2147483647", INT_MAX, 13, 16}, Case{"mark_width", "-2147483648", 1, 13, 16},
          Case{"mark_align", "2147483647", 1, 0, 16}, Case{"mark_align", "-2147483648", 1, 13, 16},
          Case{"sequence_mark_width", "2147483647", 1, 13, INT_MAX},
          Case{"sequence_mark_width", "-2147483648", 1, 13, 1}}) {
        SCOPED_TRACE(std::string(c.szKey) + " = " + c.szValue);
        m_folder.Write("edge.ini", std::string("[Interface]\r\n") + c.szKey + " = " + c.szValue + "\r\n");
        CEditorSettings settings;
        ASSERT_TRUE(settings.Load("edge.ini"));
        m_editor.SetMetrics(settings);
        m_editor.AddChannel(Kind::Key);
        m_editor.AddChannel(Kind::Sequence);
        Insert(13, 0);
        Insert(13, 1);
        const CTraceGrid& grid = m_editor.GetGrid();
        EXPECT_EQ(grid.rows.at(0).blocks.at(0).length, c.keyBlockCells);
        EXPECT_EQ(grid.rows.at(1).blocks.at(0).length, c.sequenceCells);
        EXPECT_THAT(Starts(0), ElementsAre(c.firstStart));

        QImage picture(grid.size.width, grid.size.height, QImage::Format_RGB32);
        QPainter painter(&picture);
        PaintTraceGrid(painter, grid);
        painter.end();
        EXPECT_TRUE(grid.HitTest(X(c.firstStart), Y(0)).blockIndex.has_value());
        for (const int row : {0, 1}) {
            m_editor.OnButtonDown(Button::Left, X(c.firstStart), Y(row));
            // Drags far past both edges, so that start and length are added and subtracted at
            // their extremes.
            m_editor.OnMouseMove(X(c.firstStart) + 5000);
            m_editor.OnMouseMove(-5000);
            m_editor.OnButtonUp(Button::Left);
        }
        // Empties the chart again, since the next case expects its two channels in rows 0 and 1.
        while (m_editor.GetHistory().CanUndo())
            m_editor.Undo();
    }
}

} // namespace
