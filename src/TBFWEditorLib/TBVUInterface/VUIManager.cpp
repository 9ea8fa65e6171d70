/*
 * Owns the dialogs, the default font and at most one message box, and passes window messages to
 * them. A message goes through Route, which picks one dialog by rank: the message box, an open
 * menu, a modal dialog, then the one that captures, lies under the mouse or holds the keys.
 * Deliver hands it to the control under the point and then to the dialog's handler. The order list
 * runs from back to front, so drawing walks it forwards and the search for a target backwards.
 * Init comes before use, and fonts are flushed once all dialogs have drawn.
 */
#include "TBFWEditorLib/TBVUInterface/VUIManager.h"

#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUIButton.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUIHost.h"
#include "TBFWEditorLib/TBVUInterface/VUILabel.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kMessageBoxWidth = 320;
constexpr int kMessageBoxHeight = 120;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

// An open menu reacts to these alone; RouteMenu swallows the other mouse messages.
bool IsPress(unsigned message)
{
    return message == kVUILButtonDown || message == kVUIRButtonDown;
}

} // namespace

/// Closes the message box on its buttons, Enter and Escape.
class VUIManager::MessageBoxHandler : public VUIDialogHandler {
public:
    explicit MessageBoxHandler(VUIDialog& dialog) : m_dialog(dialog) {}

    bool OnEvent(unsigned message, WPARAM wParam, LPARAM, VUIObject* pControl) override
    {
        if (message == kVUILButtonDown)
            m_pPressed = pControl;
        // A click needs press and release on the same control. A press on bare dialog stores null,
        // and the null test keeps a release there from counting.
        const bool bClicked = message == kVUILButtonUp && pControl && pControl == m_pPressed;
        const bool bKey = message == kVUIKeyDown && (wParam == kVUIKeyReturn || wParam == kVUIKeyEscape);
        // This only hides the box. It cannot be destroyed here, since its handler is still
        // running; Route drops it at the next message.
        if (bClicked || bKey)
            m_dialog.Show(false, false, false);
        return true;
    }
    bool OnCommand(const char*, const char*) override { return true; }
    bool OnRender() override { return m_dialog.Render(); }

private:
    VUIDialog& m_dialog;
    VUIObject* m_pPressed = nullptr;
};

VUIManager::VUIManager() = default;

VUIManager::~VUIManager()
{
    Release();
}

// Can be called again: the earlier dialogs and font are released first. If the font cannot be
// created, everything is released again and the result is false.
bool VUIManager::Init(V3DDevice* pDevice, VUIHost* pHost, const VRect& area, const char* szFontFile, int iPointSize)
{
    Release();
    m_pDevice = pDevice;
    m_pHost = pHost;
    m_area = area;
    m_pDefaultFont = std::make_unique<V3DFTFont>(pDevice);
    if (!m_pDefaultFont->Create(iPointSize, szFontFile, 0, 0, 0, {})) {
        Release();
        return false;
    }
    return true;
}

// Lists of plain pointers are emptied before the owners they point into, the handler goes before
// the message box it refers to, and the dialogs go before the default font.
void VUIManager::Release()
{
    m_aOrder.clear();
    m_dialogTable.clear();
    m_aDialogs.clear();
    m_pMessageBoxHandler.reset();
    m_pMessageBox.reset();
    m_pKeyDialog = m_pKeyFocusDialog = nullptr;
    m_pPressedControl = nullptr;
    m_aFrameFonts.clear();
    m_pDefaultFont.reset();
    m_pHost = nullptr;
    m_pDevice = nullptr;
}

VUIDialog* VUIManager::CreateDialog(std::string name, int width, int height)
{
    auto pDialog = std::make_unique<VUIDialog>(name, this, width, height);
    VUIDialog* const pCreated = pDialog.get();
    // A second dialog of the same name takes over the entry; the first stays alive and in the
    // order, but can no longer be found by name.
    m_dialogTable[name] = pCreated;
    m_aDialogs.push_back(std::move(pDialog));
    m_aOrder.push_back(pCreated);
    return pCreated;
}

VUIDialog* VUIManager::GetDialog(std::string_view name)
{
    return m_dialogTable[name];
}

void VUIManager::SetArea(const VRect& area)
{
    m_area = area;
    for (const auto& pDialog : m_aDialogs)
        pDialog->FollowArea(area);
}

