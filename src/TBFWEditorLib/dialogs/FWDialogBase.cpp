/*
 * Routes what happens to one user-interface dialog to member handlers, and records how the dialog
 * was closed. OnEvent and OnCommand walk a chain of static tables from the most derived class down
 * to this one, so a derived class replaces a handler by naming the same control and message. Init
 * has to run first, because the drawing, position and lookup methods all go through m_pDlg. OK and
 * Cancel, from a button or a key, end in Finish, which stores the result and runs the callback
 * that DoModal kept.
 */
#include "TBFWEditorLib/dialogs/FWDialogBase.h"

#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/dialogs/FWVUIManager.h"
#include "TBFWEditorLib/view/FWView.h"

#include <cstring>
#include <string_view>

constinit const FWRuntimeClass FWDialogBase::kRuntimeClass{"FWDialogBase", nullptr, &FWObject::kRuntimeClass};

// The last entry ends the table by its null handler. The walk can't stop at a null name, because a
// null name is a real value: it stands for events that come without a control.
const FWEventMapEntry FWDialogBase::kEventEntries[] = {
    {"BTN_OK", FW_EVENT_CLICK, FWEvent(&FWDialogBase::OnOKEvent)},
    {"BTN_CANCEL", FW_EVENT_CLICK, FWEvent(&FWDialogBase::OnCancelEvent)},
    {nullptr, 0, nullptr},
};
const FWCommandMapEntry FWDialogBase::kCommandEntries[] = {{nullptr, nullptr}};
const FWEventMap FWDialogBase::kEventMap{nullptr, kEventEntries};
const FWCommandMap FWDialogBase::kCommandMap{nullptr, kCommandEntries};

namespace {

// The match is exact in both directions: an entry without a name takes just events without a
// control, and a named entry just those of its control. A click on BTN_OK therefore passes by an
// entry {nullptr, FW_EVENT_CLICK}.
bool Matches(const FWEventMapEntry& entry, unsigned message, const VUIObject* pControl)
{
    if (entry.uMessage != message)
        return false;
    if (!pControl)
        return entry.szObjectName == nullptr;
    return entry.szObjectName && pControl->GetName() == entry.szObjectName;
}

} // namespace

const FWEventMap* FWDialogBase::GetEventMap() const
{
    return &kEventMap;
}

const FWCommandMap* FWDialogBase::GetCommandMap() const
{
    return &kCommandMap;
}

void FWDialogBase::Show(bool bShow, bool bModal)
{
    m_pDlg->Show(bShow, bModal, true);
}

bool FWDialogBase::Init(VUIDialog* pDlg)
{
    FW_ASSERT(pDlg);
    m_pDlg = pDlg;
    m_pDlg->SetHandler(this);
    return true;
}

bool FWDialogBase::OnEvent(unsigned message, WPARAM wParam, LPARAM lParam, VUIObject* pControl)
{
    // The first match ends the search through all maps, so a base handler for the same control and
    // message doesn't run as well.
    for (const FWEventMap* pMap = GetEventMap(); pMap; pMap = pMap->pBaseMap) {
        const FWEventMapEntry* pEntry = pMap->pEntries;
        while (pEntry->pfnHandler && !Matches(*pEntry, message, pControl))
            ++pEntry;
        if (pEntry->pfnHandler) {
            (this->*pEntry->pfnHandler)(wParam, lParam);
            break;
        }
    }

    // This part runs even when a mapped handler took the message, so a handler for a button press
    // doesn't stop clicks from forming. A null control counts too: a press and release on the
    // background make a click without a control.
    if (message == kVUILButtonDown) {
        m_pLastDownObject = pControl;
    } else if (message == kVUILButtonUp && pControl == m_pLastDownObject) {
        OnEvent(FW_EVENT_CLICK, wParam, lParam, pControl);
    } else if (message == kVUIKeyDown && wParam == kVUIKeyReturn) {
        OnOK();
    } else if (message == kVUIKeyDown && wParam == kVUIKeyEscape) {
        OnCancel();
    }
    return true;
}

bool FWDialogBase::OnCommand(const char* szCommand, const char*)
{
    // A string_view can't be made from a null pointer, so a null command is looked up as empty
    // text.
    const std::string_view command = szCommand ? szCommand : "";
    for (const FWCommandMap* pMap = GetCommandMap(); pMap; pMap = pMap->pBaseMap) {
        for (const FWCommandMapEntry* pEntry = pMap->pEntries; pEntry->pfnHandler; ++pEntry) {
            if (command == pEntry->szCommand) {
                (this->*pEntry->pfnHandler)();
                return true;
            }
        }
    }
    // An unknown command gives the same result as a handled one, so callers can't tell the two
    // apart.
    return true;
}

