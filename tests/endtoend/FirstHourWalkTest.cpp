#include "endtoend/EditorTest.h"

#include "editor/CRenderWrapper.h"
#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "filedialog/GpuWindow.h"
#include "game/keybar/CHCSeqKeyRender.h"
#include "game/player/CHCPlayer.h"
#include "models/CHCModel.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Process.h"
#include "support/sound/TestSounds.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWindow>

namespace {

using FirstHourWalk = EditorTest;

constexpr Qt::KeyboardModifier kCtrl = Qt::ControlModifier;

/// The text of the dialog that opens next, which is then answered No or closed; another kind of dialog is named by
/// its title.
std::shared_ptr<QString> NoteNextDialog()
{
    auto pText = std::make_shared<QString>("no dialog");
    WhenDialogOpens([pText](QWidget& dialog) {
        auto* pBox = qobject_cast<QMessageBox*>(&dialog);
        *pText = pBox ? pBox->text() : "a dialog named " + dialog.windowTitle();
        const QList<QAbstractButton*> buttons = pBox ? pBox->buttons() : QList<QAbstractButton*>();
        const auto no = std::ranges::find(buttons, QMessageBox::NoRole,
                                          [&](QAbstractButton* pButton) { return pBox->buttonRole(pButton); });
        if (no != buttons.end())
            (*no)->click();
        else if (!buttons.empty())
            buttons.front()->click();
        else
            dialog.close();
    });
    return pText;
}

/// The sample chart with a key block, whose bundle is gone from the disk.
class LeftOutBlocks : public EditorTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
        ASSERT_TRUE(os::RemoveFile("MyMusics\\Sample.rwm"));
        ChooseAt(Cell(5, 2), "添加单键通道");
        ChooseAt(Cell(10, 0), "添加数据块");
    }
};

constexpr char kLeftOutWarning[] = "文件只保存歌曲和空白通道，其它通道的数据块不会被保存。";
constexpr char kLossQuestion[] = "文件只保存歌曲和空白通道，其它通道的数据块将会丢失，是否继续?";

TEST_F(LeftOutBlocks, AreNamedBeforeTheBundleIsWritten)
{
    // Said before the bundle is named, so that the file dialog's Cancel still writes nothing.
    AnswerMessage(kLeftOutWarning, "确定", [] { WhenDialogOpens([](QWidget& dialog) { dialog.close(); }); });
    Press(Qt::Key_S, kCtrl);
    EXPECT_FALSE(os::Exists("MyMusics\\Sample.rwm"));
    EXPECT_TRUE(Chart().IsModified());

    // Once for a chart.
    EnterPath("Sample");
    Press(Qt::Key_S, kCtrl);
    EXPECT_TRUE(os::Exists("MyMusics\\Sample.rwm"));
    EXPECT_FALSE(Chart().IsModified());
}

TEST_F(LeftOutBlocks, AreAskedAboutBeforeTheChartGoesEvenRightAfterASave)
{
    AnswerMessage(kLeftOutWarning, "确定", [] { EnterPath("Sample"); });
    Press(Qt::Key_S, kCtrl);
    ASSERT_FALSE(Chart().IsModified());

    const auto expectKept = [this] { EXPECT_EQ(Timeline().GetGrid().rows.size(), 2u); };
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_O}) {
        AnswerMessage(kLossQuestion, "否(&N)");
        Press(key, kCtrl);
        expectKept();
    }
    AnswerMessage(kLossQuestion, "否(&N)");
    EXPECT_FALSE(Frame().close());
    expectKept();

    // A modified chart saved on the way out is asked about once more before its blocks go.
    ChooseAt(Cell(20, 0), "添加数据块");
    AnswerMessage("是否保存", "是(&Y)", [] {
        EnterPath("Sample", [] { AnswerMessage("已存在", "是(&Y)", [] { AnswerMessage(kLossQuestion, "否(&N)"); }); });
    });
    EXPECT_FALSE(Frame().close());
    expectKept();
    EXPECT_FALSE(Chart().IsModified());
    AnswerMessage(kLossQuestion, "是(&Y)");
    EXPECT_TRUE(Frame().close());
}

