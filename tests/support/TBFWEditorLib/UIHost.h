#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIHost.h"
#include "TBFWEditorLib/TBVUInterface/VUIMessage.h"
#include "TBFWEditorLib/dialogs/FWVUIManager.h"
#include "support/engine/EngineRig.h"
#include "support/foundation/FileLayerTest.h"

#include <string>
#include <string_view>

/// The window of the fireworks editor's dialogs, off screen: it owns the user interface, with the system's Chinese
/// font, sends it mouse and key messages as a window would, and renders it.
class UIHost : public VUIHost {
public:
    static constexpr int kPointSize = 120;

    explicit UIHost(int width = 640, int height = 480);

    /// The font file that the user interface draws with, opened to the program. Call it after the program folder
    /// is set.
    static std::string FontFile();

    VUIPoint GetCursorPos() const override { return m_cursor; }
    void SetMouseCapture(bool bCapture) override { m_bMouseCaptured = bCapture; }
    bool IsMouseCaptured() const { return m_bMouseCaptured; }

    /// The cursor moves there first.
    bool Send(unsigned message, int x, int y, WPARAM wParam = 0);
    void Press(int x, int y) { Send(kVUILButtonDown, x, y); }
    void Release(int x, int y) { Send(kVUILButtonUp, x, y); }
    void Click(int x, int y);
    void RightClick(int x, int y);
    /// A click, then the double click and its release, as a window sends them.
    void DoubleClick(int x, int y);
    /// Key down and key up.
    void Key(WPARAM key);
    /// One character message for each character.
    void Type(std::u16string_view text);

    /// The user interface of one frame.
    image::Picture Frame();

    FWVUIManager& UI() { return m_ui; }
    EngineRig& Rig() { return m_rig; }

private:
    EngineRig m_rig;
    FWVUIManager m_ui;
    VUIPoint m_cursor;
    bool m_bMouseCaptured = false;
};

/// A test with a program folder and a host.
class UIHostTest : public FileLayerTest {
protected:
    UIHost m_host;
};
