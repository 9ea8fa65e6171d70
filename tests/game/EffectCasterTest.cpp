/*
 * Tests how the effect caster runs the fireworks library and owns what it is given: loose effects
 * known by handle, firework groups and compositions. Effects advance by the time passed to Tick,
 * whereas a group's age follows the test clock, so a test can move either one alone. Groups are
 * handed over by unique_ptr, and references to their effects are taken beforehand and hold only
 * until the caster deletes the group.
 */
#include "game/effects/CHCGFXCaster.h"

#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/base/FWSingleton.h"
#include "TBFWEditorLib/library/FWFireworkData.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "formats/gfx/EffectWriter.h"
#include "gfx/resources/GfxResMan.h"
#include "support/TBFWEditorLib/AssemblyTest.h"
#include "support/foundation/TestClock.h"
#include "support/gfx/GfxTest.h"

#include <gmock/gmock.h>

namespace {

using EffectCaster = FileLayerTest;

bool FireworksAreRunning()
{
    return FWSingleton<FWAssemblyCache>::Exists();
}

/// Says when it is deleted.
class NotedComposition : public FWFireworkData {
public:
    // The flag is held by reference and written in the destructor, so it has to outlive the
    // composition.
    explicit NotedComposition(bool& bDeleted) : m_bDeleted(bDeleted) {}
    ~NotedComposition() override { m_bDeleted = true; }

private:
    bool& m_bDeleted;
};

/// A caster on a running effect manager, on a stopped clock, in a folder without fireworks.
class PlayingCaster : public GfxTest {
protected:
    /// An effect that plays until it is stopped.
    std::unique_ptr<V3DGFXEx> EndlessEffect() const
    {
        std::unique_ptr<V3DGFXEx> pEffect = m_rig.MakeEffect();
        m_rig.AddElement(*pEffect, GfxElementType::Decal3D);
        return pEffect;
    }

    std::unique_ptr<FWFireworkGroup> StartedGroup(int effects) const
    {
        auto pGroup = std::make_unique<FWFireworkGroup>();
        for (int i = 0; i < effects; ++i)
            pGroup->AddEffect(EndlessEffect());
        // Starting the group fixes the moment from which its lifetime counts, so tests advance the
        // clock before or after this call to get young or old groups.
        pGroup->Start(true);
        return pGroup;
    }

    int PlayLooseEffect()
    {
        // The file is written below Gfx but loaded by its bare name, since the caster looks names
        // up in that folder.
        m_folder.Write("Gfx\\endless.gfx", EncodeEffect(*EndlessEffect()));
        const int hGfx = m_caster.LoadGFXEx("endless.gfx");
        EXPECT_TRUE(m_caster.PlayGFXEx(hGfx, {}, {0, 0, 1}, {0, 1, 0}, 1, 1, 0)) << m_log.Text();
        return hGfx;
    }

    // Declared before the caster, so that time already stands still when the caster is built and
    // until it is destroyed.
    TestClock m_clock;
    CHCGFXCaster m_caster{Manager()};
};

} // namespace

TEST_F(EffectCaster, RunsTheFireworksLibraryForItsLifetime)
{
    // Two rows, one of each kind, are the two infos counted below.
    m_folder.Write(AssemblyPath("效果.txt"), SettingsBytes("Lanch\tA\ta\nSimple\tB\tb\n"));
    // Stands outside the inner scope because the caster refers to it until its own end.
    GfxResMan resources;
    {
        CHCGFXCaster caster(resources);
        ASSERT_TRUE(FireworksAreRunning()) << m_log.Text();
        EXPECT_EQ(FWGetAssemblyCache()->GetInfos().size(), 2u);
    }
    EXPECT_FALSE(FireworksAreRunning());
}

