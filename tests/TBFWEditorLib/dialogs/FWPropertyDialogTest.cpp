/*
 * Opens glyph property dialogs through the view, types and clicks in them as a user would, and
 * checks what reaches the glyph and the command list. The view looks the dialog up by its
 * registered name, fills it from the glyph, and on confirmation stores the edits as one command
 * that undo and redo replay from glyph snapshots. Cancelling, or destroying the view while its
 * dialog is open, must leave glyph and commands alone. The tests also cover numbers out of range,
 * the nested parameter dialog and assemblies whose settings change on disk between an edit and its
 * undo.
 */
#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUIComboBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIRadioButton.h"
#include "TBFWEditorLib/art/FWArtArc.h"
#include "TBFWEditorLib/art/FWArtCreator.h"
#include "TBFWEditorLib/art/FWArtTilt.h"
#include "TBFWEditorLib/base/FWFontList.h"
#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/commands/FWCommandSnapshot.h"
#include "TBFWEditorLib/dialogs/FWDialogCustom.h"
#include "TBFWEditorLib/dialogs/FWDialogEdit.h"
#include "TBFWEditorLib/dialogs/FWDialogLanch.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "TBFWEditorLib/dialogs/FWDialogParam.h"
#include "TBFWEditorLib/dialogs/FWDialogText.h"
#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/fireworks/FWFireworkLanch.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"
#include "TBFWEditorLib/view/FWView.h"
#include "support/TBFWEditorLib/BareFirework.h"
#include "support/TBFWEditorLib/DialogInput.h"
#include "support/TBFWEditorLib/FireworkTest.h"
#include "support/TBFWEditorLib/UIHost.h"
#include "support/platform/Picture.h"

#include <vector>

namespace {

/// The property dialogs and the parameter dialog over the test's assemblies: "Words" (2000) is the only text
/// profile, "Star" (1000) the only component, "Rise" (3000) the only launch.
class PropertyDialogs : public FireworkTest {
protected:
    PropertyDialogs()
    {
        FWVUIManager& ui = m_host.UI();
        m_param.Init(FWCreateParamDialog(ui));
        m_text.Init(FWCreateTextDialog(ui));
        m_custom.Init(FWCreateCustomDialog(ui));
        m_lanch.Init(FWCreateFireworkDialog(ui, "FWDialogLanch"));
        // The view finds a dialog under these names, so a dialog that is missing here could not be
        // opened by Edit.
        for (const auto& [name, pDialog] : {std::pair<const char*, FWDialogBase*>{"FWDialogParam", &m_param},
                                            {"FWDialogText", &m_text},
                                            {"FWDialogCustom", &m_custom},
                                            {"FWDialogLanch", &m_lanch}})
            ui.RegisterDialog(name, pDialog);
    }

    ~PropertyDialogs() override
    {
        // A destructor's body runs before the members are destroyed, so these two go while the
        // dialogs, glyphs and view still exist, and the next test does not inherit them.
        FWReleaseArtCreator();
        FWReleaseFontList();
    }

    /// Opens the glyph's dialog through the view, which should find this one.
    void Edit(FWGlyph& glyph, const FWDialogPropBase& dialog) { EXPECT_EQ(m_view.EditGlyphProperties(glyph), &dialog); }

    FWGlyphText& AddText()
    {
        auto pText = std::make_unique<FWGlyphText>();
        // Name, size, style and art are set to values that the tests can recognize in the dialog's
        // controls.
        pText->Attach(std::make_unique<FWFireworkGraph>(), u"字1");
        pText->SetText(u"新年");
        pText->SetSize(40);
        pText->SetStyle(FWGlyphText::kBold | FWGlyphText::kItalic);
        pText->SetArt(std::make_unique<FWArtTilt>());
        pText->BuildFillMesh();
        auto& text = *pText;
        // The glyph goes straight into the list and not through a command, so the command list is
        // still empty; tests rely on that when they expect a null cursor or a count of 0.
        m_glyphs.AddTail(std::move(pText));
        m_doc.AddGlyphQuota();
        return text;
    }

