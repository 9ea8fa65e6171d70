#include "support/filedialog/VirtualDisplay.h"

#include <QApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>
#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
// Closing the display unloads the graphics driver, and what its variables pointed at would then look leaked.
extern "C" [[gnu::visibility("default")]] int dlclose(void*)
{
    return 0;
}
#endif

namespace {

/// The server picks a free number, prints it when it is ready, and ends with its last client.
std::string StartServer(os::Process& server, const VirtualScreen& screen)
{
    const std::string program = QStandardPaths::findExecutable("Xvfb").toStdString();
    const std::string size = std::to_string(screen.width) + 'x' + std::to_string(screen.height) + "x24";
    const std::string arguments[] = {"-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp", "-terminate"};
    if (!server.Start(program, arguments, os::ProcessOutput::Pipe))
        throw std::runtime_error("Xvfb cannot be started");

    // Its complaints arrive through the same pipe.
    std::string line;
    for (char letter = 0; server.Read({&letter, 1}) == 1;) {
        if (letter != '\n')
            line += letter;
        else if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            return ":" + line;
        else
            line.clear();
    }
    throw std::runtime_error("Xvfb ended at once");
}

} // namespace

VirtualDisplay::VirtualDisplay(VirtualScreen screen) : m_strName(StartServer(m_server, screen))
{
    qputenv("DISPLAY", m_strName.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Read as the application starts; the next display, and the programs that a test starts, go without it.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(screen.scale));

    static char name[] = "test";
    static char* arguments[] = {name, nullptr};
    static int argumentCount = 1;
    m_pApplication = std::make_unique<QApplication>(argumentCount, arguments);
    qunsetenv("QT_SCALE_FACTOR");
}

VirtualDisplay::~VirtualDisplay()
{
    // Left to end by itself, the server removes its socket.
    m_pApplication.reset();
    m_server.Detach();
}

image::Picture VirtualDisplay::Grab(const QWindow& window)
{
    QGuiApplication::sync();
    const QPoint corner = window.mapToGlobal(QPoint());
    const QImage shown =
        window.screen()->grabWindow(0, corner.x(), corner.y(), window.width(), window.height()).toImage();

    image::Picture picture(shown.width(), shown.height());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.At(x, y) = shown.pixel(x, y);
    }
    return picture;
}
