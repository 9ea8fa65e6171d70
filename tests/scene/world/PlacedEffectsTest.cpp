/*
 * Checks how effects placed in a scene block are loaded one per tick, shown or let go by the time
 * of day, read from two record versions and given back when the scene is released. The fixture
 * first writes one effect file, which the placed effects share; Load then writes a scene with a
 * single block listing them and builds a new world from it. Loading the world registers the
 * effects by id, and the ticks that follow create the playing instances. The tests look them up by
 * id in the world's ornament manager.
 */
#include "formats/gfx/EffectWriter.h"
#include "formats/scene/world/SceneWriter.h"
#include "gfx/core/V3DGFXEx.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/ornaments/OrnamentRecords.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCSceneBlock.h"
#include "scene/world/CHCWorld.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/gfx/GfxTest.h"
#include "support/scene/world/SceneHostRig.h"
#include "support/scene/world/SmallWorld.h"
#include "support/terrain/TerrainRig.h"

#include <optional>

namespace {

/// An effect that plays until it is stopped, written by an engine of its own that is gone before the world's starts.
bool WriteEffect(const TempProgramFolder& folder)
{
    GfxRig rig(folder);
    // Declared after the rig, so the effect is destroyed before the engine that made it.
    std::unique_ptr<V3DGFXEx> pEffect = rig.MakeEffect();
    rig.AddElement(*pEffect, GfxElementType::Light);
    folder.Write("Gfx\\glow.gfx", EncodeEffect(*pEffect));
    return true;
}

class PlacedEffects : public FileLayerTest {
protected:
    bool Load(const std::vector<GfxObjectDesc>& effects, std::uint32_t uVersion = 15)
    {
        m_files.scene.uVersion = uVersion;
        m_files.scene.aBlocks = {{}};
        // An effect's record sits in the block's list itself, so there is no object index to keep
        // in step. It is encoded for the same version as the scene.
        for (const GfxObjectDesc& desc : effects)
            m_files.scene.aBlocks[0].List(SceneList::Effects).push_back({.record = EncodeGfxObject(desc, uVersion)});
        m_files.Write(m_folder);
        m_pWorld.emplace(m_host);
        return m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath);
    }

    // The id must be one the manager holds: the lookup gives null for an effect that was given
    // back, and this dereferences it.
    const GFXOBJ& Effect(std::uint32_t id) const { return *m_pWorld->GetOrnamentMan()->GetGfxObject(id); }

    int CountLoaded(std::uint32_t first, std::uint32_t last) const
    {
        // Both ends of the range count. An effect needs its flag and its instance to be counted.
        int count = 0;
        for (std::uint32_t id = first; id <= last; ++id)
            count += Effect(id).bLoaded && Effect(id).pEffect ? 1 : 0;
        return count;
    }

    void TickAt(float fDayNight, int iTicks = 1)
    {
        m_pWorld->SetDayNight(fDayNight);
        for (int i = 0; i < iTicks; ++i)
            m_pWorld->Tick(30);
    }

    // Members are initialised in the order of declaration, so this runs before m_rig and the
    // effect writer's engine is gone by then. The value itself is not used; moving the line below
    // m_rig would put two engines side by side.
    bool m_bEffectWritten = WriteEffect(m_folder);
    TerrainRig m_rig{m_folder};
    SceneHostRig m_host{m_rig};
    SmallWorld m_files;
    std::optional<CHCWorld> m_pWorld;
};

