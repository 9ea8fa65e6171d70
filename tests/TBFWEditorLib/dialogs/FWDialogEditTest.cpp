/*
 * Exercises the edit bar: its quota bars, its glyph list, and its buttons for selecting, centring,
 * undoing and the clipboard. The fixture puts the bar beside a live board, so a button press, the
 * glyph list, the view's state and the command list are seen working on the same document. Glyphs
 * are added through commands where undo matters, and results are read back from controls, glyph
 * pointers, drawn pixels or raw clipboard bytes. The list and quota controls follow the document
 * at a UI refresh, so tests that change glyphs directly refresh before they look.
 */
#include "BoardDialog.h"

#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIProgress.h"
#include "TBFWEditorLib/art/FWArtTilt.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/dialogs/FWDialogEdit.h"
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/states/FWStateResize.h"
#include "TBFWEditorLib/states/FWStateRotate.h"
#include "foundation/file/VMemFile.h"
#include "support/TBFWEditorLib/BareFirework.h"
#include "support/foundation/ByteBuilder.h"

#include <algorithm>
#include <cstring>

namespace {

/// A firework that costs what it is told.
class CostlyFirework : public BareFirework {
public:
    // Fixed costs let a test reach a quota exactly, without depending on how a real firework
    // counts its particles.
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
        // The dialog is built from its layout first, since placing and showing act on the dialog
        // that Init hands over.
        m_edit.Init(FWCreateEditDialog(m_host.UI()));
        m_edit.SetPosEx(0, 0, VUIDialog::kAlignEnd, VUIDialog::kAlignStart, nullptr);
        m_edit.Show(true, false);
        m_host.UI().RegisterDialog("FWDialogEdit", &m_edit);
    }

    FWGlyph& AddPoint(int x, int y, int particles, int sounds, const char16_t* szName)
    {
        // Makes a square of 20 by 20 centred on the given point; for (-50, 0) it runs from -60 to
        // -40 and from -10 to 10.
        auto pPoint = std::make_unique<FWGlyphFirework>();
        pPoint->SetSquare({x - 10, y - 10, x + 10, y + 10});
        pPoint->Attach(std::make_unique<CostlyFirework>(particles, sounds), szName);
        // The reference is taken before the move, because pPoint is null afterwards. The glyph
        // itself stays where it is in memory, so callers can go on comparing its address.
        FWGlyph& point = *pPoint;
        // Adding through a command rather than straight into the list makes the glyph a step that
        // BTN_UNDO can take back.
        m_doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pPoint)));
        return point;
    }

    // The cast is unchecked, so the name has to be that of a list box in the edit bar's layout.
    // The same holds for the progress bars below.
    VUIListBox& List() const { return *static_cast<VUIListBox*>(m_edit.GetDlgItem("LIST_GLYPH")); }
    VUIProgress& Bar(const char* szName) const { return *static_cast<VUIProgress*>(m_edit.GetDlgItem(szName)); }
    /// What the picture shows at the far end of the bar: red, blue, or neither when the fill stops short of it.
    enum class Fill { Empty, Blue, Red };
    Fill FarEnd(const image::Picture& picture, const char* szBar) const
    {
        const VUIProgress& bar = Bar(szBar);
        const VUIPoint at = bar.GetPos();
        // Samples 3 pixels in from the right edge at half height, where the fill arrives only when
        // the bar is full or nearly so. Progress stops at 100 both at and above the quota, so only
        // the colour tells those two apart.
        const std::uint32_t pixel = picture.At(at.x + bar.GetSize().cx - 3, at.y + bar.GetSize().cy / 2);
        const int red = static_cast<int>((pixel >> 16) & 0xFF);
        const int blue = static_cast<int>(pixel & 0xFF);
        // One channel has to lead the other by more than 100; a greyish or weakly tinted
        // background counts as Empty.
        if (blue > red + 100)
            return Fill::Blue;
        return red > blue + 100 ? Fill::Red : Fill::Empty;
    }
    std::u16string Text(const char* szName) const { return m_edit.GetDlgItem(szName)->GetText(); }
    void Press(const char* szButton)
    {
        // The refresh after the click lets the list and the quota controls catch up, so callers
        // can check them straight after a press.
        m_input.ClickOn(m_edit, szButton);
        m_host.UI().Refresh();
    }

    std::vector<FWGlyph*> Glyphs() const
    {
        // Gives the glyphs in list order as bare pointers. Comparing two such vectors therefore
        // checks both the order and that they are the very same objects, not equal copies.
        std::vector<FWGlyph*> glyphs;
        for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs.GetGlyphs())
            glyphs.push_back(pGlyph.get());
        return glyphs;
    }
    /// What the clipboard holds under the editor's format.
    std::vector<std::uint8_t>* Copied()
    {
        auto& clipboard = m_viewHost.Clipboard();
        const auto found = clipboard.find(QuietHost::kFormat);
        // The pointer leads into the clipboard's own entry, so it follows later copies and must
        // not be kept once the clipboard is cleared. Null means that nothing is held under this
        // format, which differs from an empty block.
        return found == clipboard.end() ? nullptr : &found->second;
    }
    /// Pastes what the clipboard is given; true when that added a command.
    bool PasteOf(std::vector<std::uint8_t> block)
    {
        m_viewHost.Clipboard()[QuietHost::kFormat] = std::move(block);
        // Whether a paste took place is read from the command count, since a refused block adds no
        // command.
        const int commands = m_doc.GetCommandList().GetCount();
        Press("BTN_PASTE");
        // Checked for refused blocks as well as good ones: a clipboard left open would block its
        // next user.
        EXPECT_FALSE(m_viewHost.IsClipboardOpen());
        return m_doc.GetCommandList().GetCount() != commands;
    }

    FWDialogEdit m_edit;
    DialogInput m_input{m_host};
};

