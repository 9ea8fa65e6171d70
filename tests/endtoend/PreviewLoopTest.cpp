// How the editor's loop draws the preview: its first frame, how often it draws, and what it draws behind a message.
#include "editor/CRenderWrapper.h"
#include "endtoend/EditorTest.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "filedialog/GpuWindow.h"
#include "game/keybar/CHCSeqKeyRender.h"
#include "platform/os/Process.h"
#include "support/platform/Picture.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {

/// The preview's clear colour.
constexpr std::uint32_t kBackground = 0xFF404040;

/// From the leftmost to the rightmost pixel that is not the background, in the middle half of the picture where she
/// stands: with her arms stretched out, as her model was made, she is far wider than in any move.
int DancerWidth(const image::Picture& picture)
{
    int left = picture.width;
    int right = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = picture.width / 4; x < picture.width * 3 / 4; ++x) {
            if (picture.At(x, y) != kBackground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left;
}

/// The pixels of the key bar's glow, which neither the stage nor the dancer has, in that part of the picture.
int KeyBarPixels(const image::Picture& picture, const QRect& part)
{
    constexpr std::uint32_t kGlowBlue = 160;
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x)
            count += (picture.At(x, y) & 0xFF) > kGlowBlue;
    }
    return count;
}

class PreviewLoop : public EditorTest {
protected:
    QWindow& PreviewWindow() const { return dynamic_cast<GpuWindow&>(View().GetWindow()); }

    /// The picture above the key bar, whose ball moves on its own.
    image::Picture ShownAboveKeyBar() const
    {
        const image::Picture shown = VirtualDisplay::Grab(PreviewWindow());
        image::Picture rows(shown.width, shown.height / 2);
        for (int y = 0; y < rows.height; ++y) {
            for (int x = 0; x < rows.width; ++x)
                rows.At(x, y) = shown.At(x, y);
        }
        return rows;
    }

    static int Frames() { return g_Render.GetEngine()->GetFrameCount(); }
};

TEST_F(PreviewLoop, ShowsTheDancerIdlingInItsVeryFirstFrame)
{
    ASSERT_TRUE(Start());
    // The loop draws once the clock moves; the window's exposures may draw too.
    constexpr int kPatienceMs = 60000;
    for (const QDeadlineTimer patience(kPatienceMs); Frames() == 0 && !patience.hasExpired();) {
        m_clock.Advance(1);
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_GT(Frames(), 0);
    const image::Picture first = ShownAboveKeyBar();

    Pass(1000);
    const image::Picture idling = ShownAboveKeyBar();
    SavePng(first, "preview_first_frame");
    EXPECT_LT(std::abs(DancerWidth(first) - DancerWidth(idling)), DancerWidth(idling) / 5)
        << "not in the pose in which her model was made";
}

TEST_F(PreviewLoop, DrawsNoMoreOftenThanTheScreenRefreshes)
{
    ASSERT_TRUE(Start());
    const int refreshRate = g_Render.GetDevice()->GetAdapter().desktop.refreshRate;
    const int before = Frames();
    constexpr int kRunMs = 1000;
    for (int passed = 0; passed < kRunMs; ++passed) {
        m_clock.Advance(1);
        m_pApp->OnIdle();
    }
    const int drawn = Frames() - before;
    EXPECT_LE(drawn, (refreshRate > 0 ? refreshRate : 60) + 1);
    EXPECT_GT(drawn, 0);
}

TEST_F(PreviewLoop, DrawsTheKeyBarOnItsSliderBehindAMessageAtTheStart)
{
    std::optional<image::Picture> behind;
    WhenDialogOpens([&](QWidget& message) {
        // While the message is up, the loop rests and only the window's exposures draw.
        constexpr int kPatienceMs = 60000;
        const bool drawn = QTest::qWaitFor(
            [&] {
                behind = VirtualDisplay::Grab(PreviewWindow());
                return DancerWidth(*behind) > 0;
            },
            kPatienceMs);
        EXPECT_TRUE(drawn) << "the preview was not drawn behind the message";
        message.close();
    });
    ASSERT_TRUE(Start({OnDisk("MyMusics/missing.rwm")}));
    ASSERT_TRUE(behind);
    Pass(100);
    const image::Picture after = VirtualDisplay::Grab(PreviewWindow());
    SavePng(*behind, "preview_behind_message");

    // The bar at its full width, with its glow, around the middle of its slider.
    const int barReach = CHCSeqKeyRender::kDesignSliderReach;
    const QRect corner(0, 0, 2 * barReach + 180, 2 * barReach);
    const QRect slider(after.width / 2 - 90, CHCSeqKeyRender::GetSliderY(after.height) - barReach / 2, 180, barReach);
    ASSERT_GT(KeyBarPixels(after, slider), 0);
    EXPECT_EQ(KeyBarPixels(after, corner), 0);
    EXPECT_EQ(KeyBarPixels(*behind, corner), 0);
    EXPECT_GT(KeyBarPixels(*behind, slider), KeyBarPixels(after, slider) / 2);
}

/// The key bar's slider at a view of that size, as wide as the bar at the design size.
QRect SliderOf(QSize view)
{
    const int barReach = CHCSeqKeyRender::kDesignSliderReach;
    return {view.width() / 2 - 90, CHCSeqKeyRender::GetSliderY(view.height()) - barReach / 2, 180, barReach};
}

/// Whether a frame at the picture's own size has come to the screen: only one drawn at its width clears its right
/// edge, down to the slider, to the background.
bool ClearedToItsRightEdge(const image::Picture& picture)
{
    for (int y = 0; y < CHCSeqKeyRender::GetSliderY(picture.height); ++y) {
        if (picture.At(picture.width - 1, y) != kBackground)
            return false;
    }
    return true;
}

/// How long the window manager may take to frame or maximise a window, and the preview to draw at its new size.
constexpr int kPatienceMs = 20000;

/// The editor with a window manager, which maximises the frame only once the editor listens to the display again:
/// at the start, behind the first message.
class PreviewUnderWindowManager : public PreviewLoop {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_manager.Start(QStandardPaths::findExecutable("openbox").toStdString(), {{"--sm-disable"}}));
        // The frame is to be shown to a window manager that runs, not adopted by one that comes up later.
        QWidget beacon;
        beacon.setGeometry(200, 200, 100, 50);
        beacon.show();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return beacon.windowHandle()->frameGeometry() != beacon.geometry(); }, kPatienceMs))
            << "the window manager framed no window";
    }

    os::Process m_manager;
};

