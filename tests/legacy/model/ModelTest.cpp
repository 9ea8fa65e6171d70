#include "engine/frame/V3DFrame.h"
#include "formats/engine/FrameWriter.h"
#include "formats/sound/WaveWriter.h"
#include "foundation/random/VRandom.h"
#include "legacy/particles/V3DPArray.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VMSoundEngine.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/foundation/TestClock.h"
#include "support/legacy/LegacyRig.h"
#include "support/platform/Picture.h"
#include "support/sound/TestSounds.h"

#include <gmock/gmock.h>

namespace {

constexpr char kPlacement[] = "(0, 1, 0)\n(0, 0, 1)\n(0, 1, 0)\n";

std::string ModelText(const std::string& events = {}, const std::string& children = "0")
{
    return "MOXTMODEL: cart\n{\nCHILDFRAME: 1\n{\ncart.mox\n}\nCHILDMODEL: " + children
           + "\nACTIONS: 3\n{\nlap\n10, 20, 1\nstart\n0, 2, 0\nbeyond\n50, 60, 1\n}\n"
             "GROUPACTIONS: 1\n{\n[race]\nstart\n...\nlap\n...\n...\n...\n}\n}\n"
           + events;
}

std::string EffectEvent(const std::string& file, int frame, bool follow)
{
    return file + "\n" + std::to_string(frame) + "\n" + std::to_string(follow) + "\n1\ncart.mox\n" + kPlacement;
}

std::string AllEvents()
{
    return "GFXEVENT: 2\n{\n" + EffectEvent("SmokeTail.gfx", 12, true) + EffectEvent("SmokeTail.gfx", 12, false)
           + "}\nSFXEVENT: 1\n{\nhorn.wav\n14\n1\n0\n100\n200\n0\ncart.mox\n" + kPlacement
           + "}\nLOGICEVENT: 1\n{\n15\nhalfway\n}\nUSER_PROPERTY DO NOT EDIT\n" + std::string(32, '\n');
}

std::string ThrowingEffect(const std::string& model)
{
    return LegacyEffectText{.spray = SprayRecord({{"ParticleType", "3\nInstancedModelNum: 1\n" + model},
                                                  {"Position", "(0, 3, 0)"},
                                                  {"Gravity", "45"},
                                                  {"Life", "1000"},
                                                  {"SpinTime", "36"},
                                                  {"SpinAxis", "2"},
                                                  {"SpinDefinedAxis", "(0, 1, 0)"}})}
        .Text();
}

class LegacyModel : public testing::Test, protected TestClock, protected LegacyRig {
protected:
    /// A grid of 100 triangles, 5 units by 2.5, that moves one unit along x in each of its 30 frames.
    LegacyModel()
    {
        VSeedRandInt(1);
        FrameData cart;
        cart.matrices.clear();
        for (int frame = 0; frame < 30; ++frame)
            cart.matrices.push_back(V3DTranslate(static_cast<float>(frame), 0, 0));

        MeshData& mesh = cart.meshes.emplace_back();
        mesh.frames.resize(1);
        for (int corner = 0; corner < 66; ++corner) {
            mesh.frames[0].push_back({{0.5f * (corner % 11 - 5), 0.5f * (corner / 11), 0}, -g_vAxisZ});
            for (const int offset : {0, 11, 1, 1, 11, 12}) {
                if (corner % 11 < 10 && corner < 55)
                    mesh.indices.push_back(static_cast<std::uint16_t>(corner + offset));
            }
        }
        Write("Models\\toys\\cart.mox", EncodeFrame(cart));
        Write("Gfx\\SmokeTail.gfx", LegacyEffectText{.spray = SprayRecord({{"Life", "3"}, {"Size", "0.1"}})}.Text());
        Write("sfx\\horn.wav", EncodeWave(Tone(440, 0.2, {.channels = 1})));
    }

    std::unique_ptr<V3DModel> Load(const std::string& text = ModelText())
    {
        Write("Models\\toys\\cart.mod", text);
        auto model = Models().LoadModelFile("toys\\cart.mod");
        if (!model)
            throw std::runtime_error(Log());
        engine.AddModel(model.get());
        return model;
    }

    std::vector<int> FramesShown(V3DModel& model, int ticks)
    {
        std::vector<int> frames;
        for (; ticks > 0; --ticks) {
            Tick();
            frames.push_back(model.GetCurrentFrame());
        }
        return frames;
    }
};

} // namespace

