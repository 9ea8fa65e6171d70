/*
 * Draws the board's rectangles and lines and looks for pixels of an exact colour, then tests how
 * the fill stream's buffers grow. A drawing test passes its steps to the fixture, which runs them
 * on the engine's flat collector within one frame and returns the picture to count or measure.
 */
#include "TBFWEditorLib/view/FWDraw.h"
#include "TBFWEditorLib/view/FWStream.h"
#include "engine/collectors/V3DFlatCollector.h"
#include "support/engine/EngineRig.h"
#include "support/foundation/FileLayerTest.h"
#include "support/platform/Picture.h"

#include <gmock/gmock.h>

namespace {

constexpr V3DCOLOR kRed = 0xFFFF0000;

class BoardDrawing : public FileLayerTest {
protected:
    /// What the steps draw on the flat drawer, which they may leave unflushed.
    image::Picture Draw(const std::function<void(V3DFlatCollector&)>& steps)
    {
        return m_rig.Frame([&] { steps(*m_rig.engine.GetFlatCollector()); });
    }

    /// The pixels of the colour in the column, or in the row.
    static int CountInColumn(const image::Picture& picture, int x, V3DCOLOR color)
    {
        int count = 0;
        for (int y = 0; y < picture.height; ++y)
            count += picture.At(x, y) == color;
        return count;
    }

    static int CountInRow(const image::Picture& picture, int y, V3DCOLOR color)
    {
        int count = 0;
        for (int x = 0; x < picture.width; ++x)
            count += picture.At(x, y) == color;
        return count;
    }

    EngineRig m_rig;
};

TEST_F(BoardDrawing, AFilledRectangleHasABorderOfOnePixelAndAnOutlineOnlyItsEdges)
{
    const image::Picture picture = Draw([](V3DFlatCollector& drawer) {
        FWDrawRect(drawer, 10, 20, 30, 26, kColorBlack, true, kColorWhite, false);
        FWDrawRect(drawer, 100, 100, 140, 120, kRed, false, kColorWhite, true);
    });
    // Right and bottom lie outside a rectangle: drawn from (10, 20) to (30, 26), its last pixel is
    // (29, 25). The border of one pixel leaves white from (11, 21) up to, but not including, (29,
    // 25).
    EXPECT_EQ(BoundsOfPixels(picture, IsColor(kColorWhite)), (gpu::Rect{11, 21, 29, 25}));
    EXPECT_THAT(picture.At(10, 20), IsColor(kColorBlack));
    EXPECT_THAT(picture.At(29, 25), IsColor(kColorBlack));

    EXPECT_EQ(BoundsOfPixels(picture, IsColor(kRed)), (gpu::Rect{100, 100, 140, 120}));
    EXPECT_EQ(picture.At(120, 110), EngineRig::kBackground);
    // A row through the middle crosses only the left and right edges, one pixel each, and a column
    // only the top and bottom ones.
    EXPECT_EQ(CountInRow(picture, 110, kRed), 2);
    EXPECT_EQ(CountInColumn(picture, 120, kRed), 2);
}

TEST_F(BoardDrawing, ALineIsOnePixelThickAcrossItsShorterRunWhicheverWayItIsDrawn)
{
    // The red line runs 200 across and 10 down, so it has one pixel in each column; the white one
    // runs 5 across and 200 down, so it has one in each row. Both are drawn from either end, since
    // rounding could make the result depend on the direction.
    for (const bool backwards : {false, true}) {
        const image::Picture picture = Draw([&](V3DFlatCollector& drawer) {
            if (backwards) {
                FWDrawLine(drawer, 210, 110, 10, 100, kRed, false);
                FWDrawLine(drawer, 305, 260, 300, 60, kColorWhite, true);
            } else {
                FWDrawLine(drawer, 10, 100, 210, 110, kRed, false);
                FWDrawLine(drawer, 300, 60, 305, 260, kColorWhite, true);
            }
        });
        for (const int x : {20, 110, 200})
            EXPECT_EQ(CountInColumn(picture, x, kRed), 1) << x << (backwards ? " backwards" : "");
        for (const int y : {70, 160, 250})
            EXPECT_EQ(CountInRow(picture, y, kColorWhite), 1) << y << (backwards ? " backwards" : "");
    }
}

TEST_F(BoardDrawing, TheFillStreamOnlyGrowsItsBuffers)
{
    FWStream stream;
    ASSERT_TRUE(stream.Init(&m_rig.Device(), V3DVT_SCREEN_COLOR_TEX1, 200, 300, 0, 0));
    const gpu::Buffer* const pVertices = stream.GetVertexBuffer();
    const gpu::Buffer* const pIndices = stream.GetIndexBuffer();
    // Asking for fewer than the 200 vertices and 300 indices that are there keeps the same
    // buffers, so pointers taken earlier still match.
    EXPECT_TRUE(stream.EnsureVertexBuffer(100));
    EXPECT_TRUE(stream.EnsureIndexBuffer(300));
    EXPECT_EQ(stream.GetVertexBuffer(), pVertices);
    EXPECT_EQ(stream.GetIndexBuffer(), pIndices);
    EXPECT_EQ(stream.GetVertCount(), 200);

    EXPECT_TRUE(stream.EnsureVertexBuffer(500));
    EXPECT_TRUE(stream.EnsureIndexBuffer(900));
    EXPECT_EQ(stream.GetVertCount(), 500);
    EXPECT_EQ(stream.GetIndexCount(), 900);
    // The lock covers all 500 vertices, so it tests the new buffer itself and not just the
    // reported count.
    V3DTLVERTEX* pLocked = nullptr;
    ASSERT_TRUE(stream.LockVertexBuffer(0, 500 * sizeof(V3DTLVERTEX), &pLocked));
    EXPECT_TRUE(stream.UnlockVertexBuffer());
}

} // namespace