/// The bytes of an archive that the test writes.
template <class Write>
std::vector<std::uint8_t> Archived(Write write)
{
    // The inner braces end the archive before the file's bytes are read, so whatever it still
    // writes on closing is included.
    VMemFile file;
    {
        FWArchive ar(&file, FWArchive::Store);
        write(ar);
    }
    const std::span<const std::uint8_t> bytes = file.GetBytes();
    // The bytes are copied out because the span points into the file, which is gone when the
    // function returns.
    return {bytes.begin(), bytes.end()};
}

TEST_F(EditBar, ATotalEqualToItsQuotaFillsTheBarBlueAndOneMoreTurnsItRed)
{
    m_doc.SetParticleQuota(50);
    m_doc.SetSoundQuota(4);
    // The particles come to 30 + 20 = 50 of 50, a share of 100; the sounds to 1 + 1 = 2 of 4, a
    // share of 50, so the sound bar's far end stays empty.
    AddPoint(-50, 0, 30, 1, u"甲");
    AddPoint(0, 0, 20, 1, u"乙");
    m_host.UI().Refresh();
    EXPECT_EQ(Text("LBL_PARTICAL_QUOTA"), u"粒子总数：50[50]");
    EXPECT_EQ(Text("LBL_SOUND_QUOTA"), u"音效总数：2[4]");
    EXPECT_EQ(Bar("PRG_PARTICAL_QUOTA").GetProgress(), 100);
    EXPECT_EQ(Bar("PRG_SOUND_QUOTA").GetProgress(), 50);
    const image::Picture full = m_host.Frame();
    SavePng(full, "EditBarFull");
    EXPECT_EQ(FarEnd(full, "PRG_PARTICAL_QUOTA"), Fill::Blue);
    EXPECT_EQ(FarEnd(full, "PRG_SOUND_QUOTA"), Fill::Empty);

    // One particle more gives 51 of 50, or 102 in the hundred. The progress is held at 100, and
    // the colour alone shows the excess.
    AddPoint(50, 0, 1, 0, u"丙");
    m_host.UI().Refresh();
    EXPECT_EQ(Bar("PRG_PARTICAL_QUOTA").GetProgress(), 100);
    const image::Picture over = m_host.Frame();
    SavePng(over, "EditBarOver");
    EXPECT_EQ(FarEnd(over, "PRG_PARTICAL_QUOTA"), Fill::Red);
    EXPECT_EQ(FarEnd(over, "PRG_SOUND_QUOTA"), Fill::Empty);
}

