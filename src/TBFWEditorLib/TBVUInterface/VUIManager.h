#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIDialogHandler.h"
#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"
#include "foundation/containers/hashtab.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/VRect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class V3DDevice;
class V3DFTFont;
class VUIDialog;
class VUIHost;
class VUIObject;

/// Owns the dialogs of the user interface, hands the window's messages to them and draws them in their order.
///
/// Input goes only to shown dialogs. An open pop-up menu takes every mouse and key message, and a press outside it
/// only closes it; otherwise the topmost modal dialog takes them all. Without either, the mouse goes to the dialog
/// that holds the capture or else to the topmost one under the point, keys to the control with the focus when it
/// takes them and else to the key dialog, and timers to the key dialog.
class VUIManager {
public:
    static constexpr unsigned kRefreshEvent = 1126;
    static constexpr int kMessageBoxOk = 0;
    static constexpr int kMessageBoxOkCancel = 1;

    VUIManager();
    virtual ~VUIManager();
    VUIManager(const VUIManager&) = delete;
    VUIManager& operator=(const VUIManager&) = delete;

    /// The device may be null for a user interface that is never drawn. The font file is a path on disk; its size
    /// is in tenths of a point.
    bool Init(V3DDevice* pDevice, VUIHost* pHost, const VRect& area, const char* szFontFile, int iPointSize);
    void Release();

    /// A new, hidden dialog, entered under its name, which it must not share.
    VUIDialog* CreateDialog(std::string name, int width, int height);
    /// Enters a name that is missing, with no dialog.
    VUIDialog* GetDialog(std::string_view name);

    const VRect& GetArea() const { return m_area; }
    /// Every dialog keeps to its anchors.
    void SetArea(const VRect& area);
    float GetScale() const { return m_fScale; }
    void SetScale(float fScale) { m_fScale = fScale; }
    V3DFTFont* GetDefaultFont() const { return m_pDefaultFont.get(); }
    VUIHost* GetHost() const { return m_pHost; }

    /// Shows a modal box with the text (GBK) in the colour and an OK button, and Cancel too for type 1; either
    /// closes it.
    bool MessageBox(const char* szName, const char* szText, int iType, V3DCOLOR color, int iReserved);
    VUIDialog* GetMessageBox() const { return m_pMessageBox.get(); }

    /// The dialog that receives timers and the keys that no control takes.
    void SetKeyDialog(VUIDialog* pDialog) { m_pKeyDialog = pDialog; }
    /// True when a dialog took the message.
    bool OnWindowMessage(unsigned message, WPARAM wParam, LPARAM lParam);
    /// Sends the refresh event to every shown dialog.
    void Refresh();

    /// Draws the shown dialogs, the latest shown on top, and ends the fonts' frame.
    bool Render();

    void BringToFront(VUIDialog* pDialog);
    /// The shown dialogs from the bottom up.
    std::vector<VUIDialog*> GetShownDialogs() const;

    VUIPainter MakePainter(int iAlpha) const;
    void NoteFontsUsed(const std::vector<V3DFTFont*>& fonts);

private:
    class MessageBoxHandler;

    void DropMessageBox();
    bool RouteMouse(unsigned message, WPARAM wParam, LPARAM lParam);
    bool RouteKey(unsigned message, WPARAM wParam, LPARAM lParam);
    bool RouteMenu(VUIDialog& menu, unsigned message, LPARAM lParam);
    bool Deliver(VUIDialog& dialog, unsigned message, WPARAM wParam, LPARAM lParam);
    bool Route(unsigned message, WPARAM wParam, LPARAM lParam);
    /// The pressed control hears of a release that it did not get.
    void EndPressElsewhere(LPARAM lParam);
    VUIDialog* TopmostWhere(bool (*wanted)(const VUIDialog&)) const;

    V3DDevice* m_pDevice = nullptr;
    VUIHost* m_pHost = nullptr;
    VRect m_area;
    float m_fScale = 1.0f;
    std::unique_ptr<V3DFTFont> m_pDefaultFont;
    std::vector<std::unique_ptr<VUIDialog>> m_aDialogs;
    hashtab<VUIDialog*, std::string> m_dialogTable;
    /// Bottom first.
    std::vector<VUIDialog*> m_aOrder;
    VUIDialog* m_pKeyDialog = nullptr;
    VUIDialog* m_pKeyFocusDialog = nullptr;
    /// The control under the last left press, until the release: it hears of the release wherever that happens, so
    /// that a button pressed and left outside looks raised again.
    VUIObject* m_pPressedControl = nullptr;
    std::unique_ptr<VUIDialog> m_pMessageBox;
    std::unique_ptr<MessageBoxHandler> m_pMessageBoxHandler;
    std::vector<V3DFTFont*> m_aFrameFonts;
};
