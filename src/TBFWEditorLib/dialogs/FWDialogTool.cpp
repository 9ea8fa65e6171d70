#include "TBFWEditorLib/dialogs/FWDialogTool.h"

#include "TBFWEditorLib/TBVUInterface/VUIButton.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUIManager.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/dialogs/FWDialogCommands.h"
#include "TBFWEditorLib/dialogs/FWDialogScale.h"
#include "TBFWEditorLib/dialogs/FWVUIManager.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "TBFWEditorLib/states/FWState.h"
#include "TBFWEditorLib/states/FWStateResize.h"
#include "TBFWEditorLib/states/FWStateRotate.h"
#include "TBFWEditorLib/states/FWStateSelect.h"
#include "TBFWEditorLib/view/FWView.h"
#include "platform/os/Gbk.h"

#include <cmath>
#include <cstring>
#include <vector>

constinit const FWRuntimeClass FWDialogTool::kRuntimeClass{"FWDialogTool", &FWNewObject<FWDialogTool>,
                                                           &FWDialogBase::kRuntimeClass};

const FWEventMapEntry FWDialogTool::kEventEntries[] = {
    {nullptr, FW_EVENT_REFRESH, FWEvent(&FWDialogTool::OnRefresh)},
    {"BTN_SELECT", FW_EVENT_CLICK, FWEvent(&FWDialogTool::OnSelect)},
    {"BTN_ROTATE", FW_EVENT_CLICK, FWEvent(&FWDialogTool::OnRotate)},
    {"BTN_RESIZE", FW_EVENT_CLICK, FWEvent(&FWDialogTool::OnResize)},
    {"BTN_COMBINE", FW_EVENT_CLICK, FWEvent(&FWDialogTool::OnCombine)},
    {"BTN_UNCOMBINE", FW_EVENT_CLICK, FWEvent(&FWDialogTool::OnUncombine)},
    {"BTN_SCALE", FW_EVENT_CLICK, FWEvent(&FWDialogTool::OnScale)},
    {"BTN_GRID", FW_EVENT_CLICK, FWEvent(&FWDialogTool::OnGrid)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogTool::kEventMap{FWDialogBase::GetEventMapOf(), kEventEntries};

namespace {

constexpr V3DCOLOR kMessageColor = 0xFFFFFF00;

} // namespace

bool FWDialogTool::Init(VUIDialog* pDlg)
{
    FWDialogBase::Init(pDlg);
    m_pBtnSelect = dynamic_cast<VUIButton*>(GetDlgItem("BTN_SELECT"));
    m_pBtnRotate = dynamic_cast<VUIButton*>(GetDlgItem("BTN_ROTATE"));
    m_pBtnResize = dynamic_cast<VUIButton*>(GetDlgItem("BTN_RESIZE"));
    m_pBtnGrid = dynamic_cast<VUIButton*>(GetDlgItem("BTN_GRID"));
    // The four are made push-like with the bar (FWCreateToolDialog), so that they can stay pressed.
    m_aStateButtons = {{
        {"FWStateSelect", m_pBtnSelect},
        {"FWStateMove", m_pBtnSelect},
        {"FWStateMoveHandle", m_pBtnSelect},
        {"FWStateNetSelect", m_pBtnSelect},
        {"FWStateRotate", m_pBtnRotate},
        {"FWStateResize", m_pBtnResize},
    }};
    return true;
}

void FWDialogTool::OnRefresh(WPARAM, LPARAM)
{
    for (const StateButton& entry : m_aStateButtons) {
        if (entry.pButton)
            entry.pButton->SetPushDown(false);
    }
    const FWView* const pView = GetView();
    const FWState* const pState = pView->GetState();
    const char* const szState = pState ? pState->GetRuntimeClass()->m_lpszClassName : "";
    for (const StateButton& entry : m_aStateButtons) {
        if (entry.pButton && std::strcmp(entry.szStateClass, szState) == 0)
            entry.pButton->SetPushDown(true);
    }
    if (m_pBtnGrid && m_pBtnGrid->IsPushDown() != pView->IsGridShown())
        m_pBtnGrid->SetPushDown(pView->IsGridShown());
}

void FWDialogTool::BackToSelecting()
{
    FWView& view = *GetView();
    view.SetState(std::make_unique<FWStateSelect>(view));
}

FWGlyph* FWDialogTool::GetSingleSelected() const
{
    const FWGlyphList& glyphs = GetView()->GetDoc().GetGlyphList();
    if (glyphs.GetSelectedCount() != 1)
        return nullptr;
    FWGlyphList::SelectionPos cursor = glyphs.GetFirstSelected();
    return FWGlyphList::GetAt(glyphs.GetNextSelected(cursor));
}

void FWDialogTool::OnSelect(WPARAM, LPARAM)
{
    BackToSelecting();
}

void FWDialogTool::OnRotate(WPARAM, LPARAM)
{
    if (FWGlyph* const pGlyph = GetSingleSelected()) {
        FWView& view = *GetView();
        view.SetState(std::make_unique<FWStateRotate>(view, *pGlyph));
    }
}

void FWDialogTool::OnResize(WPARAM, LPARAM)
{
    if (FWGlyph* const pGlyph = GetSingleSelected()) {
        FWView& view = *GetView();
        view.SetState(std::make_unique<FWStateResize>(view, *pGlyph));
    }
}

void FWDialogTool::OnCombine(WPARAM, LPARAM)
{
    // A rotate or resize state must not stay on glyphs that leave the composition.
    BackToSelecting();
    FWDoc& doc = GetView()->GetDoc();
    FWGlyphList& glyphs = doc.GetGlyphList();
    if (glyphs.GetSelectedCount() < 2)
        return;

    auto pGroup = std::make_unique<FWGlyphComposite>();
    pGroup->Attach(std::make_unique<FWFireworkGraph>(), glyphs.GetUniqueName());
    std::vector<FWGlyph*> members;
    for (FWGlyphList::SelectionPos cursor = glyphs.GetFirstSelected(); cursor;) {
        FWGlyph* const pGlyph = FWGlyphList::GetAt(glyphs.GetNextSelected(cursor));
        if (!pGlyph->IsGraphGlyph()) {
            GetVUIManager()->MessageBox("", Gbk(kCombineMessage), VUIManager::kMessageBoxOk, kMessageColor, 0);
            return;
        }
        members.push_back(pGlyph);
    }
    FWAddCombine(doc, std::move(pGroup), std::move(members));
}

void FWDialogTool::OnUncombine(WPARAM, LPARAM)
{
    BackToSelecting();
    auto* const pGroup = dynamic_cast<FWGlyphComposite*>(GetSingleSelected());
    if (!pGroup || pGroup->GetRuntimeClass() != &FWGlyphComposite::kRuntimeClass)
        return;
    FWAddUncombine(GetView()->GetDoc(), *pGroup);
}

void FWDialogTool::OnScale(WPARAM, LPARAM)
{
    auto* const pScale = dynamic_cast<FWDialogScale*>(GetFWDialog("FWDialogScale"));
    FW_ASSERT(pScale);
    pScale->SetScale(GetView()->GetDoc().GetGlyphList().GetScale());
    pScale->DoModal(&FWDialogTool::OnScaleDone, reinterpret_cast<std::intptr_t>(this));
}

void FWDialogTool::OnScaleDone(std::intptr_t data)
{
    auto* const pTool = reinterpret_cast<FWDialogTool*>(data);
    auto* const pScale = dynamic_cast<FWDialogScale*>(pTool->GetFWDialog("FWDialogScale"));
    if (pScale->GetResult() != kResultOk)
        return;
    // A scale of nothing collapses every firework, and one that is not a positive number has no grid.
    const float fScale = pScale->GetScale();
    if (std::isfinite(fScale) && fScale > 0.0f)
        pTool->GetView()->GetDoc().GetGlyphList().SetScale(fScale);
}

void FWDialogTool::OnGrid(WPARAM, LPARAM)
{
    FWView& view = *GetView();
    view.ShowGrid(!view.IsGridShown());
}