TEST_F(EditBar, ATotalManyTimesItsQuotaStillGivesAFullRedBar)
{
    // 2^31 / 100 times the quota and more: the share in hundredths no longer fits an int.
    m_doc.SetParticleQuota(1);
    m_doc.SetSoundQuota(3);
    // The particles' share is 30,000,000 * 100 / 1 = 3,000,000,000, past the largest int of
    // 2,147,483,647. For the sounds the product alone is 200,000,000,000. A wrapped negative share
    // would show as an empty bar.
    AddPoint(0, 0, 30'000'000, 2'000'000'000, u"甲");
    m_host.UI().Refresh();
    EXPECT_EQ(Bar("PRG_PARTICAL_QUOTA").GetProgress(), 100);
    EXPECT_EQ(Bar("PRG_SOUND_QUOTA").GetProgress(), 100);
    const image::Picture picture = m_host.Frame();
    EXPECT_EQ(FarEnd(picture, "PRG_PARTICAL_QUOTA"), Fill::Red);
    EXPECT_EQ(FarEnd(picture, "PRG_SOUND_QUOTA"), Fill::Red);

    // A quota below nothing makes any total a share below nothing: an empty bar.
    m_doc.SetParticleQuota(-1);
    m_host.UI().Refresh();
    EXPECT_EQ(Bar("PRG_PARTICAL_QUOTA").GetProgress(), 0);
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
    // Each row carries its glyph's pointer as item data, so this shows that the row stands for the
    // new glyph and not merely for one with the same text.
    EXPECT_EQ(List().GetItemDataPtr(1, 0, ""), &third);
    EXPECT_EQ(List().GetItemText(1), u"丙(5/0)");

    // The first undo takes 丙 away, the second brings 甲 back. A restored glyph goes to the end of
    // the list, so 乙 is now row 0.
    Press("BTN_UNDO");
    Press("BTN_UNDO");
    EXPECT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().GetItemText(1), u"甲(30/1)") << "back at the end";
    // Redoing the deletion leaves 乙 alone.
    Press("BTN_REDO");
    EXPECT_EQ(List().GetCount(), 1);
}

TEST_F(EditBar, SelectsByTheListAllAndInvertedAndCentresTheSelection)
{
    AddPoint(-50, -20, 0, 0, u"甲");
    FWGlyph& second = AddPoint(10, 0, 0, 0, u"乙");
    m_host.UI().Refresh();
    // Rows are in the order of the glyphs, so row 1 is the second point.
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
    // The two squares span -60 to 20 across and -30 to 10 down, with their centre at (-20, -10).
    // Centring moves both by (20, 10) as one step, keeping the selection's size.
    const VRect before = m_glyphs.GetSelectionRect();
    Press("BTN_CENTER");
    const VRect after = m_glyphs.GetSelectionRect();
    EXPECT_EQ((after.left + after.right) / 2, 0);
    EXPECT_EQ((after.top + after.bottom) / 2, 0);
    EXPECT_EQ(after.Width(), before.Width());
    Press("BTN_UNDO");
    EXPECT_EQ(m_glyphs.GetSelectionRect(), before);
}

// The order matters here. If the inversion came while the state still held the glyph out of the
// selection, both glyphs would count as unselected and both would end up selected.
TEST_F(EditBar, InvertingFirstEndsATurnOrAResizeWhichGivesItsGlyphBackToTheSelection)
{
    FWGlyph& first = AddSquare(-60, -30, 20);
    FWGlyph& second = AddSquare(10, 0, 30);
    for (const bool bResize : {false, true}) {
        // The pass before leaves the second square selected, so each pass starts from an empty
        // selection.
        m_glyphs.ClearSelection();
        m_glyphs.Select(m_glyphs.Find(&first));
        if (bResize)
            m_pView->SetState(std::make_unique<FWStateResize>(*m_pView, first));
        else
            m_pView->SetState(std::make_unique<FWStateRotate>(*m_pView, first));
        Press("BTN_INVERT_SELECT");
        // The state's class is compared by its runtime name, which shows that the bar replaced the
        // state and did not just change the selection.
        EXPECT_STREQ(m_pView->GetState()->GetRuntimeClass()->m_lpszClassName, "FWStateSelect") << bResize;
        EXPECT_FALSE(m_glyphs.IsSelected(m_glyphs.Find(&first))) << bResize;
        EXPECT_TRUE(m_glyphs.IsSelected(m_glyphs.Find(&second))) << bResize;
        EXPECT_EQ(m_glyphs.GetSelectedCount(), 1) << bResize;
    }
}

