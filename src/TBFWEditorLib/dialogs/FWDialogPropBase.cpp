/*
 * Moves an effect's name, time and profile between members and controls. Showing copies the
 * members into the controls and OK reads name and time back, while the profile changes as soon as
 * a list item is picked. Init fills the profile list once, from the cached assemblies of the kind
 * that the derived class names, with the assembly's ID as item data. Parameters are edited in the
 * shared parameter dialog: its rows are filled, it runs modally, and a static callback hands the
 * rows to the function stored for that run.
 */
#include "TBFWEditorLib/dialogs/FWDialogPropBase.h"

#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/dialogs/FWDialogNumbers.h"
#include "TBFWEditorLib/dialogs/FWDialogParam.h"
#include "foundation/text/VStringFunctions.h"

// No creator is given, since GetProfileKind is pure virtual and the class cannot be instantiated.
constinit const FWRuntimeClass FWDialogPropBase::kRuntimeClass{"FWDialogPropBase", nullptr,
                                                               &FWDialogBase::kRuntimeClass};

const FWEventMapEntry FWDialogPropBase::kEventEntries[] = {
    {"LIST_PROFILE", kVUILButtonDown, FWEvent(&FWDialogPropBase::OnProfileListDown)},
    {"BTN_PROFILE", FW_EVENT_CLICK, FWEvent(&FWDialogPropBase::OnProfileButton)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogPropBase::kEventMap{FWDialogBase::GetEventMapOf(), kEventEntries};

namespace {

constexpr const char* kNoDataName = "";

} // namespace

bool FWDialogPropBase::Init(VUIDialog* pDlg)
{
    FWDialogBase::Init(pDlg);
    m_pEditName = GetDlgItem("EDIT_NAME");
    FW_ASSERT(m_pEditName);
    m_pEditTime = GetDlgItem("EDIT_TIME");
    FW_ASSERT(m_pEditTime);
    m_pListProfile = dynamic_cast<VUIListBox*>(GetDlgItem("LIST_PROFILE"));
    FW_ASSERT(m_pListProfile);
    // Needs the list found above. It also calls the virtual GetProfileKind, so it could not run
    // from this class's constructor.
    FillProfileList();
    return true;
}

void FWDialogPropBase::Show(bool bShow, bool bModal)
{
    // Hiding leaves the controls as they are, because OnOK still looks at the list's selection
    // after Show(false).
    if (bShow)
        UpdateControls();
    FWDialogBase::Show(bShow, bModal);
}

void FWDialogPropBase::OnOK()
{
    m_strName = m_pEditName->GetText();
    m_fTime = FWReadFloat(m_pEditTime->GetText());
    Show(false, false);
    EnsureSelection(*m_pListProfile, static_cast<ListHandler>(&FWDialogPropBase::SelectProfile));
    FWDialogBase::OnOK();
}

void FWDialogPropBase::OnCancel()
{
    Show(false, false);
    FWDialogBase::OnCancel();
}

void FWDialogPropBase::FillProfileList()
{
    const FWAssemblyCache* const pCache = FWGetAssemblyCache();
    // Without a cache the list stays empty.
    if (!pCache)
        return;
    for (const auto& pInfo : pCache->GetInfos()) {
        if (pInfo->GetKind() != GetProfileKind())
            continue;
        // The result of AddString is taken as the new number of items, so the index is one less: 1
        // for the first item gives index 0.
        const int index = m_pListProfile->AddString(VToWString(pInfo->GetName()).View()) - 1;
        m_pListProfile->SetItemData(index, pInfo->GetID(), 0, kNoDataName);
    }
}

void FWDialogPropBase::UpdateControls()
{
    m_pEditName->SetText(m_strName.View());
    m_pEditTime->SetText(VWString::Formatted(u"%.3f", static_cast<double>(m_fTime)).View());
    SelectItemWithData(*m_pListProfile, m_profile.GetID());
    m_iProfileSel = m_pListProfile->GetCurSel();
}

void FWDialogPropBase::SelectItemWithData(VUIListBox& list, int value)
{
    // Cleared first, so that a value no item holds leaves nothing selected instead of the previous
    // glyph's item. EnsureSelection later turns that into item 0.
    list.SetCurSel(-1);
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetItemData(i, 0, kNoDataName) == value) {
            list.SetCurSel(i);
            return;
        }
    }
}

void FWDialogPropBase::EnsureSelection(VUIListBox& list, ListHandler pfnHandler)
{
    const int selection = list.GetCurSel();
    // An index at or beyond the item count is treated as no selection.
    if (selection != -1 && selection < list.GetCount())
        return;
    // The handler is called as well, so that the value behind the list follows the new selection.
    list.SetCurSel(0);
    (this->*pfnHandler)(0);
}

void FWDialogPropBase::SelectProfile(int index)
{
    m_profile.SetAssemblyID(m_pListProfile->GetItemData(index, 0, kNoDataName));
}

void FWDialogPropBase::OnProfileListDown(WPARAM, LPARAM lParam)
{
    SelectListItemAt(lParam, m_pListProfile, &m_iProfileSel,
                     static_cast<ListHandler>(&FWDialogPropBase::SelectProfile));
}

void FWDialogPropBase::OnProfileButton(WPARAM, LPARAM)
{
    // A profile is settled first, since the rows are filled from it.
    EnsureSelection(*m_pListProfile, static_cast<ListHandler>(&FWDialogPropBase::SelectProfile));
    EditParams([this](FWPropertyRows& rows) { m_profile.FillPropertyRows(rows); },
               [this](const FWPropertyRows& edited) { m_profile.ReadPropertyRows(edited); });
}

void FWDialogPropBase::EditParams(const FillParams& fill, TakeParams take)
{
    auto* const pParam = dynamic_cast<FWDialogParam*>(GetFWDialog("FWDialogParam"));
    FW_ASSERT(pParam);
    FWPropertyRows& params = pParam->GetParams();
    // The dialog is shared and may still hold the rows of its last run.
    params.RemoveAll();
    fill(params);
    // Kept in a member because DoModal is given only a plain function and an integer: OnParamsDone
    // gets this dialog's address from the integer and finds the function here. The dialog must
    // therefore outlive the modal run.
    m_takeParams = std::move(take);
    pParam->DoModal(&FWDialogPropBase::OnParamsDone, reinterpret_cast<std::intptr_t>(this));
}

void FWDialogPropBase::OnParamsDone(std::intptr_t data)
{
    auto* const pDialog = reinterpret_cast<FWDialogPropBase*>(data);
    auto* const pParam = dynamic_cast<FWDialogParam*>(pDialog->GetFWDialog("FWDialogParam"));
    // The values come back whether the parameters were confirmed or not: what a change of selection stored stays.
    if (pDialog->m_takeParams)
        pDialog->m_takeParams(pParam->GetParams());
}
