/*
 * Tests what the select state and the editing states do with clicks, held presses, arrow keys and
 * drags. A press that is held until the hold time is over changes the state according to where it
 * was made, and the new state moves glyphs, a handle or a rubber band until the release returns to
 * selecting. The create, resize and rotate states are set directly by the tests. Finished edits go
 * through the document's command list, so many tests end by undoing them and learn from the number
 * of undos how many commands the input made. Positions are board points, with y growing downwards.
 */
#include "Board.h"

#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/commands/FWCommandAdd.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/graph/FWGlyphRectangle.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"
#include "TBFWEditorLib/states/FWStateCreateRect.h"
#include "TBFWEditorLib/states/FWStateResize.h"
#include "TBFWEditorLib/states/FWStateRotate.h"
#include "TBFWEditorLib/states/FWStateSelect.h"

#include <gmock/gmock.h>

#include <cstring>
#include <numbers>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;

constexpr std::uint32_t kShift = FWState::kShiftFlag;
constexpr unsigned kDownArrow = 40;

TEST_F(Board, ClicksSelectTheGlyphsAsTheShiftKeySays)
{
    FWGlyph& a = AddPoint(0, 0);
    FWGlyph& b = AddPoint(50, 0);
    Click(0, 0);
    Click(50, 0, kShift);
    EXPECT_THAT(Selected(), ElementsAre(&a, &b));
    // A selected glyph of the selection keeps it; another replaces it.
    Click(50, 0);
    EXPECT_THAT(Selected(), ElementsAre(&a, &b));
    // Shift on a selected glyph takes it out of the selection; further down, Shift on the empty
    // board clears what is left.
    Click(0, 0, kShift);
    EXPECT_THAT(Selected(), ElementsAre(&b));
    Click(0, 0);
    EXPECT_THAT(Selected(), ElementsAre(&a));
    Click(100, 100, kShift);
    EXPECT_THAT(Selected(), IsEmpty());
}

TEST_F(Board, TheDownArrowRepeatedThreeTimesMovesTheSelectionBySixAsOneCommand)
{
    FWGlyph& a = AddPoint(0, 0);
    AddPoint(50, 0);
    // With nothing selected the arrow key is not handled, which the false result tells the caller.
    EXPECT_FALSE(m_pView->OnKeyDown(kDownArrow, 3, 0));
    Click(0, 0);
    // A repeat count of 3 moves by 2 for each repeat, 6 in all. The whole key event is one
    // command, so a single undo returns to the start.
    EXPECT_TRUE(m_pView->OnKeyDown(kDownArrow, 3, 0));
    EXPECT_EQ(a.GetCenter(), (FWPoint{0, 6}));
    EXPECT_THAT(StateName(), StrEq("FWStateSelect"));
    EXPECT_FALSE(m_pView->OnKeyDown('A', 1, 0));
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(a.GetCenter(), (FWPoint{0, 0}));
}

TEST_F(Board, AHeldPressStartsTheDragThatFitsWhereItWas)
{
    FWGlyph& square = AddSquare(-20, -20, 40);
    AddPoint(100, 0);
    Click(0, 0);
    // The square spans (-20, -20) to (20, 20) and the board's area starts at y = -142. So the
    // first point is off the board but still on the dialog, the second is on a handle of the
    // selected square, the third on a glyph that is not selected, and the last on the empty board.
    const struct {
        FWPoint at;
        const char* state;
    } cases[] = {{{-190, -150}, "FWState"},
                 {{-20, -20}, "FWStateMoveHandle"},
                 {{100, 0}, "FWStateMove"},
                 {{0, 100}, "FWStateNetSelect"}};
    for (const auto& [at, state] : cases) {
        // A round may leave another selection behind, and the handle case needs the square to be
        // selected, so the selection is set anew for each.
        m_glyphs.ClearSelection();
        m_glyphs.Select(m_glyphs.Find(&square));
        Press(at.x, at.y);
        Wait(FWState::kHoldMs);
        EXPECT_THAT(StateName(), StrEq(state)) << at.x << "," << at.y;
        EXPECT_TRUE(m_pView->IsMouseCaptured());
        // Held outside, the board keeps the mouse with its second flag.
        EXPECT_EQ(m_board.GetVUIDialog()->GetCaptureFlag2(), std::strcmp(state, "FWState") == 0);
        Release(at.x, at.y);
        EXPECT_THAT(StateName(), StrEq("FWStateSelect"));
        EXPECT_FALSE(m_pView->IsMouseCaptured());
        EXPECT_FALSE(m_board.GetVUIDialog()->GetCaptureFlag2());
    }
}

