/*
 * Opens the right-click menus of polygons and curves at chosen board points and checks which items
 * are enabled or checked and what choosing them changes. A glyph is added through the command list
 * and selected, the view opens the menu that fits it, and a chosen item edits the handle under the
 * point or the whole curve. Undo then shows how much one choice put into a single step.
 */
#include "BoardDialog.h"

#include "TBFWEditorLib/dialogs/FWDialogBezierMenu.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "TBFWEditorLib/dialogs/FWDialogPolygonMenu.h"
#include "support/TBFWEditorLib/GraphGlyphs.h"

namespace {

/// Both handle menus over the board; a glyph's menu opens where the board's right click was.
class HandleMenus : public BoardDialog {
protected:
    HandleMenus()
    {
        m_polygonMenu.Init(FWCreatePolygonMenu(m_host.UI()));
        m_bezierMenu.Init(FWCreateBezierMenu(m_host.UI()));
        m_host.UI().RegisterDialog("FWDialogPolygonMenu", &m_polygonMenu);
        m_host.UI().RegisterDialog("FWDialogBezierMenu", &m_bezierMenu);
    }

    template <class Glyph>
    Glyph& Add(std::unique_ptr<Glyph> pGlyph)
    {
        // The reference is taken before the pointer is moved into the command; the glyph itself
        // stays where it is, so the tests can go on using it.
        Glyph& glyph = *pGlyph;
        glyph.BuildFillMesh();
        m_doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pGlyph)));
        // Leaves the new glyph as the only one selected, which is the state the menu is opened in.
        m_glyphs.ClearSelection();
        m_glyphs.Select(m_glyphs.Find(&glyph));
        return glyph;
    }

    /// Opens the menu of the selected glyph at the board point.
    void Open(const FWGlyph& glyph, FWPoint at) { ASSERT_NE(m_pView->ShowGlyphMenu(glyph, at.x, at.y), nullptr); }
    void Choose(const FWDialogBase& menu, const char* szCommand) { DialogInput(m_host).ChooseItem(menu, szCommand); }
    static const VUIMenuItem& Item(const FWDialogBase& menu, const char* szCommand)
    {
        for (const VUIMenuItem& item : menu.GetVUIDialog()->GetMenuItems()) {
            if (item.strCommand == szCommand)
                return item;
        }
        // An unknown command name ends the test with that name as the message, since there is no
        // item to return a reference to.
        throw std::logic_error(szCommand);
    }
    /// The command that was added last, known only by its address.
    const void* LastCommand() const
    {
        // The cursor is null while no command is in effect, and then the result is null as well.
        const auto cursor = m_doc.GetCommandList().GetCursor();
        return cursor ? static_cast<const void*>(cursor->data.get()) : nullptr;
    }

    FWDialogPolygonMenu m_polygonMenu;
    FWDialogBezierMenu m_bezierMenu;
};

TEST_F(HandleMenus, APolygonCopiesAVertexButKeepsItsLastThree)
{
    FWGlyphPolygon& triangle = Add(MakePolygon({{-40, -20}, {40, -20}, {0, 30}}));
    Open(triangle, {40, -20});
    // The board's origin is at window point (300, 200), so board point (40, -20) gives (340, 180).
    EXPECT_EQ(m_polygonMenu.GetPos(), (VUIPoint{340, 180}));
    EXPECT_TRUE(Item(m_polygonMenu, "DuplicateHandle").bEnabled);
    EXPECT_FALSE(Item(m_polygonMenu, "RemoveHandle").bEnabled);
    SavePng(m_host.Frame(), "PolygonMenu");
    // Sent directly to the dialog, past the disabled menu item, so the dialog itself has to keep
    // the triangle's three vertices.
    m_polygonMenu.OnCommand("RemoveHandle", "");
    EXPECT_EQ(triangle.GetHandleCount(), 3) << "ignored when sent";

    Choose(m_polygonMenu, "DuplicateHandle");
    EXPECT_EQ(triangle.GetHandleCount(), 4);
    // Opened again at the same vertex, because the menu's items now have to reflect four vertices
    // instead of three.
    Open(triangle, {40, -20});
    EXPECT_TRUE(Item(m_polygonMenu, "RemoveHandle").bEnabled);
    Choose(m_polygonMenu, "RemoveHandle");
    EXPECT_EQ(triangle.GetHandleCount(), 3);
    // Takes back only the removal; the copied vertex stays, so the count is 4 and not 3.
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(triangle.GetHandleCount(), 4);

    // Away from every vertex nothing is offered.
    Open(triangle, {0, 0});
    EXPECT_FALSE(Item(m_polygonMenu, "DuplicateHandle").bEnabled);
}

TEST_F(HandleMenus, ACurvesModesChangeForItsAnchorOrForAllOfThemInOneStep)
{
    FWGlyphBezier& curve = Add(MakeCurve({{-60, 0}, {0, -40}, {60, 0}}, FWGlyphBezier::kSharp));
    // Anchors lie at every third handle from 2 on: 2, 5 and 8 for this curve, so the second one is
    // 3 * 1 + 2 = 5.
    const int anchor = 5; // the second anchor, at (0, -40)
    Open(curve, {0, -40});
    EXPECT_TRUE(Item(m_bezierMenu, "SharpHandle").bChecked);
    EXPECT_FALSE(Item(m_bezierMenu, "SmoothHandle").bChecked);
    EXPECT_FALSE(Item(m_bezierMenu, "RemoveHandle").bEnabled) << "three anchors";

    // Choosing the current mode must add no command, or the user would have an undo step that
    // changes nothing.
    const void* const pBefore = LastCommand();
    Choose(m_bezierMenu, "SharpHandle");
    EXPECT_EQ(LastCommand(), pBefore) << "the mode it has already";

    Open(curve, {0, -40});
    Choose(m_bezierMenu, "BezierHandle");
    EXPECT_EQ(curve.GetMode(anchor), FWGlyphBezier::kBezier);
    EXPECT_EQ(curve.GetMode(2), FWGlyphBezier::kSharp);

    // No anchor lies at (0, 60), so the items for a single anchor are disabled, while "Smooth"
    // without the "Handle" ending still applies to the whole curve.
    Open(curve, {0, 60});
    for (const char* szCommand : {"SharpHandle", "SmoothHandle", "BezierHandle", "BezierCornerHandle"})
        EXPECT_FALSE(Item(m_bezierMenu, szCommand).bEnabled) << szCommand;
    Choose(m_bezierMenu, "Smooth");
    for (const int handle : {2, 5, 8})
        EXPECT_EQ(curve.GetMode(handle), FWGlyphBezier::kSmooth) << handle;
    // One undo restores all three anchors, each to its own earlier mode: handle 2 is sharp again
    // and handle 5 is bezier again.
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(curve.GetMode(2), FWGlyphBezier::kSharp);
    EXPECT_EQ(curve.GetMode(anchor), FWGlyphBezier::kBezier);
}

} // namespace
