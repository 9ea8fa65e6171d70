#include "Board.h"

#include "support/platform/Picture.h"

#include <gmock/gmock.h>

namespace {

/// The board as its state draws it, on white.
class BoardPicture : public Board {
protected:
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
    EXPECT_THAT(picture.At(side.x - 3, side.y), IsColor(kColorBlack));
    const FWPoint other = At(20, 20);
    EXPECT_THAT(picture.At(other.x - 3, other.y - 3), testing::Not(IsColor(kColorBlack)));
}

} // namespace
