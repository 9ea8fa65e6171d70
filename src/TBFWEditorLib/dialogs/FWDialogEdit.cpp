/*
 * Runs the edit panel: the glyph list, the quota bars, and the buttons for selecting, deleting,
 * undoing, centring and the clipboard. Changes to the glyphs go through the document's command
 * list so that they can be undone, while selection changes act on the glyph list directly. A press
 * on the list carries its marked rows into the composition's selection, and a refresh event
 * carries names, counts and selection back into the list. List items hold plain glyph pointers
 * that may outlive their glyphs, so handlers look a pointer up in the composition before using its
 * glyph.
 */
#include "TBFWEditorLib/dialogs/FWDialogEdit.h"

#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIProgress.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "TBFWEditorLib/clipboard/FWSharedFile.h"
#include "TBFWEditorLib/commands/FWCommandAdd.h"
#include "TBFWEditorLib/commands/FWCommandDelete.h"
#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/commands/FWCommandMove.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/states/FWStateSelect.h"
#include "TBFWEditorLib/view/FWView.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <string>

constinit const FWRuntimeClass FWDialogEdit::kRuntimeClass{"FWDialogEdit", &FWNewObject<FWDialogEdit>,
                                                           &FWDialogBase::kRuntimeClass};

// LIST_GLYPH appears twice with different messages: a press selects, and a double click opens the
// properties just as BTN_PROP does.
const FWEventMapEntry FWDialogEdit::kEventEntries[] = {
    {"BTN_DELETE", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnDelete)},
    {"BTN_UNDO", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnUndo)},
    {"BTN_REDO", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnRedo)},
    {"BTN_SELECT_ALL", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnSelectAll)},
    {"LIST_GLYPH", kVUILButtonDown, FWEvent(&FWDialogEdit::OnListDown)},
    {"BTN_PROP", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnProp)},
    {"LIST_GLYPH", kVUILButtonDblClk, FWEvent(&FWDialogEdit::OnProp)},
    {"BTN_CENTER", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnCenter)},
    {"BTN_COPY", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnCopy)},
    {"BTN_CUT", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnCut)},
    {"BTN_PASTE", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnPaste)},
    {nullptr, FW_EVENT_REFRESH, FWEvent(&FWDialogEdit::OnRefresh)},
    {"BTN_INVERT_SELECT", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnInvertSelect)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogEdit::kEventMap{FWDialogBase::GetEventMapOf(), kEventEntries};

namespace {

// Item data is stored and read under this one name and index 0. Both must match, or OnListDown and
// OnProp would not find the pointers that RefreshList stored.
constexpr const char* kNoDataName = "";
constexpr double kFull = 100.0;
/// The first block of a copy; it grows as the glyphs need.
constexpr std::uint32_t kCopyGrowSize = 1024;

/// The host's clipboard, open for as long as this lives.
class OpenClipboard {
public:
    explicit OpenClipboard(FWViewHost& host) : m_host(host), m_bOpen(host.OpenClipboard()) {}
    // A copy would close the clipboard a second time.
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
    ~OpenClipboard()
    {
        // Closes just what this object opened; after a failed opening there is nothing to give
        // back.
        if (m_bOpen)
            m_host.CloseClipboard();
    }

    bool IsOpen() const { return m_bOpen; }

private:
    FWViewHost& m_host;
    bool m_bOpen;
};

/// The glyphs of a copied block: their count, then each as an object. False, with nothing read, for a block that
/// another writer damaged or cut short.
bool ReadCopiedGlyphs(FWSharedFile::Block block, FWGlyphChain& glyphs)
{
    FWSharedFile file(0);
    file.Attach(std::move(block), false);
    // Glyphs gather here and reach the caller's chain once all have been read. If the third of
    // five fails, the first two are destroyed with this chain and the caller's stays untouched.
    FWGlyphChain read;
    try {
        FWArchive ar(&file, FWArchive::Load);
        std::int32_t count = 0;
        // Read as 32 bits, matching what Copy writes first. A count of 1000 with 40 bytes left is
        // refused before any glyph is read.
        ar.Value(count);
        // Each glyph takes at least a byte of the block.
        if (count < 0 || static_cast<std::size_t>(count) > file.GetFileLength() - file.GetPos()) {
            FWGetLog()->Log("FWDialogEdit, the clipboard's glyphs are damaged (count %d)", count);
            return false;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            std::unique_ptr<FWGlyph> pGlyph = ar.ReadObjectOf<FWGlyph>();
            pGlyph->BuildFillMesh();
            read.AddTail(std::move(pGlyph));
        }
    } catch (const FWExceptionArchive& exception) {
        FWGetLog()->Log("FWDialogEdit, the clipboard's glyphs are damaged (cause %d)",
                        static_cast<int>(exception.m_cause));
        return false;
    }
    glyphs = std::move(read);
    return true;
}

} // namespace

