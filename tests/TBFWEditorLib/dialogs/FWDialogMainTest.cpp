#include "BoardDialog.h"

#include "TBFWEditorLib/dialogs/FWDialogEdit.h"
#include "TBFWEditorLib/dialogs/FWDialogGraphMenu.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "TBFWEditorLib/dialogs/FWDialogMain.h"
#include "TBFWEditorLib/dialogs/FWDialogPlay.h"

namespace {

/// The editor's bars round the board: the main bar at the top left, its graph menu, the edit bar and the play bar.
class MainBar : public BoardDialog {
protected:
    MainBar()
    {
        FWVUIManager& ui = m_host.UI();
        m_main.Init(FWCreateMainDialog(ui));
        m_main.SetPosEx(0, 0, 0, 0, nullptr);
        m_main.Show(true, false);
        m_menu.Init(FWCreateGraphMenuDialog(ui));
        m_edit.Init(FWCreateEditDialog(ui));
        m_edit.SetPosEx(0, 0, VUIDialog::kAlignEnd, VUIDialog::kAlignEnd, nullptr);
        m_edit.Show(true, false);
        m_play.Init(FWCreatePlayDialog(ui));
        for (const auto& [name, pDialog] : {std::pair<const char*, FWDialogBase*>{"FWDialogMain", &m_main},
                                            {"FWDialogGraphMenu", &m_menu},
                                            {"FWDialogEdit", &m_edit},
                                            {"FWDialogPlay", &m_play}})
            ui.RegisterDialog(name, pDialog);
    }

    const char* StateName() const { return m_pView->GetState()->GetRuntimeClass()->m_lpszClassName; }
    bool Visible(const FWDialogBase& dialog) const { return dialog.GetVUIDialog()->IsVisible(); }

    FWDialogMain m_main;
    FWDialogGraphMenu m_menu;
    FWDialogEdit m_edit;
    FWDialogPlay m_play;
    DialogInput m_input{m_host};
};

TEST_F(MainBar, ThePreviewPlaysInPlaceOfTheBoardAndItsBarsUntilReturn)
{
    m_input.ClickOn(m_main, "BTN_PREVIEW");
    EXPECT_FALSE(Visible(m_main));
    EXPECT_FALSE(Visible(m_board));
    EXPECT_FALSE(Visible(m_edit));
    EXPECT_TRUE(Visible(m_play));
    EXPECT_TRUE(m_player.IsPreviewMode());
    EXPECT_EQ(m_player.GetState(), FWFireworkPlayer::State::Playing);
    SavePng(m_host.Frame(), "Preview");

    struct Step {
        const char* button;
        FWFireworkPlayer::State state;
    };
    for (const Step& step :
         {Step{"BTN_PAUSE", FWFireworkPlayer::State::Paused}, Step{"BTN_PLAY", FWFireworkPlayer::State::Playing},
          Step{"BTN_STOP", FWFireworkPlayer::State::Stopped}, Step{"BTN_PLAY", FWFireworkPlayer::State::Playing}}) {
        m_input.ClickOn(m_play, step.button);
        EXPECT_EQ(m_player.GetState(), step.state) << step.button;
    }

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
    m_input.ClickOn(m_main, "BTN_SIMPLE");
    EXPECT_STREQ(StateName(), "FWStateCreateFirework");
    EXPECT_EQ(m_glyphs.GetCount(), 0);
    m_host.Click(300, 200);
    ASSERT_EQ(m_glyphs.GetCount(), 1);
    EXPECT_EQ(FWGlyphList::GetAt(m_glyphs.GetGlyphs().GetHeadPosition())->GetName(), u"效果1");
    EXPECT_STREQ(StateName(), "FWStateSelect");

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
        m_input.ClickOn(m_main, "BTN_GRAPH");
        ASSERT_TRUE(Visible(m_menu));
        const VUIObject& button = *m_main.GetDlgItem("BTN_GRAPH");
        EXPECT_EQ(m_menu.GetPos(), (VUIPoint{button.GetPos().x + button.GetSize().cx + 3, button.GetPos().y}));
        m_input.ClickOn(m_menu, choice.button);
        EXPECT_FALSE(Visible(m_menu)) << choice.button;
        EXPECT_STREQ(StateName(), choice.state);
    }
}

} // namespace
