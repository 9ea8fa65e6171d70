#include "endtoend/EditorTest.h"

#include "editor/CRenderWrapper.h"
#include "editor/frame/CFormOption.h"
#include "endtoend/LiveHeap.h"
#include "engine/device/V3DDevice.h"
#include "game/player/CHCPlayer.h"
#include "models/CHCModel.h"
#include "platform/gpu/Device.h"
#include "support/game/GameFiles.h"
#include "support/game/StandWorld.h"

#include <QComboBox>

#include <cstdio>

namespace {

using namespace std::chrono_literals;

// Half an hour of work on the set clock, in rounds of three minutes. The game ticks every 50 ms, as the editor's idle
// loop ticks it on a slow machine, and a frame is drawn every 5 s, in a window of 800 x 600, and before each count:
// drawing takes nearly all the time, and that rate covers the half hour in about a minute under the sanitizers.
constexpr int kRounds = 10;
constexpr int kTickMs = 50;
constexpr int kTicksPerFrame = 100;
constexpr auto kSitting = 30min;

// The sample song lasts two and a half minutes; its full play, with the idle bars, a little more.
constexpr int kLongestFullPlayMs = 170'000;

// The first round fills what is kept for good, by a varying amount: from the second on, the heap stays within a few
// KiB, but that a round may still load a picture of the countdown when it first shows it. A round that kept what it
// loaded would gain far more: one decoded song is 26 MiB.
constexpr std::size_t kLateFirstUses = 512 << 10;
// The countdown has four pictures; which of them a round loads first depends on when its frames are drawn.
constexpr int kLateTextures = 4;

constexpr const char* kDancer = "Models\\Players\\形象\\女\\躯干\\女.hcm";
constexpr const char* kOtherDancer = "Models/Players/形象/arm.hcm";
// A model of the key bar has no root bone to dance on, and is refused.
constexpr const char* kNoDancer = "Models\\interface\\按键\\按键.hcm";
constexpr const char* kStandStage = "Maps/tiny.hcwld";
constexpr const char* kStarterStage = "Maps/starter/starter.hcwld";

struct Holdings {
    std::size_t heapBytes = 0;
    int textures = 0;
    int buffers = 0;
};

class LongSitting : public EditorTest {
protected:
    LongSitting()
    {
        StandWorld().Write(m_folder);
        WriteArmDancer(m_folder, Gbk(kOtherDancer));
    }

    /// Ticks the editor as its idle loop does, and draws every few ticks.
    void Sit(int milliseconds)
    {
        for (int passed = 0; passed < milliseconds; passed += kTickMs) {
            m_clock.Advance(kTickMs);
            m_passedMs += kTickMs;
            View().Tick(kTickMs);
            if (++m_ticks % kTicksPerFrame == 0) {
                View().Render();
                Frame().UpdateCommands();
            }
        }
    }

    /// Keys typed as a chart author tries the groups: arrows, and the beat on Space.
    void SitAndType(int milliseconds)
    {
        constexpr int kKeyEveryMs = 800;
        static constexpr Qt::Key kKeys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space};
        for (int passed = 0; passed < milliseconds; passed += kKeyEveryMs) {
            Press(kKeys[(passed / kKeyEveryMs) % std::size(kKeys)]);
            Sit(kKeyEveryMs);
        }
    }

