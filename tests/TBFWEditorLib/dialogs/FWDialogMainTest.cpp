/*
 * Runs the editor's bars and property dialogs together round one board, as a user would move
 * between them. Buttons on the main bar switch the view to a drawing state, swap the board for the
 * preview, or open a dialog; the edit bar's undo and redo then work on what those dialogs changed,
 * since they share the document's command list. The tests follow this through dialog visibility,
 * the name of the view's state, the player's state and the glyphs themselves.
 */
#include "BoardDialog.h"

#include "TBFWEditorLib/dialogs/FWDialogEdit.h"
#include "TBFWEditorLib/dialogs/FWDialogGraph.h"
#include "TBFWEditorLib/dialogs/FWDialogGraphMenu.h"
#include "TBFWEditorLib/dialogs/FWDialogLanch.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "TBFWEditorLib/dialogs/FWDialogMain.h"
#include "TBFWEditorLib/dialogs/FWDialogPlay.h"
#include "TBFWEditorLib/dialogs/FWDialogTool.h"

#include <array>

namespace {

/// The editor's bars round the board: the main bar at the top left, its graph menu, the edit bar, the tool bar at the
/// bottom left and the play bar.
class MainBar : public BoardDialog {
protected:
    MainBar()
    {
        FWVUIManager& ui = m_host.UI();
        // Only the main, edit and tool bars are shown here. The graph menu, the play bar and the
        // two property dialogs are built but stay hidden until an action opens them.
        m_main.Init(FWCreateMainDialog(ui));
        m_main.SetPosEx(0, 0, 0, 0, nullptr);
        m_main.Show(true, false);
        m_menu.Init(FWCreateGraphMenuDialog(ui));
        m_edit.Init(FWCreateEditDialog(ui));
        m_edit.SetPosEx(0, 0, VUIDialog::kAlignEnd, VUIDialog::kAlignEnd, nullptr);
        m_edit.Show(true, false);
        m_play.Init(FWCreatePlayDialog(ui));
        m_tool.Init(FWCreateToolDialog(ui));
        m_tool.SetPosEx(0, 0, VUIDialog::kAlignStart, VUIDialog::kAlignEnd, nullptr);
        m_tool.Show(true, false);
        m_graph.Init(FWCreateGraphDialog(ui));
        m_lanch.Init(FWCreateFireworkDialog(ui, "FWDialogLanch"));
        // The first pair spells out its type, which fixes the element type for the braced pairs
        // after it and turns the various dialog pointers into base pointers.
        for (const auto& [name, pDialog] : {std::pair<const char*, FWDialogBase*>{"FWDialogMain", &m_main},
                                            {"FWDialogGraphMenu", &m_menu},
                                            {"FWDialogEdit", &m_edit},
                                            {"FWDialogPlay", &m_play},
                                            {"FWDialogTool", &m_tool},
                                            {"FWDialogGraph", &m_graph},
                                            {"FWDialogLanch", &m_lanch}})
            ui.RegisterDialog(name, pDialog);
    }

    const char* StateName() const { return m_pView->GetState()->GetRuntimeClass()->m_lpszClassName; }
    bool Visible(const FWDialogBase& dialog) const { return dialog.GetVUIDialog()->IsVisible(); }
    std::u16string Text(const FWDialogBase& dialog, const char* szControl) const
    {
        return dialog.GetDlgItem(szControl)->GetText();
    }
    /// The name in the open dialog, which Escape then closes.
    std::u16string CancelledName(const FWDialogBase& dialog)
    {
        // The name is read before Escape is sent, while the dialog is still open with the glyph's
        // values in it.
        EXPECT_TRUE(Visible(dialog));
        const std::u16string name = Text(dialog, "EDIT_NAME");
        m_host.Key(kVUIKeyEscape);
        return name;
    }

