#include "gfx/core/V3DGFXElement.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/elements/arcs/V3DGFXArc.h"
#include "gfx/elements/strips/V3DGFXTrail.h"
#include "gfx/property/GFX_PROPERTY.h"
#include "models/events/CHCChildActEvent.h"
#include "models/instances/CHCGfxEventInst.h"
#include "skin/skeleton/V3DSkeletonHook.h"
#include "support/foundation/MathMatchers.h"
#include "support/models/ModelTest.h"
#include "support/platform/Picture.h"

namespace {

class EffectEvent : public ModelTest {
protected:
    EffectEvent() { PlainEffect().Write(m_folder, "glow.gfx"); }

    static V3DGFXEx& Effect(CHCModel& model, std::size_t index = 0)
    {
        const auto instances = Player(model).GetInstances();
        if (index >= instances.size())
            throw std::runtime_error("No such instance runs");
        return dynamic_cast<CHCGfxEventInst&>(*instances[index]).GetGfx();
    }

    gpu::Rect DrawnBounds(CHCModel& model) { return BoundsOfPixels(m_rig.Show(model), IsColor(kColorWhite)); }

    HcmDesc m_desc{.skinModelPath = ArmModel::kPath};
};

} // namespace

TEST_F(EffectEvent, FiresInEachOfThreeCycles)
{
    PlainEffect{.lengthMs = 200}.Write(m_folder, "flash.gfx");
    m_desc.AddAction("dance", 3).AddBaseAct("bend").AddGfx("flash.gfx", "", 300);
    const auto model = Play(m_desc, "dance");

    int starts = 0;
    for (bool running = false; model->IsPlaying(); Pass(*model, kStepMs))
        starts += !std::exchange(running, !Player(*model).GetInstances().empty()) && running;
    EXPECT_EQ(starts, 3);
}

TEST_F(EffectEvent, FollowsItsHookOnlyWhenBoundAndTheModelsAlphaAndScale)
{
    HcmAction& action = m_desc.AddAction("dance").AddBaseAct("bend");
    action.AddGfx("glow.gfx", "HH_grip").m_fAlpha = 0.5f;
    action.AddGfx("glow.gfx", "HH_grip").m_bBindParent = false;
    action.AddGfx("missing.gfx");
    const auto model = Play(m_desc, "dance");
    Pass(*model, kStepMs);
    model->SetAlphaScale(0.75f);
    model->SetGfxScale(2);

    Pass(*model, 2000);
    EXPECT_THAT(Effect(*model).GetPos(), IsNear(V3DVECTOR3(-1.5f, 1, 0), 0.01f));
    EXPECT_THAT(Effect(*model, 1).GetPos(), IsNear(V3DVECTOR3(0, 2.5f, 0), 0.1f));
    EXPECT_FLOAT_EQ(Effect(*model).GetAlphaFactor(), 0.375f);
    EXPECT_EQ(Effect(*model).GetScaleFactor(), 2);
    EXPECT_EQ(Player(*model).GetInstances().size(), 2u);
}

TEST_F(EffectEvent, FadesForASecondAfterItsTimeSpan)
{
    m_desc.AddAction("dance").AddGfx("glow.gfx", "", 100).m_dwTimeSpan = 300;
    const auto model = Play(m_desc, "dance");
    Pass(*model, 280);
    const V3DGFXEx& effect = Effect(*model);

    Pass(*model, 520);
    EXPECT_FALSE(model->IsPlaying());
    EXPECT_NEAR(effect.GetAlphaFactor(), 0.5f, 0.001f);
    Pass(*model, 500);
    EXPECT_TRUE(effect.IsStopped());
}

TEST_F(EffectEvent, OfAModelWithoutASkinDrawsAtItsPixelAndOnlyForTheHighestRank)
{
    PlainEffect{.type = GfxElementType::Decal2D}.Write(m_folder, "key.gfx");
    HcmDesc key;
    key.AddAction("plain").AddGfx("key.gfx").m_bFadeOut = false;
    HcmAction& raised = key.AddAction("raised");
    raised.ranks = {{0, 1}};
    raised.AddGfx("key.gfx").m_vHookOffset = {0, -100, 0};
    const auto model = Play(key, "plain");
    model->SetPos({300, 450, 0});

    Pass(*model, 5000);
    const gpu::Rect plain = DrawnBounds(*model);
    EXPECT_NEAR((plain.left + plain.right) / 2, 300, 1);
    EXPECT_NEAR((plain.top + plain.bottom) / 2, 450, 1);

    model->PlayActionByName("raised");
    Pass(*model, kStepMs);
    EXPECT_NEAR(DrawnBounds(*model).bottom, plain.bottom - 100, 1);
}

