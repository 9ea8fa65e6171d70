/*
 * Tests the dialog that edits a list of named properties, each with a value and its bounds. Run
 * fills the rows and opens the dialog, the test then types and clicks, and the callback notes how
 * it closed. What was typed goes into the row when another row is selected or OK is pressed, and
 * is fitted to the row's type and range on the way.
 */
#include "TBFWEditorLib/dialogs/FWDialogParam.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "platform/os/Gbk.h"
#include "support/TBFWEditorLib/DialogInput.h"
#include "support/TBFWEditorLib/UIHost.h"

#include <string>

namespace {

FWPropertyRow Row(const char16_t* szName, GFX_PROPERTY value, GFX_PROPERTY minimum, GFX_PROPERTY maximum)
{
    // The name comes first in the call but last in the row's layout, so rows in the tests read
    // from the name onwards.
    return {value, minimum, maximum, VWString(szName)};
}

class ParamDialog : public UIHostTest {
protected:
    ParamDialog()
    {
        m_param.Init(FWCreateParamDialog(m_host.UI()));
        m_host.UI().RegisterDialog("FWDialogParam", &m_param);
    }

    /// Runs the dialog on the rows; the callback notes the result.
    void Run(std::initializer_list<FWPropertyRow> rows)
    {
        // Old rows are cleared first, because several tests run the same dialog again and again.
        m_param.GetParams().RemoveAll();
        for (const FWPropertyRow& row : rows)
            m_param.GetParams().Add(row);
        // The call returns while the dialog is still open, so the result arrives later through
        // Done. The fixture's address travels as an integer, since the callback is a plain
        // function.
        m_param.DoModal(&ParamDialog::Done, reinterpret_cast<std::intptr_t>(this));
    }

    static void Done(std::intptr_t data)
    {
        auto* const pTest = reinterpret_cast<ParamDialog*>(data);
        pTest->m_results.push_back(pTest->m_param.GetResult());
    }

    std::u16string Text(const char* szControl) const { return m_param.GetDlgItem(szControl)->GetText(); }
    bool Enabled(const char* szControl) const { return m_param.GetDlgItem(szControl)->IsEnabled(); }
    const GFX_PROPERTY& Value(int index) { return m_param.GetParams()[index].value; }