// The two bars are looked up once and kept for OnRefresh, so Init must come before the first
// refresh. The glyph list is instead looked up at each use.
bool FWDialogEdit::Init(VUIDialog* pDlg)
{
    FWDialogBase::Init(pDlg);
    m_pPrgParticalQuota = dynamic_cast<VUIProgress*>(GetDlgItem("PRG_PARTICAL_QUOTA"));
    FW_ASSERT(m_pPrgParticalQuota);
    m_pPrgSoundQuota = dynamic_cast<VUIProgress*>(GetDlgItem("PRG_SOUND_QUOTA"));
    FW_ASSERT(m_pPrgSoundQuota);
    return true;
}

VUIListBox& FWDialogEdit::GetGlyphListBox() const
{
    auto* const pListbox = dynamic_cast<VUIListBox*>(GetDlgItem("LIST_GLYPH"));
    FW_ASSERT(pListbox);
    return *pListbox;
}

// Puts a fresh selecting state in place of the current one. The handlers that delete, cut, undo,
// redo or change the selection call this first, because a state may still touch the selection as
// it leaves.
void FWDialogEdit::BackToSelecting()
{
    FWView& view = *GetView();
    view.SetState(std::make_unique<FWStateSelect>(view));
}

void FWDialogEdit::OnDelete(WPARAM, LPARAM)
{
    BackToSelecting();
    FWDoc& doc = GetView()->GetDoc();
    // No glyphs are passed along: the command works on the document's selection, so that must be
    // final by now.
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandDelete>(doc));
}

void FWDialogEdit::OnUndo(WPARAM, LPARAM)
{
    BackToSelecting();
    GetView()->GetDoc().GetCommandList().Undo();
}

void FWDialogEdit::OnRedo(WPARAM, LPARAM)
{
    BackToSelecting();
    GetView()->GetDoc().GetCommandList().Redo();
}

void FWDialogEdit::OnSelectAll(WPARAM, LPARAM)
{
    BackToSelecting();
    GetView()->GetDoc().GetGlyphList().SelectAll();
}

void FWDialogEdit::OnListDown(WPARAM, LPARAM lParam)
{
    BackToSelecting();
    VUIListBox& list = GetGlyphListBox();
    const VUIPoint at = list.GetPos();
    // A press on another part of the list, such as its scroll bar, has ended the edit state but
    // leaves the selection alone.
    if (list.HitTest(VUIPointX(lParam) - at.x, VUIPointY(lParam) - at.y) != VUIListBox::kHitItems)
        return;
    FWGlyphList& glyphs = GetView()->GetDoc().GetGlyphList();
    // The selection is built anew from the list's marks, so glyphs whose rows are not marked drop
    // out of it.
    glyphs.ClearSelection();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (!list.IsSelected(i))
            continue;
        // Only a glyph that is still in the composition.
        const auto* const pGlyph = static_cast<const FWGlyph*>(list.GetItemDataPtr(i, 0, kNoDataName));
        // The check for IsSelected keeps a glyph from entering the selection twice.
        if (const FWGlyphPos position = glyphs.Find(pGlyph); position && !glyphs.IsSelected(position))
            glyphs.Select(position);
    }
}

// Settles on a single glyph to edit. With one marked row it is the first glyph of the
// composition's selection, with several it is that of the topmost marked row, and with none
// nothing opens.
void FWDialogEdit::OnProp(WPARAM, LPARAM)
{
    const VUIListBox& list = GetGlyphListBox();
    FWGlyphList& glyphs = GetView()->GetDoc().GetGlyphList();
    FWGlyph* pGlyph = nullptr;
    int iSelectedItems = 0;
    int iLowestSelected = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        // The counter goes up just for marked rows, because the right side is skipped for the
        // others. With rows 2 and 5 marked it ends at 2 and the lowest row is 2.
        if (list.IsSelected(i) && iSelectedItems++ == 0)
            iLowestSelected = i;
    }
    // The list and the composition can disagree until the next refresh, so a marked row alone
    // doesn't prove that a selected glyph exists.
    if (iSelectedItems == 1 && glyphs.GetSelectedCount() > 0) {
        FWGlyphList::SelectionPos cursor = glyphs.GetFirstSelected();
        pGlyph = FWGlyphList::GetAt(glyphs.GetNextSelected(cursor));
    } else if (iSelectedItems > 1) {
        // Only a glyph that is still in the composition.
        const auto* const pItemGlyph =
            static_cast<const FWGlyph*>(list.GetItemDataPtr(iLowestSelected, 0, kNoDataName));
        if (const FWGlyphPos position = glyphs.Find(pItemGlyph))
            pGlyph = FWGlyphList::GetAt(position);
    }
    if (pGlyph)
        GetView()->EditGlyphProperties(*pGlyph);
}