TEST_F(LeftOutBlocks, StayWhenEnterAnswersTheQuestionBeforeTheyGo)
{
    AnswerMessage(kLeftOutWarning, "确定", [] { EnterPath("Sample"); });
    Press(Qt::Key_S, kCtrl);
    ASSERT_FALSE(Chart().IsModified());

    auto pAsked = std::make_shared<QString>();
    WhenDialogOpens([pAsked](QWidget& dialog) {
        *pAsked = dynamic_cast<QMessageBox&>(dialog).text();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    Press(Qt::Key_N, kCtrl);
    EXPECT_EQ(pAsked->toStdString(), kLossQuestion);
    EXPECT_EQ(Timeline().GetGrid().rows.size(), 2u);
}

TEST_F(FirstHourWalk, WillNotBundleASongThatTheSongDialogRefuses)
{
    m_folder.Write("MyMusics\\Musics\\short.ogg", EncodeOgg(ClickTrack(120, 20)));
    ASSERT_TRUE(Start());
    PickMusicFile("short.ogg", [] {
        WhenDialogOpens([](QWidget& dialog) {
            const auto pRefusal = NoteNextDialog();
            ClickButton(dialog, "确定");
            EXPECT_EQ(pRefusal->toStdString(), "歌曲有效时间不能小于2分钟！");
            ClickButton(dialog, "取消");
        });
    });
    Press(Qt::Key_M, kCtrl);
    ASSERT_TRUE(Chart().GetSongInfo()->IsLoaded());

    const auto pMessage = NoteNextDialog();
    Press(Qt::Key_S, kCtrl);
    EXPECT_EQ(pMessage->toStdString(), "歌曲有效时间不能小于2分钟！");
    EXPECT_EQ(os::ListFolder("MyMusics")->size(), 2u) << "Sample.rwm and Musics alone";
}

TEST_F(FirstHourWalk, TheChannelWindowGrowsBackWithTheFrameAndLeavesTheKeyBarInView)
{
    ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    Frame().showNormal();
    const QSize ideal = Timeline().size();
    const auto frameTo = [this](QSize size) {
        Frame().resize(size);
        QApplication::processEvents();
    };
    const auto expectWithinTheView = [this] {
        const QRect view(View().mapToGlobal(QPoint()), View().size());
        EXPECT_TRUE(view.contains(Timeline().frameGeometry()));
    };

    frameTo({520, 420});
    expectWithinTheView();
    EXPECT_LT(Timeline().width(), ideal.width());
    frameTo({1500, 950});
    expectWithinTheView();
    EXPECT_EQ(Timeline().size(), ideal);

    // A size of the user's own is kept, as far as there is room below the key row.
    Timeline().resize(ideal + QSize(0, 600));
    QApplication::processEvents();
    frameTo({1400, 900});
    expectWithinTheView();
    EXPECT_EQ(Timeline().width(), ideal.width());
    EXPECT_GT(Timeline().height(), ideal.height());

    Press(Qt::Key_Return);
    Pass(5000);
    const CHCSeqKeyRender& keyBar = *View().GetKeyBar();
    ASSERT_GT(keyBar.GetKeyOrigin().y, 0) << "the keys are laid out";
    // Keys are about 60 pixels high at the design size of the interface.
    const int keysBottom = keyBar.GetKeyOrigin().y + static_cast<int>(30 * View().GetViewSize()->GetInterfaceScale());
    EXPECT_GT(Timeline().frameGeometry().top(), View().mapToGlobal(QPoint(0, keysBottom)).y());
}

/// Where the dancer's model stands on the screen, by the corners of its box.
QRect DancerOnScreen(const QWidget& view)
{
    const V3DAABB& box = g_pGame->GetPlayer()->GetModel()->GetModelAABB();
    QRect onScreen;
    for (const float x : {box.Mins.x, box.Maxs.x}) {
        for (const float y : {box.Mins.y, box.Maxs.y}) {
            for (const float z : {box.Mins.z, box.Maxs.z}) {
                V3DVECTOR3 pixel;
                g_Render.GetViewport()->Transform({x, y, z}, pixel);
                onScreen |=
                    QRect(view.mapToGlobal(QPoint(static_cast<int>(pixel.x), static_cast<int>(pixel.y))), QSize(1, 1));
            }
        }
    }
    return onScreen;
}

/// The editor on a display with a window manager, whose title bars take room above the tool windows.
class FramedWalk : public EditorTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_manager.Start(QStandardPaths::findExecutable("openbox").toStdString(), {{"--sm-disable"}}));
    }

    /// Where the key group, the dancer, the preview and the channel window stand on the screen.
    struct Layout {
        QRect keys;
        QRect dancer;
        QRect view;
        QRect channels;
    };

    /// Draws a frame at the size that the preview has now and measures it.
    Layout Measure()
    {
        Pass(20);
        const CHCSeqKeyRender& keyBar = *View().GetKeyBar();
        // At the interface's design size the ball and the keys are about 60 pixels high, and the board's glow reaches
        // 40 below the keys' row.
        const float scale = View().GetViewSize()->GetInterfaceScale();
        const int top = keyBar.GetBallPos().y - static_cast<int>(30 * scale);
        const int bottom = keyBar.GetKeyOrigin().y + static_cast<int>(40 * scale);
        return {QRect(View().mapToGlobal(QPoint(0, top)), View().mapToGlobal(QPoint(View().width() - 1, bottom))),
                DancerOnScreen(View()), QRect(View().mapToGlobal(QPoint()), View().size()), Timeline().frameGeometry()};
    }

    static bool IsClear(const Layout& at)
    {
        return at.view.contains(at.keys) && at.view.contains(at.dancer) && at.view.contains(at.channels)
               && !at.channels.intersects(at.keys) && !at.channels.intersects(at.dancer);
    }

    /// Whether the frame has that size, or its least one, with the channel window framed by the window manager.
    bool IsFramedAt(QSize size) const
    {
        return Frame().size() == size.expandedTo(Frame().minimumSize())
               && Timeline().frameGeometry().top() < Timeline().geometry().top();
    }

    /// Waits until the window manager has framed the windows at their new size and the editor has placed them again,
    /// which takes it several round trips: what the test then measures is what a user sees. False for a layout that
    /// never clears the keys and the dancer, which is then measured as it stands.
    bool FrameTo(QSize size)
    {
        Frame().resize(size);
        constexpr int kPatienceMs = 20000;
        return QTest::qWaitFor([&] { return IsFramedAt(size) && IsClear(Measure()); }, kPatienceMs);
    }

    os::Process m_manager;
};