TEST_F(Board, ADragStopsAtTheBoardsEdgeAndIsUndoneAsOneMove)
{
    FWGlyph& a = AddPoint(0, 0);
    FWGlyph& b = AddPoint(30, 0);
    Click(0, 0);
    Click(30, 0, kShift);
    // The selection's frame is (-10, -10, 40, 10) and the board's right edge 193.
    Drag({0, 0}, {400, 5});
    // The frame's right edge is at 40 and may go no further than 193, so the wanted 400 is cut to
    // 153. Both glyphs get the same offset and keep their distance of 30.
    EXPECT_EQ(a.GetCenter(), (FWPoint{153, 5}));
    EXPECT_EQ(b.GetCenter(), (FWPoint{183, 5}));
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(a.GetCenter(), (FWPoint{0, 0}));
    EXPECT_EQ(b.GetCenter(), (FWPoint{30, 0}));

    // Held and let go where it was: still a command, of no offset.
    Drag({0, 0}, {0, 0});
    // The first undo takes back the empty move and changes nothing to see; the second reaches the
    // adding of the second point, which leaves one glyph. Without a command for the empty move,
    // the same two undos would leave none.
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(a.GetCenter(), (FWPoint{0, 0}));
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(m_glyphs.GetCount(), 1);
}

TEST_F(Board, AMoveShiftsAGlyphByExactlyItsOffsetAndItsUndoPutsItBack)
{
    // Left of the origin, an odd width has a middle that lies nearer the origin than the true one.
    FWGlyph& square = AddSquare(-40, -40, 15);
    // The square is 15 wide, so its middle at -32.5 is cut to -32. A move that rebuilt the
    // rectangle around that middle could drift by a pixel even at offset 0; the edges themselves
    // have to be shifted.
    const VRect start = square.GetRect();
    Click(-33, -33);
    Drag({-33, -33}, {-33, -33});
    EXPECT_EQ(square.GetRect(), start);
    Drag({-33, -33}, {-23, -28});
    EXPECT_EQ(square.GetRect(), (VRect{start.left + 10, start.top + 5, start.right + 10, start.bottom + 5}));
    m_doc.GetCommandList().Undo();
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(square.GetRect(), start);
    // The two drags made two commands, both undone by now. The redo repeats the first, which had
    // no offset, so the rectangle still stands at its start.
    m_doc.GetCommandList().Redo();
    EXPECT_EQ(square.GetRect(), start);
}

TEST_F(Board, TheRubberBandTogglesTheGlyphsWhoseCentresItHoldsWhicheverWayItIsDrawn)
{
    FWGlyph& a = AddPoint(0, 0);
    FWGlyph& b = AddPoint(50, 0);
    FWGlyph& c = AddPoint(50, 60);
    // The drag starts clear of the points, which reach 10 to each side, because a hold on a glyph
    // would move it instead of opening a band.
    Drag({-20, -20}, {50, 60});
    // On the band's right and bottom edges is outside it.
    EXPECT_THAT(Selected(), ElementsAre(&a));
    // Drawn from bottom right to top left, this is the band from (1, -5) to (70, 80). It misses
    // the first centre, at x = 0, by one pixel, and without Shift it replaces the old selection.
    Drag({70, 80}, {1, -5});
    EXPECT_THAT(Selected(), ElementsAre(&b, &c));
    // With Shift the same band toggles, so the two selected glyphs drop out.
    Drag({70, 80}, {1, -5}, kShift);
    EXPECT_THAT(Selected(), IsEmpty());
}

