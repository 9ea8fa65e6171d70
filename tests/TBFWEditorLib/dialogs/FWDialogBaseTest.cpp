/*
 * Feeds mouse, key and command input to a small dialog and compares the order in which its
 * handlers ran, as they log it, with the expected order. The fixture builds one probe with four
 * buttons and a list box, registers it with the host's manager and shows it. Input enters through
 * the host or a direct call and reaches the probe by its event and command maps, which chain to
 * the maps of FWDialogBase. The last two tests do without the fixture: one checks broken
 * invariants in dying child processes, the other the class record.
 */
#include "TBFWEditorLib/dialogs/FWDialogBase.h"
#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUIButton.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/dialogs/FWVUIManager.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/view/FWView.h"
#include "support/TBFWEditorLib/UIHost.h"

#include <string>
#include <vector>

namespace {

/// A dialog that writes down which of its handlers ran.
class ProbeDialog : public FWDialogBase {
public:
    const FWEventMap* GetEventMap() const override { return &kEventMap; }
    const FWCommandMap* GetCommandMap() const override { return &kCommandMap; }

    void OnOK() override
    {
        calls.push_back("OnOK");
        FWDialogBase::OnOK();
    }
    void OnCancel() override
    {
        calls.push_back("OnCancel");
        FWDialogBase::OnCancel();
    }

    void OnClickA(WPARAM, LPARAM) { calls.push_back("click A"); }
    void OnClickBackground(WPARAM, LPARAM) { calls.push_back("click background"); }
    void OnCancelShadow(WPARAM, LPARAM) { calls.push_back("derived cancel"); }
    void OnKey(WPARAM key, LPARAM) { calls.push_back("key " + std::to_string(key)); }
    // Reads the selection before calling SelectListItemAt, so selectionSeen shows what the list
    // box had already done with the press. pList must be set by then.
    void OnListDown(WPARAM, LPARAM lParam)
    {
        selectionSeen = pList->GetCurSel();
        SelectListItemAt(lParam, pList, &remembered, static_cast<ListHandler>(&ProbeDialog::OnSelect));
    }
    void OnSelect(int index) { calls.push_back("select " + std::to_string(index)); }
    void OnDuplicate() { calls.push_back("duplicate"); }

    std::vector<std::string> calls;
    VUIListBox* pList = nullptr;
    // Last row reported to OnSelect, kept between presses: a second press on the same row is not
    // reported again.
    int remembered = -1;
    // Starts at -2, which is no row index, so a press that never reached OnListDown cannot pass
    // for a selection.
    int selectionSeen = -2;

private:
    static const FWEventMapEntry kEventEntries[];
    static const FWCommandMapEntry kCommandEntries[];
    static const FWEventMap kEventMap;
    static const FWCommandMap kCommandMap;
};

// A null name stands for the background in a click row and does not end the table; the closing row
// with neither message nor handler does. BTN_OK has no row here, so its click falls through to the
// base's entries.
const FWEventMapEntry ProbeDialog::kEventEntries[] = {
    {"BTN_A", FW_EVENT_CLICK, FWEvent(&ProbeDialog::OnClickA)},
    {nullptr, FW_EVENT_CLICK, FWEvent(&ProbeDialog::OnClickBackground)},
    {"BTN_CANCEL", FW_EVENT_CLICK, FWEvent(&ProbeDialog::OnCancelShadow)},
    {nullptr, kVUIKeyDown, FWEvent(&ProbeDialog::OnKey)},
    {"LIST", kVUILButtonDown, FWEvent(&ProbeDialog::OnListDown)},
    {nullptr, 0, nullptr},
};
const FWCommandMapEntry ProbeDialog::kCommandEntries[] = {
    {"DuplicateHandle", FWCommand(&ProbeDialog::OnDuplicate)},
    {nullptr, nullptr},
};
const FWEventMap ProbeDialog::kEventMap{FWDialogBase::GetEventMapOf(), kEventEntries};
const FWCommandMap ProbeDialog::kCommandMap{FWDialogBase::GetCommandMapOf(), kCommandEntries};

class DialogFramework : public UIHostTest {
protected:
    DialogFramework()
    {
        // The buttons are 40 wide with gaps of 10, so a point 5 in from a button's corner hits
        // that button alone. The strip above them and the right edge stay free for background
        // clicks.
        VUIDialog* pDialog = m_host.UI().CreateDialog("probe", 300, 200);
        for (const auto& [name, left] :
             {std::pair{"BTN_A", 10}, std::pair{"BTN_B", 60}, std::pair{"BTN_OK", 110}, std::pair{"BTN_CANCEL", 160}})
            pDialog->AddControl<VUIButton>(name, VRect{left, 10, left + 40, 30});
        m_probe.pList = pDialog->AddControl<VUIListBox>("LIST", VRect{10, 50, 210, 190});
        m_probe.Init(pDialog);
        m_host.UI().RegisterDialog("probe", &m_probe);
        m_probe.SetPosEx(100, 50, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven, nullptr);
        m_probe.Show(true, false);
    }