    void LoadSongFromItsFile()
    {
        PickMusicFile("Sample.ogg", [] { WhenDialogOpens([](QWidget& dialog) { ClickButton(dialog, "确定"); }); });
        Press(Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(Chart().GetSongInfo()->IsLoaded());
    }

    void OpenTheSampleBundle()
    {
        AnswerMessage("是否保存", "否(&N)", [] { PickMusicFile("Sample.rwm"); });
        Press(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(Chart().GetSongInfo()->IsLoaded());
        EXPECT_FALSE(Chart().IsModified());
    }

    /// One from the disk through the menu, then those of the models package, which no file dialog sees.
    void LoadDancers()
    {
        EnterPath(OnDisk(kOtherDancer));
        Command("载入角色模型...").trigger();
        CHCPlayer& dancer = *g_pGame->GetPlayer();
        const CHCModel* pOther = dancer.GetModel();

        EXPECT_FALSE(dancer.LoadModel(Gbk(kNoDancer)));
        EXPECT_EQ(dancer.GetModel(), pOther);
        EXPECT_TRUE(dancer.LoadModel(Gbk(kDancer)));
        EXPECT_NE(dancer.GetModel(), pOther);
    }

    void ChooseModelCount(int count)
    {
        auto& counts = *Frame().findChild<CFormOption*>()->findChild<QComboBox*>();
        counts.setCurrentIndex(counts.findText(QString::number(count)));
        EXPECT_EQ(g_pGame->GetPlayer()->GetModelCount(), count);
    }

    void LoadStage(const char* szStage)
    {
        EnterPath(OnDisk(szStage));
        Command("载入场景...").trigger();
        EXPECT_NE(g_pGame->GetWorld(), nullptr) << szStage;
        Sit(1000);
    }

    void PlayItAllThrough()
    {
        Press(Qt::Key_F, Qt::ControlModifier);
        ASSERT_FALSE(g_pGame->IsStopped());
        for (int passed = 0; !g_pGame->IsStopped() && passed < kLongestFullPlayMs; passed += 4000)
            SitAndType(4000);
        EXPECT_TRUE(g_pGame->IsStopped()) << "the song has ended";
    }

    void PlayPauseAndStop()
    {
        Press(Qt::Key_P, Qt::ControlModifier);
        SitAndType(12000);
        Press(Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(g_pGame->IsPaused());
        Sit(3000);
        Press(Qt::Key_A, Qt::ControlModifier);
        SitAndType(8000);
        EXPECT_TRUE(g_pGame->IsPlaying());
        Press(Qt::Key_T, Qt::ControlModifier);
        Sit(1000);
        EXPECT_TRUE(g_pGame->IsStopped());
    }

    Holdings Held()
    {
        // The device lets go of what was dropped at the next frame.
        View().Render();
        const gpu::Device& device = *g_Render.GetDevice()->GetD3DDevice();
        const gpu::Statistics gpu = device.GetStatistics();
        return {LiveHeapBytes(), gpu.liveTextures, gpu.liveBuffers};
    }

    int m_passedMs = 0;
    int m_ticks = 0;
};

TEST_F(LongSitting, PlaysAndLoadsForHalfAnHourAndHoldsNoMoreAfterTheFirstRound)
{
    constexpr int kModelCounts[] = {1, 3, 6};
    ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    Command("选项(&O)").trigger();
    Frame().showNormal();
    Frame().resize(800, 600);

    std::vector<Holdings> rounds;
    for (int round = 0; round < kRounds; ++round) {
        LoadSongFromItsFile();
        OpenTheSampleBundle();
        ChooseModelCount(kModelCounts[round % std::size(kModelCounts)]);
        LoadDancers();
        LoadStage(kStarterStage);
        PlayItAllThrough();
        PlayPauseAndStop();
        // The small stage lets go of the large one, so that what the large one left behind is counted too.
        LoadStage(kStandStage);
        if (HasFatalFailure())
            return;
        rounds.push_back(Held());
        std::printf("round %2d at %4d s: heap %7zu KiB, %3d textures, %3d buffers\n", round + 1, m_passedMs / 1000,
                    rounds.back().heapBytes >> 10, rounds.back().textures, rounds.back().buffers);
    }
    EXPECT_GE(std::chrono::milliseconds(m_passedMs), kSitting);

    const Holdings& second = rounds[1];
    for (std::size_t round = 2; round < rounds.size(); ++round) {
        EXPECT_LE(rounds[round].heapBytes, second.heapBytes + kLateFirstUses) << "round " << round + 1;
        EXPECT_LE(rounds[round].textures, second.textures + kLateTextures) << "round " << round + 1;
        EXPECT_EQ(rounds[round].buffers, second.buffers) << "round " << round + 1;
    }
}

} // namespace