TEST_F(PlayingCaster, GoesOnWithoutFireworksWhenTheirListIsMissing)
{
    // The fixture writes no list of fireworks, so the library does not start, yet loose effects
    // must still play.
    EXPECT_FALSE(FireworksAreRunning());
    const int hGfx = PlayLooseEffect();
    m_caster.Tick(40);
    const V3DGFXEx* pEffect = m_caster.FindGFXEx(hGfx);
    ASSERT_NE(pEffect, nullptr);
    EXPECT_EQ(pEffect->GetPlayTime(), 40u);
    m_caster.Render();
    EXPECT_TRUE(pEffect->IsListed());

    EXPECT_EQ(m_caster.LoadGFXEx("missing.gfx"), CHCGFXCaster::kNoGfx);
    EXPECT_TRUE(m_log.Contains("CHCGFXCaster::LoadGFXEx, Failed to load GFX missing.gfx")) << m_log.Text();
}

TEST_F(PlayingCaster, TicksAndQueuesAFireworkGroupUntilAllItsEffectsHaveStopped)
{
    std::unique_ptr<FWFireworkGroup> pGroup = StartedGroup(2);
    // Both references stay valid after the move, which hands over the group's pointer and leaves
    // the effects where they are.
    V3DGFXEx& first = *pGroup->GetEffects().GetHead();
    V3DGFXEx& second = *pGroup->GetEffects().GetTail();
    m_caster.AddFireworkGroup(std::move(pGroup));

    m_caster.Tick(40);
    EXPECT_EQ(first.GetPlayTime(), 40u);
    m_caster.Render();
    EXPECT_TRUE(first.IsListed());
    EXPECT_TRUE(second.IsListed());

    first.Stop();
    m_caster.Tick(40);
    // 80 is two ticks of 40: the stopped neighbour does not hold up the effect that still plays.
    EXPECT_EQ(second.GetPlayTime(), 80u);
    ASSERT_EQ(m_caster.GetFireworkGroupCount(), 1u) << "one effect still plays";

    // Half a minute after its start the group stops its effects, and then it has played out.
    m_clock.Advance(FWFireworkGroup::kLifeMs + 1);
    m_caster.Tick(40);
    EXPECT_EQ(m_caster.GetFireworkGroupCount(), 0u);
}

TEST_F(PlayingCaster, DeletesAGroupWhoseEffectsHaveAllStoppedBeforeItsTimeIsUp)
{
    std::unique_ptr<FWFireworkGroup> pGroup = StartedGroup(1);
    V3DGFXEx& effect = *pGroup->GetEffects().GetHead();
    m_caster.AddFireworkGroup(std::move(pGroup));
    m_caster.AddFireworkGroup(StartedGroup(1));

    // The clock has not moved, so the stopped effect is the sole reason for deletion, and the
    // second group remains. The reference must not be used after the tick.
    effect.Stop();
    m_caster.Tick(40);
    EXPECT_EQ(m_caster.GetFireworkGroupCount(), 1u);
}

TEST_F(PlayingCaster, ClearingDeletesTheGroupsEvenEmptyOnesAndTheCompositionsButNotTheLooseEffects)
{
    bool bCompositionDeleted = false;
    m_caster.AddFireworkData(std::make_unique<NotedComposition>(bCompositionDeleted));
    m_caster.AddFireworkGroup(std::make_unique<FWFireworkGroup>());
    m_caster.AddFireworkGroup(StartedGroup(1));
    m_caster.AddFireworkGroup(StartedGroup(1));
    const int hGfx = PlayLooseEffect();

    m_clock.Advance(FWFireworkGroup::kLifeMs + 1);
    // Started after the clock moved, so this group is new while the two before it are over their
    // time. Of four groups the tick deletes those two; the empty one stays until Clear.
    m_caster.AddFireworkGroup(StartedGroup(1));
    m_caster.Tick(40);
    EXPECT_EQ(m_caster.GetFireworkGroupCount(), 2u) << "the empty group and the young one";
    EXPECT_FALSE(bCompositionDeleted);

    // The flag is a local and the caster belongs to the fixture, so the composition has to be
    // deleted here, before the test returns.
    m_caster.Clear();
    EXPECT_EQ(m_caster.GetFireworkGroupCount(), 0u);
    EXPECT_EQ(m_caster.GetFireworkDataCount(), 0u);
    EXPECT_TRUE(bCompositionDeleted);
    ASSERT_NE(m_caster.FindGFXEx(hGfx), nullptr);
    EXPECT_EQ(m_caster.FindGFXEx(hGfx)->GetState(), GfxState::Playing);
}
