/*
 * Plays combined actions on models of the arm and checks what they do to bones, colours, sounds,
 * scripts and children. A test fills m_desc, which is encoded into a model file on Load or Play,
 * so actions and children must be added before that. Pass then moves time on in small ticks.
 * Script events append to the Lua global `fired`, which Fired reads back, while m_trace collects
 * what scripts print.
 */
#include "engine/core/V3DConfig.h"
#include "formats/sound/WaveWriter.h"
#include "models/data/CHCModelStaticDataMan.h"
#include "models/events/CHCAttackEvent.h"
#include "models/events/CHCChildActEvent.h"
#include "models/events/CHCColorEvent.h"
#include "models/events/CHCScriptEvent.h"
#include "models/events/CHCSoundEvent.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VM3DSoundDevice.h"
#include "sound/engine/VMSoundEngine.h"
#include "support/foundation/MathMatchers.h"
#include "support/models/ModelTest.h"
#include "support/platform/Picture.h"
#include "support/sound/TestSounds.h"

namespace {

// Written out by hand, so that the reader is tested against text that the encoder didn't produce.
// Between the 1000 ms of bend and the start of rest at 1500 lies a gap of 500 ms.
constexpr char kHandWritten[] = R"(Version: 40
SkinModelPath: Arm\arm.smd
AutoUpdata: 1
OrgColor: ffffffff
SrcBlend: 5
DestBlend: 6
OuterNum: 0
NewScale: 0
BoneNum: 0

DefSpeed: 1.0
ChannelCount: 0
ChannelCount: 0
CoGfxNum: 0
ComActCount: 1
CombineActName: dance
LoopCount: 1
RankCount: 0
EventChannel: 0
PlaySpeed: 1.0
BaseActCount: 2
BaseActName: bend
ActStartTime: 0
LoopMinNum: 1
LoopMaxNum: 1
BaseActName: rest
ActStartTime: 1500
LoopMinNum: 1
LoopMaxNum: 1
EventCount: 0
ScriptCount: 0
AddiSkinCount: 0
ChildCount: 0
PhysFileName:
)";

class CombinedAction : public ModelTest {
protected:
    HcmAction& Add(std::string_view name, int loopCount = 1) { return m_desc.AddAction(name, loopCount); }

    static V3DVECTOR3 Hand(const CHCModel& model)
    {
        return model.GetSkinModel()->GetSkeleton()->GetBone(ArmModel::kHand)->GetAbsoluteTM().GetPosition();
    }

    // Gives the name of the action at the head of the skin model's channel, or an empty string if
    // none plays there. The channel itself must exist.
    static std::string SkinAction(const CHCModel& model, int channel = 0)
    {
        const auto* pHead = model.GetSkinModel()->GetActionChannel(channel)->GetHeadAction();
        return pHead ? pHead->GetAction()->GetName().c_str() : "";
    }

    /// Lets script events run; they note their names in the global `fired` of the script table.
    static void AddMark(HcmAction& action, std::uint32_t time, const std::string& name, bool once = false)
    {
        // The first mark readies the table, and later marks and Fired use the same one.
        if (CLuaMethodTable& table = GetHCModelStaticDataMan()->GetScriptTable(); !table.IsReady())
            table.Init("Events", true);
        auto& event = action.AddEvent<CHCScriptEvent>(time);
        // Appending keeps the order of firing, and the `or` covers the first mark, when the global
        // is still nil.
        event.m_strScript = "fired = (fired or '') .. '" + name + "'";
        event.m_bOnce = once;
    }

    // Reads the marks as a spelled Lua value, so a string comes back with its quotes. No mark at
    // all gives an empty string in quotes, and a call that fails gives the word failed without
    // them.
    static std::string Fired()
    {
        CLuaMethodTable& table = GetHCModelStaticDataMan()->GetScriptTable();
        vector<CScriptValue> results;
        const bool read = table.AddMethod("Fired", {}, "return fired or ''") && table.CallMethod("Fired", {}, results);
        return read ? Spell(results) : "failed";
    }

    const auto& Sounds() { return m_rig.engine.GetSoundEngine()->GetSoundBufferMan()->Get3DSounds(); }

