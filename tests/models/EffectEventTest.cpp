/*
 * Plays model actions whose events start effects, and checks the running effect: its place, alpha,
 * scale, bindings and end. A test writes effect files into the fixture's folder, describes the
 * model in an HcmDesc, lets Play build and start it, and moves its clock on with Pass. What runs
 * is then read from the player's instances through Effect, or seen in drawn pixels through
 * DrawnBounds. Most positions are hooks of a small arm model, so a change to that arm changes the
 * expected numbers too.
 */
#include "gfx/core/V3DGFXElement.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/elements/arcs/V3DGFXArc.h"
#include "gfx/elements/strips/V3DGFXTrail.h"
#include "gfx/property/GFX_PROPERTY.h"
#include "models/events/CHCChildActEvent.h"
#include "models/instances/CHCGfxEventInst.h"
#include "skin/skeleton/V3DSkeletonHook.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MathMatchers.h"
#include "support/models/ModelTest.h"
#include "support/platform/Picture.h"

namespace {

// Writes glow.gfx before each test body, so that a description can name it without more setup.
class EffectEvent : public ModelTest {
protected:
    EffectEvent() { PlainEffect().Write(m_folder, "glow.gfx"); }

    // Throws on an index past the running instances, and the reference cast throws on an instance
    // of another kind, so a test stops there and does not go on with a wrong object. The index
    // counts running instances, not events of the action.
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
    // The exchange stores the new state and returns the old one before the right side is read, so
    // a start counts only on the step from no instance to some. That needs a stretch without
    // instances between two cycles, hence an effect of just 200 ms.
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
    // The unbound effect stays where the hook was as it started, 2.5 up on the still straight arm.
    // The wider tolerance leaves room for the little that the arm bends in the first step.
    EXPECT_THAT(Effect(*model, 1).GetPos(), IsNear(V3DVECTOR3(0, 2.5f, 0), 0.1f));
    // The event's 0.5 times the model's 0.75, which was set only after the effect had started.
    EXPECT_FLOAT_EQ(Effect(*model).GetAlphaFactor(), 0.375f);
    EXPECT_EQ(Effect(*model).GetScaleFactor(), 2);
    EXPECT_EQ(Player(*model).GetInstances().size(), 2u);
}

TEST_F(EffectEvent, FadesForASecondAfterItsTimeSpan)
{
    m_desc.AddAction("dance").AddGfx("glow.gfx", "", 100).m_dwTimeSpan = 300;
    const auto model = Play(m_desc, "dance");
    Pass(*model, 280);
    // Fetched while the event still runs, because Effect can only find an effect whose instance is
    // in the player's list.
    const V3DGFXEx& effect = Effect(*model);

    Pass(*model, 520);
    EXPECT_FALSE(model->IsPlaying());
    // The clock is at 280 + 520 = 800 and half the alpha is left; at 1300 the effect has stopped.
    // Both fit a fade of 1000 ms that begins at 300, so the span counts from the start of the
    // action and not from the event's start at 100.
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
    // The edge is 100 pixels higher, which also shows that the first effect is no longer drawn:
    // its pixels would hold the edge where it was.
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

    // Left are 1_co, which keeps its index although the entry before it did not load, and one
    // effect on HH_grip. A key is path plus hook, so the repeated call adds nothing.
    ASSERT_EQ(model->GetGfxInstances().size(), 2u);
    EXPECT_THAT(effect("1_co")->GetPos(), IsNear(V3DVECTOR3(5, 0, 0)));
    EXPECT_THAT(effect("glow.gfxHH_grip")->GetPos(), IsNear(V3DVECTOR3(5, 2.5f, 0)));
    EXPECT_EQ(effect("glow.gfxHH_grip")->GetScaleFactor(), 3);
    model->PlayCoGfx(false);
    EXPECT_TRUE(effect("1_co")->IsStopped());
}

TEST_F(EffectEvent, BindsAnArcToTwoHooksByTheDataTypeAndStrikesOutWhatTheEffectRefuses)
{
    PlainEffect{.type = GfxElementType::Arc, .enabledParams = {200, 201}}.Write(m_folder, "arc.gfx");
    // Returns copies of the two points, since the model they are read from ends with the call.
    const auto arcOf = [&](const Bytes& file) {
        m_folder.Write(kModelPath, file);
        CHCModel model;
        EXPECT_TRUE(model.Load(kModelPath));
        EXPECT_TRUE(model.PlayActionByName("dance"));
        Pass(model, 1100);
        const auto& shape = dynamic_cast<V3DGFXArc&>(*Effect(model).GetElement(0)).GetShape();
        EXPECT_EQ(static_cast<const CHCGfxEvent&>(*Player(model).GetAction().GetEvents()[0]).m_aParams.size(), 2u);
        return std::pair(shape.vStartPos, shape.vEndPos);
    };

    // A binary file, whose bindings all keep their hooks: an event of the effect on no hook, three bindings.
    ByteBuilder binary;
    binary.Text("MOXB").I32(40).String(ArmModel::kPath).U32(0xFFFFFFFF).I32(5).I32(6).I32(0).I32(0).I32(0).I32(1);
    binary.String("dance").I32(1).I32(1);
    binary.I32(100).I32(0).I32(-1).U8(0).String("arc.gfx").String("").Floats({0, 0, 0, 0, 0, 0}).U8(1).U8(1).U8(1);
    binary.Floats({1, 1, 1}).U8(0).I32(3);
    // A binding is element, parameter id, data type, command flag and hook. The one for the
    // element "nobody" is struck out, so two of the three are left, which arcOf checks.
    binary.String("nobody").I32(200).I32(200).U8(0).String("CC_base");
    binary.String("e").I32(200).I32(200).U8(0).String("CC_base");
    binary.String("e").I32(201).I32(201).U8(0).String("HH_grip");
    binary.I32(0);
    // A binary action has no base actions, so the arm stands straight: the grip is half a unit beyond the hand.
    const auto [start, end] = arcOf(binary);
    EXPECT_THAT(start, IsNear(V3DVECTOR3(0, -0.5f, 0)));
    EXPECT_THAT(end, IsNear(V3DVECTOR3(0, 2.5f, 0)));

    // The data types that name a hook in a text file feed no parameter: the arc keeps the points of its file.
    std::string text = "Version: 40\nSkinModelPath: " + std::string(ArmModel::kPath);
    text += "\nAutoUpdata: 1\nOrgColor: ffffffff\nSrcBlend: 5\nDestBlend: 6\nOuterNum: 0\nNewScale: 0\nBoneNum: 0\n"
            "\nDefSpeed: 1\nChannelCount: 0\nChannelCount: 0\nCoGfxNum: 0\nComActCount: 1\n"
            "CombineActName: dance\nLoopCount: 1\nRankCount: 0\nEventChannel: 0\nPlaySpeed: 1\n"
            "BaseActCount: 1\nBaseActName: bend\nActStartTime: 0\nLoopMinNum: 1\nLoopMaxNum: 1\n"
            "EventCount: 1\nEventType: 100\nStartTime: 0\nTimeSpan: -1\nOnce: 0\n"
            "FxFilePath: arc.gfx\nHookName: \nHookOffset: 0, 0, 0\nHookYaw: 0\nHookPitch: 0\nHookRot: 0\n"
            "BindParent: 1\nFadeOut: 1\nUseModelAlpha: 1\nGfxScale: 1\nGfxAlpha: 1\nGfxSpeed: 1\nGfxOuterPath: 0\n"
            "GfxRelToHCM: 0\nGfxParamCount: 2\n"
            "ParamEleName: e\nParamId: 200\nParamDataType: 1\nParamDataIsCmd: 0\nParamDataHook: CC_base\n"
            "ParamEleName: e\nParamId: 201\nParamDataType: 2\nParamDataIsCmd: 0\nParamDataHook: HH_grip\n"
            "ScriptCount: 0\nAddiSkinCount: 0\nChildCount: 0\nPhysFileName: \n";
    const auto [unboundStart, unboundEnd] = arcOf(ToBytes(text));
    EXPECT_EQ(unboundStart, g_vOrigin);
    EXPECT_EQ(unboundEnd, g_vOrigin);
}

TEST_F(EffectEvent, AChildsTrailRunsAlongTheRecordedPathAndEndsWithIt)
{
    PlainEffect{.type = GfxElementType::Trail, .enabledParams = {102}}.Write(m_folder, "trail.gfx");
    HcmDesc blade = m_desc;
    // Only a binary file keeps the hook of a trail's binding.
    blade.AddAction("cut").AddGfx("trail.gfx").m_aParams = {{"e", 102, 102, "HH_grip"}};
    m_folder.Write("Models\\blade.hcm", EncodeHcm(blade, Record::Form::Binary));
    m_desc.children = {{"blade", "Models\\blade.hcm", "HH_grip", "CC_base"}};

    auto& cut = m_desc.AddAction("dance").AddEvent<CHCChildActEvent>(kStepMs);
    cut.m_strChildActName = "cut";
    cut.m_strHangerName = "hh_grip";
    cut.m_bTrail = true;
    cut.m_dwTrailSpan = 90;
    // One segment for every 3 ms of the span, with x equal to its time, so that a position on the
    // path tells the time it belongs to.
    for (int time = 0; time <= 90; time += 3)
        cut.m_aSegments.push_back({{static_cast<float>(time), 0, 0}, {}});
    const auto model = Play(m_desc, "dance");
    CHCModel& child = *model->GetChildModel("blade");

    Pass(*model, 3 * kStepMs);
    const auto& trail = dynamic_cast<const V3DGFXTrail&>(*Effect(child).GetElement(0));
    ASSERT_GT(trail.GetSegments().GetCount(), 0);
    const V3DVECTOR3 vPointAtHook = child.FindHook("HH_grip")->GetHookTM().GetInverse().GetPosition();
    // The event starts one step in, so two of the three steps have run along the path, and x = 40
    // is the time spent on it.
    EXPECT_THAT(trail.GetSegments().GetNewest().vPos1, IsNear(vPointAtHook + V3DVECTOR3(40, 0, 0)));
    EXPECT_EQ(trail.GetParam(102), GFX_PROPERTY(g_matIdentity));
    Pass(*model, 200);
    EXPECT_FALSE(child.IsPlaying());
}
