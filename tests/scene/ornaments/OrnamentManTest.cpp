/*
 * Drives the ornament manager through its binary records: script effects, placed effects, sounds,
 * lit-model ornaments and spot lights. Each test encodes a record, loads it from memory, then lets
 * ticks, grid updates or a rendered frame act on it before it looks at the result. Effects and
 * sounds get their resources in later ticks, while an ornament has its model when the load
 * returns. Traces and shadow queries go through grids that are updated first. The fixtures also
 * play the world, so changing their day-night factor switches placed effects and sounds on and
 * off.
 */
#include "engine/device/V3DTextureProxy.h"
#include "engine/litmodel/V3DLitModelRender.h"
#include "engine/texture/V3DTexture.h"
#include "formats/engine/DdsWriter.h"
#include "formats/engine/TgaWriter.h"
#include "formats/gfx/EffectWriter.h"
#include "formats/scene/collision/LitObjectWriter.h"
#include "formats/scene/world/PlacedObjectWriter.h"
#include "formats/sound/WaveWriter.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/ornaments/CHCOrnamentWorld.h"
#include "scene/ornaments/TRACEQUERY.h"
#include "scene/spots/CHCSpotCtrl.h"
#include "scene/world/CHCViewport.h"
#include "sound/buffer/VM3DSoundBuffer.h"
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
        // The light is what PlacedEffectsLightTheStage later finds in the light list.
        m_rig.AddElement(*pEffect, GfxElementType::Light);
        // Records name the effect without its Gfx folder, which the manager has to supply.
        m_folder.Write("Gfx\\glow.gfx", EncodeEffect(*pEffect));
        m_folder.Write("white.bmp", EncodeTga(image::Picture(4, 4, kColorWhite)));
    }

    float GetDayNightFactor() const override { return fDayNight; }
    bool TraceForest(BrushTraceInfo&) override { return false; }

    static Bytes ScriptRecord(std::uint32_t id, const std::string& name)
    {
        // The id and nine floats for position, direction and up take 40 bytes; the name that
        // scripts call and the effect file follow.
        return ByteBuilder().U32(id).Floats({1, 2, 3, 0, 0, 1, 0, 1, 0}).String(name).String("glow.gfx");
    }

    /// A record of the latest layout, then a word that must be read next.
    static Bytes EffectRecord(std::uint32_t id, std::int32_t mode, V3DVECTOR3 pos = {}, bool bCulled = true)
    {
        // The fixed part grows in steps that the version test cuts at: 44 bytes up to the up
        // vector, 48 with the play speed, 52 with the mode, and 60 with the alpha, the culling
        // flag and its padding. The 2 after the id is the scale.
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

    // Gives -1 while the object has no effect, which cannot be mistaken for an alpha of 0. The id
    // must be in the table, as the object is dereferenced unchecked.
    float ScriptAlpha(std::uint32_t id) const
    {
        if (!manager.GetScriptGfxObject(id)->pEffect)
            return -1;
        return manager.GetScriptGfxObject(id)->pEffect->GetAlphaFactor();
    }

    // The manager reads this through GetDayNightFactor, so a test can change the time of day
    // between ticks. At 0.2 it is day, at 0.8 night, and at 0.5 neither.
    float fDayNight = 0.2f;
    SceneHostRig host{m_rig};
    // Takes the host and this fixture as its world, so it stays declared after the members it
    // depends on.
    CHCOrnamentMan manager{host, *this};
};

TEST_F(OrnamentMan, AScriptEffectFadesInAndOutOverTheRequestedTime)
{
    ASSERT_EQ(LoadScript(7, "spark"), 7u);
    manager.Tick(30);
    EXPECT_EQ(manager.GetScriptGfxObject(7)->pEffect, nullptr) << "nothing asked for it yet";

    // Eight eighth-beats at 120 beats a minute.
    const int fadeTime = 8 * 7500 / 120;
    // A 1 starts the effects of this name and a 0 stops them. The fade time comes to 60000 / 120 =
    // 500 ms, so a tick of 250 covers half of it.
    manager.PlayScriptGfx("spark", 1, fadeTime);
    manager.Tick(30);
    ASSERT_NE(manager.GetScriptGfxObject(7)->pEffect, nullptr);
    // The tick that creates the effect adds nothing to the fade, so the two ticks of 250 that
    // follow end exactly at 1.
    EXPECT_EQ(ScriptAlpha(7), 0.0f);
    EXPECT_EQ(manager.GetScriptGfxObject(7)->pEffect->GetPos(), V3DVECTOR3(1, 2, 3));
    manager.Tick(250);
    EXPECT_FLOAT_EQ(ScriptAlpha(7), 0.5f);
    manager.Tick(250);
    EXPECT_FLOAT_EQ(ScriptAlpha(7), 1.0f);
    // Time beyond the end of the fade must not push the alpha above 1.
    manager.Tick(250);
    EXPECT_FLOAT_EQ(ScriptAlpha(7), 1.0f);

    manager.PlayScriptGfx("spark", 0, fadeTime);
    // This tick only takes up the request. If its 30 ms counted, the next check would see 1 - 280
    // / 500 = 0.44 instead of 0.5.
    manager.Tick(30);
    manager.Tick(250);
    EXPECT_FLOAT_EQ(ScriptAlpha(7), 0.5f);
    // Clear at the end of the fade, it stops and goes at once.
    manager.Tick(250);
    EXPECT_EQ(manager.GetScriptGfxObject(7)->pEffect, nullptr);
    // With the flag cleared as well, the object is back in the state it had before the first
    // request.
    EXPECT_FALSE(manager.GetScriptGfxObject(7)->bLoaded);
}