TEST_F(EffectEvent, StandingEffectsStartWithTheModelAndAreAddedOnceForEachHook)
{
    m_desc.coGfx.resize(2);
    m_desc.coGfx[0].m_strFilePath = "missing.gfx";
    m_desc.coGfx[1].m_strFilePath = "glow.gfx";
    const auto model = Load(m_desc);
    const auto effect = [&](const char* key) { return (*model->GetGfxInstances().get(key))->GetOwnGfx(); };

    for (const char* hook : {"HH_grip", "HH_grip", "CC_base"})
        model->AddGfx("glow.gfx", hook, 3, false);
    model->AddGfx("missing.gfx", "", 1, false);
    model->RemoveGfx("glow.gfx", "CC_base");
    model->SetPos({5, 0, 0});
    Pass(*model, kStepMs);

    ASSERT_EQ(model->GetGfxInstances().size(), 2u);
    EXPECT_THAT(effect("1_co")->GetPos(), IsNear(V3DVECTOR3(5, 0, 0)));
    EXPECT_THAT(effect("glow.gfxHH_grip")->GetPos(), IsNear(V3DVECTOR3(5, 2.5f, 0)));
    EXPECT_EQ(effect("glow.gfxHH_grip")->GetScaleFactor(), 3);
    model->PlayCoGfx(false);
    EXPECT_TRUE(effect("1_co")->IsStopped());
}

TEST_F(EffectEvent, BindsAnArcToTwoHooksAndStrikesOutWhatTheEffectRefuses)
{
    PlainEffect{.type = GfxElementType::Arc, .enabledParams = {200, 201}}.Write(m_folder, "arc.gfx");
    m_desc.AddAction("dance").AddBaseAct("bend").AddGfx("arc.gfx").m_aParams = {
        {"nobody", 200, 1, "CC_base"}, {"e", 200, 1, "CC_base"}, {"e", 201, 2, "HH_grip"}};
    const auto model = Play(m_desc, "dance");

    Pass(*model, 1100);
    const GfxArcShape& arc = dynamic_cast<V3DGFXArc&>(*Effect(*model).GetElement(0)).GetShape();
    EXPECT_THAT(arc.vStartPos, IsNear(V3DVECTOR3(0, -0.5f, 0)));
    EXPECT_THAT(arc.vEndPos, IsNear(V3DVECTOR3(-1.5f, 1, 0), 0.01f));
}

TEST_F(EffectEvent, AChildsTrailRunsAlongTheRecordedPathAndEndsWithIt)
{
    PlainEffect{.type = GfxElementType::Trail, .enabledParams = {102}}.Write(m_folder, "trail.gfx");
    HcmDesc blade = m_desc;
    blade.AddAction("cut").AddGfx("trail.gfx").m_aParams = {{"e", 102, 1, "HH_grip"}};
    m_folder.Write("Models\\blade.hcm", EncodeHcm(blade));
    m_desc.children = {{"blade", "Models\\blade.hcm", "HH_grip", "CC_base"}};

    auto& cut = m_desc.AddAction("dance").AddEvent<CHCChildActEvent>(kStepMs);
    cut.m_strChildActName = "cut";
    cut.m_strHangerName = "hh_grip";
    cut.m_bTrail = true;
    cut.m_dwTrailSpan = 90;
    for (int time = 0; time <= 90; time += 3)
        cut.m_aSegments.push_back({{static_cast<float>(time), 0, 0}, {}});
    const auto model = Play(m_desc, "dance");
    CHCModel& child = *model->GetChildModel("blade");

    Pass(*model, 3 * kStepMs);
    const auto& trail = dynamic_cast<const V3DGFXTrail&>(*Effect(child).GetElement(0));
    ASSERT_GT(trail.GetSegments().GetCount(), 0);
    const V3DVECTOR3 vPointAtHook = child.FindHook("HH_grip")->GetHookTM().GetInverse().GetPosition();
    EXPECT_THAT(trail.GetSegments().GetNewest().vPos1, IsNear(vPointAtHook + V3DVECTOR3(40, 0, 0)));
    EXPECT_EQ(trail.GetParam(102), GFX_PROPERTY(g_matIdentity));
    Pass(*model, 200);
    EXPECT_FALSE(child.IsPlaying());
}
