/*
 * Drives the editor's property, key-sequence and music dialogs through simulated clicks and keys
 * on a virtual display, and checks what they store. A modal dialog blocks its caller, so each test
 * that runs one hands over its work beforehand, to be done once the dialog is open. The music
 * preview is heard rather than inspected: the test clock and hand-sent timer events advance it,
 * the sound rig records it, and the starts of the clicks are read from the recording.
 */
#include "chart/song/CHLBackMusic.h"
#include "chart/song/CHLMusicOwner.h"
#include "chart/song/CHLSongInfo.h"
#include "editor/dialogs/CActionChannelDlg.h"
#include "editor/dialogs/CMusicDlg.h"
#include "editor/dialogs/CSeqKeyDlg.h"
#include "editor/dialogs/PropertyDialogs.h"
#include "formats/sound/OggWriter.h"
#include "formats/sound/WaveWriter.h"
#include "support/filedialog/Gestures.h"
#include "support/filedialog/VirtualDisplay.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/TestClock.h"
#include "support/sound/SoundRig.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QScreen>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class Dialogs : public testing::Test {
protected:
    /// Works the dialog, and presses OK.
    static bool Confirm(
        CFormDlg& dialog, const std::function<void()>& work = [] {})
    {
        // Registered before DoModal, which does not return until the dialog has closed.
        WhenDialogOpens([&](QWidget&) {
            work();
            ClickButton(dialog, "确定");
        });
        return dialog.DoModal();
    }

    VirtualDisplay m_display;
};

TEST(MusicDlg, AcceptsOnlySongsThatTheGameCanUse)
{
    constexpr char kBadBpm[] = "歌曲Bpm不能小于60或大于300！";
    // A null fault means accepted. The rows stand on both sides of each limit: 134000 ms is just
    // long enough at 120 BPM with 2 idle bars and 133999 is not; 600000 ms, 60 and 300 BPM, and 1
    // and 50 idle bars still pass.
    const std::tuple<double, float, int, const char*> cases[] = {
        {134000, 120, 2, nullptr},
        {133999, 120, 2, "歌曲有效时间不能小于2分钟！"},
        {600000, 60, 50, nullptr},
        {600001, 120, 2, "歌曲时间不能超过10分钟！"},
        {200000, 300, 1, nullptr},
        {200000, 300.1f, 1, kBadBpm},
        {200000, 0, 1, kBadBpm},
        {200000, 59.9f, 1, kBadBpm},
        {200000, 120, 0, "空闲节拍必须大于0！"},
        {200000, 120, 51, "空闲节拍不能超过50！"},
    };
    for (const auto& [length, bpm, idleBars, fault] : cases)
        EXPECT_STREQ(CMusicDlg::FindFault(length, bpm, idleBars, 0), fault) << length << ' ' << bpm;
}

/// A silent song at 120 BPM, and a cymbal that can be heard.
class MusicPreview : public FileLayerTest, public CHLMusicOwner {
protected:
    MusicPreview()
    {
        m_folder.Write("sfx\\cymbal.wav", EncodeWave(Tone(1000, 0.02, {.channels = 1})));
        m_folder.Write("song.ogg", EncodeOgg(Tone(0, 3, {.channels = 1, .sampleRate = 8000})));
    }

    CHLBackMusic* GetBackMusic() const override { return m_pPlayer.get(); }
    void ReleaseBackMusic() override { m_pPlayer.reset(); }
    bool InitBackMusic() override
    {
        m_pPlayer = std::make_unique<CHLBackMusic>();
        return m_pPlayer->Init(m_sound.Sound(), 0);
    }