TEST_F(PlacedEffects, TwentyLoadOverTwentyTicks)
{
    std::vector<GfxObjectDesc> effects;
    // Ids start at 1 because a record of id 0 is passed over.
    for (std::uint32_t id = 1; id <= 20; ++id)
        effects.push_back({.dwID = id, .vPos = {static_cast<float>(id), 0, 0}});
    ASSERT_TRUE(Load(effects)) << m_log.Text();
    // The block knows all twenty ids as soon as the world is loaded, before any instance exists.
    EXPECT_EQ(m_pWorld->GetScene()->GetBlocks()[0]->GetIDs(CHCSceneBlock::List::Effects).size(), 20u);
    for (int tick = 1; tick <= 20; ++tick) {
        TickAt(0.3f);
        // After tick 7, for example, exactly seven are loaded.
        EXPECT_EQ(CountLoaded(1, 20), tick);
    }
    TickAt(0.3f);
    EXPECT_EQ(CountLoaded(1, 20), 20);
    EXPECT_GT(Effect(1).pEffect->GetAlphaRate(), 0) << "fading in";
}

TEST_F(PlacedEffects, TheDayShowsModeZeroAndTheNightModeOne)
{
    ASSERT_TRUE(Load({{.dwID = 1, .iMode = 0}, {.dwID = 2, .iMode = 1}, {.dwID = 3, .iMode = 2}}));
    // At one load per tick, three ticks are enough for effects 1 and 3, which both show by day.
    TickAt(0, 3);
    EXPECT_TRUE(Effect(1).pEffect);
    EXPECT_FALSE(Effect(2).bLoaded);

    // Through half past, neither of the two is active; at night the day's fades out and is let go.
    TickAt(0.5f, 1);
    // The effect is still there at this point, with its alpha falling.
    EXPECT_LT(Effect(1).pEffect->GetAlphaRate(), 0);
    EXPECT_FALSE(Effect(2).bLoaded);
    // 102 ticks: 100 of them make up 3000, and two are to spare.
    TickAt(1, 3000 / 30 + 2);
    EXPECT_FALSE(Effect(1).bLoaded);
    EXPECT_FALSE(Effect(1).pEffect);
    EXPECT_TRUE(Effect(2).pEffect);
    EXPECT_TRUE(Effect(3).pEffect) << "mode 2 always shows";
}

TEST_F(PlacedEffects, WhatVersionsSixAndFifteenBothHoldLoadsAlike)
{
    const GfxObjectDesc desc{.dwID = 4, .fScale = 2, .vPos = {1, 2, 3}, .vDir = {1, 0, 0}, .fPlaySpeed = 1.5f};
    for (const std::uint32_t uVersion : {6u, 15u}) {
        ASSERT_TRUE(Load({desc}, uVersion)) << uVersion;
        // The reference belongs to this pass's world; the next Load destroys it.
        const GFXOBJ& object = Effect(4);
        EXPECT_THAT(object.vPos, IsNear(V3DVECTOR3(1, 2, 3))) << uVersion;
        EXPECT_THAT(object.vDir, IsNear(V3DVECTOR3(1, 0, 0))) << uVersion;
        EXPECT_EQ(object.fScale, 2) << uVersion;
        EXPECT_EQ(object.fPlaySpeed, 1.5f) << uVersion;
        EXPECT_EQ(object.mode, OrnamentMode::Always) << uVersion;
        // The name is held without the Gfx folder in which the file lies.
        EXPECT_EQ(object.strFile, "glow.gfx") << uVersion;
    }
}

TEST_F(PlacedEffects, ARecordOfIdZeroIsPassedOverAndTheNextReadInItsPlace)
{
    ASSERT_TRUE(Load({{.dwID = 0}, {.dwID = 5}}));
    const CHCSceneBlock& block = *m_pWorld->GetScene()->GetBlocks()[0];
    EXPECT_EQ(block.GetIDs(CHCSceneBlock::List::Effects), std::vector<std::uint32_t>{5});
    // The twelve low bits are all set, so the record passed over leaves no flag of the block
    // missing.
    EXPECT_EQ(block.GetLoadedFlags(), 0xFFFu);
    // The world and its ornament manager live on, so the null below comes from the effect being
    // given back.
    m_pWorld->GetScene()->Release();
    EXPECT_EQ(m_pWorld->GetOrnamentMan()->GetGfxObject(5), nullptr) << "the block gave it back";
}

} // namespace