    /// Where a control of the dialog is, in the window.
    VUIPoint At(const char* name) { return m_probe.GetDlgItem(name)->GetPos(); }
    void ClickOn(const char* name) { m_host.Click(At(name).x + 5, At(name).y + 5); }

    ProbeDialog m_probe;
};

TEST_F(DialogFramework, APressAndReleaseOnTheSameControlIsAClick)
{
    ClickOn("BTN_A");
    // Pressed on A but let go on B: this adds nothing to the log, which keeps the one entry of the
    // full click before it.
    m_host.Press(At("BTN_A").x + 5, At("BTN_A").y + 5);
    m_host.Release(At("BTN_B").x + 5, At("BTN_B").y + 5);
    EXPECT_EQ(m_probe.calls, std::vector<std::string>{"click A"});
}

TEST_F(DialogFramework, AClickOnTheBackgroundReachesOnlyEntriesWithoutAName)
{
    // The dialog spans (100, 50) to (400, 250), so this is (395, 55), above the row of buttons and
    // right of the list.
    m_host.Click(m_probe.GetRect().right - 5, m_probe.GetRect().top + 5);
    EXPECT_EQ(m_probe.calls, std::vector<std::string>{"click background"});
}

TEST_F(DialogFramework, ADerivedEntryShadowsTheBaseEntryForTheSameControl)
{
    ClickOn("BTN_CANCEL");
    ClickOn("BTN_OK");
    EXPECT_EQ(m_probe.calls, (std::vector<std::string>{"derived cancel", "OnOK"}));
    EXPECT_EQ(m_probe.GetResult(), FWDialogBase::kResultOk);
}

TEST_F(DialogFramework, EnterAndEscapeAreOkAndCancelEvenWhenAnEntryTookTheKey)
{
    // Keys go to the manager's key dialog, so the probe has to be made that before the first key
    // is sent.
    m_host.UI().SetKeyDialog(m_probe.GetVUIDialog());
    m_host.Key(kVUIKeyReturn);
    m_host.Key(kVUIKeyEscape);
    EXPECT_EQ(m_probe.calls, (std::vector<std::string>{"key 13", "OnOK", "key 27", "OnCancel"}));
    EXPECT_EQ(m_probe.GetResult(), FWDialogBase::kResultCancel);
}

TEST_F(DialogFramework, ARunIsCentredModalAndCallsBackWithItsResult)
{
    // The callback captures nothing, so what it uses must be static. Statics outlive the test,
    // hence the clearing before each run.
    static std::vector<std::pair<std::intptr_t, int>> finished;
    static ProbeDialog* pRunning = nullptr;
    finished.clear();
    pRunning = &m_probe;
    m_probe.DoModal([](std::intptr_t data) { finished.emplace_back(data, pRunning->GetResult()); }, 77);
    // Centring replaces the fixture's (100, 50): in a window of 640 by 480, (640 - 300) / 2 = 170
    // and (480 - 200) / 2 = 140.
    EXPECT_EQ(m_probe.GetPos(), (VUIPoint{170, 140}));
    EXPECT_TRUE(m_probe.GetVUIDialog()->IsModal());
    ClickOn("BTN_OK");
    // The callback is still set after OK, so this direct call runs it again with the same 77, now
    // with result 1 instead of 0.
    m_probe.OnCancel();
    EXPECT_EQ(finished, (std::vector<std::pair<std::intptr_t, int>>{{77, 0}, {77, 1}}));
}

TEST_F(DialogFramework, CommandsGoToTheFirstEntryOfThatExactName)
{
    // Differs from the entry only in case and so runs nothing. An unknown command still returns
    // true, so the return value does not tell whether a handler ran.
    m_probe.OnCommand("duplicatehandle", "");
    m_probe.OnCommand("DuplicateHandle", "");
    EXPECT_TRUE(m_probe.OnCommand("Unknown", ""));
    EXPECT_EQ(m_probe.calls, std::vector<std::string>{"duplicate"});
}

TEST_F(DialogFramework, TheListHasItsNewSelectionWhenTheDialogHearsOfThePress)
{
    for (const char16_t* text : {u"一", u"二", u"三"})
        m_probe.pList->AddString(text);
    const int line = m_host.UI().GetDefaultFont()->GetTextExtent(u"Wjg").cy;
    const VUIPoint list = At("LIST");
    // Rows start 4 below the list's top, and two and a half lines further down is the middle of
    // the third row, index 2.
    m_host.Click(list.x + 20, list.y + 4 + line * 5 / 2);
    EXPECT_EQ(m_probe.selectionSeen, 2);
    m_host.Click(list.x + 20, list.y + 4 + line * 5 / 2);
    m_host.Click(list.x + 20, list.y + 4 + line / 2);
    m_host.Click(list.x + m_probe.pList->GetSize().cx - 4, list.y + 2);
    EXPECT_EQ(m_probe.calls, (std::vector<std::string>{"select 2", "select 0"}));
}

TEST_F(DialogFramework, TheManagerFindsDialogsAndHoldsTheCapture)
{
    EXPECT_EQ(m_probe.GetFWDialog("probe"), &m_probe);
    EXPECT_EQ(m_probe.GetVUIManager(), &m_host.UI());
    FWGlyphList glyphs;
    FWDoc doc(glyphs);
    FWView view({.pDoc = &doc, .pVUIManager = &m_host.UI()});
    m_host.UI().SetView(&view);
    EXPECT_EQ(m_probe.GetView(), &view);
    EXPECT_EQ(&m_probe.GetDocument(), &doc);
    // The view, document and glyph list are locals, while the manager belongs to the fixture and
    // outlives them, so it must let go of the view before they are destroyed.
    m_host.UI().SetView(nullptr);
    m_probe.SetModalCapture();
    EXPECT_EQ(m_probe.GetModalCapture(), &m_probe);
    EXPECT_TRUE(m_probe.GetVUIDialog()->IsCapturing());
    m_probe.ReleaseModalCapture();
    EXPECT_EQ(m_probe.GetModalCapture(), nullptr);
    EXPECT_FALSE(m_host.IsMouseCaptured());
    m_probe.SetCaptureFlag(true);
    EXPECT_TRUE(m_probe.GetVUIDialog()->GetCaptureFlag2());
    m_probe.SetVisible(false);
    EXPECT_FALSE(m_probe.GetVUIDialog()->IsVisible());
}

TEST(DialogInvariants, BrokenOnesEndTheProgram)
{
    // Without an engine, so that nothing runs beside the dying child.
    FWVUIManager ui;
    ProbeDialog probe;
    probe.Init(ui.CreateDialog("probe", 10, 10));
    ui.RegisterDialog("probe", &probe);
    ProbeDialog unattached;
    // Each pattern expects the failed condition first and then the path of the source file that
    // checks it.
    EXPECT_DEATH(unattached.Init(nullptr), "pDlg.*TBFWEditorLib/dialogs/FWDialogBase");
    EXPECT_DEATH(probe.GetView(), "m_pView.*TBFWEditorLib/dialogs/FWVUIManager");
    // Names are matched by case: "probe" is registered, "Probe" is not, and asking for an
    // unregistered name ends the program instead of returning null.
    EXPECT_DEATH(probe.GetFWDialog("Probe"), "false.*TBFWEditorLib/dialogs/FWVUIManager");
}

TEST(DialogClasses, TheBaseHasARecordWithoutACreateFunction)
{
    const ProbeDialog probe;
    EXPECT_STREQ(FWDialogBase::kRuntimeClass.m_lpszClassName, "FWDialogBase");
    EXPECT_EQ(FWDialogBase::kRuntimeClass.m_pfnCreateObject, nullptr);
    // ProbeDialog declares no record of its own, so it answers with the one it inherits, whose
    // chain leads up to FWObject.
    EXPECT_TRUE(probe.IsKindOf(FWObject::kRuntimeClass));
}

} // namespace