TEST_F(Board, AHandleDraggedOffTheBoardLandsOnItsEdgeAndIsUndone)
{
    FWGlyph& square = AddSquare(0, 0, 40);
    Click(20, 20);
    // (40, 40) is the bottom right handle. The two coordinates are limited separately: x goes from
    // 300 to 193, y from 300 to 142.
    Drag({40, 40}, {300, 300});
    EXPECT_EQ(square.GetRect(), (VRect{0, 0, 193, 142}));
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(square.GetRect(), (VRect{0, 0, 40, 40}));
}

TEST_F(Board, AShiftDragDrawsASquareFromThePressPoint)
{
    auto pShape = std::make_unique<FWGlyphRectangle>();
    pShape->Attach(std::make_unique<FWFireworkGraph>(), u"方");
    // Taken before the state gets ownership, this reference later shows that the list holds the
    // same object and not a copy.
    FWGlyph& shape = *pShape;
    m_pView->SetState(std::make_unique<FWStateCreateRect>(*m_pView, std::move(pShape)));
    // A release on the press point's row makes nothing, and the state waits for another drag.
    Press(0, 0);
    Move(30, 0);
    Release(30, 0);
    EXPECT_THAT(StateName(), StrEq("FWStateCreateRect"));
    EXPECT_FALSE(m_pView->IsMouseCaptured());

    // The drag is 5 wide and 20 high. With Shift the longer run sets both sides, and the square
    // grows the way the mouse went, here left and down, so its far corner is (-20, 20) and not
    // (-5, 20).
    Press(0, 0, kShift);
    Move(-5, 20, kShift);
    Release(-5, 20, kShift);
    EXPECT_THAT(StateName(), StrEq("FWStateSelect"));
    ASSERT_EQ(m_glyphs.GetCount(), 1);
    EXPECT_EQ(m_glyphs.GetGlyphs().GetHead().get(), &shape);
    EXPECT_EQ(shape.GetRect(), (VRect{-20, 0, 0, 20}));
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(m_glyphs.GetCount(), 0);
}

TEST_F(Board, RotatesByDraggingRoundTheCentreAndEscapeReturnsToSelecting)
{
    FWGlyph& square = AddSquare(-20, -20, 40);
    m_pView->SetState(std::make_unique<FWStateRotate>(*m_pView, square));
    // On the centre itself nothing starts.
    Press(0, 0);
    Release(0, 0);
    EXPECT_EQ(square.GetAngle(), 0.0);

    // From the right of the centre to above it is a quarter turn, and angles grow anticlockwise on
    // the screen.
    Press(50, 0);
    Move(0, -50);
    Release(0, -50);
    EXPECT_DOUBLE_EQ(square.GetAngle(), std::numbers::pi / 2);
    Press(0, -50);
    // The second drag adds to the angle that the first one left, and it shows in the glyph before
    // the button is released.
    Move(-50, 0);
    EXPECT_DOUBLE_EQ(square.GetAngle(), std::numbers::pi);
    // Escape in mid-drag puts back the angle from before this drag and records no command, so the
    // one undo below takes back the first drag.
    m_pView->OnKeyDown(FWState::kEscapeKey, 1, 0);
    EXPECT_DOUBLE_EQ(square.GetAngle(), std::numbers::pi / 2);
    EXPECT_THAT(StateName(), StrEq("FWStateSelect"));
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(square.GetAngle(), 0.0);
}

