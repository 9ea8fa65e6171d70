#include "TBFWEditorLib/dialogs/FWDialogEdit.h"

#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIProgress.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/dialogs/FWDialogCommands.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/states/FWStateSelect.h"
#include "TBFWEditorLib/view/FWView.h"
#include "platform/os/Gbk.h"

#include <string>

constinit const FWRuntimeClass FWDialogEdit::kRuntimeClass{"FWDialogEdit", &FWNewObject<FWDialogEdit>,
                                                           &FWDialogBase::kRuntimeClass};

const FWEventMapEntry FWDialogEdit::kEventEntries[] = {
    {"BTN_DELETE", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnDelete)},
    {"BTN_UNDO", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnUndo)},
    {"BTN_REDO", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnRedo)},
    {"BTN_SELECT_ALL", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnSelectAll)},
    {"LIST_GLYPH", kVUILButtonDown, FWEvent(&FWDialogEdit::OnListDown)},
    {"BTN_CENTER", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnCenter)},
    {nullptr, FW_EVENT_REFRESH, FWEvent(&FWDialogEdit::OnRefresh)},
    {"BTN_INVERT_SELECT", FW_EVENT_CLICK, FWEvent(&FWDialogEdit::OnInvertSelect)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogEdit::kEventMap{FWDialogBase::GetEventMapOf(), kEventEntries};

namespace {

constexpr const char* kNoDataName = "";
constexpr double kFull = 100.0;

} // namespace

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

void FWDialogEdit::BackToSelecting()
{
    FWView& view = *GetView();
    view.SetState(std::make_unique<FWStateSelect>(view));
}

void FWDialogEdit::OnDelete(WPARAM, LPARAM)
{
    BackToSelecting();
    FWAddDelete(GetView()->GetDoc());
}

void FWDialogEdit::OnUndo(WPARAM, LPARAM)
{
    BackToSelecting();
    FWUndo(GetView()->GetDoc());
}

void FWDialogEdit::OnRedo(WPARAM, LPARAM)
{
    BackToSelecting();
    FWRedo(GetView()->GetDoc());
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
    if (list.HitTest(VUIPointX(lParam) - at.x, VUIPointY(lParam) - at.y) != VUIListBox::kHitItems)
        return;
    FWGlyphList& glyphs = GetView()->GetDoc().GetGlyphList();
    glyphs.ClearSelection();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (!list.IsSelected(i))
            continue;
        // Only a glyph that is still in the composition.
        const auto* const pGlyph = static_cast<const FWGlyph*>(list.GetItemDataPtr(i, 0, kNoDataName));
        if (const FWGlyphPos position = glyphs.Find(pGlyph); position && !glyphs.IsSelected(position))
            glyphs.Select(position);
    }
}

void FWDialogEdit::OnCenter(WPARAM, LPARAM)
{
    FWDoc& doc = GetView()->GetDoc();
    FWGlyphList& glyphs = doc.GetGlyphList();
    if (glyphs.GetSelectedCount() == 0)
        return;
    const VRect rect = glyphs.GetSelectionRect();
    const FWPoint centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    std::vector<FWGlyph*> moved;
    std::vector<FWPoint> oldCentres;
    std::vector<FWPoint> newCentres;
    for (FWGlyphList::SelectionPos cursor = glyphs.GetFirstSelected(); cursor;) {
        FWGlyph* const pGlyph = FWGlyphList::GetAt(glyphs.GetNextSelected(cursor));
        const FWPoint at = pGlyph->GetCenter();
        moved.push_back(pGlyph);
        oldCentres.push_back(at);
        newCentres.push_back({at.x - centre.x, at.y - centre.y});
    }
    FWAddMove(doc, std::move(moved), std::move(oldCentres), std::move(newCentres));
}

void FWDialogEdit::OnInvertSelect(WPARAM, LPARAM)
{
    // A rotate or resize state must not stay on a glyph that is selected twice.
    BackToSelecting();
    FWGlyphList& glyphs = GetView()->GetDoc().GetGlyphList();
    for (FWGlyphPos position = glyphs.GetGlyphs().GetHeadPosition(); position; position = position->pNext)
        glyphs.ToggleSelect(position);
}

void FWDialogEdit::OnRefresh(WPARAM, LPARAM)
{
    RefreshList();
    const FWDoc& doc = GetView()->GetDoc();
    RefreshQuota(doc.GetParticleTotal(), doc.GetParticleQuota(), "LBL_PARTICAL_QUOTA", u"粒子总数：%d[%d]",
                 *m_pPrgParticalQuota);
    RefreshQuota(doc.GetSoundTotal(), doc.GetSoundQuota(), "LBL_SOUND_QUOTA", u"音效总数：%d[%d]", *m_pPrgSoundQuota);
}

void FWDialogEdit::RefreshList()
{
    VUIListBox& list = GetGlyphListBox();
    const FWGlyphList& glyphs = GetView()->GetDoc().GetGlyphList();
    const FWGlyphChain& chain = glyphs.GetGlyphs();

    // Rebuilt whenever its glyphs are not the composition's, so that no item stands for a glyph that is gone.
    bool bSame = list.GetCount() == glyphs.GetCount();
    int index = 0;
    for (FWGlyphPos position = chain.GetHeadPosition(); bSame && position; position = position->pNext, ++index)
        bSame = list.GetItemDataPtr(index, 0, kNoDataName) == FWGlyphList::GetAt(position);
    if (!bSame) {
        list.ResetContent();
        for (FWGlyphPos position = chain.GetHeadPosition(); position; position = position->pNext) {
            FWGlyph* const pGlyph = FWGlyphList::GetAt(position);
            const int added = list.AddString(pGlyph->GetName().View()) - 1;
            list.SetItemDataPtr(added, pGlyph, 0, kNoDataName);
        }
    }

    index = 0;
    for (FWGlyphPos position = chain.GetHeadPosition(); position && index < list.GetCount();
         position = position->pNext, ++index) {
        const FWGlyph* const pGlyph = FWGlyphList::GetAt(position);
        const VWString text = VWString::Formatted(u"%s(%d/%d)", pGlyph->GetName().c_str(), pGlyph->GetParticleCount(),
                                                  pGlyph->GetSoundCount());
        if (list.GetItemText(index) != text.View())
            list.SetItemText(index, text.View());
        list.SetSel(index, glyphs.IsSelected(position));
    }
}

void FWDialogEdit::RefreshQuota(int iTotal, int iQuota, const char* szLabel, const char16_t* szFormat, VUIProgress& bar)
{
    VUIObject* const pLabel = GetDlgItem(szLabel);
    FW_ASSERT(pLabel);
    pLabel->SetText(VWString::Formatted(szFormat, iTotal, iQuota).View());
    if (iQuota == 0)
        return;
    bar.SetProgress(static_cast<int>(static_cast<double>(iTotal) / static_cast<double>(iQuota) * kFull));
    const std::string fill = iTotal > iQuota ? Gbk(kRedFill) : Gbk(kBlueFill);
    std::string current;
    if (!bar.GetProperty(VUIProgress::kFillImageProperty, current) || current != fill)
        bar.SetProperty(VUIProgress::kFillImageProperty, fill);
}
