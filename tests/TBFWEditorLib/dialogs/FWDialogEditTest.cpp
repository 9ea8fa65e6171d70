#include "BoardDialog.h"

#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIProgress.h"
#include "TBFWEditorLib/dialogs/FWDialogEdit.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "support/TBFWEditorLib/BareFirework.h"

namespace {

/// A firework that costs what it is told.
class CostlyFirework : public BareFirework {
public:
    CostlyFirework(int particles, int sounds) : m_iParticles(particles), m_iSounds(sounds) {}
    int GetParticleCount() override { return m_iParticles; }
    int GetSoundCount() override { return m_iSounds; }

private:
    int m_iParticles;
    int m_iSounds;
};

/// The edit bar at the right of the board.
class EditBar : public BoardDialog {
protected:
    EditBar()
    {
        m_edit.Init(FWCreateEditDialog(m_host.UI()));
        m_edit.SetPosEx(0, 0, VUIDialog::kAlignEnd, VUIDialog::kAlignStart, nullptr);
        m_edit.Show(true, false);
        m_host.UI().RegisterDialog("FWDialogEdit", &m_edit);
    }

    FWGlyph& AddPoint(int x, int y, int particles, int sounds, const char16_t* szName)
    {
        auto pPoint = std::make_unique<FWGlyphFirework>();
        pPoint->SetSquare({x - 10, y - 10, x + 10, y + 10});
        pPoint->Attach(std::make_unique<CostlyFirework>(particles, sounds), szName);
        FWGlyph& point = *pPoint;
        m_doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pPoint)));
        return point;
    }

    VUIListBox& List() const { return *static_cast<VUIListBox*>(m_edit.GetDlgItem("LIST_GLYPH")); }
    VUIProgress& Bar(const char* szName) const { return *static_cast<VUIProgress*>(m_edit.GetDlgItem(szName)); }
    std::u16string Text(const char* szName) const { return m_edit.GetDlgItem(szName)->GetText(); }
    void Press(const char* szButton)
    {
        m_input.ClickOn(m_edit, szButton);
        m_host.UI().Refresh();
    }

    FWDialogEdit m_edit;
    DialogInput m_input{m_host};
};

TEST_F(EditBar, ATotalEqualToItsQuotaFillsTheBarBlueAndOneMoreTurnsItRed)
{
    m_doc.SetParticleQuota(50);
    m_doc.SetSoundQuota(4);
    AddPoint(-50, 0, 30, 1, u"甲");
    AddPoint(0, 0, 20, 1, u"乙");
    m_host.UI().Refresh();
    EXPECT_EQ(Text("LBL_PARTICAL_QUOTA"), u"粒子总数：50[50]");
    EXPECT_EQ(Text("LBL_SOUND_QUOTA"), u"音效总数：2[4]");
    EXPECT_EQ(Bar("PRG_PARTICAL_QUOTA").GetProgress(), 100);
    EXPECT_FALSE(Bar("PRG_PARTICAL_QUOTA").IsFilledRed());
    EXPECT_EQ(Bar("PRG_SOUND_QUOTA").GetProgress(), 50);
    SavePng(m_host.Frame(), "EditBarFull");

    AddPoint(50, 0, 1, 0, u"丙");
    m_host.UI().Refresh();
    EXPECT_EQ(Bar("PRG_PARTICAL_QUOTA").GetProgress(), 100);
    EXPECT_TRUE(Bar("PRG_PARTICAL_QUOTA").IsFilledRed());
    EXPECT_FALSE(Bar("PRG_SOUND_QUOTA").IsFilledRed());
    SavePng(m_host.Frame(), "EditBarOver");
}

TEST_F(EditBar, ListsTheGlyphsWithTheirCostsAndFollowsEveryChangeOfThem)
{
    FWGlyph& first = AddPoint(-50, 0, 30, 1, u"甲");
    AddPoint(0, 0, 20, 0, u"乙");
    m_host.UI().Refresh();
    ASSERT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().GetItemText(0), u"甲(30/1)");
    EXPECT_EQ(List().GetItemText(1), u"乙(20/0)");

    // The same count with other glyphs: delete one, add another.
    m_glyphs.Select(m_glyphs.Find(&first));
    Press("BTN_DELETE");
    FWGlyph& third = AddPoint(50, 0, 5, 0, u"丙");
    m_host.UI().Refresh();
    ASSERT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().GetItemDataPtr(1, 0, ""), &third);
    EXPECT_EQ(List().GetItemText(1), u"丙(5/0)");

    Press("BTN_UNDO");
    Press("BTN_UNDO");
    EXPECT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().GetItemText(1), u"甲(30/1)") << "back at the end";
    Press("BTN_REDO");
    EXPECT_EQ(List().GetCount(), 1);
}

TEST_F(EditBar, SelectsByTheListAllAndInvertedAndCentresTheSelection)
{
    AddPoint(-50, -20, 0, 0, u"甲");
    FWGlyph& second = AddPoint(10, 0, 0, 0, u"乙");
    m_host.UI().Refresh();
    m_input.ClickRow(m_edit, "LIST_GLYPH", 1);
    ASSERT_EQ(m_glyphs.GetSelectedCount(), 1);
    EXPECT_TRUE(m_glyphs.IsSelected(m_glyphs.Find(&second)));

    Press("BTN_INVERT_SELECT");
    EXPECT_FALSE(m_glyphs.IsSelected(m_glyphs.Find(&second)));
    EXPECT_EQ(m_glyphs.GetSelectedCount(), 1);
    EXPECT_FALSE(List().IsSelected(1));
    EXPECT_TRUE(List().IsSelected(0));

    Press("BTN_SELECT_ALL");
    EXPECT_EQ(m_glyphs.GetSelectedCount(), 2);
    const VRect before = m_glyphs.GetSelectionRect();
    Press("BTN_CENTER");
    const VRect after = m_glyphs.GetSelectionRect();
    EXPECT_EQ((after.left + after.right) / 2, 0);
    EXPECT_EQ((after.top + after.bottom) / 2, 0);
    EXPECT_EQ(after.Width(), before.Width());
    Press("BTN_UNDO");
    EXPECT_EQ(m_glyphs.GetSelectionRect(), before);
}

} // namespace