TEST_F(LegacyModel, IsParsedOnceAndPlaysItsRangesAndGroups)
{
    const auto model = Load();
    EXPECT_TRUE(Load("nonsense"));
    int ends = 0;
    model->SetActionEndCallback([&](V3DModel&) { ++ends; });

    model->PlayAnimation(10, 20, true);
    EXPECT_THAT(FramesShown(*model, 12), testing::ElementsAre(11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 10, 11));
    EXPECT_EQ(ends, 2);
    model->SetPos({0, 0, 7});
    model->SetScale(1, 2, 1);
    Tick();
    EXPECT_THAT(model->GetAABB().Maxs, IsNear(V3DVECTOR3(14.5f, 5, 7)));

    ASSERT_TRUE(model->PlayActionByName("[RACE]", true, false));
    EXPECT_THAT(FramesShown(*model, 4), testing::ElementsAre(0, 1, 10, 11));
    model->PlayActionByName("beyond", true, false);
    EXPECT_THAT(FramesShown(*model, 2), testing::ElementsAre(29, 29));
    EXPECT_FALSE(model->PlayActionByName("race", true, false));
}

TEST_F(LegacyModel, FiresEachEventOnItsFrame)
{
    const auto model = Load(ModelText(AllEvents()));
    const auto& sounds = engine.GetSoundEngine()->GetSoundBufferMan()->Get3DSounds();
    ASSERT_EQ(sounds.size(), 1u) << "the master has given its own back";
    std::string told;
    model->GetEvents().SetLogicCallback([&](const V3DModelLogicEvent& event) { told += event.strText.View(); });
    model->PlayAnimation(10, 20, true);

    Tick();
    EXPECT_EQ(Effects().GetListedCount(), 0);
    Tick(2);
    EXPECT_FALSE(sounds[0].pBuffer->IsPlaying());
    Tick(2);
    EXPECT_TRUE(sounds[0].pBuffer->IsPlaying());
    EXPECT_THAT(sounds[0].pBuffer->GetPosition(), IsNear(V3DVECTOR3(15, 1, 0)));
    // The sound's record gives its loop and 2D flags, then its two distances: 1, 0, 100 and 200.
    EXPECT_TRUE(sounds[0].pBuffer->IsLooping());
    EXPECT_FALSE(sounds[0].pBuffer->IsForce2D());
    EXPECT_EQ(sounds[0].pBuffer->Params().minDistance, 100.0f);
    EXPECT_EQ(sounds[0].pBuffer->Params().maxDistance, 200.0f);
    EXPECT_EQ(told, "halfway");

    const auto running = model->GetEvents().GetRunningGFX();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_THAT(running[0]->GetAbsoluteTM().GetPosition(), IsNear(V3DVECTOR3(15, 1, 0)));
    EXPECT_THAT(running[1]->GetAbsoluteTM().GetPosition(), IsNear(V3DVECTOR3(12, 1, 0)));
    Tick(11);
    EXPECT_EQ(Effects().GetListedCount(), 2) << "a second lap starts the same two again";
}

TEST_F(LegacyModel, AChildModelIsAMasterThatFollowsWithoutItsEffects)
{
    Load(ModelText(AllEvents()));
    Write("Models\\toys\\train.mod", ModelText({}, "1\n{\ntoys\\cart.mod\n}"));
    V3DModel& train = *Models().LoadMaster("toys\\train.mod");
    V3DModel& cart = *train.GetChildModels()[0];
    EXPECT_EQ(cart.GetUserProperty()[31], '\n');

    train.SetPos({0, 9, 0});
    train.PlayActionByName("[race]", true, true);
    for (int tick = 0; tick < 8; ++tick)
        train.TickAnimation(0);
    EXPECT_EQ(cart.GetCurrentFrame(), 15);
    EXPECT_THAT(cart.GetPos(), IsNear(V3DVECTOR3(0, 9, 0)));
    EXPECT_EQ(Effects().GetListedCount(), 0);
}

TEST_F(LegacyModel, BreaksIntoFragmentsThatFlyApartWithOneSmokeTail)
{
    const auto model = Load();
    Write("Gfx\\burst.gfx",
          LegacyEffectText{.parray = ParticleRecord({{"ParticleType", "2"}, {"Speed", "0.2"}, {"Life", "20"}})}.Text());
    const auto burst = Effects().LoadGFXFromFile("burst.gfx", {.pModel = model.get()});
    ASSERT_TRUE(burst && burst->Start() && burst->Start());
    const auto& array = static_cast<V3DPArray&>(*std::get<V3DParticleSystem*>(*burst->FindItem("parray")));
    EXPECT_EQ(array.GetVertexCapacity(), 800u);
    EXPECT_EQ(std::ranges::count_if(array.GetFragments(), [](const auto& piece) { return !!piece.pSmoke; }), 1);

    const auto area = [&] {
        const gpu::Rect bounds = BoundsOfPixels(Show(), IsColor(kColorWhite));
        return (bounds.right - bounds.left) * (bounds.bottom - bounds.top);
    };
    Tick();
    const int together = area();
    EXPECT_GT(together, 100);
    Tick(12);
    EXPECT_GT(area(), together * 3 / 2);
    Tick(20);
    EXPECT_EQ(Effects().GetListedCount(), 0);
}