void FWDialogEdit::OnCenter(WPARAM, LPARAM)
{
    FWDoc& doc = GetView()->GetDoc();
    FWGlyphList& glyphs = doc.GetGlyphList();
    if (glyphs.GetSelectedCount() == 0)
        return;
    const VRect rect = glyphs.GetSelectionRect();
    // The middle of the selection's rectangle moves to 0, 0 and the glyphs keep their distances
    // from one another. For a rectangle from 10, 20 to 30, 60 the middle is 20, 40, and a glyph at
    // 12, 50 goes to -8, 10.
    const FWPoint centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    std::vector<FWGlyph*> moved;
    std::vector<FWPoint> oldCentres;
    std::vector<FWPoint> newCentres;
    // GetNextSelected returns the current entry and moves the cursor on, so the loop has no step
    // of its own.
    for (FWGlyphList::SelectionPos cursor = glyphs.GetFirstSelected(); cursor;) {
        FWGlyph* const pGlyph = FWGlyphList::GetAt(glyphs.GetNextSelected(cursor));
        const FWPoint at = pGlyph->GetCenter();
        moved.push_back(pGlyph);
        oldCentres.push_back(at);
        newCentres.push_back({at.x - centre.x, at.y - centre.y});
    }
    // One command holds all the moves, so a single undo puts the whole selection back.
    doc.GetCommandList().AddCommand(
        std::make_unique<FWCommandMove>(std::move(moved), std::move(oldCentres), std::move(newCentres)));
}

void FWDialogEdit::OnCopy(WPARAM, LPARAM)
{
    Copy();
}

void FWDialogEdit::OnCut(WPARAM, LPARAM)
{
    // A rotate or resize state must not stay on a glyph that leaves the composition; it also selects its glyph
    // again as it leaves, before the copy takes the selection.
    BackToSelecting();
    Copy();
    // Deleted even when the copy failed; undo brings the glyphs back.
    FWDoc& doc = GetView()->GetDoc();
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandDelete>(doc));
}

// Writes the selected glyphs into a memory block and gives that to the host's clipboard. A missing
// format, an empty selection or a failed write ends it quietly, and the clipboard then keeps what
// it held.
void FWDialogEdit::Copy()
{
    FWView& view = *GetView();
    const std::uint32_t format = view.GetClipboardFormat();
    const FWGlyphList& glyphs = view.GetDoc().GetGlyphList();
    if (format == 0 || glyphs.GetSelectedCount() == 0)
        return;
    FWSharedFile file(kCopyGrowSize);
    try {
        // The archive lives inside the try block, so it is finished with the file before Detach
        // takes the block away.
        FWArchive ar(&file, FWArchive::Store);
        std::int32_t count = glyphs.GetSelectedCount();
        // The count comes first and the glyphs follow in selection order. ReadCopiedGlyphs expects
        // exactly this layout, so the two have to change together.
        ar.Value(count);
        for (FWGlyphList::SelectionPos cursor = glyphs.GetFirstSelected(); cursor;)
            ar.WriteObject(*FWGlyphList::GetAt(glyphs.GetNextSelected(cursor)));
    } catch (const FWExceptionArchive& exception) {
        FWGetLog()->Log("FWDialogEdit, the glyphs could not be copied (cause %d)", static_cast<int>(exception.m_cause));
        return;
    }
    std::optional<FWSharedFile::Block> block = file.Detach();
    // Opened once the block is complete, so the clipboard isn't held while the glyphs are written.
    const OpenClipboard clipboard(view.GetHost());
    if (block && clipboard.IsOpen())
        view.GetHost().SetClipboardData(format, std::move(*block));
}

void FWDialogEdit::OnPaste(WPARAM, LPARAM)
{
    FWView& view = *GetView();
    const std::uint32_t format = view.GetClipboardFormat();
    if (format == 0)
        return;
    // Stays open until the method returns, on the early exits as well, because its destructor
    // closes it.
    const OpenClipboard clipboard(view.GetHost());
    if (!clipboard.IsOpen())
        return;
    std::optional<FWSharedFile::Block> block = view.GetHost().GetClipboardData(format);
    FWGlyphChain pasted;
    // A damaged block stops here, before a command exists, so a failed paste leaves no step to
    // undo.
    if (!block || !ReadCopiedGlyphs(std::move(*block), pasted))
        return;
    FWDoc& doc = view.GetDoc();
    // The pasted glyphs pass into the command, which brings them into the composition.
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(doc, std::move(pasted)));
}

