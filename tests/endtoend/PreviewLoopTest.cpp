// How the editor's loop draws the preview: its first frame, and how often it draws.
#include "editor/CRenderWrapper.h"
#include "endtoend/EditorTest.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "filedialog/GpuWindow.h"
#include "game/keybar/CHCSeqKeyRender.h"
#include "support/platform/Picture.h"

#include <QDeadlineTimer>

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
    constexpr int kPatienceMs = 10000;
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
        constexpr int kPatienceMs = 10000;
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

} // namespace