TEST_F(LegacyModel, AnArrayOfAnythingButFragmentsIsRefused)
{
    const auto model = Load();
    for (const char* type : {"0", "1", "3"}) {
        Write("Gfx\\burst.gfx", LegacyEffectText{.parray = ParticleRecord({{"ParticleType", type}})}.Text());
        const auto burst = Effects().LoadGFXFromFile("burst.gfx", {.pModel = model.get()});
        EXPECT_FALSE(burst && burst->Start()) << type;
    }
    EXPECT_THAT(Log(),
                testing::HasSubstr("V3DGraphicsFX::CreateAllFX() PArray now only support object fragment particles"));
}

TEST_F(LegacyModel, AnArrayEmitsStandardParticlesFromItsEmitterButNeitherMetaParticlesNorModels)
{
    const auto load = [&](V3DPArray& array, const std::string& type) {
        MemoryFile record(ParticleRecord(
            {{"ParticleType", type}, {"Position", "(1, 2, 3)"}, {"Dir", "(1, 0, 0)"}, {"Speed", "0.5"}}));
        return array.Load(&Device(), &record);
    };
    V3DPArray array;
    ASSERT_TRUE(load(array, "0") && array.CreateStandard() && array.Start() && array.TickAnimation());
    ASSERT_EQ(array.GetParticleCount(), 2u);
    EXPECT_THAT(array.GetParticles()[0].vDir, IsNear(g_vAxisX));
    EXPECT_THAT(array.GetParticles()[0].vPos, IsNear({1.5f, 2, 3}));

    // Of another type, what it holds is not its own to end.
    EXPECT_TRUE(array.CreateInstancedModel());
    array.Stop(true);
    EXPECT_EQ(array.GetParticleCount(), 0u);
    EXPECT_THAT(Log(), testing::HasSubstr("V3DPArray::MakeDead(), Not implemented now!"));

    Write("Models\\toys\\cart.mod", ModelText());
    for (const auto& [type, create] :
         {std::pair{"1", &V3DParticleSystem::CreateMeta},
          {"3\nInstancedModelNum: 1\ntoys\\cart.mod", &V3DParticleSystem::CreateInstancedModel}}) {
        V3DPArray other;
        ASSERT_TRUE(load(other, type));
        (other.*create)();
        const std::size_t logged = Log().size();
        EXPECT_FALSE(other.Start()) << type;
        EXPECT_EQ(other.GetParticleCount(), 0u) << type;
        EXPECT_THAT(Log().substr(logged), testing::HasSubstr("V3DPArray::EmitParticles(), Not implemented now!"))
            << type;
    }
}

TEST_F(LegacyModel, BreaksLateUnderAnEffectThatWasHandedOverUnlessItIsGone)
{
    Write("Gfx\\burst.gfx",
          LegacyEffectText{.parray = ParticleRecord({{"ParticleType", "2"}, {"EmitStart", "3"}})}.Text());
    for (const bool gone : {true, false}) {
        auto model = Load();
        auto burst = Effects().LoadGFXFromFile("burst.gfx", {.pModel = model.get()});
        ASSERT_TRUE(burst && burst->Start());
        Effects().ReleaseWhenStopped(std::move(burst));
        if (gone)
            model.reset();
        Tick(4);
        EXPECT_EQ(Effects().GetListedCount(), gone ? 0 : 2) << "the burst and its smoke";
    }
}

TEST_F(LegacyModel, IsPlacedInItsParentModelWhileThatLivesAndElseInItsParentFrame)
{
    const auto model = Load(), carrier = Load();
    auto parent = Load();
    parent->SetPos({0, 9, 0});
    carrier->UpdateToFrame(5);
    model->SetPosInParent({0, 0, 1});
    model->SetParentFrame(carrier->FindChildFrame("cart.mox"));
    model->SetParentModel(parent.get());

    model->UpdateToFrame();
    EXPECT_THAT(model->GetPos(), IsNear(V3DVECTOR3(0, 9, 1)));
    parent.reset();
    model->UpdateToFrame();
    EXPECT_THAT(model->GetPos(), IsNear(V3DVECTOR3(5, 0, 1)));
}

