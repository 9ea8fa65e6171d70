#include "endtoend/EditorTest.h"

#include "platform/os/Process.h"

#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

namespace {

/// How long the window manager may take to frame a window or to answer a move.
constexpr int kPatienceMs = 20000;
constexpr int kCellWidthChanges = 100;

/// The editor on a display with a window manager, which holds each window to the sizes that its hints allow, and
/// may do so each time that they change.
class TimelineUnderWindowManager : public EditorTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_manager.Start(QStandardPaths::findExecutable("openbox").toStdString(), {{"--sm-disable"}}));
        ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    }

    /// The window's place and size as the X server holds them, which the window manager sets.
    static QRect OnServer(const QWidget& window)
    {
        QProcess xdotool;
        xdotool.start("xdotool", {"getwindowgeometry", "--shell", QString::number(window.winId())});
        xdotool.waitForFinished(kPatienceMs);
        QMap<QString, int> values;
        for (const QString& line : QString::fromUtf8(xdotool.readAllStandardOutput()).split('\n'))
            values[line.section('=', 0, 0)] = line.section('=', 1).toInt();
        return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
    }

    /// Moves the window by a pixel and waits until the window manager has moved it. It takes its requests in turn, so
    /// by then it has also seen every change of the window's hints made before, and done what it does about them.
    static bool MoveThroughWindowManager(QWidget& window, int dx)
    {
        const QPoint before = OnServer(window).topLeft();
        window.move(window.pos() + QPoint(dx, 0));
        return QTest::qWaitFor([&] { return OnServer(window).topLeft() == before + QPoint(dx, 0); }, kPatienceMs);
    }

    os::Process m_manager;
};

TEST_F(TimelineUnderWindowManager, KeepsItsWidthThroughAHundredChangesOfCellWidth)
{
    CTraceWnd& timeline = Timeline();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return timeline.windowHandle()->frameGeometry() != timeline.geometry(); }, kPatienceMs))
        << "never framed";
    ASSERT_TRUE(MoveThroughWindowManager(timeline, 1));
    const int width = OnServer(timeline).width();

    // From the starting width up to the widest cells, down to the narrowest and up again, so that most widths meet
    // most others.
    constexpr int kWidest = 50;
    constexpr int kNarrowest = 3;
    int direction = 1;
    for (int change = 0; change < kCellWidthChanges; ++change) {
        const int cellWidth = timeline.GetGrid().cellWidth;
        if (cellWidth + direction > kWidest || cellWidth + direction < kNarrowest)
            direction = -direction;
        Command(direction > 0 ? "放大单元格" : "缩小单元格").trigger();
        ASSERT_EQ(timeline.GetGrid().cellWidth, cellWidth + direction);
        ASSERT_TRUE(MoveThroughWindowManager(timeline, change % 2 ? 1 : -1)) << "change " << change;
        ASSERT_EQ(OnServer(timeline).width(), width)
            << "change " << change << ", from " << cellWidth << " to " << timeline.GetGrid().cellWidth;
    }
    EXPECT_EQ(timeline.width(), width);
}

} // namespace