    CHCSoundEvent& AddSound(HcmAction& action, std::uint32_t time)
    {
        // The tone lasts 200 ms, which the sound test relies on to tell a playing sound from a
        // finished one.
        m_folder.Write("Sfx\\clap.wav", EncodeWave(Tone(440, 0.2, {.channels = 1})));
        auto& event = action.AddEvent<CHCSoundEvent>(time);
        event.m_strFilePath = "clap.wav";
        return event;
    }

    void AddChild(const HcmDesc& child)
    {
        // The child is encoded before its record joins m_desc, so a test may pass m_desc itself
        // and get a child that doesn't list itself.
        m_folder.Write("Models\\child.hcm", EncodeHcm(child));
        m_desc.children.push_back({"child", "Models\\child.hcm", "HH_grip", "CC_base"});
    }

    int CountDrawnPixels(CHCModel& model)
    {
        // One step of time passes before the picture is taken, and then each pixel that isn't
        // background counts.
        Pass(model, kStepMs);
        return CountPixels(m_rig.Show(model), testing::Not(IsColor(EngineRig::kBackground)));
    }

    HcmDesc m_desc{.skinModelPath = ArmModel::kPath};
};

using CompositeModel = CombinedAction;

} // namespace

TEST_F(CombinedAction, PlaysItsBaseActionsAtTheirTimesAndThenLeavesItsChannel)
{
    m_folder.Write(kModelPath, kHandWritten);
    CHCModel model;
    ASSERT_TRUE(model.Load(kModelPath));
    // The length leaves out the gap: it is 2000, though the action plays on until 2500.
    EXPECT_NEAR(model.GetStaticData()->GetCombineAct("dance")->GetTotalLength(), 2000, 2);
    EXPECT_FALSE(model.PlayActionByName("waltz"));

    ASSERT_TRUE(model.PlayActionByName("dance"));
    EXPECT_EQ(SkinAction(model), "bend");
    Pass(model, 100);
    // After 100 of its 1000 ms the bend has turned 9 degrees, so x is about -0.156. Blending from
    // the pose before would make it smaller.
    EXPECT_NEAR(Hand(model).x, -std::sin(0.1f * kHalfPi), 0.01f) << "the first action does not blend in";

    Pass(model, 1380);
    // At 1480 ms the bend is long over, but its last pose holds through the gap until rest starts
    // at 1500.
    EXPECT_THAT(Hand(model), IsNear(V3DVECTOR3(-1, 1, 0), 0.01f));
    EXPECT_NE(SkinAction(model), "rest");
    Pass(model, 20);
    EXPECT_EQ(SkinAction(model), "rest");
    Pass(model, 40);
    // Rest does blend in: 40 ms after its start the hand is on its way, and at 100 ms it has
    // arrived.
    EXPECT_THAT(Hand(model).x, testing::AllOf(testing::Gt(-0.95f), testing::Lt(-0.2f)));
    Pass(model, 60);
    EXPECT_THAT(Hand(model), IsNear(V3DVECTOR3(0, 2, 0), 0.01f));

    Pass(model, 900);
    EXPECT_TRUE(model.IsPlaying());
    Pass(model, 40);
    EXPECT_FALSE(model.IsPlaying());
}

TEST_F(CombinedAction, FiresItsEventsInEveryCycleAndOnceEventsInTheFirstPlayOfEach)
{
    HcmAction& action = Add("dance", 3).AddBaseAct("bend", 0, 2);
    AddMark(action, 0, "a");
    AddMark(action, 500, "B", true);
    const auto model = Play(m_desc, "dance");

    Pass(*model, 6200);
    // Three cycles of two plays last 6000 ms. The mark at 0 fires in both plays of a cycle and the
    // once mark only in the first, which makes aBa for each cycle.
    EXPECT_EQ(Fired(), R"("aBaaBaaBa")");
    EXPECT_FALSE(model->IsPlaying());
}