TEST_F(OrnamentMan, ARequestWaitsForEffectsOfItsNameThatLoadLater)
{
    // No object has this name yet. The manager keeps the request under the name, and the tick
    // after the load applies it to object 3.
    manager.PlayScriptGfx("later", 1, 100);
    manager.Tick(30);
    ASSERT_EQ(LoadScript(3, "later"), 3u);
    ASSERT_EQ(LoadScript(4, "other"), 4u);
    manager.Tick(30);
    EXPECT_NE(manager.GetScriptGfxObject(3)->pEffect, nullptr);
    EXPECT_EQ(manager.GetScriptGfxObject(4)->pEffect, nullptr);
    EXPECT_EQ(manager.GetPlayRequest("later")->iFadeTime, 100);

    // The id and the floats take 40 bytes, so a cut at 45 falls among the strings. A record that
    // cannot be read to its end returns 0 and leaves no object behind.
    MemoryFile cut(Prefix(ScriptRecord(5, "cut"), 45));
    EXPECT_EQ(manager.LoadScriptGfxObject(&cut, 0, 0), 0u);
    EXPECT_EQ(manager.GetScriptGfxObject(5), nullptr);
}

TEST_F(OrnamentMan, PlacedEffectsLoadOneATickAndFadeInOverThreeSeconds)
{
    for (std::uint32_t id = 1; id <= 20; ++id)
        ASSERT_EQ(LoadEffect(id, 2), id);
    // All twenty records are in the table already, but each tick fetches the effect of just one,
    // which spreads the cost of loading over the ticks.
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
    // The maximum finds the effect that was loaded first without assuming in which order the
    // manager takes the ids. It has seen 19 later ticks, or 190 ms, so its alpha is about 0.032.
    for (std::uint32_t id = 1; id <= 20; ++id)
        highest = std::max(highest, manager.GetGfxObject(id)->pEffect->GetAlphaFactor());
    EXPECT_NEAR(highest, 0.5f * 190 / 3000, 1e-5f);
    // Long enough for the effect loaded last, which has not faded at all yet; the others reach 0.5
    // earlier and must stop there.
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
        // A manager for each case, so that effects loaded under the previous factor cannot count
        // here.
        CHCOrnamentMan fresh(host, *this);
        fDayNight = c.fDayNight;
        // The record's mode is 0 for day, 1 for night and 2 for always. Ids start at 1 because a
        // return of 0 means that the load failed.
        for (std::int32_t mode = 0; mode < 3; ++mode) {
            MemoryFile file(EffectRecord(static_cast<std::uint32_t>(mode + 1), mode));
            fresh.LoadGfxObject(&file, kSceneVersion, 0, 0);
        }
        // An unknown mode does not make the record fail: the object enters the table but is not
        // shown at any of the three factors.
        MemoryFile unknown(EffectRecord(9, 5));
        ASSERT_EQ(fresh.LoadGfxObject(&unknown, kSceneVersion, 0, 0), 9u);
        // Four objects at one load a tick: four ticks give each its turn.
        for (int tick = 0; tick < 4; ++tick)
            fresh.Tick(10);
        EXPECT_FALSE(fresh.GetGfxObject(9)->bLoaded) << "a mode that no tool writes";
        for (std::int32_t mode = 0; mode < 3; ++mode)
            EXPECT_EQ(fresh.GetGfxObject(static_cast<std::uint32_t>(mode + 1))->bLoaded, c.active[mode])
                << c.fDayNight << " " << mode;
    }
}