    std::unique_ptr<FWGlyphFirework> Firework(std::unique_ptr<FWFirework> pFirework)
    {
        // The caller owns this glyph; it is not put into the document's list, and editing works on
        // it all the same.
        auto pGlyph = std::make_unique<FWGlyphFirework>();
        pGlyph->Attach(std::move(pFirework), u"烟花");
        return pGlyph;
    }

    std::u16string Text(const FWDialogBase& dialog, const char* szControl) const
    {
        return dialog.GetDlgItem(szControl)->GetText();
    }
    template <class Control>
    static Control& Item(const FWDialogBase& dialog, const char* szControl)
    {
        // The control must exist and be of the type asked for: for another type the cast gives
        // null, and the result is dereferenced at once.
        return *dynamic_cast<Control*>(dialog.GetDlgItem(szControl));
    }
    /// The profile's values as the parameter dialog gets them.
    static std::vector<float> Values(const FWAssemblyProfile& profile)
    {
        // The values come in the order of the profile's rows, so for the launch index 0 is the
        // rise time and index 1 the rise distance.
        FWPropertyRows rows;
        profile.FillPropertyRows(rows);
        std::vector<float> values;
        for (const FWPropertyRow& row : rows)
            values.push_back(row.value.ToFloat());
        return values;
    }

