/*
 * Edits the shot count and the modifier of a firework on top of the common property dialog. Init
 * fills the list with modifiers and stores each one's kind as item data, so a row's number need
 * not equal its kind. A caller sets the count and modifier, UpdateControls carries them into the
 * controls, and OnOK reads them back. Choosing another row replaces the modifier that the dialog
 * owns with a new one of that kind.
 */
#include "TBFWEditorLib/dialogs/FWDialogCustom.h"

#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/base/FWModifier.h"
#include "TBFWEditorLib/base/FWModifierCreator.h"
#include "TBFWEditorLib/dialogs/FWDialogNumbers.h"
#include "foundation/text/VStringFunctions.h"

#include <algorithm>

constinit const FWRuntimeClass FWDialogCustom::kRuntimeClass{"FWDialogCustom", &FWNewObject<FWDialogCustom>,
                                                             &FWDialogPropBase::kRuntimeClass};

const FWEventMapEntry FWDialogCustom::kEventEntries[] = {
    {"LIST_MODIFIER", kVUILButtonDown, FWEvent(&FWDialogCustom::OnModifierListDown)},
    {"BTN_MODIFIER", FW_EVENT_CLICK, FWEvent(&FWDialogCustom::OnModifierButton)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogCustom::kEventMap{FWDialogPropBase::GetEventMapOf(), kEventEntries};

namespace {

constexpr const char* kNoDataName = "";
/// The modifiers that the list offers, by kind.
constexpr int kModifierKinds = 2;

} // namespace

FWDialogCustom::FWDialogCustom() = default;

FWDialogCustom::~FWDialogCustom() = default;

bool FWDialogCustom::Init(VUIDialog* pDlg)
{
    FWDialogPropBase::Init(pDlg);
    m_pListModifier = dynamic_cast<VUIListBox*>(GetDlgItem("LIST_MODIFIER"));
    FW_ASSERT(m_pListModifier);
    m_pEditCount = GetDlgItem("EDIT_COUNT");
    FW_ASSERT(m_pEditCount);

    FWModifierCreator* const pCreator = FWGetModifierCreator();
    pCreator->Init();
    for (int kind = 0; kind < kModifierKinds; ++kind) {
        const auto& entries = pCreator->GetEntries();
        const auto found = std::ranges::find(entries, kind, &FWModifierEntry::GetID);
        // A kind without an entry gets no row. If just kind 1 were found, it would stand in row 0.
        if (found == entries.end())
            continue;
        // The result of AddString is taken as the number of items after adding, so the first
        // string gives 1 and its row is 0.
        const int index = m_pListModifier->AddString(VToWString((*found)->GetName()).View()) - 1;
        m_pListModifier->SetItemData(index, kind, 0, kNoDataName);
    }
    return true;
}

void FWDialogCustom::SetModifier(const FWModifier& modifier)
{
    m_pModifier = modifier.Clone();
}

void FWDialogCustom::UpdateControls()
{
    m_pEditCount->SetText(VWString::Formatted(u"%d", m_iCount).View());
    // Cleared first, so the list shows no selection when there is no modifier or its kind has no
    // row.
    m_pListModifier->SetCurSel(-1);
    for (int i = 0; m_pModifier && i < m_pListModifier->GetCount(); ++i) {
        if (m_pListModifier->GetItemData(i, 0, kNoDataName) == m_pModifier->GetKind()) {
            m_pListModifier->SetCurSel(i);
            break;
        }
    }
    // Remembering the row keeps a press on the row already selected from reaching SelectModifier,
    // which would swap the modifier and its edited settings for a new one.
    m_iModifierSel = m_pListModifier->GetCurSel();
    FWDialogPropBase::UpdateControls();
}

void FWDialogCustom::OnOK()
{
    // An entry of 300 becomes 255 and one of -4 becomes 0.
    m_iCount = std::clamp(FWReadInt(m_pEditCount->GetText()), 0, kMaxCount);
    // The count and modifier are settled before the base class's OnOK, so that whatever it sets
    // off finds them ready.
    EnsureSelection(*m_pListModifier, static_cast<ListHandler>(&FWDialogCustom::SelectModifier));
    FWDialogPropBase::OnOK();
}

void FWDialogCustom::SelectModifier(int index)
{
    if (index < 0 || index >= m_pListModifier->GetCount()) {
        m_pListModifier->SetCurSel(0);
        index = 0;
    }
    // Still true after the fallback to row 0 when the list is empty: the count is 0 and so is the
    // index. The modifier then stays as it was.
    if (index >= m_pListModifier->GetCount())
        return;
    // The old modifier is gone from here on, so a pointer taken earlier from GetModifier must not
    // be used after a new choice.
    m_pModifier.reset();
    m_pModifier = FWGetModifierCreator()->CreateModifier(m_pListModifier->GetItemData(index, 0, kNoDataName));
}

void FWDialogCustom::OnModifierListDown(WPARAM, LPARAM lParam)
{
    SelectListItemAt(lParam, m_pListModifier, &m_iModifierSel,
                     static_cast<ListHandler>(&FWDialogCustom::SelectModifier));
}

void FWDialogCustom::OnModifierButton(WPARAM, LPARAM)
{
    EnsureSelection(*m_pListModifier, static_cast<ListHandler>(&FWDialogCustom::SelectModifier));
    // An empty list can leave no modifier even after EnsureSelection, and then there is nothing to
    // edit.
    if (!m_pModifier)
        return;
    // Both functions capture this, so the dialog has to outlive the editing.
    EditParams([this](FWPropertyRows& rows) { m_pModifier->FillParams(rows); },
               [this](const FWPropertyRows& rows) {
                   // The rows go to the modifier held when this runs, which is looked up again and
                   // may be none.
                   if (m_pModifier)
                       m_pModifier->TakeParams(rows);
               });
}
