/*
 * Renders one frame of the board through its current state and checks single pixels of it: fills,
 * selection handles, and the lines of a shape that is still being drawn. Mouse input goes in as
 * board points, the state draws into the test rig's viewport, and the sampled positions are turned
 * into window pixels. The input must come before the picture is taken, since a picture holds only
 * what the state draws at that moment.
 */
#include "Board.h"

#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/states/FWStateCreateBezier.h"
#include "TBFWEditorLib/states/FWStateCreatePolygon.h"
#include "support/platform/Picture.h"

#include <gmock/gmock.h>

namespace {

/// The board as its state draws it, on white.
class BoardPicture : public Board {
protected:
    // Only the current state's Draw runs inside the frame. The clear colour is set before the
    // frame starts, since the tests tell drawn pixels from empty ones by comparing them with
    // white.
    image::Picture Picture()
    {
        m_host.Rig().viewport.SetClearColor(kColorWhite);
        return m_host.Rig().Frame([&] { m_pView->GetState()->Draw(); });
    }

    /// Window pixel of a board point.
    static FWPoint At(int x, int y) { return {x + kOrigin.x, y + kOrigin.y}; }
};

TEST_F(BoardPicture, ShowsGreyFillsAndTheSelectedGlyphsWhiteHandles)
{
    AddSquare(-40, -40, 40);
    AddSquare(20, 20, 30);
    AddPoint(100, -50);
    Click(-20, -20);
    const image::Picture picture = Picture();

    // One point inside each of the three glyphs, selected or not. Equal red and blue channels
    // stand for grey.
    for (const FWPoint inside : {At(-20, -20), At(35, 35), At(100, -50)}) {
        const std::uint32_t pixel = picture.At(inside.x, inside.y);
        EXPECT_NE(pixel & 0xFFFFFF, 0xFFFFFFu) << inside.x << "," << inside.y;
        EXPECT_EQ((pixel >> 16) & 0xFF, pixel & 0xFF) << "grey";
    }
    // The handles of the selected square only: white inside a black border, on its corners and sides.
    const FWPoint corner = At(-40, -40);
    EXPECT_THAT(picture.At(corner.x, corner.y), IsColor(kColorWhite));
    EXPECT_THAT(picture.At(corner.x - 3, corner.y - 3), IsColor(kColorBlack));
    const FWPoint side = At(-20, -40);
    // A handle's border lies 3 pixels from its middle: the selected square spans (-40, -40) to (0,
    // 0), so the handle of its top side is at (-20, -40) and the left border of that handle at x =
    // -23.
    EXPECT_THAT(picture.At(side.x - 3, side.y), IsColor(kColorBlack));
    const FWPoint other = At(20, 20);
    EXPECT_THAT(picture.At(other.x - 3, other.y - 3), testing::Not(IsColor(kColorBlack)));
}

TEST_F(BoardPicture, AShapeDrawnClickByClickShowsItsFirstSideDarkAndTheLinesToTheMouseLight)
{
    const auto grey = [](std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); };
    for (const bool curve : {false, true}) {
        if (curve) {
            auto pCurve = std::make_unique<FWGlyphBezier>();
            pCurve->Attach(std::make_unique<FWFireworkGraph>(), u"新");
            m_pView->SetState(std::make_unique<FWStateCreateBezier>(*m_pView, std::move(pCurve)));
        } else {
            auto pPolygon = std::make_unique<FWGlyphPolygon>();
            pPolygon->Attach(std::make_unique<FWFireworkGraph>(), u"新");
            m_pView->SetState(std::make_unique<FWStateCreatePolygon>(*m_pView, std::move(pPolygon)));
        }
        Click(-60, 0);
        Click(0, 0);
        Move(0, 40);
        const image::Picture picture = Picture();
        // From the first anchor to the second, from the last to the mouse, and from the mouse back to the first.
        const FWPoint side = At(-30, 0);
        const FWPoint toMouse = At(0, 20);
        // The closing line runs from (0, 40) to (-60, 0) and passes (-30, 20), so this point, 10
        // below it, stays white.
        const FWPoint away = At(-30, 30);
        EXPECT_LT(grey(picture.At(side.x, side.y)), grey(picture.At(toMouse.x, toMouse.y))) << curve;
        // Light, but still darker than the background; without this check a missing line would
        // pass the comparison above.
        EXPECT_LT(grey(picture.At(toMouse.x, toMouse.y)), 0xF0) << curve;
        EXPECT_THAT(picture.At(away.x, away.y), IsColor(kColorWhite)) << curve;
    }
}

} // namespace
