/*
 * Clicks the tool bar's buttons and checks what they do to the view's state, the glyph list and
 * the scale. The bar finds the scale dialog through the user interface, where both are registered
 * by name, and a press is followed by a refresh, which brings the pressed look of the buttons into
 * line with the view. Window point (300, 200) is the board's origin at scale 1, so a click there
 * hits the square that spans -10 to 10.
 */
#include "BoardDialog.h"

#include "TBFWEditorLib/TBVUInterface/VUIButton.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "TBFWEditorLib/dialogs/FWDialogScale.h"
#include "TBFWEditorLib/dialogs/FWDialogTool.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "support/TBFWEditorLib/BareFirework.h"

namespace {

/// The tool bar at the top left and the scale dialog beside the board.
class ToolBar : public BoardDialog {
protected:
    ToolBar()
    {
        m_tool.Init(FWCreateToolDialog(m_host.UI()));
        m_tool.SetPosEx(0, 0, 0, 0, nullptr);
        m_tool.Show(true, false);
        // The scale dialog is only built here, not shown; pressing BTN_SCALE is what opens it.
        m_scale.Init(FWCreateScaleDialog(m_host.UI()));
        m_host.UI().RegisterDialog("FWDialogTool", &m_tool);
        m_host.UI().RegisterDialog("FWDialogScale", &m_scale);
    }

    void Press(const char* szButton)
    {
        // The click changes the view, but the buttons show the new state only after a refresh, so
        // a test that reads them needs both steps.
        m_input.ClickOn(m_tool, szButton);
        m_host.UI().Refresh();
    }
    bool Down(const char* szButton) const { return static_cast<VUIButton*>(m_tool.GetDlgItem(szButton))->IsPushDown(); }
    const char* StateName() const { return m_pView->GetState()->GetRuntimeClass()->m_lpszClassName; }
    void SelectAll() { m_glyphs.SelectAll(); }

    FWDialogTool m_tool;
    FWDialogScale m_scale;
    DialogInput m_input{m_host};
};

TEST_F(ToolBar, KeepsTheButtonOfTheStateAndOfTheGridPressed)
{
    m_host.UI().Refresh();
    EXPECT_TRUE(Down("BTN_SELECT"));
    EXPECT_TRUE(Down("BTN_GRID"));

    // With two glyphs selected the rotate button must not change the state; the turn needs a
    // single glyph.
    AddSquare(-10, -10, 20);
    AddSquare(30, 30, 20);
    SelectAll();
    Press("BTN_ROTATE");
    EXPECT_STREQ(StateName(), "FWStateSelect") << "two selected";

    m_glyphs.ClearSelection();
    // Selects the square around the origin alone, which lets the same button enter the rotate
    // state.
    m_host.Click(300, 200);
    Press("BTN_ROTATE");
    EXPECT_STREQ(StateName(), "FWStateRotate");
    EXPECT_TRUE(Down("BTN_ROTATE"));
    EXPECT_FALSE(Down("BTN_SELECT"));
    Press("BTN_RESIZE");
    EXPECT_STREQ(StateName(), "FWStateResize");
    EXPECT_TRUE(Down("BTN_RESIZE"));
    EXPECT_FALSE(Down("BTN_ROTATE"));

    Press("BTN_GRID");
    EXPECT_FALSE(m_pView->IsGridShown());
    EXPECT_FALSE(Down("BTN_GRID"));
    Press("BTN_SELECT");
    EXPECT_STREQ(StateName(), "FWStateSelect");
    EXPECT_TRUE(Down("BTN_SELECT"));
}

TEST_F(ToolBar, EachToolBarPressesItsOwnButtons)
{
    // A second user interface over the same board, with a bar of its own.
    FWVUIManager other;
    ASSERT_TRUE(other.Init(nullptr, &m_host, {0, 0, 640, 480}, UIHost::FontFile().c_str(), UIHost::kPointSize));
    // Both bars now follow one view, while each user interface keeps its own controls and is
    // refreshed separately.
    other.SetView(m_pView.get());
    FWDialogTool second;
    second.Init(FWCreateToolDialog(other));
    second.Show(true, false);
    const auto down = [&second](const char* szButton) {
        return static_cast<VUIButton*>(second.GetDlgItem(szButton))->IsPushDown();
    };

    AddSquare(-10, -10, 20);
    m_host.Click(300, 200);
    Press("BTN_ROTATE");
    other.Refresh();
    EXPECT_TRUE(Down("BTN_ROTATE"));
    EXPECT_TRUE(down("BTN_ROTATE"));
    EXPECT_FALSE(down("BTN_SELECT"));
    Press("BTN_SELECT");
    EXPECT_FALSE(Down("BTN_ROTATE"));
    // Press refreshes only the fixture's user interface, so this bar still shows the rotate state
    // that the view has already left.
    EXPECT_TRUE(down("BTN_ROTATE")) << "the second bar is not refreshed yet";
    other.Refresh();
    EXPECT_FALSE(down("BTN_ROTATE"));
    EXPECT_TRUE(down("BTN_SELECT"));
}

TEST_F(ToolBar, CombinesOnlyShapesAndSplitsTheGroupAgain)
{
    AddSquare(-10, -10, 20);
    AddSquare(30, 30, 20);
    // A firework glyph is no shape. With it in the selection, combining is refused as a whole: the
    // count stays 3 and a message box appears.
    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->SetSquare({-80, -80, -60, -60});
    pPoint->Attach(std::make_unique<BareFirework>(), u"点");
    m_doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pPoint)));

    SelectAll();
    Press("BTN_COMBINE");
    EXPECT_EQ(m_glyphs.GetCount(), 3);
    ASSERT_NE(m_host.UI().GetMessageBox(), nullptr);
    EXPECT_TRUE(m_host.UI().GetMessageBox()->IsVisible());
    SavePng(m_host.Frame(), "CombineRefused");
    // Answers the message box before the board is clicked again.
    m_host.Key(kVUIKeyReturn);

    m_glyphs.ClearSelection();
    m_host.Click(300, 200);
    // Point (40, 40) is the middle of the second square, which spans 30 to 50. Toggling adds it to
    // the square just clicked, so two shapes are selected and the firework is left out.
    m_glyphs.ToggleSelect(m_glyphs.FindGlyphAt({40, 40}));
    ASSERT_EQ(m_glyphs.GetSelectedCount(), 2);
    Press("BTN_COMBINE");
    // Two squares become one group, and with the firework that makes two glyphs; splitting the
    // group gives three again.
    EXPECT_EQ(m_glyphs.GetCount(), 2);
    m_host.Click(300, 200);
    Press("BTN_UNCOMBINE");
    EXPECT_EQ(m_glyphs.GetCount(), 3);

    // A single glyph that is no group is left as it is.
    m_host.Click(230, 130);
    Press("BTN_UNCOMBINE");
    EXPECT_EQ(m_glyphs.GetCount(), 3);
}

