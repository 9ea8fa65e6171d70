#pragma once

#include "platform/image/Picture.h"
#include "platform/os/Process.h"

#include <memory>
#include <string>

class QApplication;
class QWindow;

/// The one screen of a virtual display.
struct VirtualScreen {
    int width = 1600; ///< in the screen's own pixels
    int height = 1000;
    int scale = 1; ///< how many of those pixels the application draws for one of its own, each way
};

/// An X server of the test's own, without a window manager, and the application object on it. Make it before any
/// widget. Throws when the server does not start.
class VirtualDisplay {
public:
    explicit VirtualDisplay(VirtualScreen screen = {});
    ~VirtualDisplay();

    /// Such as ":3", for the programs that a test starts; they also find it in DISPLAY.
    const std::string& GetName() const { return m_strName; }

    /// What the screen shows where the window is.
    static image::Picture Grab(const QWindow& window);

private:
    os::Process m_server;
    std::string m_strName;
    std::unique_ptr<QApplication> m_pApplication;
};
