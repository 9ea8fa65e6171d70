// How the editor's loop draws the preview: its first frame, and how often it draws.
#include "editor/CRenderWrapper.h"
#include "endtoend/EditorTest.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "filedialog/GpuWindow.h"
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

} // namespace