TEST_F(OrnamentMan, AFarEffectFadesOutButStays)
{
    LoadEffect(1, 2, {2500, 0, 0});
    // The same place with the culling flag off, so that distance is the one reason the first
    // effect fades.
    LoadEffect(2, 2, {2500, 0, 0}, false);
    // One tick for each of the two effects to load; the 4000 ms after them outlast the fade of
    // 3000.
    manager.Tick(10);
    manager.Tick(10);
    manager.Tick(4000);
    const GFXOBJ& culled = *manager.GetGfxObject(1);
    ASSERT_NE(culled.pEffect, nullptr);
    // Distance takes the alpha to 0 but keeps the effect, so it can fade in again without being
    // loaded anew.
    EXPECT_EQ(culled.pEffect->GetAlphaFactor(), 0.0f);
    EXPECT_FLOAT_EQ(manager.GetGfxObject(2)->pEffect->GetAlphaFactor(), 0.5f);

    // The effect is now 500 away from the camera instead of 2500.
    m_rig.camera.SetPos({2000, 0, 0});
    manager.Tick(10);
    manager.Tick(4000);
    EXPECT_FLOAT_EQ(culled.pEffect->GetAlphaFactor(), 0.5f) << "near again";

    // Not active any more: it fades out and goes.
    fDayNight = 0.5f;
    // At 0.5 an effect for the day is inactive. Unlike one that is too far, it is released after
    // its fade and its loaded flag is cleared, while the object itself stays in the table and
    // keeps the reference valid.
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
    // The strings follow whatever fixed part the version has, so the name is added again after
    // each cut.
    const Bytes name = ByteBuilder().String("glow.gfx");
    // Fields that an older record lacks take defaults: a play speed of 1, the mode Always and an
    // alpha of 1. Version 7, for example, has the speed of 1.5 but neither mode nor alpha.
    for (const Case& c :
         {Case{5, 44, 1.0f, OrnamentMode::Always, 1.0f}, Case{7, 48, 1.5f, OrnamentMode::Always, 1.0f},
          Case{11, 52, 1.5f, OrnamentMode::ByNight, 1.0f}, Case{12, 60, 1.5f, OrnamentMode::ByNight, 0.5f}}) {
        CHCOrnamentMan fresh(host, *this);
        // The last word belongs to whatever comes next in the file and must stay unread.
        const Bytes bytes = ByteBuilder().Append(Prefix(latest, c.size)).Append(name).U32(0xC0FFEE);
        MemoryFile file(bytes);
        ASSERT_EQ(fresh.LoadGfxObject(&file, c.version, 100, -100), 9u) << c.version;
        // Exactly that word, four bytes, may be left. More or fewer would mean that the loader
        // took the layout of another version and would misread the next record.
        EXPECT_EQ(ByteBuilder().U32(0).Size(), file.GetBytesLeft()) << c.version;
        const GFXOBJ& object = *fresh.GetGfxObject(9);
        // The block's offsets move x and z and leave the height alone: 1 + 100 = 101 and 3 - 100 =
        // -97.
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
    // The first tick loads the effect; the light is looked for after one more.
    manager.Tick(10);
    manager.Tick(10);
    EXPECT_FALSE(GetGfxResMan()->GetLightList().IsEmpty());
}

TEST_F(OrnamentMan, SoundsAndModelsThatFailToLoadAreLeftAlone)
{
    // After the position come two distances, of which 50 is the sound's reach, then a word, the
    // mode and the file name.
    MemoryFile soundFile(ByteBuilder().U32(5).Floats({0, 0, 0, 1, 50}).U32(0).I32(2).String("none.wav").Build());
    ASSERT_EQ(manager.LoadSoundObject(&soundFile, kSceneVersion, 0, 0), 5u);
    EXPECT_EQ(manager.GetSoundObject(5)->strPath, "sfx\\none.wav");
    MemoryFile modelFile(
        ByteBuilder().U32(6).Floats({0, 0, 0, 0, 0, 1, 0, 1, 0}).String("none.hcm").String("walk").Build());
    ASSERT_EQ(manager.LoadModelObject(&modelFile), 6u);
    // Models are tried during the load itself, without waiting for a tick, and a failure still
    // leaves the object in the table.
    EXPECT_EQ(manager.GetModelObject(6)->pModel, nullptr);
    for (int tick = 0; tick < 3; ++tick)
        manager.Tick(10);
    // For a sound the flag says that loading was tried, not that it worked, so pSound has to be
    // checked on its own.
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

namespace {

/// A floor square at y = 0 from -2 to 2, and a cube brush around (0, 0, 10).
Bytes Piece()
{
    // The mesh is what shadows fall on and the brush is what rays hit. They stand in different
    // places, so neither can pass for the other in a test.
    LitMeshData mesh;
    mesh.texture = "white.bmp";
    mesh.AddQuad({V3DVECTOR3(-2, 0, 2), V3DVECTOR3(2, 0, 2), V3DVECTOR3(2, 0, -2), V3DVECTOR3(-2, 0, -2)}, 0xFF808080);
    LitObjectData data;
    data.model.meshes = {mesh};
    data.brushes = {BrushData::Box({-1, -1, 9}, {1, 1, 11})};
    return EncodeLitObject(data);
}

Bytes OrnamentRecord(const std::string& name, std::uint8_t third = 1)
{
    // The nine floats and four bytes take 40 bytes before the name. The first three bytes are the
    // reflected, the refracted and the third flag; the id is not part of the record but is given
    // to the loader separately.
    return ByteBuilder().Floats({1, 2, 3, 0, 0, 1, 0, 1, 0}).U8(1).U8(0).U8(third).U8(0).String(name);
}

class Ornaments : public OrnamentMan {
public:
    // Loads into the fixture's manager with block offsets of 100 and -50, so a current record ends
    // up at (101, 2, -47).
    CHCOrnament* Load(std::uint32_t id, const Bytes& record, std::uint32_t uSceneVersion = kSceneVersion,
                      std::uint32_t uBlockDataVersion = kSceneVersion, bool bFullPaths = false)
    {
        MemoryFile file(record);
        CHCOrnamentSource source = Source(file, uSceneVersion, uBlockDataVersion);
        source.bFullPaths = bFullPaths;
        source.fOffsetX = 100;
        source.fOffsetZ = -50;
        return manager.LoadOrnament(id, source);
    }

    /// Into another manager, at the origin and facing along z, without block offsets.
    static CHCOrnament* LoadAtOrigin(CHCOrnamentMan& into, const char* szName, bool bReflect = false)
    {
        // The file is a local that the source points to, so it has to live until LoadOrnament
        // returns.
        MemoryFile file(ByteBuilder().Floats({0, 0, 0, 0, 0, 1, 0, 1, 0}).U8(bReflect).Zeros(3).String(szName).Build());
        return into.LoadOrnament(1, Source(file, kSceneVersion, kSceneVersion));
    }

    /// The colour in the middle of a frame in which `queue` hands the ornaments to the lit-model renderer.
    template <class Queue>
    V3DCOLOR MiddleOfFrame(Queue queue)
    {
        // Queueing and drawing are separate: the callback fills the renderer's lists and Render
        // draws them. The resets come last, for both values of their flag, because several tests
        // take more than one frame from this renderer and what stayed queued would show in the
        // next.
        const image::Picture picture = m_rig.Frame([&] {
            queue();
            m_rig.engine.GetLitModelRender()->Render(&m_rig.viewport, true);
            m_rig.engine.GetLitModelRender()->ResetRenderInfo(false);
            m_rig.engine.GetLitModelRender()->ResetRenderInfo(true);
        });
        return picture.At(picture.width / 2, picture.height / 2);
    }

private:
    static CHCOrnamentSource Source(MemoryFile& file, std::uint32_t uSceneVersion, std::uint32_t uBlockDataVersion)
    {
        CHCOrnamentSource source;
        // The source keeps a pointer to the caller's file and does not own it.
        source.pFile = &file;
        source.uSceneVersion = uSceneVersion;
        source.uBlockDataVersion = uBlockDataVersion;
        source.strFolder = "LitModels\\stage";
        return source;
    }
};

TEST_F(Ornaments, TakeTheirModelsFromTheWorldsFolder)
{
    // Stored as .bmd while the records say .umd. The ornament keeps the name from its record and
    // still finds the model.
    m_folder.Write("LitModels\\stage\\lamp.bmd", Piece());
    m_folder.Write("LitModels\\stage\\props\\post.bmd", Piece());
    struct Case {
        std::uint32_t uBlockDataVersion;
        bool bFullPaths;
        const char* szName;
        const char* szPath;
    };
    std::uint32_t id = 1;
    // Up to block version 11 the folder in the name is dropped, so props\lamp.umd is looked up as
    // lamp.umd. Version 12 keeps it, and so does an older block whose source says that its paths
    // are full.
    for (const Case& c : {Case{11, false, "props\\lamp.umd", "LitModels\\stage\\lamp.umd"},
                          Case{12, false, "props\\post.umd", "LitModels\\stage\\props\\post.umd"},
                          Case{11, true, "props\\post.umd", "LitModels\\stage\\props\\post.umd"}}) {
        CHCOrnament* pOrnament = Load(id, OrnamentRecord(c.szName), kSceneVersion, c.uBlockDataVersion, c.bFullPaths);
        ASSERT_NE(pOrnament, nullptr);
        EXPECT_EQ(pOrnament->GetID(), id);
        EXPECT_EQ(pOrnament->GetPath(), c.szPath);
        EXPECT_NE(pOrnament->GetLitModel(), nullptr) << c.szPath;
        EXPECT_TRUE(pOrnament->IsInCollisionGrid());
        EXPECT_TRUE(pOrnament->IsInShadowGrid());
        ++id;
    }
    const CHCOrnament& first = *manager.GetOrnament(1);
    EXPECT_EQ(first.GetPos(), V3DVECTOR3(101, 2, -47));
    EXPECT_TRUE(first.IsReflected());
    EXPECT_FALSE(first.IsRefracted());
    EXPECT_TRUE(first.GetThirdFlag());
    EXPECT_EQ(first.GetLitModel()->GetLitModel()->GetMeshes()[0]->GetAlpha(), 255) << "shown at once";
    // A scene of version 12 leaves the flag off although the byte in the record is 1.
    EXPECT_FALSE(Load(9, OrnamentRecord("lamp.umd", 1), 12)->GetThirdFlag());
}

TEST_F(Ornaments, AreHitWhereTheirBrushesStand)
{
    m_folder.Write("LitModels\\stage\\lamp.bmd", Piece());
    // The ornament is placed at (101, 2, -47), yet the ray below meets the cube at z = 9. Brushes
    // stand where their file puts them and are not moved by the ornament's position.
    ASSERT_NE(Load(1, OrnamentRecord("lamp.umd")), nullptr);
    // Rays are traced against the grid, so it has to take in the new ornament first.
    manager.GetCollisionGrid()->Update(g_vOrigin, false);

    V3DVECTOR3 hit, normal;
    float fraction = 0;
    // The second vector is the way to go, not the end point. The ray covers 20 along z and stops a
    // small epsilon before the face at 9, at a fraction of about 0.45.
    ASSERT_TRUE(manager.RayTrace({0, 0, 0}, {0, 0, 20}, hit, fraction, normal));
    EXPECT_FLOAT_EQ(fraction, (9 - BrushTraceInfo::kEpsilon) / 20);
    EXPECT_THAT(hit, IsNear({0, 0, 9}));
    EXPECT_EQ(normal, V3DVECTOR3(0, 0, -1));
    // Starting inside a brush counts as a hit at once, with no way covered.
    ASSERT_TRUE(manager.RayTrace({0, 0, 10}, {0, 0, 20}, hit, fraction, normal));
    EXPECT_EQ(fraction, 0.0f) << "from inside";

    TRACEHIT hitRecord;
    TRACECONTACT contact;
    // The query carries the start, the way and pointers to the two results, which must outlive the
    // call.
    TRACEQUERY query{{0, 0, 0}, {0, 0, 20}, &hitRecord, &contact};
    ASSERT_TRUE(manager.TraceQuery(&query));
    EXPECT_EQ(contact.iKind, TRACECONTACT::Scenery);
    EXPECT_FLOAT_EQ(hitRecord.fFraction, (9 - BrushTraceInfo::kEpsilon) / 20);
    EXPECT_THAT(hitRecord.vPoint, IsNear({0, 0, 9}));

    // Releasing takes the ornament out of the table and out of the collision grid too; otherwise
    // the ray would still hit its brush.
    manager.ReleaseOrnament(1);
    EXPECT_EQ(manager.GetOrnament(1), nullptr);
    EXPECT_FALSE(manager.RayTrace({0, 0, 0}, {0, 0, 20}, hit, fraction, normal));
}

/// A piece whose one brush is a ramp: between the ground and a height of 10, between x = -10 and 10, in front of
/// z = 10, and behind a slope whose foot lies at z = 5 and which leans back by 3 along z for every 4 it rises.
Bytes Ramp(std::optional<bool> hidden = std::nullopt, float fNearZ = 5)
{
    LitMeshData mesh;
    mesh.texture = "white.bmp";
    mesh.AddQuad({V3DVECTOR3(-2, 0, 2), V3DVECTOR3(2, 0, 2), V3DVECTOR3(2, 0, -2), V3DVECTOR3(-2, 0, -2)}, 0xFF808080);
    LitObjectData data;
    data.hidden = hidden;
    data.model.meshes = {mesh};
    // The box gives the outer faces and the added plane cuts the slope from it. On the plane z =
    // z0 + 0.75 y, so with the foot at 5 the slope has reached z = 8 at a height of 4.
    BrushData ramp = BrushData::Box({-10, 0, fNearZ}, {10, 10, 10});
    // The slope's plane: 0.6 y - 0.8 z = -0.8 z0, in front of which lies the open side.
    ramp.planes.push_back({{0, 0.6f, -0.8f}, -0.8f * fNearZ, false});
    data.brushes = {ramp};
    return EncodeLitObject(data);
}

TEST_F(Ornaments, ARayStopsWhereTheGeometryOfTheirBrushesSays)
{
    m_folder.Write("LitModels\\stage\\ramp.bmd", Ramp());
    // A hidden piece stands in the way; rays pass through it.
    m_folder.Write("LitModels\\stage\\screen.bmd", Ramp(true, -6));
    ASSERT_NE(Load(1, OrnamentRecord("ramp.umd")), nullptr);
    // If this piece counted it would be hit first: its slope starts at z = -6 and stands at -5.25
    // at a height of 1, well before the 5.75 that the first case expects.
    ASSERT_NE(Load(2, OrnamentRecord("screen.umd")), nullptr);
    manager.GetCollisionGrid()->Update(g_vOrigin, false);

    struct Case {
        V3DVECTOR3 start;
        float fHitZ; ///< where the slope stands at the ray's height: 5 + 0.75 y
    };
    // At a height of 4 the ray meets the slope at z = 8, which is 28 of its 40 units or a fraction
    // of 0.7. The starts differ in x as well, which must not change the result.
    for (const Case& c : {Case{{0, 1, -20}, 5.75f}, Case{{3, 4, -20}, 8}, Case{{-9, 0.5f, -20}, 5.375f}}) {
        V3DVECTOR3 hit;
        V3DVECTOR3 normal;
        float fraction = 0;
        ASSERT_TRUE(manager.RayTrace(c.start, {0, 0, 40}, hit, fraction, normal)) << c.start.y;
        EXPECT_NEAR(fraction, (c.fHitZ + 20) / 40, 1e-4f) << c.start.y;
        EXPECT_THAT(hit, IsNear({c.start.x, c.start.y, c.fHitZ}, 1e-3f));
        EXPECT_THAT(normal, IsNear({0, 0.6f, -0.8f}));
    }
    // Above the ramp, beside it, and from behind it through its back at z = 10.
    V3DVECTOR3 hit;
    V3DVECTOR3 normal;
    float fraction = 0;
    // Both misses pass half a unit outside the box, whose top is at y = 10 and whose side is at x
    // = 10.
    EXPECT_FALSE(manager.RayTrace({0, 10.5f, -20}, {0, 0, 40}, hit, fraction, normal));
    EXPECT_FALSE(manager.RayTrace({10.5f, 1, -20}, {0, 0, 40}, hit, fraction, normal));
    // From z = 30 the back at z = 10 is 20 of 40 units away, and its normal points towards the
    // ray's start.
    ASSERT_TRUE(manager.RayTrace({0, 1, 30}, {0, 0, -40}, hit, fraction, normal));
    EXPECT_NEAR(fraction, 20.0f / 40, 1e-4f);
    EXPECT_THAT(normal, IsNear({0, 0, 1}));
}

TEST_F(Ornaments, TakeTheShadowsThatFallOnThem)
{
    m_folder.Write("LitModels\\stage\\lamp.bmd", Piece());
    ASSERT_NE(Load(1, OrnamentRecord("lamp.umd")), nullptr);
    // The shadow grid is updated apart from the collision grid and needs it before its first query
    // too.
    manager.GetShadowGrid()->Update(g_vOrigin, false);
    SHADOWRECEIVERS request;
    // The shadow falls from y = 3 to y = -3 and so crosses the floor square at y = 0.
    request.vPos = {0, 3, 0};
    request.vDir = {0, -6, 0};
    request.fRadius1 = request.fRadius2 = 1;
    request.bEnabled = true;
    manager.GetShadowGrid()->GetReceivers(request);
    EXPECT_FALSE(request.aIndices.empty());

    // The switch is set before the second load, whose ornament then stays out of the shadow grid
    // but still joins the collision grid.
    manager.SetUseShadowGrid(false);
    CHCOrnament* pOther = Load(2, OrnamentRecord("lamp.umd"));
    EXPECT_FALSE(pOther->IsInShadowGrid());
    EXPECT_TRUE(pOther->IsInCollisionGrid());
}

TEST_F(Ornaments, WithoutItsModelAnOrnamentStaysButTakesPartInNothing)
{
    CHCOrnament* pOrnament = Load(1, OrnamentRecord("missing.umd"));
    ASSERT_NE(pOrnament, nullptr);
    EXPECT_EQ(pOrnament->GetLitModel(), nullptr);
    EXPECT_FALSE(pOrnament->IsInCollisionGrid());
    // Ticking and drawing an ornament without a model must pass without a crash and must not enter
    // it into a grid afterwards.
    manager.Tick(30);
    manager.Render(&m_rig.viewport);
    EXPECT_FALSE(pOrnament->IsInShadowGrid());
    EXPECT_EQ(manager.GetCollisionGrid()->GetPendingCount(), 0u);

    // The same id again leaves the first one in the table; and a record cut short.
    const CHCOrnament* pSecond = Load(1, OrnamentRecord("missing.umd"));
    // The second load succeeds with an object of its own, but looking up the id still finds the
    // first.
    EXPECT_TRUE(pSecond && pSecond != pOrnament);
    EXPECT_EQ(manager.GetOrnament(1), pOrnament);
    // The fixed part takes 40 bytes, so the cut leaves one byte of the name.
    EXPECT_EQ(Load(2, Prefix(OrnamentRecord("missing.umd"), 41)), nullptr);
    EXPECT_TRUE(m_log.Contains("CHCOrnament::LoadOrnament, failed to load ornament"));

    // Before records had ids, ornaments come inline, are placed and have no model.
    const Bytes old = ByteBuilder().Zeros(8).Floats({4, 5, 6, 0, 0, 1, 0, 1, 0}).String("lamp.umd");
    CHCOrnament* pOld = Load(5, old, 3);
    ASSERT_NE(pOld, nullptr);
    // The id given to the load is not used for such a record, and the block offsets of 100 and -50
    // are not added to its position either.
    EXPECT_EQ(pOld->GetID(), 0u);
    EXPECT_EQ(pOld->GetPos(), V3DVECTOR3(4, 5, 6));
    EXPECT_EQ(pOld->GetLitModel(), nullptr);
}

} // namespace

namespace {

/// The id, position and direction, three words that are not read, the route and the colour; then a name that is not
/// read and the texture.
Bytes SpotRecord(std::uint32_t id, const std::string& texture)
{
    // The part before the strings takes 4 + 24 + 12 + 4 + 4 = 48 bytes.
    return ByteBuilder()
        .U32(id)
        .Floats({0, 10, 0, 0, -1, 0})
        .Zeros(12)
        .I32(-1)
        .U32(0xFFFF8000)
        .String("spot")
        .String(texture);
}

TEST_F(OrnamentMan, ASpotStandsWhereItsRecordSaysWhateverTheBlock)
{
    m_folder.Write("spot.bmp", EncodeTga(image::Picture(4, 4, kColorWhite)));
    const SpotCtrlDesc desc = {.dwID = 4, .vPos = {0, 10, 0}, .color = 0xFFFF8000, .strTexture = "spot.bmp"};
    // Compares the writer with bytes laid out by hand, so a mistake in the writer cannot hide
    // behind a matching one in the reader.
    EXPECT_EQ(ToHex(EncodeSpotCtrl(desc)), ToHex(SpotRecord(4, "spot.bmp"))) << "the writer";
    MemoryFile file(SpotRecord(4, "spot.bmp"));
    // The offsets of 500 must leave no trace: a spot's position is already that of the world,
    // unlike those of effects and ornaments.
    CHCSpotCtrl* pSpot = manager.LoadSpotCtrl(nullptr, &file, 500, 500);
    ASSERT_NE(pSpot, nullptr);
    EXPECT_EQ(manager.GetSpotCtrl(4), pSpot);
    EXPECT_EQ(pSpot->GetID(), 4u);
    EXPECT_EQ(pSpot->GetLightPos(), V3DVECTOR3(0, 10, 0));
    // The target lies one direction vector from the light: 10 - 1 = 9.
    EXPECT_EQ(pSpot->GetTarget(), V3DVECTOR3(0, 9, 0));
    EXPECT_EQ(pSpot->GetBox().Extents, V3DVECTOR3(0.5f, 1, 0.5f));
    EXPECT_EQ(pSpot->GetColor(), 0xFFFF8000u);
    manager.Tick(30);
    EXPECT_TRUE(manager.Render(&m_rig.viewport));

    // One byte short of the end of the colour.
    MemoryFile cut(Prefix(SpotRecord(6, "spot.bmp"), 47));
    EXPECT_EQ(manager.LoadSpotCtrl(nullptr, &cut, 0, 0), nullptr);

    manager.ReleaseSpotCtrl(4);
    EXPECT_EQ(manager.GetSpotCtrl(4), nullptr);
}

} // namespace

namespace {

/// A white square that faces the camera, hidden or not.
Bytes Screen(bool bHidden)
{
    LitMeshData mesh;
    mesh.texture = "white.bmp";
    // The square stands upright at z = 0 and covers the middle of the frame, the one pixel that
    // the drawing tests look at.
    mesh.AddQuad({V3DVECTOR3(-2, 2, 0), V3DVECTOR3(2, 2, 0), V3DVECTOR3(2, -2, 0), V3DVECTOR3(-2, -2, 0)}, 0xFF808080);
    LitObjectData data;
    data.hidden = bHidden;
    data.model.meshes = {mesh};
    data.brushes = {BrushData::Box({-2, -2, -0.1f}, {2, 2, 0.1f})};
    return EncodeLitObject(data);
}

TEST_F(Ornaments, AreDrawnUnlessHidden)
{
    for (const bool bHidden : {false, true}) {
        // The file is rewritten for each pass, and a manager that lives for one pass keeps the
        // visible screen out of the frame for the hidden one.
        CHCOrnamentMan fresh(host, *this);
        m_folder.Write("LitModels\\stage\\screen.bmd", Screen(bHidden));
        ASSERT_NE(LoadAtOrigin(fresh, "screen.umd"), nullptr);
        const V3DCOLOR middle = MiddleOfFrame([&] { fresh.Render(&m_rig.viewport); });
        if (bHidden)
            EXPECT_EQ(middle, EngineRig::kBackground);
        else
            EXPECT_NE(middle, EngineRig::kBackground);
    }
}

TEST_F(Ornaments, ShowInTheWaterAsTheirFlagsSay)
{
    m_folder.Write("LitModels\\stage\\screen.bmd", Screen(false));
    // Mirrored, not seen through the water.
    ASSERT_NE(LoadAtOrigin(manager, "screen.umd", true), nullptr);
    // Takes the pass as a pointer to a member, so that both water passes are judged by the same
    // frame and the same pixel.
    const auto drawn = [&](bool (CHCOrnamentMan::*pRender)(V3DViewport*)) {
        return MiddleOfFrame([&] { (manager.*pRender)(&m_rig.viewport); }) != EngineRig::kBackground;
    };
    EXPECT_TRUE(drawn(&CHCOrnamentMan::RenderReflect));
    EXPECT_FALSE(drawn(&CHCOrnamentMan::RenderRefract));
}

TEST_F(Ornaments, AreNotDrawnAgainWhenTheWorldOffersTheWaterPictures)
{
    // The world hands its managers the pictures of the water too; the ornaments are in them through their own
    // passes alone, so these draw nothing and still let the world go on.
    m_folder.Write("LitModels\\stage\\screen.bmd", Screen(false));
    const CHCOrnament* pOrnament = LoadAtOrigin(manager, "screen.umd", true);
    ASSERT_NE(pOrnament, nullptr);
    // The number is written out because the type's value itself is being checked.
    EXPECT_EQ(static_cast<int>(pOrnament->GetType()), 4);
    CHCViewport viewport;
    viewport.Init(&m_rig.viewport);
    const V3DCOLOR middle = MiddleOfFrame([&] {
        // Returning true matters as much as drawing nothing, since the result lets the world go on
        // to its other managers.
        EXPECT_TRUE(manager.RenderForReflect(&viewport));
        EXPECT_TRUE(manager.RenderForRefract(&viewport));
    });
    EXPECT_EQ(middle, EngineRig::kBackground);
    // Shows that the ornament can be drawn at all; without this the empty frame above might just
    // mean that its model was missing.
    EXPECT_NE(MiddleOfFrame([&] { manager.RenderReflect(&m_rig.viewport); }), EngineRig::kBackground);
}

} // namespace

namespace {

// The texture name is the one thing that varies, as it alone decides whether the game's screen
// picture is shown.
Bytes ScreenNamed(const std::string& texture)
{
    LitMeshData mesh;
    mesh.texture = texture;
    mesh.AddQuad({V3DVECTOR3(-2, 2, 0), V3DVECTOR3(2, 2, 0), V3DVECTOR3(2, -2, 0), V3DVECTOR3(-2, -2, 0)}, 0xFF808080);
    LitObjectData data;
    data.model.meshes = {mesh};
    return EncodeLitObject(data);
}

TEST_F(Ornaments, AMeshNamedForAScreenShowsTheGamesScreenPictureInItsScriptOrInPlaceOfItsImage)
{
    // Two scripts that show white, one named for a screen, and white images of both kinds of name.
    for (const char* szName : {"screen_main", "myscreen"}) {
        m_folder.Write(std::string("Shaders\\") + szName + ".sdr",
                       "version 2\nname\n{\n{\ntexture TEX_NORMAL white.bmp\n}\n}\n");
        m_folder.Write(std::string(szName) + ".dds",
                       EncodeDds(image::Picture(4, 4, kColorWhite), gpu::PixelFormat::X8R8G8B8));
    }
    m_folder.Write("screen_side.tga", EncodeTga(image::Picture(4, 4, kColorWhite)));
    // Blue stands for the game's picture and white for the scripts and images on disk, so the
    // colour in the middle tells which of them was drawn.
    const auto pBlue = V3DTexture::CreateColorTexture(&m_rig.Device(), 2, 2, 0xFF0000FF);
    V3DTextureProxy screen(&m_rig.Device());
    screen.SetD3DTexture(pBlue->GetD3DTexture());
    host.pScreenTexture = &screen;

    // The image named for a screen with a ".tga" is drawn with the transparent meshes.
    for (const auto& [texture, bBlue] : {std::pair{"screen_main.sdr.tga", true},
                                         {"myscreen.sdr.tga", false},
                                         {"screen_main.dds", true},
                                         {"myscreen.dds", false},
                                         {"screen_side.tga", true}}) {
        CHCOrnamentMan fresh(host, *this);
        m_folder.Write("LitModels\\stage\\tv.bmd", ScreenNamed(texture));
        ASSERT_NE(LoadAtOrigin(fresh, "tv.umd"), nullptr);
        const V3DCOLOR middle = MiddleOfFrame([&] { fresh.Render(&m_rig.viewport); });
        EXPECT_NE(middle, EngineRig::kBackground) << texture;
        // White has as much red as blue, so low red together with clear blue can only be the
        // screen picture. The bounds are loose because the mesh's grey vertex colours may darken
        // it.
        const bool bShowsBlue = ((middle >> 16) & 0xFF) < 0x20 && (middle & 0xFF) > 0x40;
        EXPECT_EQ(bShowsBlue, bBlue) << texture << std::hex << middle;
    }
}

} // namespace

namespace {

TEST_F(OrnamentMan, APlacedSoundPlaysNearTheCameraAndGoesWhenItIsOver)
{
    PcmSound hum{.channels = 1};
    hum.samples.assign(44'100, 1000);
    m_folder.Write("sfx\\hum.wav", EncodeWave(hum));
    // The mode of 1 ties the sound to the night, and 50 is its reach.
    MemoryFile file(ByteBuilder().U32(5).Floats({0, 0, 0, 1, 50}).U32(0).I32(1).String("hum.wav").Build());
    ASSERT_EQ(manager.LoadSoundObject(&file, kSceneVersion, 0, 0), 5u);
    const SOUNDOBJ& sound = *manager.GetSoundObject(5);

    // Set before the first tick, since by day the sound would not be loaded.
    fDayNight = 0.8f;
    manager.Tick(10);
    ASSERT_NE(sound.pSound, nullptr) << m_log.Text();
    EXPECT_TRUE(sound.pSound->IsPlaying());
    EXPECT_TRUE(sound.pSound->IsFadingIn());
    EXPECT_EQ(sound.pSound->GetPosition(), g_vOrigin);
    EXPECT_EQ(sound.pSound->Params().maxDistance, 50.0f);

    // The limit of 400 ticks makes a fade that does not end fail the check below instead of
    // hanging the test.
    for (int tick = 0; tick < 400 && sound.pSound->IsFadingIn(); ++tick)
        manager.Tick(10);
    EXPECT_FALSE(sound.pSound->IsFadingIn());
    EXPECT_TRUE(sound.pSound->IsPlaying());
    // The sound is at the origin, so the camera is now 100 away, twice its reach.
    m_rig.camera.SetPos({0, 0, -100});
    manager.Tick(10);
    EXPECT_TRUE(sound.pSound->IsFadingOut()) << "beyond its reach";

    // By day it is off, and once it has faded out it goes.
    fDayNight = 0.2f;
    for (int tick = 0; tick < 400 && sound.pSound; ++tick)
        manager.Tick(10);
    EXPECT_EQ(sound.pSound, nullptr);
    // The object outlives its sound, which keeps the reference valid; the cleared flag puts it
    // back to not loaded.
    EXPECT_FALSE(sound.bLoaded);
}

} // namespace
