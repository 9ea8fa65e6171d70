#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIMessage.h"
#include "foundation/math/VRect.h"

#include <map>
#include <string>
#include <string_view>

class V3DFTFont;
class VUIDialog;
class VUIPainter;

struct VUIPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const VUIPoint&, const VUIPoint&) = default;
};

struct VUISize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const VUISize&, const VUISize&) = default;
};

/// A control of a dialog: a named rectangle that draws itself and may take the mouse or the keys.
class VUIObject {
public:
    /// The rectangle is relative to the dialog.
    VUIObject(std::string name, const VRect& rect);
    virtual ~VUIObject();
    VUIObject(const VUIObject&) = delete;
    VUIObject& operator=(const VUIObject&) = delete;

    const std::string& GetName() const { return m_strName; }
    VUIDialog* GetParent() const { return m_pParent; }
    void SetParent(VUIDialog* pParent) { m_pParent = pParent; }

    /// In the window, unless `bRelative` asks for the place in the dialog.
    virtual VUIPoint GetPos(bool bRelative = false) const;
    VUISize GetSize() const { return {m_rect.Width(), m_rect.Height()}; }
    /// Relative to the dialog.
    const VRect& GetRect() const { return m_rect; }

    /// False for a property that was never set.
    virtual bool GetProperty(std::string_view name, std::string& value) const;
    virtual bool SetProperty(std::string_view name, std::string_view value);
    virtual void EnableWindow(bool bEnable) { m_bEnabled = bEnable; }
    virtual std::u16string GetText() const { return m_strText; }
    virtual void SetText(std::u16string_view text) { m_strText = text; }
    bool IsEnabled() const { return m_bEnabled; }

    void SetDataPtr(void* pData, std::string_view dataName);
    /// Reports a stored pointer whose data name differs, and returns it all the same.
    void* GetDataPtr(std::string_view dataName) const;

    /// The control's own font, or the user interface's.
    V3DFTFont* GetFont() const;
    void SetFont(V3DFTFont* pFont) { m_pFont = pFont; }

    virtual void Render(VUIPainter& painter) const;
    /// What lies over the other controls, such as an open drop-down list; drawn after them.
    virtual void RenderOverlay(VUIPainter& painter) const;
    /// Whether the point, relative to the dialog, falls on the control.
    virtual bool IsAt(int x, int y) const { return m_rect.Contains(x, y); }
    /// Whether it lies over the other controls now, and so takes the mouse before them.
    virtual bool IsOverlaying() const { return false; }
    virtual void CloseOverlay() {}
    /// Before the dialog's handler sees a mouse message at (x, y), relative to the control.
    virtual void OnMouse(unsigned message, int x, int y);
    /// True when the control takes the key, which then goes no further.
    virtual bool OnKey(unsigned message, WPARAM key);
    /// A control that edits text holds the keys while it has the focus.
    virtual bool WantsFocus() const { return false; }

protected:
    /// The rectangle in the window.
    VRect GetWindowRect() const;
    bool HasFocus() const;
    std::u16string m_strText;

private:
    std::string m_strName;
    VRect m_rect;
    VUIDialog* m_pParent = nullptr;
    V3DFTFont* m_pFont = nullptr;
    bool m_bEnabled = true;
    void* m_pData = nullptr;
    std::string m_strDataName;
    std::map<std::string, std::string, std::less<>> m_properties;
};