TEST_F(CombinedAction, LeavesItsChannelWhenItsLastEventCannotFire)
{
    // The mask lets through every kind of event but colour, so the event at 5000 ms can't keep the
    // channel busy once the bend is over.
    m_desc.channelMasks = {~CHCEvent::GetKindBit(HCEventType::Color)};
    Add("masked").AddBaseAct("bend").AddEvent<CHCColorEvent>(5000);
    AddSound(Add("once").AddBaseAct("bend", 0, 2), 100);
    AddMark(Add("missed"), 50, "a");
    // Listed after the mark at 50 ms but due before it, this one is passed over, and only the
    // first of the two shows in the result.
    AddMark(m_desc.actions.back(), 10, "b");
    AddMark(Add("muted").AddBaseAct("bend"), 5000, "c");
    const auto model = Load(m_desc);

    for (const std::string name : {"masked", "once", "missed", "muted"}) {
        // The last argument is true only for the muted action, whose mark at 5000 ms then neither
        // fires nor holds the channel.
        ASSERT_TRUE(model->PlayActionByName(name.c_str(), 1, true, 0, true, 0, name == "muted"));
        Pass(*model, 2100);
        EXPECT_FALSE(model->IsPlaying()) << name;
    }
    EXPECT_EQ(Fired(), R"("a")");
}

TEST_F(CombinedAction, WaitsForEventsWithoutBaseActions)
{
    AddMark(Add("marks"), 0, "a");
    AddMark(m_desc.actions.back(), 300, "b");
    const auto model = Play(m_desc, "marks");

    // A tick of no time fires nothing, not even the mark at 0.
    model->Tick(0);
    EXPECT_EQ(Fired(), R"("")");
    Pass(*model, 320);
    EXPECT_EQ(Fired(), R"("ab")");
    EXPECT_FALSE(model->IsPlaying());
}

TEST_F(CombinedAction, DrawsItsPlaysFromTheirRange)
{
    Add("range").AddBaseAct("bend", 0, 2).baseActs[0].m_iLoopMaxNum = 4;
    // A largest count below the smallest is overruled by the smallest, so this action plays twice.
    Add("reversed").AddBaseAct("bend", 0, 2).baseActs[0].m_iLoopMaxNum = 1;
    const auto model = Load(m_desc);
    const auto plays = [&](const char* name) {
        // Each call makes a new player, which draws its number of plays anew. A bend lasts 1000
        // ms, so the planned length divided by 1000 is that number.
        return CHCCombineActPlayer(*model->GetStaticData()->GetCombineAct(name), *model).GetPlannedLength() / 1000;
    };

    std::set<std::uint32_t> seen;
    // Were the three counts equally likely, 50 draws would miss one of them about five times in a
    // billion runs.
    for (int i = 0; i < 50; ++i)
        seen.insert(plays("range"));
    EXPECT_THAT(seen, testing::ElementsAre(2, 3, 4));
    EXPECT_EQ(plays("reversed"), 2u);
}

TEST_F(CombinedAction, ReplacesOnlyItsOwnRank)
{
    Add("low").AddBaseAct("slide");
    Add("high").AddBaseAct("bend").ranks = {{0, 3}};
    Add("HIGH").AddBaseAct("rest").ranks = {{0, 3}};
    const auto model = Play(m_desc, "high");
    model->PlayActionByName("low");
    Pass(*model, 100);
    // The low action gets a slot of its own beside the high one, and the skin goes on showing the
    // higher rank.
    EXPECT_EQ(model->GetChannel(0).GetSlots().size(), 2u);
    EXPECT_EQ(SkinAction(*model), "bend");

    // The third argument asks for a restart. Without it the playing action keeps its time of 100
    // ms; with it the other spelling's own base action, rest, takes over the same slot.
    model->PlayActionByName("HIGH", 1, false);
    EXPECT_EQ(Player(*model).GetTime(), 100u) << "a name in another case counts as the same action";
    model->PlayActionByName("HIGH", 1, true);
    EXPECT_EQ(SkinAction(*model), "rest");
    EXPECT_EQ(model->GetChannel(0).GetSlots().size(), 2u);
}