    /// The milliseconds, since the recording began, at which a click starts.
    static std::vector<int> Clicks(const Signal& heard)
    {
        constexpr std::size_t kFramesPer10Ms = 441;
        constexpr float kLoud = 0.05f;
        std::vector<int> clicks;
        // A tone swings through zero, so a click holds quiet frames too. A new click therefore
        // counts only when more than 4410 frames, 100 ms, have passed since the last loud one,
        // which is what quietSince holds. Frame 11025 gives 11025 * 10 / 441 = 250 ms.
        for (std::size_t frame = 0, quietSince = 0; frame < heard.size(); ++frame) {
            if (std::abs(heard[frame]) < kLoud)
                continue;
            if (clicks.empty() || frame - quietSince > 10 * kFramesPer10Ms)
                clicks.push_back(static_cast<int>(frame * 10 / kFramesPer10Ms));
            quietSince = frame;
        }
        return clicks;
    }

    TestClock m_clock;
    SoundRig m_sound;
    const VirtualDisplay m_display;
    // Declared after the sound rig and before the song, so the song goes first, then its player,
    // then the sound engine.
    std::unique_ptr<CHLBackMusic> m_pPlayer;
    CHLSongInfo m_song{this};
};

TEST_F(MusicPreview, ClicksEveryBeatByTheClockSinceThePressUntilStopped)
{
    ASSERT_TRUE(m_song.Load(m_sound.Sound(), "song.ogg", 120, 0, true, false));
    CMusicDlg dialog(nullptr, m_song, m_sound.Sound());
    QTimer& timer = *dialog.findChild<QTimer*>();
    Signal heard;
    WhenDialogOpens([&](QWidget&) {
        const auto listen = [&](int milliseconds) {
            const Recording recording = Listen(*m_sound.Sound(), m_clock, milliseconds);
            heard.insert(heard.end(), recording.left.begin(), recording.left.end());
        };
        // The beat at 120 BPM is 500 ms, counted from the press: the late first tick clicks at
        // 250, the next click comes at 500, not 750. The song, started at 250, is over by 3250,
        // yet the click at 3500 still sounds. After the stop at 3700 the beats at 4000 and 4500
        // must stay silent.
        int passed = 250;
        const auto tickUntil = [&](int end) {
            for (; passed < end; passed += 10) {
                // QTimer answers an event that bears its own id, so ticks can be sent without
                // waiting for real time.
                QTimerEvent tick(timer.timerId());
                QCoreApplication::sendEvent(&timer, &tick);
                listen(10);
            }
        };

        ClickButton(dialog, "试听");
        // The song starts with the first tick, which comes late here, and lasts 3 s.
        listen(250);
        tickUntil(3400);
        EXPECT_FALSE(m_song.IsSongPlaying());
        tickUntil(3700);
        ClickButton(dialog, "停止");
        tickUntil(4600);
        dialog.reject();
    });
    dialog.DoModal();
    EXPECT_THAT(Clicks(heard), ElementsAre(250, 500, 1000, 1500, 2000, 2500, 3000, 3500));
    EXPECT_FALSE(timer.isActive()) << "the dialog has ended";
}

TEST(ActionChannelDlg, ReadsBonesUpToTheFirstOtherWord)
{
    EXPECT_THAT(CActionChannelDlg::ParseBones(" 3  7\t12"), ElementsAre(3, 7, 12));
    EXPECT_THAT(CActionChannelDlg::ParseBones("3 x 7"), ElementsAre(3));
}

TEST_F(Dialogs, StoreWhatTheyShow)
{
    // The field counts whole eights: 20 shows as 2, and OK stores 16.
    CBlankDlg blank(nullptr, 20);
    EXPECT_TRUE(Confirm(blank));
    EXPECT_EQ(blank.GetLength(), 16);

    CHLCameraBlock block;
    // An untouched dialog must give back even a loop mode of -1.
    block.m_iLoopMode = -1;
    CCameraDlg camera(nullptr, block);
    Confirm(camera);
    EXPECT_EQ(camera.m_values.m_iLoopMode, -1);

    CSingleKeyDlg key(nullptr, 12);
    Confirm(key, [&] { ClickButton(key, "单击"); });
    EXPECT_EQ(key.m_iLength, 1);
}