void FWDialogBase::Finish(int iResult)
{
    // Stored before the callback runs, so that the callback can read it through GetResult.
    m_nResult = iResult;
    if (m_pfnCallback)
        m_pfnCallback(m_pCallbackData);
}

void FWDialogBase::OnOK()
{
    Finish(kResultOk);
}

void FWDialogBase::OnCancel()
{
    Finish(kResultCancel);
}

bool FWDialogBase::Render()
{
    return m_pDlg->Render();
}

VUIObject* FWDialogBase::GetDlgItem(const char* szName) const
{
    return m_pDlg->GetDlgItem(szName);
}

FWVUIManager* FWDialogBase::GetVUIManager() const
{
    // The cast gives null for a manager of another class, which the assertion catches before
    // GetView or GetFWDialog uses it.
    auto* pManager = dynamic_cast<FWVUIManager*>(m_pDlg->GetManager());
    FW_ASSERT(pManager);
    return pManager;
}

FWView* FWDialogBase::GetView() const
{
    return GetVUIManager()->GetView();
}

FWDoc& FWDialogBase::GetDocument() const
{
    return GetView()->GetDoc();
}

FWDialogBase* FWDialogBase::GetFWDialog(const char* szName) const
{
    return GetVUIManager()->GetDialog(szName);
}

VUIPoint FWDialogBase::GetPos() const
{
    return m_pDlg->GetPos();
}

VRect FWDialogBase::GetRect() const
{
    return m_pDlg->GetRect();
}

void FWDialogBase::SetPosEx(int x, int y, int iAlignX, int iAlignY, const FWDialogBase* pReference)
{
    m_pDlg->SetPosEx(x, y, iAlignX, iAlignY, pReference ? pReference->m_pDlg : nullptr);
}

void FWDialogBase::DoModal(Callback pfnCallback, std::intptr_t data)
{
    SetPosEx(0, 0, VUIDialog::kAlignCentre, VUIDialog::kAlignCentre, nullptr);
    Show(true, true);
    m_pfnCallback = pfnCallback;
    m_pCallbackData = data;
}

// The data tells one caller from another. With 5 stored, a call with 7 returns false and leaves
// the callback in place, so a caller can't detach what someone else set up.
bool FWDialogBase::DetachCallback(std::intptr_t data)
{
    if (!m_pfnCallback || m_pCallbackData != data)
        return false;
    m_pfnCallback = nullptr;
    m_pCallbackData = 0;
    return true;
}

void FWDialogBase::SetVisible(bool bVisible)
{
    m_pDlg->SetVisible(bVisible);
}

void FWDialogBase::SetCaptureFlag(bool bFlag)
{
    m_pDlg->SetCaptureFlag2(bFlag);
}

void FWDialogBase::SetModalCapture()
{
    GetVUIManager()->SetCapture(this);
}

void FWDialogBase::ReleaseModalCapture()
{
    GetVUIManager()->ReleaseCapture();
}

FWDialogBase* FWDialogBase::GetModalCapture() const
{
    return GetVUIManager()->GetCapture();
}

void FWDialogBase::EnableMenuItem(const char* szCommand, bool bEnable)
{
    m_pDlg->SetMenuItemEnabled(szCommand, bEnable);
}

void FWDialogBase::CheckMenuItem(const char* szCommand, bool bCheck)
{
    m_pDlg->SetMenuItemChecked(szCommand, bCheck);
}

int FWDialogBase::SelectListItemAt(LPARAM lParam, VUIListBox* pList, int* piRemembered, ListHandler pfnHandler)
{
    // HitTest gets the press relative to the list's own position: a press at 130, 75 on a list at
    // 100, 50 is tested at 30, 25.
    const VUIPoint at = pList->GetPos();
    const int part = pList->HitTest(VUIPointX(lParam) - at.x, VUIPointY(lParam) - at.y);
    if (part != VUIListBox::kHitItems)
        return part;
    // Read once, so the value remembered below is the one the handler was given, even if the
    // handler moves the selection itself.
    const int selection = pList->GetCurSel();
    if (selection == *piRemembered)
        return part;
    (this->*pfnHandler)(selection);
    *piRemembered = selection;
    return part;
}