TEST_F(FramedWalk, TheKeyGroupAndTheDancerStayWholeInViewAndClearOfTheChannelWindowAtEverySizeOfTheFrame)
{
    ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    Frame().showNormal();
    Press(Qt::Key_Return);
    Pass(5000);
    ASSERT_GT(View().GetKeyBar()->GetKeyOrigin().y, 0) << "the keys are laid out";

    // The first ones are below the least size that the frame takes.
    for (const QSize size : {QSize(320, 240), QSize(700, 500), QSize(760, 540), QSize(900, 600), QSize(1024, 600),
                             QSize(1024, 768), QSize(1280, 800), QSize(1500, 950)}) {
        const bool settled = FrameTo(size);
        const std::string at = std::to_string(size.width()) + " x " + std::to_string(size.height()) + ", framed at "
                               + std::to_string(Frame().width()) + " x " + std::to_string(Frame().height());
        EXPECT_TRUE(settled) << at;
        EXPECT_TRUE(IsFramedAt(size)) << at;
        const Layout layout = Measure();
        EXPECT_TRUE(layout.view.contains(layout.keys)) << at;
        EXPECT_TRUE(layout.view.contains(layout.dancer)) << at;
        EXPECT_TRUE(layout.view.contains(layout.channels)) << at;
        EXPECT_FALSE(layout.channels.intersects(layout.keys)) << at;
        EXPECT_FALSE(layout.channels.intersects(layout.dancer)) << at;
    }
}

TEST_F(FirstHourWalk, ThePreviewIsRepaintedUnderADialogWhosePreviewHoldsTheDevice)
{
    ASSERT_TRUE(Start());
    Pass(20);
    const auto& preview = dynamic_cast<const QWindow&>(View().GetWindow());
    const QPoint spot(20, 20);
    const std::uint32_t shown = VirtualDisplay::Grab(preview).At(spot.x(), spot.y());

    WhenDialogOpens([&](QWidget& manager) {
        ASSERT_NE(g_Render.GetWindow(), &View().GetWindow());
        const gpu::Window* pManagersWindow = g_Render.GetWindow();
        const V3DMATRIX4 managersCamera = g_Render.GetCamera()->GetVPTM();
        const gpu::Viewport managersArea = g_Render.GetViewport()->GetParam();
        // A dialog of its own, over the preview beside the manager, comes and goes.
        QDialog cover(&manager);
        cover.setStyleSheet("background: #ff00ff");
        cover.setGeometry(QRect(preview.mapToGlobal(QPoint()), QSize(120, 90)));
        cover.show();
        QApplication::processEvents();
        ASSERT_EQ(VirtualDisplay::Grab(preview).At(spot.x(), spot.y()) & 0xFFFFFF, 0xFF00FFu);
        cover.hide();
        QApplication::processEvents();
        EXPECT_EQ(VirtualDisplay::Grab(preview).At(spot.x(), spot.y()), shown);
        // The manager's preview has the device back as it was, with its camera and its size.
        EXPECT_EQ(g_Render.GetWindow(), pManagersWindow);
        EXPECT_TRUE(g_Render.GetCamera()->GetVPTM() == managersCamera);
        EXPECT_EQ(g_Render.GetViewport()->GetParam(), managersArea);
        dynamic_cast<QDialog&>(manager).reject();
    });
    Command("动作管理器...").trigger();
}

} // namespace