    FWDialogParam m_param;
    DialogInput m_input{m_host};
    std::vector<int> m_results;
};

TEST_F(ParamDialog, StoresATypedNumberWithinItsRangeOnOK)
{
    struct Case {
        const char16_t* typed;
        int stored;
    };
    // Out of range goes to the nearer bound: 25 gives 10 and -3 gives 0. Empty text counts as 0,
    // reading stops at the first character that is no digit, so "8 个" gives 8, and a number too
    // big for an int ends at the upper bound instead of wrapping.
    for (const Case& c :
         {Case{u"25", 10}, Case{u"-3", 0}, Case{u"7", 7}, Case{u"", 0}, Case{u"8 个", 8}, Case{u"99999999999", 10}}) {
        Run({Row(u"数量", 5, 0, 10)});
        m_input.Retype(m_param, "EDIT_PARAM", c.typed);
        m_input.ClickOn(m_param, "BTN_OK");
        EXPECT_EQ(Value(0).GetType(), GfxValueType::Int);
        EXPECT_EQ(Value(0).ToInt(), c.stored) << "expected " << c.stored;
    }
    // One result for each of the six runs: the callback fires once per closing.
    EXPECT_EQ(m_results, std::vector<int>(6, FWDialogBase::kResultOk));
    EXPECT_FALSE(m_param.GetVUIDialog()->IsVisible());
}

TEST_F(ParamDialog, ShowsEachKindWithItsRangeAndClampsFloatsWithBoundsOfAnyNumberKind)
{
    // The second row's bounds are a float and an unsigned number while its value is an int; they
    // are converted to the value's kind.
    Run({Row(u"大小", 1.5f, 0.5f, 2.0f), Row(u"次数", 4, 1.9f, std::uint32_t{9}), Row(u"名字", "abc", "", "")});
    EXPECT_EQ(Text("LBL_PARAM"), u"大小：(0.500 ～ 2.000)");
    EXPECT_EQ(Text("EDIT_PARAM"), u"1.500");

    m_input.Retype(m_param, "EDIT_PARAM", u"7.25");
    // Leaving a row stores its text, so 7.25 is already held at 2.0 before OK is pressed.
    m_input.ClickRow(m_param, "LIST_PARAM", 1);
    EXPECT_EQ(Value(0).ToFloat(), 2.0f);
    // A float bound of an int row is truncated.
    EXPECT_EQ(Text("LBL_PARAM"), u"次数：(1 ～ 9)");
    EXPECT_EQ(Text("EDIT_PARAM"), u"4");

    m_input.ClickRow(m_param, "LIST_PARAM", 2);
    EXPECT_EQ(Text("LBL_PARAM"), u"名字：");
    EXPECT_EQ(Text("EDIT_PARAM"), u"abc");
    m_input.Retype(m_param, "EDIT_PARAM", u"烟花");
    m_input.ClickOn(m_param, "BTN_OK");
    EXPECT_EQ(Value(2).GetType(), GfxValueType::Text);
    // Typed text is stored as GBK bytes, so the comparison is made with the converted string.
    EXPECT_EQ(std::string(Value(2).ToText().View()), Gbk("烟花"));
}

TEST_F(ParamDialog, AFloatTypedAsNoFiniteNumberIsStoredAsTextThatIsNoNumber)
{
    // 0 lies inside the range, so a value that slipped through would show as itself or as a bound.
    const char16_t* const kTyped[] = {u"abc", u"nan", u"-nan", u"inf", u"-inf", u"infinity", u"1e50", u"-1e50"};
    // Looping by reference to the array's own elements lets the message work out the case number
    // from the address.
    for (const char16_t* const& typed : kTyped) {
        Run({Row(u"大小", 1.5f, -1.0f, 2.0f)});
        m_input.Retype(m_param, "EDIT_PARAM", typed);
        m_input.ClickOn(m_param, "BTN_OK");
        // Text that is no number reads as 0. Had 1e50 been clamped it would show as 2, and -1e50
        // as -1.
        EXPECT_EQ(Value(0).ToFloat(), 0.0f) << "case " << (&typed - kTyped);
    }
    Run({Row(u"大小", 1.5f, -1.0f, 2.0f)});
    m_input.Retype(m_param, "EDIT_PARAM", u"-0.75");
    m_input.ClickOn(m_param, "BTN_OK");
    EXPECT_EQ(Value(0).ToFloat(), -0.75f);
}

TEST_F(ParamDialog, CancelKeepsWhatAChangeOfSelectionStored)
{
    Run({Row(u"甲", 1, 0, 10), Row(u"乙", 2, 0, 10)});
    m_input.Retype(m_param, "EDIT_PARAM", u"6");
    // Selecting the second row stores the 6 in the first. The 9 is still only in the edit box when
    // Cancel comes, so it is dropped and the 2 remains.
    m_input.ClickRow(m_param, "LIST_PARAM", 1);
    m_input.Retype(m_param, "EDIT_PARAM", u"9");
    m_input.ClickOn(m_param, "BTN_CANCEL");

    EXPECT_EQ(Value(0).ToInt(), 6);
    EXPECT_EQ(Value(1).ToInt(), 2);
    EXPECT_EQ(m_results, std::vector<int>{FWDialogBase::kResultCancel});
}

TEST_F(ParamDialog, AValueThatCannotBeTypedIsListedWithItsBoxDisabledAndKeepsItsValue)
{
    const V3DVECTOR3 up(0.0f, 1.0f, 0.0f);
    // A colour is held as an unsigned number.
    constexpr std::uint32_t kGreen = 0xFF00FF00;
    Run({Row(u"方向", up, up, up), Row(u"开关", true, false, true), Row(u"颜色", kGreen, kGreen, kGreen)});
    EXPECT_EQ(static_cast<VUIListBox*>(m_param.GetDlgItem("LIST_PARAM"))->GetCount(), 3);
    EXPECT_EQ(Text("LBL_PARAM"), u"方向：");
    EXPECT_FALSE(Enabled("EDIT_PARAM"));
    for (const int row : {1, 2}) {
        m_input.ClickRow(m_param, "LIST_PARAM", row);
        EXPECT_FALSE(Enabled("EDIT_PARAM")) << row;
        // Typing into the disabled box must have no effect; a 0 that got through would turn the
        // switch off or change the colour.
        m_input.Retype(m_param, "EDIT_PARAM", u"0");
    }
    EXPECT_EQ(Text("LBL_PARAM"), u"颜色：");
    m_input.ClickOn(m_param, "BTN_OK");
    EXPECT_EQ(Value(0).ToVector().y, 1.0f);
    EXPECT_TRUE(Value(1).ToBool());
    EXPECT_EQ(Value(2).ToUnsigned(), kGreen);
}

TEST_F(ParamDialog, AnEmptyListLeavesTheLabelAndTheBoxDisabled)
{
    // With no rows there is nothing to select, and OK must still close the dialog without storing
    // anything.
    Run({});
    EXPECT_FALSE(Enabled("EDIT_PARAM"));
    EXPECT_FALSE(Enabled("LBL_PARAM"));
    m_input.ClickOn(m_param, "BTN_OK");
    EXPECT_EQ(m_results, std::vector<int>{FWDialogBase::kResultOk});
}

} // namespace