TEST_F(Board, ResizesAboutTheCentreAndSelectsTheGlyphAgainWhenItEnds)
{
    FWGlyph& square = AddSquare(-25, -10, 50);
    Click(0, 0);
    m_pView->SetState(std::make_unique<FWStateResize>(*m_pView, square));
    EXPECT_THAT(Selected(), IsEmpty());
    // Both sides follow the mouse by the same amount: 10 to the right turns -25 to 25 into -35 to
    // 35. The height stays, because y did not change.
    Press(0, 0);
    Move(10, 0);
    Release(10, 0);
    EXPECT_EQ(square.GetRect(), (VRect{-35, -10, 35, 40}));
    // A move of 100 to the left would put the left side at 65 and the right side at -65. They stop
    // at the middle, 0, and the right side then goes to 6.
    Press(10, 0);
    Move(-90, 0);
    Release(-90, 0);
    // Crossed ends meet on the middle, and the rectangle keeps its least width.
    EXPECT_EQ(square.GetRect(), (VRect{0, -10, 6, 40}));
    m_pView->SetState(std::make_unique<FWStateSelect>(*m_pView));
    EXPECT_THAT(Selected(), ElementsAre(&square));
    m_doc.GetCommandList().Undo();
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(square.GetRect(), (VRect{-25, -10, 25, 40}));
}

TEST_F(Board, ResizingATextLeavesItsSizeButIsStillAStep)
{
    auto pText = std::make_unique<FWGlyphText>();
    pText->Attach(std::make_unique<FWFireworkGraph>(), u"字");
    pText->SetText(u"新年");
    // The text is added by a command here and not by its create state, so the test builds the mesh
    // itself before it measures the text and clicks on it.
    pText->BuildFillMesh();
    FWGlyph& text = *pText;
    m_doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pText)));
    const VRect rect = text.GetRect();
    Click(text.GetCenter().x, text.GetCenter().y);
    ASSERT_THAT(Selected(), ElementsAre(&text));
    m_pView->SetState(std::make_unique<FWStateResize>(*m_pView, text));
    // Counted after the text was added, so the one extra command can only come from the resize
    // drag.
    const int commands = m_doc.GetCommandList().GetCount();
    Press(0, 0);
    Move(20, 10);
    Release(20, 10);
    EXPECT_EQ(text.GetRect(), rect);
    EXPECT_EQ(m_doc.GetCommandList().GetCount(), commands + 1);
}

} // namespace

namespace {

TEST_F(Board, ARightClickOnTheOnlySelectedPolygonOpensItsMenuWhereTheClickWas)
{
    // The view is given no pointer to this menu and can only find it by its registered name, so
    // the registration must come before the right click.
    VUIDialog* const pMenu = m_host.UI().CreateDialog("FWDialogPolygonMenu", 80, 40);
    pMenu->AddMenuItem("DuplicateHandle", u"复制");
    FWDialogBase menu;
    menu.Init(pMenu);
    m_host.UI().RegisterDialog("FWDialogPolygonMenu", &menu);
    auto pPolygon = std::make_unique<FWGlyphPolygon>();
    VArray<FWPoint> points;
    for (const FWPoint point : {FWPoint{0, 0}, FWPoint{60, 0}, FWPoint{0, 60}})
        points.Add(point);
    pPolygon->SetPoints(points);
    pPolygon->Attach(std::make_unique<FWFireworkGraph>(), u"角");
    m_doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pPolygon)));

    RightClick(10, 10);
    EXPECT_TRUE(pMenu->IsVisible());
    // Board point (10, 10) plus the origin (300, 200): the menu is placed in window points.
    EXPECT_EQ(pMenu->GetPos().x, 310);
    EXPECT_EQ(pMenu->GetPos().y, 210);
}

} // namespace

namespace {

TEST_F(Board, ThePointerShowsWhenItIsOverAHandleOfTheOnlySelectedGlyph)
{
    AddSquare(0, 0, 40);
    Move(40, 40);
    EXPECT_EQ(m_viewHost.GetCursor(), FWCursor::Arrow);
    Click(20, 20);
    Move(40, 40);
    EXPECT_EQ(m_viewHost.GetCursor(), FWCursor::SizeAll);
    // The pointer goes back to the arrow first, so that the check below can tell a pointer left
    // alone from one that was set again over the handle.
    Move(20, 20);
    EXPECT_EQ(m_viewHost.GetCursor(), FWCursor::Arrow);
    // While a dialog holds the mouse the pointer is left alone.
    m_pView->CaptureBoard();
    Move(40, 40);
    EXPECT_EQ(m_viewHost.GetCursor(), FWCursor::Arrow);
    m_pView->ReleaseBoard();
}

} // namespace
