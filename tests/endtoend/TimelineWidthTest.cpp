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
        m_beacon.setWindowTitle("beacon");
        m_beacon.setGeometry({kBeaconPlace, QSize(100, 50)});
        m_beacon.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_beacon.windowHandle()->frameGeometry() != m_beacon.geometry(); },
                                    kPatienceMs));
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

    /// Moves a window of the test's own by a pixel and waits until the window manager has moved it. It takes the
    /// requests of all windows in turn, so by then it has also seen every change of the channel window's hints made
    /// before, and done what it does about them. The channel window itself is not moved: the frame places it.
    bool PassThroughWindowManager()
    {
        // Around three places: Qt may still hear of the last move but one after it has made the last, and it makes
        // no move to where it believes the window to be.
        const QPoint before = OnServer(m_beacon).topLeft();
        m_iBeaconMoves = (m_iBeaconMoves + 1) % 3;
        m_beaconAt = kBeaconPlace + QPoint(m_iBeaconMoves, 0);
        m_beacon.move(m_beaconAt);
        return QTest::qWaitFor([&] { return OnServer(m_beacon).topLeft() != before && m_beacon.pos() == m_beaconAt; },
                               kPatienceMs);
    }

    static constexpr QPoint kBeaconPlace{200, 200};
    os::Process m_manager;
    QWidget m_beacon;
    QPoint m_beaconAt = kBeaconPlace;
    int m_iBeaconMoves = 0;
};

TEST_F(TimelineUnderWindowManager, KeepsItsWidthThroughAHundredChangesOfCellWidth)
{
    CTraceWnd& timeline = Timeline();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return timeline.windowHandle()->frameGeometry() != timeline.geometry(); }, kPatienceMs))
        << "never framed";
    ASSERT_TRUE(PassThroughWindowManager());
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
        ASSERT_TRUE(PassThroughWindowManager()) << "change " << change;
        ASSERT_EQ(OnServer(timeline).width(), width)
            << "change " << change << ", from " << cellWidth << " to " << timeline.GetGrid().cellWidth;
    }
    EXPECT_EQ(timeline.width(), width);
}

} // namespace
