/*
 * Follows a shot effect through starting, pausing, stopping and cloning. While the shot plays,
 * each tick runs its modifier and moves the shot by the modifier's step. Stopping brings it back
 * to the saved parent matrix and sets the modifier's clock to zero.
 */
#include "TBFWEditorLib/fireworks/FWShotGFX.h"
#include "support/foundation/MathMatchers.h"
#include "support/gfx/GfxTest.h"

#include <gmock/gmock.h>

namespace {

/// Goes one unit along x in every tick once its delay has passed.
class StepModifier : public FWModifier {
public:
    // A fresh modifier, so the copy carries over neither the delay nor the elapsed time.
    std::unique_ptr<FWModifier> Clone() const override { return std::make_unique<StepModifier>(); }
    int GetKind() const override { return 0; }

    bool Tick(std::uint32_t elapsedMs) override
    {
        // The base Tick answers false while the delay lasts. The step is then set to zero, so the
        // shot stays where it is.
        SetStepOffset(FWModifier::Tick(elapsedMs) ? g_vAxisX : V3DVECTOR3(0, 0, 0));
        return true;
    }
};

class ShotEffect : public GfxTest {
protected:
    ShotEffect()
    {
        const std::unique_ptr<V3DGFXEx> pSource = m_rig.MakeEffect();
        m_rig.AddElement(*pSource, GfxElementType::Decal3D);
        m_shot.CopyFrom(*pSource);
        m_shot.SetModifier(std::make_unique<StepModifier>());
        m_shot.SetParentMatrix(V3DTranslate(0, 5, 0));
        // The matrix must be set before it is saved, as the saved one is where Stop puts the shot
        // back.
        m_shot.SaveParentMatrix();
    }

    FWShotGFX m_shot;
};

TEST_F(ShotEffect, MovesOnByItsModifiersStepWhilePlayingAndGoesBackWhenStopped)
{
    // Not started yet, so the tick must not move it.
    m_shot.TickAnimation(10);
    EXPECT_THAT(m_shot.GetPos(), IsNear(V3DVECTOR3(0, 5, 0)));

    m_shot.GetModifier()->SetDelay(20);
    m_shot.Start();
    for (int tick = 0; tick < 4; ++tick)
        m_shot.TickAnimation(10);
    // The four ticks end at 10, 20, 30 and 40 ms. Only the first is still within the delay of 20,
    // so three steps of one unit are made.
    EXPECT_THAT(m_shot.GetPos(), IsNear(V3DVECTOR3(3, 5, 0)));

    m_shot.Pause();
    m_shot.TickAnimation(10);
    EXPECT_THAT(m_shot.GetPos(), IsNear(V3DVECTOR3(3, 5, 0)));

    m_shot.Stop();
    EXPECT_THAT(m_shot.GetPos(), IsNear(V3DVECTOR3(0, 5, 0)));
    EXPECT_EQ(m_shot.GetModifier()->GetElapsed(), 0u);
}

TEST_F(ShotEffect, ACloneHasItsOwnModifier)
{
    const std::unique_ptr<V3DGFXEx> pCopy = m_shot.Clone();
    auto* pShot = dynamic_cast<FWShotGFX*>(pCopy.get());
    ASSERT_TRUE(pShot);
    ASSERT_TRUE(pShot->GetModifier());
    // Sharing one modifier would let the two shots advance each other's clock and step.
    EXPECT_NE(pShot->GetModifier(), m_shot.GetModifier());
    EXPECT_EQ(pShot->GetElementCount(), 1);
}

} // namespace