// Returns at once, without waiting for an answer, and replaces a box that is still open. Null name
// or text counts as empty; the text is taken as GBK.
bool VUIManager::MessageBox(const char* szName, const char* szText, int iType, V3DCOLOR color, int)
{
    DropMessageBox();
    m_pMessageBox = std::make_unique<VUIDialog>(szName ? szName : "", this, kMessageBoxWidth, kMessageBoxHeight);
    m_pMessageBoxHandler = std::make_unique<MessageBoxHandler>(*m_pMessageBox);
    m_pMessageBox->SetHandler(m_pMessageBoxHandler.get());
    VUILabel* const pText = m_pMessageBox->AddControl<VUILabel>("MSG_TEXT", VRect{12, 16, kMessageBoxWidth - 12, 60},
                                                                os::GbkToUtf16(szText ? szText : ""));
    pText->SetColor(color);
    const int buttonTop = kMessageBoxHeight - kButtonHeight - 12;
    // Two buttons stand 8 pixels either side of the middle, from 72 to 152 and from 168 to 248;
    // any other type gets one, from 120 to 200. Their top is 120 - 26 - 12 = 82.
    if (iType == kMessageBoxOkCancel) {
        const int left = kMessageBoxWidth / 2 - kButtonWidth - 8;
        m_pMessageBox->AddControl<VUIButton>(
            "BTN_OK", VRect{left, buttonTop, left + kButtonWidth, buttonTop + kButtonHeight}, u"确定");
        m_pMessageBox->AddControl<VUIButton>("BTN_CANCEL",
                                             VRect{kMessageBoxWidth / 2 + 8, buttonTop,
                                                   kMessageBoxWidth / 2 + 8 + kButtonWidth, buttonTop + kButtonHeight},
                                             u"取消");
    } else {
        const int left = (kMessageBoxWidth - kButtonWidth) / 2;
        m_pMessageBox->AddControl<VUIButton>(
            "BTN_OK", VRect{left, buttonTop, left + kButtonWidth, buttonTop + kButtonHeight}, u"确定");
    }
    m_pMessageBox->SetPosEx(0, 0, VUIDialog::kAlignCentre, VUIDialog::kAlignCentre);
    m_pMessageBox->Show(true, true, true);
    return true;
}

void VUIManager::DropMessageBox()
{
    // The pressed control may belong to the box about to be destroyed. Left in place, the pointer
    // would be used by EndPressElsewhere on the next release.
    if (m_pPressedControl && m_pPressedControl->GetParent() == m_pMessageBox.get())
        m_pPressedControl = nullptr;
    m_pMessageBoxHandler.reset();
    m_pMessageBox.reset();
}

void VUIManager::BringToFront(VUIDialog* pDialog)
{
    // The message box lies over all the others by itself.
    if (pDialog == m_pMessageBox.get())
        return;
    // The last place in the order is the front, so moving the dialog to the end raises it.
    std::erase(m_aOrder, pDialog);
    m_aOrder.push_back(pDialog);
}

// From back to front, as a list of its own: handlers called while walking it may raise or hide
// dialogs without disturbing the loop.
std::vector<VUIDialog*> VUIManager::GetShownDialogs() const
{
    std::vector<VUIDialog*> shown;
    for (VUIDialog* pDialog : m_aOrder) {
        if (pDialog->IsVisible())
            shown.push_back(pDialog);
    }
    return shown;
}

// Searches from the front. The test is a plain function pointer, so lambdas passed here cannot
// capture anything.
VUIDialog* VUIManager::TopmostWhere(bool (*wanted)(const VUIDialog&)) const
{
    for (auto dialog = m_aOrder.rbegin(); dialog != m_aOrder.rend(); ++dialog) {
        if ((*dialog)->IsVisible() && wanted(**dialog))
            return *dialog;
    }
    return nullptr;
}