TEST_F(CombinedAction, OnAnotherChannelDrivesOnlyItsBonesAndLeavesTheSpeed)
{
    m_desc.defSpeed = 2;
    m_desc.channelBones[3] = {{"Elbow", "Tail"}};
    Add("slide").AddBaseAct("slide").playSpeed = 0.25f;
    const auto model = Load(m_desc);

    ASSERT_TRUE(model->PlayActionByChannel(3, "slide"));
    Pass(*model, 500);
    EXPECT_EQ(SkinAction(*model, 3), "slide");
    EXPECT_THAT(Hand(*model), IsNear(V3DVECTOR3(0, 2, 0)));
    // The action's speed counts only when it plays on the model's main channel: there it is the
    // default 2 times 0.25, which is 0.5.
    EXPECT_EQ(model->GetPlaySpeed(), 1);
    model->PlayActionByName("slide");
    EXPECT_EQ(model->GetPlaySpeed(), 0.5f);
}

TEST_F(CombinedAction, HandsItsSlotToAQueuedPlayer)
{
    // The mark at 9000 ms would keep this action in its slot. The wait mode set below looks at the
    // base actions alone, so the queued player takes over soon after 1000 ms.
    AddMark(Add("first").AddBaseAct("bend"), 9000, "late");
    Add("second").AddBaseAct("slide");
    const auto model = Play(m_desc, "first");

    bool done = false;
    HCRankAct& slot = *model->GetChannel(0).FindSlot(0);
    slot.pbDone = &done;
    slot.eWaitMode = HCRankAct::WaitMode::BaseActs;
    slot.aQueue.push_back(
        std::make_unique<CHCCombineActPlayer>(*model->GetStaticData()->GetCombineAct("second"), *model));

    Pass(*model, 1000);
    EXPECT_FALSE(done);
    Pass(*model, 40);
    EXPECT_TRUE(done);
    EXPECT_EQ(SkinAction(*model), "slide");
    EXPECT_EQ(Player(*model).GetTime(), 20u);
}

TEST_F(CombinedAction, AHitFreezesTheModelWhichThenCatchesUp)
{
    auto& attack = Add("strike").AddBaseAct("bend").AddEvent<CHCAttackEvent>();
    attack.m_bUseDelay = true;
    attack.m_aDelayTimes = {0, 100};
    const auto model = Play(m_desc, "strike");
    // The hit is put in by hand, and its index 1 picks the delay of 100 ms. Time stays at 40 for
    // two more ticks, moves on by 160 in one, and then runs at 40 a tick again.
    Player(*model).GetAttackResults() = {{.bHit = true, .nDelayIndex = 1}};

    for (const std::uint32_t time : {40, 40, 40, 200, 240}) {
        model->Tick(40);
        EXPECT_EQ(Player(*model).GetTime(), time);
    }
}

TEST_F(CombinedAction, AColourEventRunsToItsBoundUntilTheColourIsRestored)
{
    AddChild({.skinModelPath = ArmModel::kPath, .orgColor = 0xFF800000});
    m_desc.orgColor = 0x80FFFFFF;
    auto& blush = Add("blush").AddEvent<CHCColorEvent>();
    blush.m_rate.r = 1;
    blush.m_bApplyChild = true;
    const auto model = Play(m_desc, "blush");
    const V3DSkinModel& skin = *model->GetSkinModel();
    const V3DSkinModel& childSkin = *model->GetChildModel("child")->GetSkinModel();
    // The alpha of 0x80 is 128 of 255, so the transparency is 1 - 0.502 = 0.498.
    EXPECT_NEAR(skin.GetTransparent(), 0.498f, 0.001f);

    Pass(*model, 1500);
    // Red starts at 1 and grows by 1 a second, to 2.5 after 1500 ms. After 3100 ms it would be 4.1
    // but stops at its bound of 4, which ends the action.
    EXPECT_NEAR(skin.GetColor().r, 2.5f, 0.001f);
    EXPECT_EQ(skin.GetColorMode(), V3DSkinModel::ColorMode::Tinted);
    Pass(*model, 1600);
    EXPECT_FALSE(model->IsPlaying());
    EXPECT_EQ(skin.GetColor().r, 4);
    // The child multiplies the tint by its own red of 128/255: 4 times 0.502 is about 2, and after
    // the restore 0.502 is left.
    EXPECT_NEAR(childSkin.GetColor().r, 2, 0.01f);

    model->RestoreColor();
    EXPECT_EQ(skin.GetColor(), V3DCOLORVALUE(1, 1, 1, 1));
    EXPECT_EQ(skin.GetColorMode(), V3DSkinModel::ColorMode::MeshMaterial);
    EXPECT_NEAR(childSkin.GetColor().r, 0.5f, 0.01f);
    EXPECT_EQ(childSkin.GetTransparent(), V3DSkinModel::kOpaque);
}