TEST_F(LegacyModel, AsAParticleBouncesLandsSpinsOnAndIsRemovedSixtyFramesLater)
{
    struct Floor : V3DRayTracer {
        std::optional<Hit> RayTrace(const V3DVECTOR3& start, const V3DVECTOR3& delta) override
        {
            return start.y + delta.y < 0 ? std::optional(Hit{{start.x, 0, start.z}, g_vAxisY}) : std::nullopt;
        }
    } floor;
    engine.SetRayTracer(&floor);
    Write("Models\\toys\\cart.mod", ModelText());
    Write("Gfx\\throw.gfx", ThrowingEffect("toys\\cart.mod"));
    const auto gfx = Effects().LoadGFXFromFile("throw.gfx");
    ASSERT_TRUE(gfx && gfx->Start());
    const V3DModelParticle& particle =
        std::get<V3DParticleSystem*>(*gfx->FindItem("superspray"))->GetModelParticles()[0];
    const V3DModel& model = *particle.pModel;

    bool bounced = false;
    for (int tick = 0; tick < 200 && particle.iLandedFor == 0; ++tick, Tick())
        bounced |= particle.vVelocity.y > 0.2f;
    EXPECT_TRUE(bounced);

    // Ten degrees a frame about the upright.
    const V3DVECTOR3 vLandedDir = model.GetDir();
    Tick(18);
    EXPECT_NEAR(V3DDotProduct(model.GetDir(), vLandedDir), -1, 1e-3);
    Tick(41);
    EXPECT_TRUE(model.IsListed());
    EXPECT_NEAR(model.GetPos().y, -0.6f, 1e-4);
    Tick();
    EXPECT_FALSE(model.IsListed());
}

TEST_F(LegacyModel, ARestartTakesTheModelsThatItThrewOutOfTheEngineBeforeItThrowsAgain)
{
    Write("Models\\toys\\cart.mod", ModelText());
    Write("Gfx\\throw.gfx",
          LegacyEffectText{
              .spray = SprayRecord(
                  {{"ParticleType", "3\nInstancedModelNum: 1\ntoys\\cart.mod"}, {"EmitStart", "2"}, {"Life", "1000"}})}
              .Text());
    const auto gfx = Effects().LoadGFXFromFile("throw.gfx");
    ASSERT_TRUE(gfx && gfx->Start());
    V3DParticleSystem& spray = *std::get<V3DParticleSystem*>(*gfx->FindItem("superspray"));
    for (int tick = 0; tick < 5 && spray.GetModelParticles().empty(); ++tick)
        Tick();
    ASSERT_EQ(spray.GetModelParticles().size(), 1u);
    const V3DModel& model = *spray.GetModelParticles()[0].pModel;
    EXPECT_TRUE(model.IsListed());

    ASSERT_TRUE(spray.Start());
    EXPECT_TRUE(spray.GetModelParticles().empty());
    EXPECT_FALSE(model.IsListed());
}

TEST_F(LegacyModel, CyclesAreCutAndTheEngineEndsWithNothingLeft)
{
    Write("Models\\toys\\loop.mod", ModelText({}, "1\n{\ntoys\\LOOP.mod\n}"));
    EXPECT_FALSE(Models().LoadModelFile("toys\\loop.mod"));
    EXPECT_EQ(Count(V3DCounter::Model), 0);

    Write("Models\\toys\\cart.mod", ModelText("GFXEVENT: 2\n{\n" + EffectEvent("throw.gfx", -1, true)
                                              + EffectEvent("SmokeTail.gfx", -1, true) + "}\n"));
    Write("Gfx\\throw.gfx", ThrowingEffect("toys\\cart.mod"));
    auto pooled = Effects().LoadGFXFromFile("throw.gfx");
    auto running = Effects().LoadGFXFromFile("throw.gfx");
    ASSERT_TRUE(pooled && running && running->Start());
    Effects().ReleaseGFX(std::move(pooled));
    Effects().ReleaseWhenStopped(std::move(running));
    Tick(3);
    EXPECT_EQ(Effects().GetListedCount(), 2);

    light.reset();
    engine.Release();
    EXPECT_EQ(Count(V3DCounter::Model), 0);
    EXPECT_EQ(Count(V3DCounter::GFX), 0);
}

TEST_F(LegacyModel, MayEndBetweenSectionsButNotWithinOne)
{
    const Loader load = FromDisk(*this, "Models\\toys\\cart.mod", [&] {
        Models().Release();
        return Models().LoadMaster("toys\\cart.mod") != nullptr;
    });
    const std::string whole = ModelText(AllEvents());

    for (const char* cut : {"GFXEVENT", "SFXEVENT", "LOGICEVENT", "USER_PROPERTY"})
        EXPECT_TRUE(load(ToBytes(whole.substr(0, whole.find(cut))))) << cut;
    for (const char* cut : {"ACTIONS", "[race]", "(0, 1, 0)", "horn.wav", "halfway"})
        EXPECT_FALSE(load(ToBytes(whole.substr(0, whole.find(cut))))) << cut;
    EXPECT_TRUE(SurvivesCorruption(ToBytes(whole), load, 300));
}
