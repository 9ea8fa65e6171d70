/*
 * Starts Qt, passes the program's folder and the arguments after the program name to the editor,
 * and enters the event loop if InitInstance succeeds.
 */
#include "editor/CTaktorinApp.h"
#include "platform/os/Environment.h"

#include <QApplication>

#include <cstdlib>

namespace {

/// Qt answers a missing display with a page of advice and an abort.
void ExitWhenQtCannotStart(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    os::DebugOutput("Taktorin: cannot open a display.\n");
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char* argv[])
{
    // Installed only while QApplication is built; later messages go to the usual handler again.
    const QtMessageHandler usualHandler = qInstallMessageHandler(ExitWhenQtCannotStart);
    QApplication application(argc, argv);
    qInstallMessageHandler(usualHandler);

    CTaktorinApp editor;
    if (!editor.InitInstance(QApplication::applicationDirPath(), QApplication::arguments().mid(1)))
        return EXIT_FAILURE;
    return QApplication::exec();
}
