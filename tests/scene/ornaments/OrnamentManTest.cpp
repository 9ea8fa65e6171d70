#include "formats/engine/TgaWriter.h"
#include "formats/gfx/EffectWriter.h"
#include "formats/scene/collision/LitObjectWriter.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/ornaments/CHCOrnamentWorld.h"
#include "scene/ornaments/TRACEQUERY.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/gfx/GfxTest.h"
#include "support/scene/world/SceneHostRig.h"

namespace {

constexpr std::uint32_t kSceneVersion = 15;

class OrnamentMan : public GfxTest, public CHCOrnamentWorld {
public:
    OrnamentMan()
    {
        // An effect that plays until it is stopped, with a light.
        auto pEffect = m_rig.MakeEffect();
        m_rig.AddElement(*pEffect, GfxElementType::Light);
        m_folder.Write("Gfx\\glow.gfx", EncodeEffect(*pEffect));
        m_folder.Write("white.bmp", EncodeTga(image::Picture(4, 4, kColorWhite)));
    }

    float GetDayNightFactor() const override { return fDayNight; }
    bool TraceForest(BrushTraceInfo&) override { return false; }

    static Bytes ScriptRecord(std::uint32_t id, const std::string& name)
    {
        return ByteBuilder().U32(id).Floats({1, 2, 3, 0, 0, 1, 0, 1, 0}).String(name).String("glow.gfx");
    }

    /// A record of the latest layout, then a word that must be read next.
    static Bytes EffectRecord(std::uint32_t id, std::int32_t mode, V3DVECTOR3 pos = {}, bool bCulled = true)
    {
        return ByteBuilder()
            .U32(id)
            .F32(2)
            .Floats({pos.x, pos.y, pos.z, 0, 0, 1, 0, 1, 0})
            .F32(1.5f)
            .I32(mode)
            .F32(0.5f)
            .U8(bCulled ? 1 : 0)
            .Zeros(3)
            .String("glow.gfx");
    }

    std::uint32_t LoadScript(std::uint32_t id, const std::string& name)
    {
        MemoryFile file(ScriptRecord(id, name));
        return manager.LoadScriptGfxObject(&file, 0, 0);
    }

    std::uint32_t LoadEffect(std::uint32_t id, std::int32_t mode, V3DVECTOR3 pos = {}, bool bCulled = true)
    {
        MemoryFile file(EffectRecord(id, mode, pos, bCulled));
        return manager.LoadGfxObject(&file, kSceneVersion, 0, 0);
    }

    float ScriptAlpha(std::uint32_t id) const
    {
        if (!manager.GetScriptGfxObject(id)->pEffect)
            return -1;
        return manager.GetScriptGfxObject(id)->pEffect->GetAlphaFactor();
    }