TEST_F(EditBar, CopiedGlyphsArePastedAsNewCopiesWithTheirNamesAndPlacesEachPasteOneStep)
{
    AddSquare(-60, -30, 20).SetName(u"甲");
    AddSquare(10, 0, 30);
    Press("BTN_COPY");
    // Copying an empty selection writes no block at all, not even one with a count of 0.
    EXPECT_EQ(Copied(), nullptr) << "nothing was selected";

    Press("BTN_SELECT_ALL");
    Press("BTN_COPY");
    ASSERT_NE(Copied(), nullptr);
    EXPECT_FALSE(m_viewHost.IsClipboardOpen());
    const std::vector<FWGlyph*> sources = Glyphs();
    Press("BTN_PASTE");
    Press("BTN_PASTE");
    const std::vector<FWGlyph*> all = Glyphs();
    ASSERT_EQ(all.size(), 6u);
    // Each paste appends two glyphs in the order of the sources, so i % 2 finds the original: 2
    // and 4 come from the first, 3 and 5 from the second.
    for (std::size_t i = 2; i < all.size(); ++i) {
        const FWGlyph& source = *sources[i % 2];
        EXPECT_EQ(all[i]->GetName(), source.GetName()) << i;
        EXPECT_EQ(all[i]->GetCenter(), source.GetCenter()) << i;
        EXPECT_EQ(all[i]->GetRuntimeClass(), source.GetRuntimeClass()) << i;
        // Each pointer may occur just once: the pastes have to make new objects, not list one
        // twice.
        EXPECT_EQ(std::count(all.begin(), all.end(), all[i]), 1) << i;
    }
    EXPECT_EQ(List().GetCount(), 6);

    // One undo takes away both glyphs of the last paste, leaving 6 - 2 = 4.
    Press("BTN_UNDO");
    EXPECT_EQ(Glyphs(), std::vector<FWGlyph*>(all.begin(), all.begin() + 4));
    Press("BTN_UNDO");
    EXPECT_EQ(Glyphs(), sources);
    Press("BTN_REDO");
    Press("BTN_REDO");
    // Equal pointers mean that redo puts back the same objects rather than reading the clipboard
    // again. Commands that refer to them by address stay valid that way.
    EXPECT_EQ(Glyphs(), all);
}

TEST_F(EditBar, CutTakesTheSelectionOutEvenWhenTheClipboardCannotBeHadAndGoesBackToSelecting)
{
    FWGlyph& first = AddSquare(-60, -30, 20);
    first.SetName(u"甲");
    FWGlyph& second = AddSquare(10, 0, 30);
    m_glyphs.Select(m_glyphs.Find(&first));
    // The cut starts while the glyph is being turned. That state has to end first and give the
    // glyph back to the selection, or there would be nothing to cut.
    m_pView->SetState(std::make_unique<FWStateRotate>(*m_pView, first));
    Press("BTN_CUT");
    EXPECT_STREQ(m_pView->GetState()->GetRuntimeClass()->m_lpszClassName, "FWStateSelect");
    EXPECT_EQ(Glyphs(), std::vector<FWGlyph*>{&second});
    ASSERT_NE(Copied(), nullptr);
    Press("BTN_PASTE");
    ASSERT_EQ(m_glyphs.GetCount(), 2);
    EXPECT_EQ(Glyphs().back()->GetName(), u"甲");

    // Nothing selected: a step that deletes nothing, and the clipboard keeps what it had.
    const std::vector<std::uint8_t> copied = *Copied();
    const int commands = m_doc.GetCommandList().GetCount();
    m_glyphs.ClearSelection();
    Press("BTN_CUT");
    EXPECT_EQ(m_doc.GetCommandList().GetCount(), commands + 1);
    EXPECT_EQ(*Copied(), copied);

    m_glyphs.Select(m_glyphs.Find(&second));
    // From here the bar cannot get the clipboard. The cut still deletes, the old block stays as it
    // was, and undo is the way to get the glyph back.
    m_viewHost.HoldClipboardElsewhere(true);
    Press("BTN_CUT");
    EXPECT_EQ(m_glyphs.GetCount(), 1);
    EXPECT_EQ(*Copied(), copied);
    Press("BTN_UNDO");
    EXPECT_EQ(Glyphs().back(), &second);
    Press("BTN_PASTE");
    EXPECT_EQ(m_glyphs.GetCount(), 2) << "the clipboard is held elsewhere";
}

TEST_F(EditBar, AClipboardCutShortOrNotOfGlyphsPastesNothingAndIsClosed)
{
    FWGlyph& first = AddSquare(-60, -30, 20);
    first.SetName(u"甲");
    FWGlyph& second = AddSquare(10, 0, 30);
    // A block that pastes properly, two glyphs behind their count, from which the damaged blocks
    // are made.
    const std::vector<std::uint8_t> whole = Archived([&](FWArchive& ar) {
        std::int32_t count = 2;
        ar.Value(count);
        ar.WriteObject(first);
        ar.WriteObject(second);
    });
    // Tries each shorter length, from no bytes up to one byte missing. Some of these hold the
    // first glyph whole and only the second cut short; even then nothing may be added, so a paste
    // has to read the entire block before it makes its command.
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(PasteOf({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)})) << length;
    EXPECT_EQ(m_glyphs.GetCount(), 2);

    // The record is well formed and its class is known to the archive, but it is not a glyph. The
    // type has to be checked after reading.
    FWArtTilt art;
    const std::vector<std::uint8_t> notAGlyph = Archived([&](FWArchive& ar) {
        std::int32_t count = 1;
        ar.Value(count);
        ar.WriteObject(art);
    });
    EXPECT_FALSE(PasteOf(notAGlyph));
    // A negative count, one more than the block holds, and the largest int. The count comes from
    // outside, so it can be trusted neither as a loop bound nor as a size to reserve.
    for (const std::int32_t count : {-1, 3, 0x7FFFFFFF}) {
        std::vector<std::uint8_t> counted = whole;
        // The count is the first four bytes of the block, so overwriting them leaves the glyph
        // records untouched.
        std::memcpy(counted.data(), &count, sizeof count);
        EXPECT_FALSE(PasteOf(counted)) << count;
    }
    EXPECT_EQ(m_glyphs.GetCount(), 2);

    m_viewHost.Clipboard().clear();
    Press("BTN_PASTE");
    EXPECT_FALSE(m_viewHost.IsClipboardOpen());
    // The undamaged block is pasted last, which shows that the refusals came from the damage: 2 +
    // 2 = 4 glyphs.
    EXPECT_TRUE(PasteOf(whole));
    EXPECT_EQ(m_glyphs.GetCount(), 4);
}