    FWDialogMain m_main;
    FWDialogGraphMenu m_menu;
    FWDialogEdit m_edit;
    FWDialogPlay m_play;
    FWDialogTool m_tool;
    FWDialogGraph m_graph;
    FWDialogLanch m_lanch;
    DialogInput m_input{m_host};
};

TEST_F(MainBar, ThePreviewPlaysInPlaceOfTheBoardAndItsBarsUntilReturn)
{
    // Without a launch assembly nothing can be built; the preview plays all the same.
    ASSERT_FALSE(m_group.Build(m_doc));
    // The preview hides the main bar, the board and the edit bar, and shows the play bar. The tool
    // bar stays throughout.
    m_input.ClickOn(m_main, "BTN_PREVIEW");
    EXPECT_FALSE(Visible(m_main));
    EXPECT_FALSE(Visible(m_board));
    EXPECT_FALSE(Visible(m_edit));
    EXPECT_TRUE(Visible(m_play));
    EXPECT_TRUE(Visible(m_tool));
    EXPECT_TRUE(m_player.IsPreviewMode());
    EXPECT_EQ(m_player.GetState(), FWFireworkPlayer::State::Playing);
    // The composition is seen where the board was.
    const gpu::Viewport& where = m_previewViewport.GetParam();
    // This is the board's inner rectangle given as a size: 493 - 108 = 385 wide and 342 - 58 = 284
    // high.
    EXPECT_EQ((std::array{where.x, where.y, where.width, where.height}), (std::array{108, 58, 385, 284}));
    SavePng(m_host.Frame(), "Preview");

    struct Step {
        const char* button;
        FWFireworkPlayer::State state;
    };
    // The steps run in order on one player: pause and resume, then stop and start afresh. They end
    // in playing, so that the return below has something to stop.
    for (const Step& step :
         {Step{"BTN_PAUSE", FWFireworkPlayer::State::Paused}, Step{"BTN_PLAY", FWFireworkPlayer::State::Playing},
          Step{"BTN_STOP", FWFireworkPlayer::State::Stopped}, Step{"BTN_PLAY", FWFireworkPlayer::State::Playing}}) {
        m_input.ClickOn(m_play, step.button);
        EXPECT_EQ(m_player.GetState(), step.state) << step.button;
    }

    // Returning has to stop the player and leave preview mode as well as bring the bars back.
    m_input.ClickOn(m_play, "BTN_RETURN");
    EXPECT_EQ(m_player.GetState(), FWFireworkPlayer::State::Stopped);
    EXPECT_FALSE(m_player.IsPreviewMode());
    EXPECT_FALSE(Visible(m_play));
    EXPECT_TRUE(Visible(m_main));
    EXPECT_TRUE(Visible(m_board));
    EXPECT_TRUE(Visible(m_edit));
}

TEST_F(MainBar, StartsDrawingANamedGlyphThatEntersTheCompositionWhenItIsPlaced)
{
    // The button only puts the view into a drawing state. The glyph belongs to that state until a
    // click on the board places it, so the composition is still empty.
    m_input.ClickOn(m_main, "BTN_SIMPLE");
    EXPECT_STREQ(StateName(), "FWStateCreateFirework");
    EXPECT_EQ(m_glyphs.GetCount(), 0);
    m_host.Click(300, 200);
    ASSERT_EQ(m_glyphs.GetCount(), 1);
    EXPECT_EQ(FWGlyphList::GetAt(m_glyphs.GetGlyphs().GetHeadPosition())->GetName(), u"效果1");
    // Placing one glyph ends the drawing state; a second glyph needs the button again.
    EXPECT_STREQ(StateName(), "FWStateSelect");

    // Choosing another kind before anything is placed simply replaces the drawing state. The
    // simple and the custom firework share one state class.
    m_input.ClickOn(m_main, "BTN_TEXT");
    EXPECT_STREQ(StateName(), "FWStateCreateText");
    m_input.ClickOn(m_main, "BTN_CUSTOM");
    EXPECT_STREQ(StateName(), "FWStateCreateFirework");
    // Enter and Escape do nothing on the main bar.
    m_host.Key(kVUIKeyReturn);
    EXPECT_TRUE(Visible(m_main));
}

TEST_F(MainBar, TheGraphMenuOpensBesideItsButtonAndHidesWhenAShapeIsChosen)
{
    struct Choice {
        const char* button;
        const char* state;
    };
    for (const Choice& choice :
         {Choice{"BTN_RECTANGLE", "FWStateCreateRect"}, Choice{"BTN_ELLIPSE", "FWStateCreateRect"},
          Choice{"BTN_POLYGON", "FWStateCreatePolygon"}, Choice{"BTN_BEZIER", "FWStateCreateBezier"}}) {
        // The menu hides after each choice, so it is opened anew every time, from the second pass
        // on while the last shape's drawing state is still active.
        m_input.ClickOn(m_main, "BTN_GRAPH");
        ASSERT_TRUE(Visible(m_menu));
        const VUIObject& button = *m_main.GetDlgItem("BTN_GRAPH");
        // The menu stands 3 pixels right of the button's right edge, level with its top. The place
        // is worked out from the button, so a change of layout does not break the check.
        EXPECT_EQ(m_menu.GetPos(), (VUIPoint{button.GetPos().x + button.GetSize().cx + 3, button.GetPos().y}));
        m_input.ClickOn(m_menu, choice.button);
        EXPECT_FALSE(Visible(m_menu)) << choice.button;
        // A rectangle and an ellipse are drawn by the same state class, so this check cannot tell
        // those two apart.
        EXPECT_STREQ(StateName(), choice.state);
    }
}

TEST_F(MainBar, ADoubleClickOnTheOnlySelectedGlyphEditsItsPropertiesAsOneUndoableStep)
{
    FWGlyph& square = AddSquare(-20, -20, 40);
    AddSquare(40, -20, 20);
    // The window point (300, 200) is the world origin, inside the first square and well clear of
    // the second, which starts at 40.
    m_host.DoubleClick(300, 200);
    ASSERT_TRUE(Visible(m_graph));
    EXPECT_EQ(Text(m_graph, "EDIT_NAME"), u"方");
    // Two fields are changed in one visit to the dialog, so that a single undo has to bring back
    // both the name and the thickness.
    m_input.Retype(m_graph, "EDIT_NAME", u"圆");
    m_input.Retype(m_graph, "EDIT_THICKNESS", u"4");
    m_input.ClickOn(m_graph, "BTN_OK");
    EXPECT_FALSE(Visible(m_graph));
    EXPECT_EQ(square.GetName(), u"圆");
    // The unchecked cast relies on AddSquare giving its glyph a graph firework. The thickness
    // field ends up as that firework's depth.
    EXPECT_EQ(static_cast<FWFireworkGraph*>(square.GetFirework())->GetDepth(), 4.0f);

    m_input.ClickOn(m_edit, "BTN_UNDO");
    EXPECT_EQ(square.GetName(), u"方");
    EXPECT_EQ(static_cast<FWFireworkGraph*>(square.GetFirework())->GetDepth(), 1.0f);
    m_input.ClickOn(m_edit, "BTN_REDO");
    EXPECT_EQ(square.GetName(), u"圆");

    // With both selected a double click opens nothing.
    m_glyphs.SelectAll();
    m_host.DoubleClick(300, 200);
    EXPECT_FALSE(Visible(m_graph));
}

TEST_F(MainBar, TheEditBarOpensTheGlyphOfItsSelectedRowAndTheMainBarTheLaunch)
{
    AddSquare(-20, -20, 40).SetName(u"甲");
    AddSquare(40, -20, 20).SetName(u"乙");
    m_host.UI().Refresh();
    // Taken after the squares are added; the same cursor at the end shows that opening and
    // cancelling dialogs left the undo history alone.
    const FWCommandList::Position cursor = m_doc.GetCommandList().GetCursor();
    m_input.ClickOn(m_edit, "BTN_PROP");
    EXPECT_FALSE(Visible(m_graph)) << "nothing is selected";

    m_input.DoubleClickRow(m_edit, "LIST_GLYPH", 1);
    EXPECT_EQ(CancelledName(m_graph), u"乙");
    m_host.UI().Refresh();
    // The row is still selected after the dialog was cancelled, so the property button opens the
    // same glyph as the double click did.
    m_input.ClickOn(m_edit, "BTN_PROP");
    EXPECT_EQ(CancelledName(m_graph), u"乙");
    // Of two rows, the upper one.
    m_input.ClickRow(m_edit, "LIST_GLYPH", 0);
    m_input.ClickOn(m_edit, "BTN_PROP");
    EXPECT_EQ(CancelledName(m_graph), u"甲");
    EXPECT_EQ(m_doc.GetCommandList().GetCursor(), cursor) << "cancelled dialogs add no command";

    // The launch glyph is held by the document apart from the listed glyphs, so it has its own
    // button and no row in the edit bar.
    m_doc.GetLaunchGlyph().SetName(u"发射");
    m_input.ClickOn(m_main, "BTN_LANCH");
    EXPECT_EQ(Text(m_lanch, "EDIT_NAME"), u"发射");
    m_input.Retype(m_lanch, "EDIT_TIME", u"1.5");
    m_input.ClickOn(m_lanch, "BTN_OK");
    EXPECT_EQ(m_doc.GetLaunchGlyph().GetFirework()->GetDelay(), 1.5f);
    // The change was made from the main bar, yet the edit bar's undo reverts it: 1.5 goes back to
    // 0.
    m_input.ClickOn(m_edit, "BTN_UNDO");
    EXPECT_EQ(m_doc.GetLaunchGlyph().GetFirework()->GetDelay(), 0.0f);
}

} // namespace
