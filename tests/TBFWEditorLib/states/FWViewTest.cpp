/*
 * Checks the view's geometry, clipboard format, preview camera and mouse capture on the fixture's
 * board, whose fixed edges and origin give known numbers.
 */
#include "Board.h"

#include <gmock/gmock.h>

namespace {

TEST_F(Board, TheMiddleOfTheBoardDialogsInnerRectangleIsTheOrigin)
{
    // The inner rectangle lies 8 in from each side of the dialog. It is 385 wide, and half of that
    // rounds down to 192, so the origin is at x = 300 and the board reaches from -192 to 193.
    EXPECT_EQ(m_pView->GetBoardRect(), (VRect{108, 58, 493, 342}));
    EXPECT_EQ(m_pView->WindowToBoard({300, 200}), (FWPoint{0, 0}));
    EXPECT_EQ(m_pView->WindowToBoard({301, 200}), (FWPoint{1, 0}));
    EXPECT_EQ(m_pView->BoardToWindow(FWPoint{-192, 142}), (FWPoint{108, 342}));
    EXPECT_EQ(m_pView->GetBoardArea(), (VRect{-192, -142, 193, 142}));
}

TEST_F(Board, RegistersItsClipboardFormatOnce)
{
    const std::uint32_t format = m_pView->GetClipboardFormat();
    EXPECT_NE(format, 0u);
    EXPECT_EQ(m_pView->GetClipboardFormat(), format);
    EXPECT_EQ(m_viewHost.GetRegistrations(), 1);
}

TEST_F(Board, ThePreviewLooksAlongZFromBehindOverTheBoard)
{
    m_pView->SetupPreviewCamera({108, 58, 493, 342});
    const gpu::Viewport& viewport = m_host.Rig().viewport.GetParam();
    EXPECT_EQ((std::array{viewport.x, viewport.y, viewport.width, viewport.height}), (std::array{108, 58, 385, 284}));
    EXPECT_EQ(m_host.Rig().camera.GetPos(), V3DVECTOR3(0, 0, -120));
}

TEST_F(Board, CapturesTheMouseForTheBoardAndGivesItBackOnce)
{
    m_pView->CaptureBoard();
    EXPECT_TRUE(m_pView->IsMouseCaptured());
    EXPECT_TRUE(m_host.IsMouseCaptured());
    m_pView->ReleaseBoard();
    // The second release finds nothing captured and must change nothing.
    m_pView->ReleaseBoard();
    EXPECT_FALSE(m_pView->IsMouseCaptured());
    EXPECT_FALSE(m_host.IsMouseCaptured());
}

} // namespace
