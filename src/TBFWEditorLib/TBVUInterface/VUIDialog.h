#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIObject.h"
#include "foundation/containers/hashtab.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VUIDialogHandler;
class VUIManager;
class VUIPainter;

/// One item of a pop-up menu dialog.
struct VUIMenuItem {
    bool bChecked = false;
    bool bEnabled = true;
    std::string strCommand;
    std::u16string strText;
};

/// A dialog of the user interface: a place in the manager's area that holds named controls, or, when it has menu
/// items, a pop-up menu. It is described in code and drawn with the built-in look.
class VUIDialog {
public:
    enum Align { kAlignGiven = 0, kAlignStart = 1, kAlignEnd = 2, kAlignCentre = 3 };
    static constexpr int kNoCapturePoint = -0xFFFF;
    static constexpr float kAnchorStart = -2.0f;
    static constexpr float kAnchorEnd = 2.0f;
    static constexpr int kMenuRowHeight = 22;

    VUIDialog(std::string name, VUIManager* pManager, int width, int height);
    ~VUIDialog();
    VUIDialog(const VUIDialog&) = delete;
    VUIDialog& operator=(const VUIDialog&) = delete;

    const std::string& GetName() const { return m_strName; }
    VUIManager* GetManager() const { return m_pManager; }
    void SetHandler(VUIDialogHandler* pHandler) { m_pHandler = pHandler; }
    VUIDialogHandler* GetHandler() const { return m_pHandler; }

    /// Adds a control under its name and returns it.
    template <class Control, class... Arguments>
    Control* AddControl(Arguments&&... arguments)
    {
        auto pControl = std::make_unique<Control>(std::forward<Arguments>(arguments)...);
        Control* const pAdded = pControl.get();
        Adopt(std::move(pControl));
        return pAdded;
    }
    /// Makes the dialog a pop-up menu, one row for each item, as wide as the dialog.
    void AddMenuItem(std::string command, std::u16string_view text);
    const std::vector<VUIMenuItem>& GetMenuItems() const { return m_aMenuItems; }
    bool IsMenu() const { return !m_aMenuItems.empty(); }
    void SetTitle(std::u16string_view title) { m_strTitle = title; }

    /// Exactly that name, or null.
    VUIObject* GetDlgItem(std::string_view name) const;
    const std::vector<std::unique_ptr<VUIObject>>& GetControls() const { return m_aControls; }

    VUIPoint GetPos() const { return {m_x, m_y}; }
    VUISize GetSize() const { return {m_width, m_height}; }
    VRect GetRect() const { return {m_x, m_y, m_x + m_width, m_y + m_height}; }
    float GetScale() const { return m_fScale; }
    void SetScale(float fScale) { m_fScale = fScale; }
    int GetAlpha() const { return m_iAlpha; }
    void SetAlpha(int iAlpha) { m_iAlpha = iAlpha; }
    float GetAnchorX() const { return m_fAnchorX; }
    float GetAnchorY() const { return m_fAnchorY; }
    void SetFixedPlacement(bool bFixed) { m_bFixedPlacement = bFixed; }

    /// Places the dialog by the alignments (of Align) against the reference, or the manager's area, and anchors it.
    void SetPosEx(int x, int y, int iAlignX, int iAlignY, const VUIDialog* pReference = nullptr);
    /// Keeps the dialog at its anchored place in an area of a new size.
    void FollowArea(const VRect& area);

    /// Captures the mouse from (x, y), or from the cursor when either is -1; or releases it.
    void SetCapture(bool bCapture, int x = -1, int y = -1);
    bool IsCapturing() const { return m_bCapturing; }
    VUIPoint GetCapturePoint() const { return m_capturePoint; }
    bool GetCaptureFlag2() const { return m_bCaptureFlag2; }
    void SetCaptureFlag2(bool bFlag) { m_bCaptureFlag2 = bFlag; }

    /// By command name in any letter case; the first such item. An unknown name changes nothing.
    void SetMenuItemEnabled(std::string_view command, bool bEnabled);
    void SetMenuItemChecked(std::string_view command, bool bChecked);

    /// Shows or hides the dialog; a shown one comes to the front, a modal one takes all input.
    void Show(bool bShow, bool bModal, bool bActivate);
    bool IsVisible() const { return m_bVisible; }
    /// Only the flag: the dialog does not come to the front.
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    bool IsModal() const { return m_bModal; }

    VUIObject* GetFocus() const { return m_pFocus; }
    void SetFocus(VUIObject* pControl) { m_pFocus = pControl; }

    /// The topmost control at the point in the window, or null.
    VUIObject* ControlAt(int x, int y) const;
    /// Closes what lies over the other controls, but for that control's.
    void CloseOverlaysExcept(const VUIObject* pControl);
    /// The menu item at the point in the window, or -1.
    int MenuItemAt(int x, int y) const;

    /// Draws the dialog with the built-in look.
    bool Render();

private:
    void Adopt(std::unique_ptr<VUIObject> pControl);
    void Anchor();
    VUIMenuItem* FindMenuItem(std::string_view command);
    void RenderMenu(VUIPainter& painter) const;

    std::string m_strName;
    VUIManager* m_pManager;
    VUIDialogHandler* m_pHandler = nullptr;
    bool m_bVisible = false;
    bool m_bModal = false;
    bool m_bCapturing = false;
    bool m_bCaptureFlag2 = false;
    bool m_bFixedPlacement = false;
    VUIPoint m_capturePoint{kNoCapturePoint, kNoCapturePoint};
    float m_fScale = 1.0f;
    int m_x = 0;
    int m_y = 0;
    int m_width;
    int m_height;
    float m_fAnchorX = 0.0f;
    float m_fAnchorY = 0.0f;
    std::vector<VUIMenuItem> m_aMenuItems;
    int m_iAlpha = 255;
    std::u16string m_strTitle;
    std::vector<std::unique_ptr<VUIObject>> m_aControls;
    hashtab<VUIObject*, std::string> m_controls;
    VUIObject* m_pFocus = nullptr;
};
