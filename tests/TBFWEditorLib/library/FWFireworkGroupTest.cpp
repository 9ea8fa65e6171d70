/*
 * Runs groups of effects against a clock that the test moves by hand. Two times are at work:
 * Advance moves the clock that decides when a group's life is over, while the argument of Tick
 * moves the play time of its effects. FWFireworkPlayer changes the state of a group it refers to,
 * and the test still ticks that group itself. The last test passes a group to the effect manager
 * and looks at what gets listed.
 */
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "TBFWEditorLib/library/FWFireworkPlayer.h"
#include "support/foundation/TestClock.h"
#include "support/gfx/GfxTest.h"

#include <gmock/gmock.h>

namespace {

class FireworkGroup : public GfxTest {
protected:
    /// An effect that plays until it is stopped.
    V3DGFXEx& AddEffect()
    {
        std::unique_ptr<V3DGFXEx> pEffect = m_rig.MakeEffect();
        m_rig.AddElement(*pEffect, GfxElementType::Decal3D);
        V3DGFXEx& effect = *pEffect;
        m_group.AddEffect(std::move(pEffect));
        return effect;
    }

    TestClock m_clock;
    FWFireworkGroup m_group;
};

TEST_F(FireworkGroup, IsTickedForThirtySecondsAfterItsStartAndThenStopped)
{
    V3DGFXEx& first = AddEffect();
    V3DGFXEx& second = AddEffect();
    EXPECT_TRUE(m_group.Start(true));
    m_clock.Advance(FWFireworkGroup::kLifeMs);
    // The life includes its last millisecond: at exactly kLifeMs the effects still advance.
    EXPECT_TRUE(m_group.Tick(40));
    EXPECT_EQ(first.GetPlayTime(), 40u);
    EXPECT_TRUE(m_group.IsAllInState(GfxState::Playing));

    m_clock.Advance(1);
    m_group.Tick(40);
    // One millisecond later the tick stops the effects instead of advancing them, so the play time
    // remains 40 and not 80.
    EXPECT_EQ(first.GetPlayTime(), 40u);
    EXPECT_TRUE(second.IsStopped());
    EXPECT_TRUE(m_group.IsAllInState(GfxState::Stopped));
}

TEST_F(FireworkGroup, WithoutEffectsIsInNoState)
{
    // An empty group answers false for both states, not true for want of an effect that differs.
    EXPECT_FALSE(m_group.IsAllInState(GfxState::Stopped));
    EXPECT_FALSE(m_group.IsAllInState(GfxState::Playing));
}

TEST_F(FireworkGroup, AStartThatDoesNotRestartLeavesThePlayingEffectsButBeginsTheTimeAnew)
{
    V3DGFXEx& effect = AddEffect();
    m_group.Start(true);
    m_group.Tick(100);
    m_clock.Advance(20000);
    m_group.Start(false);
    m_clock.Advance(20000);
    m_group.Tick(100);
    // The clock is 40000 ms past the first start, beyond the life, but only 20000 past the second.
    // Both ticks count, 100 + 100, so the effect was neither stopped nor restarted.
    EXPECT_EQ(effect.GetPlayTime(), 200u);
    EXPECT_EQ(effect.GetState(), GfxState::Playing);
}

TEST_F(FireworkGroup, PlaysOnAfterAPauseAndAnewAfterAStop)
{
    V3DGFXEx& effect = AddEffect();
    FWFireworkPlayer player(m_group);
    EXPECT_TRUE(player.Play());
    m_group.Tick(100);
    player.Pause();
    EXPECT_EQ(player.GetState(), FWFireworkPlayer::State::Paused);
    EXPECT_TRUE(m_group.IsAllInState(GfxState::Paused));
    m_group.Tick(100);
    // The tick during the pause adds nothing, so playing on continues from 100 and reaches 150.
    EXPECT_EQ(effect.GetPlayTime(), 100u);

    player.Play();
    m_group.Tick(50);
    EXPECT_EQ(effect.GetPlayTime(), 150u);

    player.Stop();
    EXPECT_TRUE(effect.IsStopped());
    player.Play();
    m_group.Tick(50);
    // After a stop the time begins at zero again; playing on would have given 200.
    EXPECT_EQ(effect.GetPlayTime(), 50u);
}

TEST_F(FireworkGroup, QueuesTheVisibleEffectsThatAreNotStoppedOnceAFrame)
{
    V3DGFXEx& playing = AddEffect();
    V3DGFXEx& hidden = AddEffect();
    V3DGFXEx& stopped = AddEffect();
    GfxEffectSettings flat = playing.GetSettings();
    flat.b2DRender = true;
    playing.SetSettings(flat);
    m_group.Start(true);
    hidden.SetVisible(false);
    // Stopped only after Start, which would otherwise set it playing again. The hidden effect does
    // play, so its visibility alone keeps it out.
    stopped.Stop();

    m_group.QueueForRender(Manager());
    // The second call finds the effect already listed and must not add it again.
    m_group.QueueForRender(Manager());
    EXPECT_EQ(Manager().GetRenderList(playing).GetCount(), 1);
    EXPECT_TRUE(playing.IsListed());
    EXPECT_FALSE(hidden.IsListed());
    EXPECT_FALSE(stopped.IsListed());
}

} // namespace