// Mouse messages reach the control and then the handler; others go to the handler alone. A dialog
// without a handler still counts as having taken the message.
bool VUIManager::Deliver(VUIDialog& dialog, unsigned message, WPARAM wParam, LPARAM lParam)
{
    VUIObject* pControl = nullptr;
    if (VUIIsMouseMessage(message)) {
        const int x = VUIPointX(lParam);
        const int y = VUIPointY(lParam);
        pControl = dialog.ControlAt(x, y);
        if (message == kVUILButtonDown) {
            // A press on bare dialog or on a control that wants no focus takes the focus away from
            // the one that had it.
            dialog.SetFocus(pControl && pControl->WantsFocus() ? pControl : nullptr);
            dialog.CloseOverlaysExcept(pControl);
        }
        // A release on the pressed control ends the press here; after a release elsewhere the
        // pointer stays set for EndPressElsewhere.
        if (message == kVUILButtonDown)
            m_pPressedControl = pControl;
        else if (message == kVUILButtonUp && pControl == m_pPressedControl)
            m_pPressedControl = nullptr;
        // The control reacts first, so that a list has its new selection when the dialog hears of the press.
        if (pControl) {
            const VUIPoint at = pControl->GetPos();
            const VRect& area = dialog.GetManager()->GetArea();
            // Controls get points relative to themselves: with the area at 100 and the control at
            // 40, a window x of 150 becomes 10.
            pControl->OnMouse(message, x - area.left - at.x, y - area.top - at.y);
        }
    }
    VUIDialogHandler* const pHandler = dialog.GetHandler();
    return pHandler ? pHandler->OnEvent(message, wParam, lParam, pControl) : true;
}

bool VUIManager::OnWindowMessage(unsigned message, WPARAM wParam, LPARAM lParam)
{
    const bool bTaken = Route(message, wParam, lParam);
    // Has to follow Route, which clears the pressed control if the release reached it; before it,
    // each normal click would send two releases.
    if (message == kVUILButtonUp)
        EndPressElsewhere(lParam);
    return bTaken;
}

void VUIManager::EndPressElsewhere(LPARAM lParam)
{
    // The release went to another control, another dialog or none: the pressed control still hears of it, at a
    // point outside itself, so that it lets go; its dialog sees no click.
    VUIObject* const pControl = std::exchange(m_pPressedControl, nullptr);
    if (!pControl)
        return;
    const VUIPoint at = pControl->GetPos();
    pControl->OnMouse(kVUILButtonUp, VUIPointX(lParam) - m_area.left - at.x, VUIPointY(lParam) - m_area.top - at.y);
}

// With the message box up, mouse and key messages stop at it, and characters are swallowed so that
// no edit box behind it receives typing. Timer messages still go on to the key dialog.
bool VUIManager::Route(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (m_pMessageBox && !m_pMessageBox->IsVisible())
        DropMessageBox();
    if (m_pMessageBox && (VUIIsMouseMessage(message) || VUIIsKeyMessage(message))) {
        if (message == kVUIKeyDown || message == kVUIKeyUp || VUIIsMouseMessage(message))
            return Deliver(*m_pMessageBox, message, wParam, lParam);
        return true;
    }
    if (VUIIsMouseMessage(message))
        return RouteMouse(message, wParam, lParam);
    if (VUIIsKeyMessage(message))
        return RouteKey(message, wParam, lParam);
    if (message == kVUITimer && m_pKeyDialog && m_pKeyDialog->IsVisible())
        return Deliver(*m_pKeyDialog, message, wParam, lParam);
    return false;
}

bool VUIManager::RouteMenu(VUIDialog& menu, unsigned message, LPARAM lParam)
{
    if (!IsPress(message))
        return true;
    const int item = menu.MenuItemAt(VUIPointX(lParam), VUIPointY(lParam));
    // A press outside the items closes the menu and is used up by that; it does not reach the
    // dialog beneath. A disabled item leaves the menu open.
    if (item < 0) {
        menu.Show(false, false, false);
        return true;
    }
    // A copy, because closing the menu or running the command may change the menu's items.
    const VUIMenuItem chosen = menu.GetMenuItems()[item];
    if (!chosen.bEnabled)
        return true;
    // Closed before the command runs, so the command can open a menu or dialog of its own without
    // it being hidden afterwards.
    menu.Show(false, false, false);
    if (VUIDialogHandler* pHandler = menu.GetHandler())
        pHandler->OnCommand(chosen.strCommand.c_str(), os::Utf16ToGbk(chosen.strText).c_str());
    return true;
}