TEST_F(PreviewUnderWindowManager, DrawsTheKeyBarOnTheSliderOfTheSizeThatTheWindowTakesBehindAMessageAtTheStart)
{
    QSize before;
    QSize maximised;
    std::optional<image::Picture> behind;
    WhenDialogOpens([&](QWidget& message) {
        // While the message is up, the loop rests and only the window's exposures draw.
        const auto closeMessage = qScopeGuard([&] { message.close(); });
        before = PreviewWindow().size();
        const auto grown = [&] {
            const QSize size = PreviewWindow().size();
            return size.width() > before.width() && size.height() > before.height();
        };
        ASSERT_TRUE(QTest::qWaitFor(grown, kPatienceMs)) << "the window was not maximised behind the message";
        const bool drawn = QTest::qWaitFor(
            [&] {
                behind = VirtualDisplay::Grab(PreviewWindow());
                return QSize(behind->width, behind->height) == PreviewWindow().size() && ClearedToItsRightEdge(*behind);
            },
            kPatienceMs);
        ASSERT_TRUE(drawn) << "the preview was not drawn at its new size behind the message";
        maximised = {behind->width, behind->height};
    });
    ASSERT_TRUE(Start({OnDisk("MyMusics/missing.rwm")}));
    ASSERT_TRUE(behind);
    SavePng(*behind, "preview_maximised_behind_message");
    Pass(100);
    const image::Picture after = VirtualDisplay::Grab(PreviewWindow());
    const QSize afterSize(after.width, after.height);

    // The slider of the old size lies well above the new one, and clear of the dancer.
    ASSERT_GT(KeyBarPixels(after, SliderOf(afterSize)), 0);
    EXPECT_EQ(KeyBarPixels(after, SliderOf(before)), 0);
    EXPECT_EQ(KeyBarPixels(*behind, SliderOf(before)), 0) << "the bar stayed at the centre of the old size";
    EXPECT_GT(KeyBarPixels(*behind, SliderOf(maximised)), KeyBarPixels(after, SliderOf(afterSize)) / 2);
}

} // namespace