TEST_F(CombinedAction, ASoundPlaysAtItsHookOnlyWithinEarshotAndOutlastsItsAction)
{
    CHCSoundEvent& sound = AddSound(Add("clap"), 0);
    sound.m_strHookName = "HH_grip";
    sound.fMinDist = 0;
    const auto model = Play(m_desc, "clap");
    m_rig.engine.GetSoundEngine()->Get3DSoundDevice()->Listener().position = g_vOrigin;

    model->SetPos({60, 0, 0});
    Pass(*model, 20);
    // At a distance of 60 from the listener no sound is made at all, while at 10 there is one.
    EXPECT_TRUE(Sounds().empty());

    model->SetPos({10, 0, 0});
    model->PlayActionByName("clap");
    Pass(*model, 20);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_THAT(Sounds()[0].pBuffer->GetPosition(), IsNear(V3DVECTOR3(10, 2.5f, 0)));
    // The minimum distance of 0 given above is raised to 0.1.
    EXPECT_EQ(Sounds()[0].pBuffer->Params().minDistance, 0.1f);

    model->StopChannelActs(0, true, true);
    Pass(*model, 100);
    ASSERT_EQ(Sounds().size(), 1u);
    // The action has stopped, but only about 120 of the tone's 200 ms have passed. After 200 more
    // the sound is over and gone from the list.
    EXPECT_TRUE(Sounds()[0].pBuffer->IsPlaying());
    Pass(*model, 200);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(CompositeModel, CarriesTheFractionOfItsStepAndGivesChildrenTheWholeTime)
{
    AddMark(Add("wait"), 1'000'000, "end");
    AddChild(m_desc);
    const auto model = Play(m_desc, "wait");
    CHCModel& child = *model->GetChildModel("child");
    child.PlayActionByName("wait");

    model->SetPlaySpeed(0.5f);
    model->Tick(33);
    // Half of 33 is 16.5: the player gets 16, and the half left over brings the second tick to 33.
    // The child takes the full 66, untouched by its parent's speed.
    EXPECT_EQ(Player(*model).GetTime(), 16u);
    model->Tick(33);
    EXPECT_EQ(Player(*model).GetTime(), 33u);
    EXPECT_EQ(Player(child).GetTime(), 66u);

    child.SetActive(false);
    model->SetPlaySpeed(-1);
    model->Tick(33);
    model->SetPlaySpeed(0.9f);
    for (int i = 0; i < 1000; ++i)
        model->Tick(16);
    // The negative speed moved nothing. Then 1000 ticks of 16 at 0.9 add 14,400; dropping the
    // fraction of each 14.4 would lose 400. The inactive child stays at 66.
    EXPECT_NEAR(Player(*model).GetTime(), 33 + 14'400, 1);
    EXPECT_EQ(Player(child).GetTime(), 66u);
}

TEST_F(CompositeModel, ModelsOfOnePathShareTheirFileAndItsScripts)
{
    Add("dance");
    m_desc.scripts = {{HCScriptEvent::Init, "fired = (fired or '') .. 'Init'"},
                      {HCScriptEvent::ModelLoaded, "fired = fired .. ' ' .. type(model)"},
                      {HCScriptEvent::StartAct, "fired = fired .. ' ' .. act_channel .. act_name LogPrint(fired)"},
                      {HCScriptEvent::Release, "fired = fired .. ' Release' LogPrint(fired)"}};
    const auto first = Load(m_desc);
    const auto second = Load(m_desc);
    EXPECT_EQ(first->GetStaticData(), second->GetStaticData());
    EXPECT_FALSE(first->Load(kModelPath));

    m_trace.Take();
    second->PlayActionByChannel(2, "dance");
    first->Release();
    // Init ran once for both models and ModelLoaded once for each. The first release prints
    // nothing, as the Release script waits for the last model of the path.
    EXPECT_EQ(m_trace.Take(), "Init userdata userdata 2dance");
    second->Release();
    EXPECT_EQ(m_trace.Take(), "Init userdata userdata 2dance Release");
}

TEST_F(CompositeModel, AChildFollowsItsHookAndPlaysAChildActionForItsSpan)
{
    HcmDesc child = m_desc;
    // An endless action, so that nothing but the event's span of 500 ms, from 100 to 600, can end
    // it.
    child.AddAction("swing", hcm::kEndless).AddBaseAct("rest");
    AddChild(child);
    auto& event = Add("dance").AddBaseAct("bend").AddEvent<CHCChildActEvent>(100);
    event.m_strChildActName = "swing";
    event.m_dwTrailSpan = 500;
    const auto model = Play(m_desc, "dance");
    const CHCModel& hung = *model->GetChildModel("child");
    model->SetPos({10, 0, 0});

    Pass(*model, 80);
    EXPECT_FALSE(hung.IsPlaying());
    Pass(*model, 500);
    EXPECT_EQ(SkinAction(hung), "rest");
    Pass(*model, 600);
    EXPECT_FALSE(hung.IsPlaying());
    // The bent arm has its hand at (-1, 1, 0) and its grip half a unit further out, at x -1.5.
    // With the model at 10 that makes 8.5, where the child's own hook must lie.
    EXPECT_THAT(hung.FindHook("CC_base")->GetAbsoluteTM().GetPosition(), IsNear(V3DVECTOR3(8.5f, 1, 0), 0.01f));
}

TEST_F(CompositeModel, SkipsAChildThatWouldCloseACycleAndFailsWithoutItsSkinModel)
{
    AddChild({.children = {{"parent", kModelPath, "", ""}}});
    // Both ways to a cycle are tried: a child that names its parent's file, and a model that names
    // its own. Each such record is skipped and the rest of the model still loads.
    m_desc.children.push_back({"self", kModelPath, "", ""});
    auto model = Load(m_desc);
    EXPECT_EQ(model->GetChildModels().size(), 1u);
    EXPECT_TRUE(model->GetChildModel("child")->GetChildModels().empty());

    // A model that is already loaded refuses to load again, so it is released first. The failed
    // load must then leave no file data behind in the manager.
    model->Release();
    m_folder.Write(kModelPath, EncodeHcm({.skinModelPath = "missing.smd"}));
    EXPECT_FALSE(model->Load(kModelPath));
    EXPECT_EQ(GetHCModelStaticDataMan()->GetCount(), 0u);
}

TEST_F(CompositeModel, ScalesItsBonesInTheConfiguredStyle)
{
    // No bone has the index 99, so that record must be passed over without harm to the other.
    m_desc.newBoneScales = {{.m_iBone = ArmModel::kHand, .m_fLength = 2}, {.m_iBone = 99}};
    // This model is a temporary, gone before the setting changes, so the next load builds its
    // bones afresh.
    EXPECT_THAT(Hand(*Load(m_desc)), IsNear(V3DVECTOR3(0, 2, 0)));
    g_pV3DConfig->m_bNewBoneScale = true;
    EXPECT_THAT(Hand(*Load(m_desc)), IsNear(V3DVECTOR3(0, 3, 0)));
}

TEST_F(CompositeModel, DrawsItsSkinAndThoseOfItsChildren)
{
    // The lower bound of 1000 pixels keeps the comparison below from passing on an empty picture.
    const int alone = CountDrawnPixels(*Load(m_desc));
    EXPECT_GT(alone, 1000);
    AddChild(m_desc);
    // The child may cover part of its parent, so the test asks for half as many pixels again and
    // not for twice as many.
    EXPECT_GT(CountDrawnPixels(*Load(m_desc)), alone * 3 / 2);
}