    UIHost m_host{800, 600};
    DialogInput m_input{m_host};
    FWDialogParam m_param;
    FWDialogText m_text;
    FWDialogCustom m_custom;
    FWDialogLanch m_lanch;
    FWGlyphList m_glyphs;
    FWDoc m_doc{m_glyphs};
    // The document refers to the glyph list, and the view to the document and the user interface.
    // Declared last, the view is built after them and destroyed before them; moving it up would
    // break that.
    FWView m_view{FWView::Parts{&m_doc, &m_host.UI()}};
};

TEST_F(PropertyDialogs, ATextsDialogShowsItsValuesAndOKGivesTheEditsAsOneUndoableStep)
{
    FWGlyphText& text = AddText();
    Edit(text, m_text);
    EXPECT_EQ(Text(m_text, "EDIT_NAME"), u"字1");
    EXPECT_EQ(Text(m_text, "EDIT_TIME"), u"0.000");
    EXPECT_EQ(Text(m_text, "EDIT_THICKNESS"), u"1.000");
    EXPECT_EQ(Text(m_text, "EDIT_TEXT"), u"新年");
    EXPECT_EQ(Item<VUIComboBox>(m_text, "CMB_POINT").GetText(), u"40");
    // Radio 3 stands for bold with italic and radio 2 for italic alone; exactly one of them may be
    // checked at a time.
    for (int radio = 0; radio < FWDialogText::kStyleCount; ++radio)
        EXPECT_EQ(Item<VUIRadioButton>(m_text, ("RAD_STYLE" + std::to_string(radio)).c_str()).IsChecked(), radio == 3);
    // Row 1 of the art list is the tilt, and row 2, clicked below, is the arc.
    EXPECT_EQ(Item<VUIListBox>(m_text, "LIST_ART").GetCurSel(), 1) << "tilt";
    EXPECT_EQ(Item<VUIListBox>(m_text, "LIST_PROFILE").GetCurSel(), 0);

    m_input.Retype(m_text, "EDIT_TEXT", u"快乐");
    m_input.Retype(m_text, "EDIT_TIME", u"2.5");
    m_input.Retype(m_text, "EDIT_THICKNESS", u"3");
    m_input.ClickRow(m_text, "LIST_ART", 2);
    m_input.ClickOn(m_text, "RAD_STYLE2");
    // Clicking radio 2 must also release radio 3, which was checked when the dialog opened.
    for (int radio = 0; radio < FWDialogText::kStyleCount; ++radio)
        EXPECT_EQ(Item<VUIRadioButton>(m_text, ("RAD_STYLE" + std::to_string(radio)).c_str()).IsChecked(), radio == 2);
    m_input.ClickOn(m_text, "BTN_OK");

    EXPECT_EQ(m_text.GetResult(), FWDialogBase::kResultOk);
    EXPECT_FALSE(m_text.GetVUIDialog()->IsVisible());
    EXPECT_EQ(text.GetText(), u"快乐");
    // 2.5 and 3 have exact float values, so the typed text can be compared with equality after it
    // was parsed.
    EXPECT_EQ(text.GetFirework()->GetDelay(), 2.5f);
    // The cast holds because AddText attached an FWFireworkGraph, and a confirmed edit keeps the
    // kind of firework.
    EXPECT_EQ(static_cast<FWFireworkGraph*>(text.GetFirework())->GetDepth(), 3.0f);
    EXPECT_EQ(text.GetArt().GetRuntimeClass(), &FWArtArc::kRuntimeClass);
    EXPECT_EQ(text.GetStyle(), FWGlyphText::kItalic);
    // The profile row was not touched, so the text must still use the same assembly.
    EXPECT_EQ(text.GetFirework()->GetProfile().GetID(), kTextID);

    // A single undo brings back text, time, art and style together, which shows that OK made one
    // command and not one for each control.
    m_doc.GetCommandList().Undo();
    EXPECT_EQ(text.GetText(), u"新年");
    EXPECT_EQ(text.GetFirework()->GetDelay(), 0.0f);
    EXPECT_EQ(text.GetArt().GetRuntimeClass(), &FWArtTilt::kRuntimeClass);
    EXPECT_EQ(text.GetStyle(), FWGlyphText::kBold | FWGlyphText::kItalic);
    m_doc.GetCommandList().Redo();
    EXPECT_EQ(text.GetText(), u"快乐");
}

TEST_F(PropertyDialogs, ConfirmedWithoutAFaceASizeOrAProfileItTakesTheDefaultsAndTheFirstProfile)
{
    FWGlyphText& text = AddText();
    // Makes three gaps at once: a face that the font list does not hold, a size of 0 and a profile
    // without an assembly. The two lists then have no selected row, which reads as -1.
    text.SetFace(u"没有这种字体");
    text.SetSize(0);
    text.GetFirework()->GetProfile().SetID(FWAssemblyProfile::kNoAssembly);
    Edit(text, m_text);
    EXPECT_EQ(Item<VUIComboBox>(m_text, "CMB_FONT").GetCurSel(), -1);
    EXPECT_EQ(Item<VUIListBox>(m_text, "LIST_PROFILE").GetCurSel(), -1);
    // Return does the same as a click on OK, even though nothing was chosen in the lists.
    m_host.Key(kVUIKeyReturn);

    EXPECT_EQ(text.GetFace(), u"宋体");
    EXPECT_EQ(text.GetSize(), FWDialogText::kDefaultPoint);
    EXPECT_EQ(text.GetFirework()->GetProfile().GetID(), kTextID);
}

TEST_F(PropertyDialogs, ACancelledDialogLeavesTheGlyphAsItWas)
{
    FWGlyphText& text = AddText();
    // Comparing whole snapshots covers everything that a snapshot stores of the glyph, not just
    // the text and the art changed here.
    const FWCommandSnapshot::Block before = FWCommandSnapshot::Take(text);
    Edit(text, m_text);
    m_input.Retype(m_text, "EDIT_TEXT", u"快乐");
    m_input.ClickRow(m_text, "LIST_ART", 2);
    m_host.Key(kVUIKeyEscape);

    EXPECT_EQ(m_text.GetResult(), FWDialogBase::kResultCancel);
    EXPECT_FALSE(m_text.GetVUIDialog()->IsVisible());
    EXPECT_EQ(FWCommandSnapshot::Take(text), before);
    // The cursor is still null because AddText used no command and the cancelled dialog added
    // none.
    EXPECT_EQ(m_doc.GetCommandList().GetCursor(), nullptr) << "no command";
    // Shown again, it shows the glyph, not what was typed.
    Edit(text, m_text);
    EXPECT_EQ(Text(m_text, "EDIT_TEXT"), u"新年");
}

TEST_F(PropertyDialogs, AStartTimeOrThicknessTypedAsNoFiniteNumberIsStoredAsTextThatIsNoNumber)
{
    FWGlyphText& text = AddText();
    // Fetches the firework anew on each call, since a confirmed edit can replace the glyph's
    // firework and a kept pointer would then be stale.
    const auto depth = [&text] { return static_cast<FWFireworkGraph*>(text.GetFirework())->GetDepth(); };
    for (const char16_t* typed : {u"nan", u"-nan", u"inf", u"-infinity", u"1e50", u"abc"}) {
        Edit(text, m_text);
        // Stores 2.5 and 3 first, so that the zeros expected below can only come from the text
        // typed in the second edit and not from a value that was zero all along.
        m_input.Retype(m_text, "EDIT_TIME", u"2.5");
        m_input.Retype(m_text, "EDIT_THICKNESS", u"3");
        m_input.ClickOn(m_text, "BTN_OK");
        ASSERT_EQ(text.GetFirework()->GetDelay(), 2.5f);

        Edit(text, m_text);
        m_input.Retype(m_text, "EDIT_TIME", typed);
        m_input.Retype(m_text, "EDIT_THICKNESS", typed);
        m_input.ClickOn(m_text, "BTN_OK");
        // Each of these texts ends as 0: the words for no number and for infinity, 1e50, which is
        // too large for a float, and plain letters.
        EXPECT_EQ(text.GetFirework()->GetDelay(), 0.0f);
        EXPECT_EQ(depth(), 0.0f);
        // The dialog is filled from the glyph again, so it shows the stored zero and not the text
        // that was typed.
        Edit(text, m_text);
        EXPECT_EQ(Text(m_text, "EDIT_TIME"), u"0.000");
        EXPECT_EQ(Text(m_text, "EDIT_THICKNESS"), u"0.000");
        // Closes the dialog before the next round opens it for the next text.
        m_host.Key(kVUIKeyEscape);
    }
}

TEST_F(PropertyDialogs, ADialogLeftOpenWhenItsViewGoesIsClosedAndCallsNobodyBack)
{
    FWGlyphText& text = AddText();
    const FWCommandSnapshot::Block before = FWCommandSnapshot::Take(text);
    // A second view over the same document and user interface, so that it can be destroyed while
    // the dialogs and the fixture's own view live on.
    auto pView = std::make_unique<FWView>(FWView::Parts{&m_doc, &m_host.UI()});
    EXPECT_EQ(pView->EditGlyphProperties(text), &m_text);
    m_input.Retype(m_text, "EDIT_TEXT", u"快乐");
    // The view goes while its dialog is still open. The dialog has to be closed as cancelled and
    // must drop its link to the view, or the calls below would reach a destroyed object.
    pView.reset();

    EXPECT_FALSE(m_text.GetVUIDialog()->IsVisible());
    EXPECT_EQ(m_text.GetResult(), FWDialogBase::kResultCancel);
    // Whatever still closes it reaches no view that is gone.
    m_text.OnOK();
    m_text.OnCancel();
    EXPECT_EQ(FWCommandSnapshot::Take(text), before);
    // Neither the closing nor the late OK made a command out of the typed text.
    EXPECT_EQ(m_doc.GetCommandList().GetCount(), 0);

    // Another view opens it as its own.
    Edit(text, m_text);
    m_input.Retype(m_text, "EDIT_TEXT", u"快乐");
    m_input.ClickOn(m_text, "BTN_OK");
    EXPECT_EQ(text.GetText(), u"快乐");
    // Exactly one command: this edit went through the new view, and nothing was left over from the
    // first one.
    EXPECT_EQ(m_doc.GetCommandList().GetCount(), 1);
}

TEST_F(PropertyDialogs, AGlyphWhoseFireworkHasNoDialogOpensNothing)
{
    FWGlyphFirework glyph;
    glyph.Attach(std::make_unique<BareFirework>(), u"无");
    // The view returns null when there is no dialog for the glyph's firework, so callers have to
    // expect that.
    EXPECT_EQ(m_view.EditGlyphProperties(glyph), nullptr);
}

TEST_F(PropertyDialogs, ACustomFireworksCountStaysWithinWhatItsByteHolds)
{
    const auto pGlyph = Firework(std::make_unique<FWFireworkCustom>());
    // Each confirmed edit gives the glyph the firework that its snapshot holds.
    const auto custom = [&pGlyph] { return static_cast<FWFireworkCustom*>(pGlyph->GetFirework()); };
    // The count is clamped to 0 to 255 and does not wrap: -5 gives 0, 300 gives 255 where a cut to
    // one byte would give 44, and 12 stays 12.
    for (const auto& [typed, count] : {std::pair{u"-5", 0}, std::pair{u"300", 255}, std::pair{u"12", 12}}) {
        Edit(*pGlyph, m_custom);
        EXPECT_EQ(Item<VUIListBox>(m_custom, "LIST_MODIFIER").GetCount(), 2);
        EXPECT_EQ(Item<VUIListBox>(m_custom, "LIST_MODIFIER").GetCurSel(), 0);
        m_input.Retype(m_custom, "EDIT_COUNT", typed);
        m_input.ClickOn(m_custom, "BTN_OK");
        EXPECT_EQ(custom()->GetShotCount(), count);
    }
    EXPECT_EQ(Text(m_custom, "EDIT_COUNT"), u"12");

    Edit(*pGlyph, m_custom);
    // The row number in the modifier list is also the modifier's kind, so row 1 must give kind 1.
    m_input.ClickRow(m_custom, "LIST_MODIFIER", 1);
    m_input.ClickOn(m_custom, "BTN_OK");
    ASSERT_NE(custom()->GetModifier(), nullptr);
    EXPECT_EQ(custom()->GetModifier()->GetKind(), 1);
    // The firework must own a modifier apart from the dialog's, because the dialog lives on and is
    // used again for other glyphs.
    EXPECT_NE(custom()->GetModifier(), m_custom.GetModifier()) << "a copy";
}

TEST_F(PropertyDialogs, TheProfilesParametersComeBackEvenWhenTheParameterDialogIsCancelled)
{
    const auto pGlyph = Firework(std::make_unique<FWFireworkLanch>());
    Edit(*pGlyph, m_lanch);
    // Opens the parameter dialog on top of the launch dialog, working on the launch dialog's
    // profile.
    m_input.ClickOn(m_lanch, "BTN_PROFILE");
    ASSERT_TRUE(m_param.GetVUIDialog()->IsVisible());
    // The label carries the name of the selected parameter and its allowed range, here 0 to 10 for
    // the rise time.
    EXPECT_EQ(Text(m_param, "LBL_PARAM"), u"上升时间：(0.000 ～ 10.000)");
    m_input.Retype(m_param, "EDIT_PARAM", u"3");
    // Going to another row is what stores the typed 3 in the first parameter. The 50 typed next is
    // still only in the edit box when the dialog is cancelled, so the second parameter keeps its
    // 20.
    m_input.ClickRow(m_param, "LIST_PARAM", 1);
    m_input.Retype(m_param, "EDIT_PARAM", u"50");
    m_input.ClickOn(m_param, "BTN_CANCEL");

    EXPECT_EQ(Values(m_lanch.GetProfile()).front(), 3.0f);
    EXPECT_EQ(Values(m_lanch.GetProfile()).at(1), 20.0f);
    EXPECT_TRUE(m_lanch.GetVUIDialog()->IsVisible());
    // So far only the launch dialog holds the new value; its own OK passes the profile on to the
    // glyph.
    m_input.ClickOn(m_lanch, "BTN_OK");
    EXPECT_EQ(Values(pGlyph->GetFirework()->GetProfile()).front(), 3.0f);
}

TEST_F(PropertyDialogs, AnEditWhoseAssemblyChangedOnDiskIsNeitherUndoneNorRedoneUntilItReadsAgain)
{
    // The edit bar's undo and redo buttons act on the view that the user interface holds, so it
    // has to be set before they are clicked.
    m_host.UI().SetView(&m_view);
    FWDialogEdit editBar;
    editBar.Init(FWCreateEditDialog(m_host.UI()));
    editBar.Show(true, false);
    FWGlyph& launch = m_doc.GetLaunchGlyph();
    Edit(launch, m_lanch);
    m_input.Retype(m_lanch, "EDIT_TIME", u"2");
    m_input.ClickOn(m_lanch, "BTN_OK");
    const FWCommandList& commands = m_doc.GetCommandList();
    // Kept to show that a failed undo does not move the cursor, which would make the history
    // disagree with the glyph.
    const FWCommandList::Position edited = commands.GetCursor();
    ASSERT_NE(edited, nullptr);

    // One property more: the glyph stored before the edit now reads past its end.
    WriteLaunch("OutterPropertyCount = 3\n上升时间 FLOAT 1.5 0 10\n上升距离 FLOAT 20 0 100\n亮度 FLOAT 1 0 2\n"
                "InnerPropertyCount = 0\n");
    // The failure is logged and does not escape through the click. Glyph and cursor stay as they
    // were, so the same undo can be tried again later.
    EXPECT_NO_THROW(m_input.ClickOn(editBar, "BTN_UNDO"));
    EXPECT_EQ(launch.GetFirework()->GetDelay(), 2.0f);
    EXPECT_EQ(commands.GetCursor(), edited);
    EXPECT_EQ(m_log.Count("FWCommandList::Undo, a stored glyph could not be read (cause 0)"), 1) << m_log.Text();

    // With the two original properties back, the stored glyph fits its assembly again and the undo
    // that failed before now succeeds. The cursor becomes null, as this was the only command.
    WriteLaunch(LaunchSettings("1.5", "20"));
    m_input.ClickOn(editBar, "BTN_UNDO");
    EXPECT_EQ(launch.GetFirework()->GetDelay(), 0.0f);
    EXPECT_EQ(commands.GetCursor(), nullptr);

    WriteLaunch("");
    // Redo keeps the same rule the other way round: with the settings file empty the edited glyph
    // cannot be read, so the delay stays 0 and the cursor stays before the command. The log gives
    // a different cause than the undo did.
    EXPECT_NO_THROW(m_input.ClickOn(editBar, "BTN_REDO"));
    EXPECT_EQ(launch.GetFirework()->GetDelay(), 0.0f);
    EXPECT_EQ(commands.GetCursor(), nullptr);
    EXPECT_TRUE(m_log.Contains("FWCommandList::Redo, a stored glyph could not be read (cause 4)")) << m_log.Text();
    // The view is destroyed before the user interface, which must not keep a pointer to it.
    m_host.UI().SetView(nullptr);
}

TEST_F(PropertyDialogs, EveryControlsChineseTextCanBeRead)
{
    FWGlyphText& text = AddText();
    Edit(text, m_text);
    const image::Picture picture = m_host.Frame();
    SavePng(picture, "TextPropertyDialog");

    const auto isText = IsColor(255, 255, 255, {}, 60);
    V3DFTFont& font = *m_host.UI().GetDefaultFont();
    // The names cover labels, an edit box, a radio button and push buttons, so different kinds of
    // controls are measured in the open dialog.
    for (const char* name : {"LBL_EDIT_NAME", "LBL_EDIT_TEXT", "EDIT_TEXT", "LBL_CMB_FONT", "RAD_STYLE3",
                             "LBL_LIST_ART", "BTN_OK", "BTN_CANCEL"}) {
        const VUIObject& control = *m_text.GetDlgItem(name);
        const VUIPoint at = control.GetPos();
        const VUISize size = control.GetSize();
        // Copies just the control's own pixels, so that ink from its neighbours cannot count. The
        // bounds found in the copy are relative to the control's corner.
        image::Picture inside(size.cx, size.cy);
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x)
                inside.At(x, y) = picture.At(at.x + x, at.y + y);
        }
        const gpu::Rect ink = BoundsOfPixels(inside, isText);
        EXPECT_GT(ink.top, 0) << name;
        EXPECT_LT(ink.bottom, size.cy) << name;
        // Only the upper and lower edges and the width are checked here. For a text 60 pixels wide
        // at least 40 pixels of ink are needed, which a text with missing characters would not
        // reach.
        EXPECT_GE(ink.right - ink.left, font.GetTextExtent(control.GetText()).cx * 2 / 3) << name;
    }
}

} // namespace