TEST_F(ToolBar, CombineAndUncombineFirstEndATurnOrAResizeWhichGivesItsGlyphBackToTheSelection)
{
    FWGlyph& first = AddSquare(-10, -10, 20);
    FWGlyph& second = AddSquare(30, 30, 20);
    m_host.Click(300, 200);
    Press("BTN_ROTATE");
    ASSERT_STREQ(StateName(), "FWStateRotate");
    SelectAll();
    Press("BTN_COMBINE");
    EXPECT_STREQ(StateName(), "FWStateSelect") << "the turned square is in the group now";
    ASSERT_EQ(m_glyphs.GetCount(), 1);

    // The resize took the group out of the selection; it comes back in time to be uncombined.
    Press("BTN_RESIZE");
    ASSERT_STREQ(StateName(), "FWStateResize");
    ASSERT_EQ(m_glyphs.GetSelectedCount(), 0);
    Press("BTN_UNCOMBINE");
    EXPECT_STREQ(StateName(), "FWStateSelect");
    EXPECT_EQ(m_glyphs.GetCount(), 2);

    m_glyphs.ClearSelection();
    m_host.Click(300, 200);
    Press("BTN_RESIZE");
    ASSERT_STREQ(StateName(), "FWStateResize");
    // Only the second square is selected at this moment, since the resize holds the first. A group
    // of two can come about only if the first is given back before the selection is combined.
    m_glyphs.Select(m_glyphs.Find(&second));
    Press("BTN_COMBINE");
    EXPECT_STREQ(StateName(), "FWStateSelect");
    ASSERT_EQ(m_glyphs.GetCount(), 1);
    const FWGlyph* const pGroup = FWGlyphList::GetAt(m_glyphs.GetGlyphs().GetHeadPosition());
    ASSERT_EQ(pGroup->GetCount(), 2);
    // The group keeps the order in which the squares were added, although the first one came back
    // to the selection after the second was selected.
    EXPECT_EQ(pGroup->GetHead(), &first);
    EXPECT_EQ(pGroup->GetTail(), &second);
}

TEST_F(ToolBar, TakesOnlyAConfirmedScaleThatIsAPositiveNumberAndNotAsAStep)
{
    m_glyphs.SetScale(0.5f);
    AddSquare(-10, -10, 20);
    // Counted after the square was added, so that a scale wrongly stored as a command would show
    // up as a difference at the end.
    const int commands = m_doc.GetCommandList().GetCount();
    struct Case {
        const char16_t* typed;
        bool confirmed;
        float scale;
    };
    // The refused cases come first and must leave 0.5 in place: a cancelled number, zero, a
    // negative one, the two that are not finite, and 1e50, which is beyond the range of a float.
    // 1.25 and 0.5 have exact float values, so they can be compared with equality.
    for (const Case& c :
         {Case{u"2", false, 0.5f}, Case{u"0", true, 0.5f}, Case{u"-3", true, 0.5f}, Case{u"inf", true, 0.5f},
          Case{u"nan", true, 0.5f}, Case{u"1e50", true, 0.5f}, Case{u"1.25", true, 1.25f}}) {
        Press("BTN_SCALE");
        ASSERT_TRUE(m_scale.GetVUIDialog()->IsVisible());
        m_input.Retype(m_scale, "EDIT_SCALE", c.typed);
        m_input.ClickOn(m_scale, c.confirmed ? "BTN_OK" : "BTN_CANCEL");
        EXPECT_FALSE(m_scale.GetVUIDialog()->IsVisible());
        EXPECT_EQ(m_glyphs.GetScale(), c.scale);
    }
    EXPECT_EQ(m_doc.GetCommandList().GetCount(), commands);
    // Opened again, the dialog shows the current scale with three decimals, so 1.25 reads 1.250.
    Press("BTN_SCALE");
    EXPECT_EQ(m_scale.GetDlgItem("EDIT_SCALE")->GetText(), u"1.250");
}

} // namespace