TEST_F(EditBar, CopiedGlyphsAreReadAndWrittenAsLaidOut)
{
    // The count, then each glyph as an archive's object record: the first of a class by its name, a later one by
    // its index. A rectangle's record holds its angle, its name in UTF-8, its firework, then its rectangle; the graph
    // firework holds its offset, delay, assembly (none) and scale, then its depth.
    const Bytes laidOut = ByteBuilder()
                              .I32(2)
                              .U8(0)
                              .CString("FWGlyphRectangle")
                              .F64(0.75)
                              .CString("框")
                              .U8(0)
                              .CString("FWFireworkGraph")
                              .Floats({1.5f, -2, 0.25f, 0.5f})
                              .I16(-1)
                              .Floats({2, 3})
                              .I16(-30)
                              .I16(10)
                              .I16(31)
                              .I16(42)
                              .U8(1)
                              .I16(0)
                              .F64(0)
                              .CString("角")
                              .U8(1)
                              .I16(1)
                              .Floats({0, 0, 0, 0})
                              .I16(-1)
                              .Floats({1, 1})
                              .I16(40)
                              .I16(0)
                              .I16(60)
                              .I16(10);
    // The leading byte of a record is 0 before a class name and 1 before an index. Indices run in
    // order of first appearance across glyphs and fireworks alike, so the second record uses 0 for
    // the rectangle and 1 for the graph firework.
    ASSERT_TRUE(PasteOf(laidOut));
    const std::vector<FWGlyph*> pasted = Glyphs();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0]->GetName(), VWString(u"框"));
    EXPECT_EQ(pasted[0]->GetAngle(), 0.75);
    EXPECT_EQ(pasted[0]->GetRect(), (VRect{-30, 10, 31, 42}));
    EXPECT_EQ(pasted[1]->GetName(), VWString(u"角"));
    EXPECT_EQ(pasted[1]->GetRect(), (VRect{40, 0, 60, 10}));
    // The glyph hands out its firework by the base type; the checked cast proves that the class
    // name inside the record was followed.
    auto* const pGraph = dynamic_cast<FWFireworkGraph*>(pasted[0]->GetFirework());
    ASSERT_NE(pGraph, nullptr);
    EXPECT_EQ(pGraph->GetOffset(), V3DVECTOR3(1.5f, -2, 0.25f));
    EXPECT_EQ(pGraph->GetDelay(), 0.5f);
    EXPECT_EQ(pGraph->GetProfile().GetScale(), 2.0f);
    EXPECT_EQ(pGraph->GetDepth(), 3.0f);
    EXPECT_NE(dynamic_cast<const FWFireworkGraph*>(pasted[1]->GetFirework()), nullptr);

    // Copied again, they give the same bytes, in a block that the clipboard's first growth leaves longer.
    Press("BTN_SELECT_ALL");
    Press("BTN_COPY");
    ASSERT_NE(Copied(), nullptr);
    const std::vector<std::uint8_t>& copied = *Copied();
    ASSERT_GE(copied.size(), laidOut.size());
    // Only the front part is compared, as the clipboard block may be longer. The count at its
    // start tells a reader where the glyphs end, and the rest has to be zeros.
    EXPECT_EQ(ToHex(Prefix(copied, laidOut.size())), ToHex(laidOut));
    EXPECT_TRUE(std::all_of(copied.begin() + static_cast<std::ptrdiff_t>(laidOut.size()), copied.end(),
                            [](std::uint8_t byte) { return byte == 0; }));
}

} // namespace