bool VUIManager::RouteMouse(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (VUIDialog* pMenu = TopmostWhere([](const VUIDialog& dialog) { return dialog.IsMenu(); }))
        return RouteMenu(*pMenu, message, lParam);
    // A modal or capturing dialog gets the message wherever the mouse is; the search by rectangle
    // is only for when neither is shown.
    VUIDialog* pTarget = TopmostWhere([](const VUIDialog& dialog) { return dialog.IsModal(); });
    if (!pTarget)
        pTarget = TopmostWhere([](const VUIDialog& dialog) { return dialog.IsCapturing(); });
    if (!pTarget) {
        // Dialog rectangles are relative to the area, while the message carries window pixels.
        const int x = VUIPointX(lParam) - m_area.left;
        const int y = VUIPointY(lParam) - m_area.top;
        for (auto dialog = m_aOrder.rbegin(); dialog != m_aOrder.rend() && !pTarget; ++dialog) {
            if ((*dialog)->IsVisible() && (*dialog)->GetRect().Contains(x, y))
                pTarget = *dialog;
        }
    }
    if (!pTarget)
        return false;
    // The dialog pressed last gets typed keys first, for its focused control.
    if (message == kVUILButtonDown)
        m_pKeyFocusDialog = pTarget;
    return Deliver(*pTarget, message, wParam, lParam);
}

// The focused control is asked first and the dialog gets what it refuses. A modal dialog stands in
// for both the focus dialog and the key dialog, so keys do not pass it.
bool VUIManager::RouteKey(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (VUIDialog* pMenu = TopmostWhere([](const VUIDialog& dialog) { return dialog.IsMenu(); })) {
        if (message == kVUIKeyDown && wParam == kVUIKeyEscape)
            pMenu->Show(false, false, false);
        return true;
    }
    VUIDialog* const pModal = TopmostWhere([](const VUIDialog& dialog) { return dialog.IsModal(); });
    VUIDialog* const pFocusDialog = pModal ? pModal : m_pKeyFocusDialog;
    if (pFocusDialog && pFocusDialog->IsVisible() && pFocusDialog->GetFocus()
        && pFocusDialog->GetFocus()->OnKey(message, wParam))
        return true;
    // Characters are for a focused control alone; dialogs work with key presses and releases.
    if (message == kVUIChar)
        return false;
    VUIDialog* const pTarget = pModal ? pModal : m_pKeyDialog;
    if (!pTarget || !pTarget->IsVisible())
        return false;
    return Deliver(*pTarget, message, wParam, lParam);
}

void VUIManager::Refresh()
{
    for (VUIDialog* pDialog : GetShownDialogs()) {
        // Visibility is tested again because a handler called earlier in this loop may have hidden
        // the dialog.
        if (VUIDialogHandler* pHandler = pDialog->GetHandler(); pHandler && pDialog->IsVisible())
            pHandler->OnEvent(kRefreshEvent, 0, 0, nullptr);
    }
}

VUIPainter VUIManager::MakePainter(int iAlpha) const
{
    V3DFlatCollector* const pFlat = m_pDevice ? m_pDevice->GetV3DEngine()->GetFlatCollector() : nullptr;
    return VUIPainter(pFlat, m_pDefaultFont.get(), iAlpha);
}

// Keeps each font once, so that Render flushes it once a frame however many dialogs used it.
void VUIManager::NoteFontsUsed(const std::vector<V3DFTFont*>& fonts)
{
    for (V3DFTFont* pFont : fonts) {
        if (std::ranges::find(m_aFrameFonts, pFont) == m_aFrameFonts.end())
            m_aFrameFonts.push_back(pFont);
    }
}

bool VUIManager::Render()
{
    bool bDrawn = true;
    for (VUIDialog* pDialog : GetShownDialogs()) {
        VUIDialogHandler* const pHandler = pDialog->GetHandler();
        // The handler, where there is one, is responsible for drawing its dialog. A failure is
        // remembered in the result but does not stop the remaining dialogs.
        bDrawn &= pHandler ? pHandler->OnRender() : pDialog->Render();
    }
    // The message box is not in the order list, so it is drawn here, after all the others.
    if (m_pMessageBox && m_pMessageBox->IsVisible())
        bDrawn &= m_pMessageBox->Render();
    if (m_pDefaultFont)
        NoteFontsUsed({m_pDefaultFont.get()});
    for (V3DFTFont* pFont : m_aFrameFonts)
        bDrawn &= pFont->Flush();
    // The next frame collects its fonts afresh, so no pointer to a font is kept beyond the frame
    // that used it.
    m_aFrameFonts.clear();
    return bDrawn;
}
