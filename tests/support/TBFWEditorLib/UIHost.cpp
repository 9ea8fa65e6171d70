/*
 * Plays the window for the dialogs: it turns clicks and typing into window messages for the user
 * interface and draws that interface off screen. Mouse input passes through Send, which keeps the
 * cursor in step, while keys and characters leave the cursor alone.
 */
#include "support/TBFWEditorLib/UIHost.h"

#include "platform/font/SystemFonts.h"
#include "platform/os/Path.h"

#include <stdexcept>

UIHost::UIHost(int width, int height) : m_rig({width, height})
{
    if (!m_ui.Init(&m_rig.Device(), this, {0, 0, width, height}, FontFile().c_str(), kPointSize))
        throw std::runtime_error("the user interface did not start with " + FontFile());
}

std::string UIHost::FontFile()
{
    // Without a Chinese font the name is empty.
    const std::optional<font::FontLocation> location = font::FindChineseFont();
    // A font of the system lies outside the program folder: the host opens its folder to the program.
    return location ? os::AdmitUserPath(location->diskPath) : std::string();
}

bool UIHost::Send(unsigned message, int x, int y, WPARAM wParam)
{
    // Set before the message goes out, so code that asks for the cursor while handling it gets the
    // same point.
    m_cursor = {x, y};
    return m_ui.OnWindowMessage(message, wParam, VUIMakePoint(x, y));
}

void UIHost::Click(int x, int y)
{
    Press(x, y);
    Release(x, y);
}

void UIHost::DoubleClick(int x, int y)
{
    // The interface sees down, up, double click, up.
    Click(x, y);
    Send(kVUILButtonDblClk, x, y);
    Release(x, y);
}

void UIHost::RightClick(int x, int y)
{
    Send(kVUIRButtonDown, x, y);
    Send(kVUIRButtonUp, x, y);
}

void UIHost::Key(WPARAM key)
{
    m_ui.OnWindowMessage(kVUIKeyDown, key, 1);
    m_ui.OnWindowMessage(kVUIKeyUp, key, 1);
}

void UIHost::Type(std::u16string_view text)
{
    // A character outside the basic plane is two units in UTF-16 and so goes out as two messages.
    for (const char16_t character : text)
        m_ui.OnWindowMessage(kVUIChar, character, 1);
}

image::Picture UIHost::Frame()
{
    return m_rig.Frame([this] { m_ui.Render(); });
}