    float fDayNight = 0.2f;
    SceneHostRig host{m_rig};
    CHCOrnamentMan manager{host, *this};
};

TEST_F(OrnamentMan, AScriptEffectFadesInAndOutOverTheRequestedTime)
{
    ASSERT_EQ(LoadScript(7, "spark"), 7u);
    manager.Tick(30);
    EXPECT_EQ(manager.GetScriptGfxObject(7)->pEffect, nullptr) << "nothing asked for it yet";

    // Eight eighth-beats at 120 beats a minute.
    const int fadeTime = 8 * 7500 / 120;
    manager.PlayScriptGfx("spark", 1, fadeTime);
    manager.Tick(30);
    ASSERT_NE(manager.GetScriptGfxObject(7)->pEffect, nullptr);
    EXPECT_EQ(ScriptAlpha(7), 0.0f);
    EXPECT_EQ(manager.GetScriptGfxObject(7)->pEffect->GetPos(), V3DVECTOR3(1, 2, 3));
    manager.Tick(250);
    EXPECT_FLOAT_EQ(ScriptAlpha(7), 0.5f);
    manager.Tick(250);
    EXPECT_FLOAT_EQ(ScriptAlpha(7), 1.0f);
    manager.Tick(250);
    EXPECT_FLOAT_EQ(ScriptAlpha(7), 1.0f);

    manager.PlayScriptGfx("spark", 0, fadeTime);
    manager.Tick(30);
    manager.Tick(250);
    EXPECT_FLOAT_EQ(ScriptAlpha(7), 0.5f);
    // Clear at the end of the fade, it stops and goes at once.
    manager.Tick(250);
    EXPECT_EQ(manager.GetScriptGfxObject(7)->pEffect, nullptr);
    EXPECT_FALSE(manager.GetScriptGfxObject(7)->bLoaded);
}

TEST_F(OrnamentMan, ARequestWaitsForEffectsOfItsNameThatLoadLater)
{
    manager.PlayScriptGfx("later", 1, 100);
    manager.Tick(30);
    ASSERT_EQ(LoadScript(3, "later"), 3u);
    ASSERT_EQ(LoadScript(4, "other"), 4u);
    manager.Tick(30);
    EXPECT_NE(manager.GetScriptGfxObject(3)->pEffect, nullptr);
    EXPECT_EQ(manager.GetScriptGfxObject(4)->pEffect, nullptr);
    EXPECT_EQ(manager.GetPlayRequest("later")->iFadeTime, 100);

    MemoryFile cut(Prefix(ScriptRecord(5, "cut"), 45));
    EXPECT_EQ(manager.LoadScriptGfxObject(&cut, 0, 0), 0u);
    EXPECT_EQ(manager.GetScriptGfxObject(5), nullptr);
}

TEST_F(OrnamentMan, PlacedEffectsLoadOneATickAndFadeInOverThreeSeconds)
{
    for (std::uint32_t id = 1; id <= 20; ++id)
        ASSERT_EQ(LoadEffect(id, 2), id);
    for (int tick = 1; tick <= 20; ++tick) {
        manager.Tick(10);
        int loaded = 0;
        for (std::uint32_t id = 1; id <= 20; ++id)
            loaded += manager.GetGfxObject(id)->bLoaded ? 1 : 0;
        EXPECT_EQ(loaded, tick);
    }
    const GFXOBJ& first = *manager.GetGfxObject(1);
    ASSERT_NE(first.pEffect, nullptr);
    EXPECT_FLOAT_EQ(first.pEffect->GetCurScale(), 2.0f);
    EXPECT_FLOAT_EQ(first.pEffect->GetSpeedFactor(), 1.5f);
    // Loaded in one of the twenty ticks, it has faded for the others' 10 ms each: towards 0.5 over 3000 ms.
    float highest = 0;
    for (std::uint32_t id = 1; id <= 20; ++id)
        highest = std::max(highest, manager.GetGfxObject(id)->pEffect->GetAlphaFactor());
    EXPECT_NEAR(highest, 0.5f * 190 / 3000, 1e-5f);
    manager.Tick(3000);
    for (std::uint32_t id = 1; id <= 20; ++id)
        EXPECT_FLOAT_EQ(manager.GetGfxObject(id)->pEffect->GetAlphaFactor(), 0.5f);
}

TEST_F(OrnamentMan, TheDayNightFactorChoosesWhichEffectsShow)
{
    struct Case {
        float fDayNight;
        std::array<bool, 3> active; ///< by day, by night, always
    };
    for (const Case& c :
         {Case{0.2f, {true, false, true}}, Case{0.5f, {false, false, true}}, Case{0.8f, {false, true, true}}}) {
        CHCOrnamentMan fresh(host, *this);
        fDayNight = c.fDayNight;
        for (std::int32_t mode = 0; mode < 3; ++mode) {
            MemoryFile file(EffectRecord(static_cast<std::uint32_t>(mode + 1), mode));
            fresh.LoadGfxObject(&file, kSceneVersion, 0, 0);
        }
        for (int tick = 0; tick < 3; ++tick)
            fresh.Tick(10);
        for (std::int32_t mode = 0; mode < 3; ++mode)
            EXPECT_EQ(fresh.GetGfxObject(static_cast<std::uint32_t>(mode + 1))->bLoaded, c.active[mode])
                << c.fDayNight << " " << mode;
    }
}

TEST_F(OrnamentMan, AFarEffectFadesOutButStays)
{
    LoadEffect(1, 2, {2500, 0, 0});
    LoadEffect(2, 2, {2500, 0, 0}, false);
    manager.Tick(10);
    manager.Tick(10);
    manager.Tick(4000);
    const GFXOBJ& culled = *manager.GetGfxObject(1);
    ASSERT_NE(culled.pEffect, nullptr);
    EXPECT_EQ(culled.pEffect->GetAlphaFactor(), 0.0f);
    EXPECT_FLOAT_EQ(manager.GetGfxObject(2)->pEffect->GetAlphaFactor(), 0.5f);

    m_rig.camera.SetPos({2000, 0, 0});
    manager.Tick(10);
    manager.Tick(4000);
    EXPECT_FLOAT_EQ(culled.pEffect->GetAlphaFactor(), 0.5f) << "near again";

    // Not active any more: it fades out and goes.
    fDayNight = 0.5f;
    manager.GetGfxObject(1)->mode = OrnamentMode::ByDay;
    manager.Tick(10);
    manager.Tick(4000);
    manager.Tick(10);
    EXPECT_EQ(culled.pEffect, nullptr);
    EXPECT_FALSE(culled.bLoaded);
}

TEST_F(OrnamentMan, EffectRecordsGrowWithTheScenesVersion)
{
    struct Case {
        std::uint32_t version;
        std::size_t size;
        float fPlaySpeed;
        OrnamentMode mode;
        float fAlpha;
    };
    const Bytes latest = EffectRecord(9, 1, {1, 2, 3});
    const Bytes name = ByteBuilder().String("glow.gfx");
    for (const Case& c :
         {Case{5, 44, 1.0f, OrnamentMode::Always, 1.0f}, Case{7, 48, 1.5f, OrnamentMode::Always, 1.0f},
          Case{11, 52, 1.5f, OrnamentMode::ByNight, 1.0f}, Case{12, 60, 1.5f, OrnamentMode::ByNight, 0.5f}}) {
        CHCOrnamentMan fresh(host, *this);
        const Bytes bytes = ByteBuilder().Append(Prefix(latest, c.size)).Append(name).U32(0xC0FFEE);
        MemoryFile file(bytes);
        ASSERT_EQ(fresh.LoadGfxObject(&file, c.version, 100, -100), 9u) << c.version;
        EXPECT_EQ(ByteBuilder().U32(0).Size(), file.GetBytesLeft()) << c.version;
        const GFXOBJ& object = *fresh.GetGfxObject(9);
        EXPECT_EQ(object.vPos, V3DVECTOR3(101, 2, -97));
        EXPECT_EQ(object.fPlaySpeed, c.fPlaySpeed);
        EXPECT_EQ(object.mode, c.mode);
        EXPECT_EQ(object.fAlpha, c.fAlpha);
        EXPECT_EQ(object.strFile, "glow.gfx");
    }
}

TEST_F(OrnamentMan, PlacedEffectsLightTheStage)
{
    LoadEffect(1, 2);
    manager.Tick(10);
    manager.Tick(10);
    EXPECT_FALSE(GetGfxResMan()->GetLightList().IsEmpty());
}

TEST_F(OrnamentMan, SoundsAndModelsThatFailToLoadAreLeftAlone)
{
    MemoryFile soundFile(ByteBuilder().U32(5).Floats({0, 0, 0, 1, 50}).U32(0).I32(2).String("none.wav").Build());
    ASSERT_EQ(manager.LoadSoundObject(&soundFile, kSceneVersion, 0, 0), 5u);
    EXPECT_EQ(manager.GetSoundObject(5)->strPath, "sfx\\none.wav");
    MemoryFile modelFile(
        ByteBuilder().U32(6).Floats({0, 0, 0, 0, 0, 1, 0, 1, 0}).String("none.hcm").String("walk").Build());
    ASSERT_EQ(manager.LoadModelObject(&modelFile), 6u);
    EXPECT_EQ(manager.GetModelObject(6)->pModel, nullptr);
    for (int tick = 0; tick < 3; ++tick)
        manager.Tick(10);
    EXPECT_TRUE(manager.GetSoundObject(5)->bLoaded);
    EXPECT_EQ(manager.GetSoundObject(5)->pSound, nullptr);
    EXPECT_TRUE(m_log.Contains("CHCOrnamentMan::LoadSoundFromFile, Failed to load sound sfx\\none.wav"))
        << m_log.Text();
    EXPECT_TRUE(m_log.Contains("CHCOrnamentMan::LoadHCModelFromFile, Failed to load hc model none.hcm"));
    manager.Release();
    EXPECT_EQ(manager.GetSoundObject(5), nullptr);
    EXPECT_EQ(manager.GetModelObject(6), nullptr);
}

} // namespace