void FWDialogEdit::OnInvertSelect(WPARAM, LPARAM)
{
    // A rotate or resize state must not stay on a glyph that is selected twice.
    BackToSelecting();
    FWGlyphList& glyphs = GetView()->GetDoc().GetGlyphList();
    // Walks the chain of all glyphs and not the selection, which changes with each toggle.
    for (FWGlyphPos position = glyphs.GetGlyphs().GetHeadPosition(); position; position = position->pNext)
        glyphs.ToggleSelect(position);
}

// Brings the whole panel in line with the document. The two labels show the total with its quota
// in brackets, so 120 of 500 ends in 120[500].
void FWDialogEdit::OnRefresh(WPARAM, LPARAM)
{
    RefreshList();
    const FWDoc& doc = GetView()->GetDoc();
    RefreshQuota(doc.GetParticleTotal(), doc.GetParticleQuota(), "LBL_PARTICAL_QUOTA", u"粒子总数：%d[%d]",
                 *m_pPrgParticalQuota);
    RefreshQuota(doc.GetSoundTotal(), doc.GetSoundQuota(), "LBL_SOUND_QUOTA", u"音效总数：%d[%d]", *m_pPrgSoundQuota);
}

// Works in two passes. The first makes sure that row i stands for glyph i and rebuilds the rows if
// it doesn't; the second updates texts and marks, which can change while the glyphs stay the same.
void FWDialogEdit::RefreshList()
{
    VUIListBox& list = GetGlyphListBox();
    const FWGlyphList& glyphs = GetView()->GetDoc().GetGlyphList();
    const FWGlyphChain& chain = glyphs.GetGlyphs();

    // Rebuilt whenever its glyphs are not the composition's, so that no item stands for a glyph that is gone.
    bool bSame = list.GetCount() == glyphs.GetCount();
    int index = 0;
    // The pointers are compared because equal counts prove little: deleting one glyph and adding
    // another leaves the count as it was. The loop runs just while the counts agree, so the index
    // stays within the list.
    for (FWGlyphPos position = chain.GetHeadPosition(); bSame && position; position = position->pNext, ++index)
        bSame = list.GetItemDataPtr(index, 0, kNoDataName) == FWGlyphList::GetAt(position);
    if (!bSame) {
        list.ResetContent();
        for (FWGlyphPos position = chain.GetHeadPosition(); position; position = position->pNext) {
            FWGlyph* const pGlyph = FWGlyphList::GetAt(position);
            const int added = list.AddString(pGlyph->GetName().View()) - 1;
            // The list gets a plain pointer and doesn't own the glyph. Once the glyph is deleted
            // the pointer is stale until the next refresh.
            list.SetItemDataPtr(added, pGlyph, 0, kNoDataName);
        }
    }

    index = 0;
    for (FWGlyphPos position = chain.GetHeadPosition(); position && index < list.GetCount();
         position = position->pNext, ++index) {
        const FWGlyph* const pGlyph = FWGlyphList::GetAt(position);
        const VWString text = VWString::Formatted(u"%s(%d/%d)", pGlyph->GetName().c_str(), pGlyph->GetParticleCount(),
                                                  pGlyph->GetSoundCount());
        // Text is set just where it differs. A glyph named Star with 12 particles and 3 sounds
        // reads Star(12/3).
        if (list.GetItemText(index) != text.View())
            list.SetItemText(index, text.View());
        // Copies the composition's selection into the rows, the opposite way to OnListDown.
        list.SetSel(index, glyphs.IsSelected(position));
    }
}

void FWDialogEdit::RefreshQuota(int iTotal, int iQuota, const char* szLabel, const char16_t* szFormat, VUIProgress& bar)
{
    VUIObject* const pLabel = GetDlgItem(szLabel);
    FW_ASSERT(pLabel);
    pLabel->SetText(VWString::Formatted(szFormat, iTotal, iQuota).View());
    // A quota of 0 can't be divided by. The label is already up to date, and the bar keeps its
    // last fill and colour.
    if (iQuota == 0)
        return;
    // Held to the bar's range before it becomes an int: a total far above its quota would not fit one.
    const double fill = static_cast<double>(iTotal) / static_cast<double>(iQuota) * kFull;
    // A total of 150 with a quota of 600 fills 25, while 900 would give 150 and is held at 100.
    bar.SetProgress(static_cast<int>(std::clamp(fill, 0.0, kFull)));
    // The colour comes from the totals and not from the fill, as a full bar can mean either case:
    // 600 of 600 is blue and 601 is red.
    const std::string image = iTotal > iQuota ? Gbk(kRedFill) : Gbk(kBlueFill);
    std::string current;
    // The image is set when the bar has none yet or has the other one, and otherwise left alone.
    if (!bar.GetProperty(VUIProgress::kFillImageProperty, current) || current != image)
        bar.SetProperty(VUIProgress::kFillImageProperty, image);
}