TEST_F(Dialogs, StayOpenOnTextThatIsNoNumber)
{
    CBlankDlg dialog(nullptr, 8);
    Confirm(dialog, [&] {
        Child<QLineEdit>(dialog).setText("2x");
        // Must be registered before the click on OK, since the message that click opens is modal
        // as well. Confirm presses OK a second time after this work, and 3 is then stored as 3 * 8
        // = 24.
        WhenDialogOpens([](QWidget& message) { ClickButton(message, "确定"); });
        ClickButton(dialog, "确定");
        EXPECT_TRUE(dialog.isVisible());
        Child<QLineEdit>(dialog).setText("3");
    });
    EXPECT_EQ(dialog.GetLength(), 24);
}

TEST_F(Dialogs, OpenWithTheKeyListOrTheFirstFieldReadyForTyping)
{
    const int keys[] = {1};
    CSeqKeyDlg sequence(nullptr, keys, 16);
    Confirm(sequence, [&] {
        ASSERT_TRUE(sequence.focusWidget());
        QTest::keyClick(sequence.focusWidget(), Qt::Key_8, Qt::KeypadModifier);
    });
    EXPECT_THAT(sequence.GetKeys(), ElementsAre(1, 3)) << "the pad's 8 is up";
    EXPECT_EQ(sequence.m_iLength, 16);

    CBlankDlg blank(nullptr, 8);
    Confirm(blank, [&] {
        ASSERT_TRUE(blank.focusWidget());
        QTest::keyClicks(blank.focusWidget(), "3");
    });
    EXPECT_EQ(blank.GetLength(), 24);
}

TEST_F(Dialogs, InsertKeysBeforeTheSelectedOne)
{
    const int keys[] = {1, 2};
    CSeqKeyDlg dialog(nullptr, keys, 16);
    Confirm(dialog, [&] {
        // Delete with nothing selected removes nothing. The pad's 8 appends key 3, giving 1, 2, 3;
        // with 02 selected the pad's 3 inserts key 8 before it, giving 1, 8, 2, 3. The 2 stays
        // selected, so Delete takes it out, and a 4 that is not from the pad adds nothing.
        auto& list = Child<QListWidget>(dialog);
        QTest::keyClick(&list, Qt::Key_Delete);
        QTest::keyClick(&list, Qt::Key_8, Qt::KeypadModifier);
        ClickItem(list, "02");
        QTest::keyClick(&list, Qt::Key_3, Qt::KeypadModifier);
        QTest::keyClick(&list, Qt::Key_Delete);
        QTest::keyClick(&list, Qt::Key_4);
        EXPECT_THAT(dialog.GetKeys(), ElementsAre(1, 8, 3));

        // Three keys are in the list, so thirteen of these twenty presses fill it to 16 and the
        // rest are dropped.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(&list, Qt::Key_6, Qt::KeypadModifier);
    });
    EXPECT_EQ(dialog.GetKeys().size(), 16u);
}

TEST_F(Dialogs, TheSongsHelpPanelStaysOnTheScreenAndOffTheButtons)
{
    CHLSongInfo song;
    CMusicDlg dialog(nullptr, song, nullptr);
    dialog.show();
    const QRect screen = dialog.screen()->availableGeometry();
    for (const int gapBelow : {400, 40}) {
        // QRect::bottom() is the last row inside, hence the + 1; gapBelow is then exactly the free
        // height under the dialog's frame. The frame is read again after the click, so the dialog
        // itself may have moved.
        dialog.move(screen.left(), screen.bottom() + 1 - dialog.frameGeometry().height() - gapBelow);
        ClickButton(dialog, "帮助");
        const QWidget& panel = *dialog.findChild<QDialog*>();
        ASSERT_TRUE(panel.isVisible());
        EXPECT_TRUE(screen.contains(panel.frameGeometry())) << gapBelow;
        EXPECT_GT(panel.frameGeometry().top(), dialog.frameGeometry().bottom()) << gapBelow;
        // The button toggles the panel, so each round must leave it hidden for the next.
        ClickButton(dialog, "帮助");
        EXPECT_FALSE(panel.isVisible());
    }
}

} // namespace
