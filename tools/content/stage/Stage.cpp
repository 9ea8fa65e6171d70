#include "content/stage/Stage.h"

#include "content/ContentSet.h"
#include "content/stage/Bird.h"
#include "content/stage/StageArt.h"
#include "content/stage/StageLayout.h"
#include "content/stage/StageRoutes.h"
#include "content/stage/StageScenery.h"
#include "formats/scene/critters/CritterWriter.h"
#include "formats/scene/lights/SceneLightsWriter.h"
#include "formats/scene/plants/GrassBits.h"
#include "formats/scene/world/GlobalWriter.h"
#include "formats/scene/world/PlacedObjectWriter.h"
#include "formats/scene/world/SceneWriter.h"
#include "formats/terrain/TerrainWriter.h"
#include "formats/terrain/WaterWriter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace stage {

namespace {

constexpr std::uint32_t kVersion = 15;
/// Tufts stand this far apart and grow a little taller to make up for it: the meadow looks as thick with half the
/// blades to draw, in the pond's pictures and the screen's as well.
constexpr float kGrassCell = 1.4f;
constexpr int kGrassCells = 176; ///< to a side, a multiple of 8
constexpr float kWaterCell = 2;
constexpr int kWaterCells = 8; ///< to a side, which covers the pond
/// Where the sun's light goes: from high behind the camera's left shoulder towards the backdrop.
const V3DVECTOR3 kSunDir = V3DNormalize({0.35f, -0.75f, 0.55f});

// The ids of the objects in the companion.
enum ObjectID : std::uint32_t {
    kPondID = 1,
    kMeadowID,
    kSkyID,
    kFlockID,
    kFirstRouteID = 10,
    kFirstOrnamentID = 20,
    kFirstSpotID = 30,
};

/// One effect that the scene places, and whether it shows by day (0), by night (1) or always (2).
struct PlacedEffect {
    const char* szFile;
    V3DVECTOR3 vPos;
    int iMode;
};

constexpr PlacedEffect kPlacedEffects[] = {
    {"stage\\lamp_glow.gfx", {-kTowerX, 8.25f, kTowerZ - 0.5f}, 1},
    {"stage\\lamp_glow.gfx", {kTowerX, 8.25f, kTowerZ - 0.5f}, 1},
    {"stage\\fireflies.gfx", {kPond.x, kWaterHeight + 1.2f, kPond.z}, 1},
    {"stage\\fireflies.gfx", {-12, kGround + 1.5f, 8}, 1},
    {"stage\\pollen.gfx", {-11, kGround + 1.5f, 4}, 0},
    {"stage\\pollen.gfx", {kPond.x - 2, kGround + 1.2f, kPond.z - 7}, 0},
};

/// The effects that an effect block of a chart switches by name.
struct ScriptEffect {
    const char* szName;
    const char* szFile;
    V3DVECTOR3 vPos;
};

constexpr ScriptEffect kScriptEffects[] = {
    {"sparkle", "stage\\sparkle.gfx", {kDancer.x, kFloorTop, kDancer.z}},
    {"halo", "stage\\halo.gfx", {kDancer.x, kFloorTop + 0.05f, kDancer.z}},
    {"fountains", "stage\\fountains.gfx", {0, kFloorTop, kBackdropZ - 0.5f}},
};

/// How squarely the sun falls on the ground there, 0 to 1.
float SunOn(float x, float z)
{
    constexpr float kStep = 0.5f;
    const V3DVECTOR3 normal = V3DNormalize({GroundHeight(x - kStep, z) - GroundHeight(x + kStep, z), 2 * kStep,
                                            GroundHeight(x, z - kStep) - GroundHeight(x, z + kStep)});
    return std::max(V3DDotProduct(normal, -kSunDir), 0.0f);
}

V3DCOLOR DayLight(float x, float z)
{
    const float light = std::clamp(0.45f + 0.55f * SunOn(x, z) - 0.15f * PondDepth(x, z), 0.0f, 1.0f);
    return V3DCOLORVALUE(light, light, light * 0.96f, 1).ToRGBA();
}

TerrainDesc Terrain()
{
    TerrainDesc desc;
    desc.iBlocks = 8;
    desc.iBlockGrid = 16;
    desc.fCellSize = kSide / static_cast<float>(desc.iBlocks * desc.iBlockGrid);
    desc.iBlocksPerMask = 4;
    desc.iMaskSize = 128;
    desc.iBlocksPerSubTerrain = 4;
    desc.height = GroundHeight;
    const auto coverage = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255); };
    desc.aLayers = {
        {.strTexture = kGrassLayer, .fScale = 0.125f},
        {.strTexture = kSandLayer,
         .coverage =
             [coverage](float x, float z) {
                 const float distance = std::hypot(x - kPond.x, z - kPond.z);
                 return coverage((kPondRadius + 2.5f - distance) / 2 + 0.3f * (Noise(x, z) - 0.5f));
             },
         .fScale = 0.2f},
        {.strTexture = kRockLayer,
         .coverage =
             [coverage](float x, float z) {
                 return coverage((GroundHeight(x, z) - 9) / 5 + 0.6f * (Noise(x / 4, z / 4) - 0.5f));
             },
         .fScale = 0.1f},
    };
    // The sun's light on the slopes; the hollow of the pond is a little darker. At night the moon lights the land
    // faintly, and the floor's glow the ground around it.
    desc.aLightMaps[0] = DayLight;
    desc.aLightMaps[1] = [](float x, float z) {
        const float glow = std::max(1 - std::hypot(x, z) / 16, 0.0f);
        const V3DCOLORVALUE moon = V3DCOLORVALUE(0.45f, 0.5f, 0.8f, 1) * (0.25f + 0.45f * SunOn(x, z));
        V3DCOLORVALUE light = moon + V3DCOLORVALUE(0.7f, 0.35f, 0.8f, 0) * (glow * glow);
        light.a = 1;
        return light.ToRGBA();
    };
    return desc;
}

WaterAreaDesc Pond()
{
    WaterAreaDesc pond;
    pond.fHeight = kWaterHeight;
    pond.iWidth = kWaterCells;
    pond.fCellSize = kWaterCell;
    pond.vCentre = {kPond.x, kWaterHeight, kPond.z};
    pond.aCells.assign(kWaterCells * kWaterCells, 1);
    return pond;
}

/// Tufts grow in patches on the open ground: not on the floor or under the scenery, not in the water, not on rock.
bool Grows(float x, float z)
{
    const bool nearFloor = std::abs(x) < kFloorHalf + 2.5f && z > -kFloorHalf - 1 && z < kBackdropZ + 1.5f;
    const bool wet = GroundHeight(x, z) < kWaterHeight + 0.12f;
    const bool rocky = GroundHeight(x, z) > 10;
    if (nearFloor || wet || rocky)
        return false;
    const float patch = Noise(x / 7 + 31, z / 7 - 17);
    const float scatter = Noise(x * 1.7f, z * 1.7f);
    return patch + 0.5f * scatter > 0.62f;
}

GrassAreaDesc Meadow()
{
    const float half = kGrassCells * kGrassCell / 2;
    GrassAreaDesc meadow{.uKind = 0,
                         .vCentre = {0, kGround, 0},
                         .fCellSize = kGrassCell,
                         .uWidth = kGrassCells,
                         .uHeight = kGrassCells,
                         .uFile = 1,
                         .uEntry = 0,
                         .aBits = {}};
    meadow.aBits = PackGrassBits(kGrassCells, kGrassCells, [&](int column, int row) {
        return Grows(-half + (column + 0.5f) * kGrassCell, half - (row + 0.5f) * kGrassCell);
    });
    return meadow;
}

BoxAreaDesc Environment()
{
    BoxAreaDesc area;
    area.vCentre = {0, 60, 0};
    area.vExtents = {kSide, 120, kSide};
    area.aFog = {{{.fStart = 70, .fEnd = 240, .fDensity = 0.5f, .color = 0xFFC4D8EC},
                  {.fStart = 40, .fEnd = 170, .fDensity = 0.5f, .color = 0xFF14163A}}};
    area.aUnderWaterFog = {{{.color = 0xFF183E36}, {.color = 0xFF183E36}}};
    area.vSunDir = kSunDir;
    area.aAmbient = {0xFF707480, 0xFF282C48};
    area.aSunColor = {0xFFFFF2DC, 0xFF5060A0};
    area.aSunIntensity = {1, 0.8f};
    area.aSky = {
        {{"clear\\roof.bmp", "clear\\01.bmp", "clear\\02.bmp"}, {"night\\roof.bmp", "night\\01.bmp", "night\\02.bmp"}}};
    return area;
}

std::vector<SceneLightDesc> Lights()
{
    // Two coloured lamps over the floor that come up at night, and a faint white one that always shines.
    const auto lamp = [](const V3DVECTOR3& vPos, const V3DCOLORVALUE& color, std::uint32_t dwFlags) {
        return SceneLightDesc{.vPos = vPos,
                              .fRange = 14,
                              .colAmbient = color * 0.3f,
                              .colDiffuse = color,
                              .vReach = {9, 8, 9},
                              .dwFlags = dwFlags};
    };
    return {lamp({-4.5f, 5, -2}, {1, 0.35f, 0.8f, 1}, 1), lamp({4.5f, 5, -2}, {0.3f, 0.8f, 1, 1}, 1),
            lamp({0, 6, 4}, {0.35f, 0.35f, 0.35f, 1}, 0)};
}

std::vector<SpotCtrlDesc> Spots(std::uint32_t dwCircleRouteID)
{
    // One from each tower: the left one rests on the dancer, the right one walks a circle around her.
    SpotCtrlDesc left{.dwID = kFirstSpotID,
                      .vPos = {-kTowerX, 7.9f, kTowerZ - 0.5f},
                      .color = 0xFFFF70D0,
                      .strTexture = kSpotTexture};
    left.vDir = V3DVECTOR3(kDancer.x, kFloorTop, kDancer.z) - left.vPos;
    SpotCtrlDesc right{.dwID = kFirstSpotID + 1,
                       .vPos = {kTowerX, 7.9f, kTowerZ - 0.5f},
                       .iRouteID = static_cast<std::int32_t>(dwCircleRouteID),
                       .color = 0xFF70D8FF,
                       .strTexture = kSpotTexture};
    right.vDir = V3DVECTOR3(kDancer.x, kFloorTop, kDancer.z) - right.vPos;
    return {left, right};
}

/// White birds that flock together while their round takes them over the stage.
CritterGroupDesc Flock(std::uint32_t dwRouteID)
{
    constexpr std::int32_t kFlapper = 4;
    constexpr std::int32_t kBoids = 3;
    return {.iKind = kFlapper,
            .vCenter = {-2, 11, -4},
            .fRadius = 5,
            .iCount = 9,
            .iBehaviour = kBoids,
            .iRouteID = static_cast<std::int32_t>(dwRouteID),
            .strModel = kBirdModel};
}

/// The whole stage lies in one block; its shared objects lie in the companion.
SceneDesc Scene(ContentSet& content)
{
    SceneDesc scene;
    scene.uVersion = scene.uCompanionVersion = kVersion;
    scene.fWidth = scene.fLength = scene.fBlockSize = kSide;
    scene.uRows = scene.uColumns = 1;
    scene.aGrassKinds = {
        {.fSize = 1.65f, .fSizeVariation = 0.45f, .fVisibleDistance = 60, .strModel = "grasses\\meadow.mox"}};
    const std::string name = kWorldName;
    scene.aSubTerrains = {{name + "_water.dat", 2, false, {EncodeWaterArea(Pond())}},
                          {name + "_grass.dat", 2, true, {EncodeGrassBits(Meadow().aBits, 2, true)}}};

    SceneBlockDesc block;
    const auto share = [&](SceneList list, std::uint32_t dwID, SceneBytes record) {
        block.List(list).push_back({dwID, scene.aObjects.size()});
        scene.aObjects.push_back(std::move(record));
    };
    share(SceneList::WaterAreas, kPondID, EncodeSubTerrainPointer(0, 0));
    share(SceneList::GrassAreas, kMeadowID, EncodeGrassArea(Meadow(), kVersion));
    share(SceneList::BoxAreas, kSkyID, EncodeBoxArea(Environment(), kVersion));

    std::uint32_t dwID = kFirstRouteID;
    std::uint32_t dwCircleID = 0;
    std::uint32_t dwRoundID = 0;
    for (const BezierRouteDesc& route : MakeRoutes()) {
        if (route.strName == kSpotRoute)
            dwCircleID = dwID;
        if (route.strName == kFlockRoute)
            dwRoundID = dwID;
        share(SceneList::Routes, dwID++, EncodeBezierRoute(route, kVersion));
    }
    share(SceneList::CritterGroups, kFlockID, EncodeCritterGroup(Flock(dwRoundID), kVersion));

    dwID = kFirstOrnamentID;
    for (const SceneryPiece& piece : MakeScenery()) {
        content.Add(std::string(kSceneryFolder) + piece.strFile, EncodeLitObject(piece.object));
        share(SceneList::Ornaments, dwID++, EncodeOrnament(piece.placement));
    }
    for (const SpotCtrlDesc& spot : Spots(dwCircleID))
        share(SceneList::SpotCtrls, spot.dwID, EncodeSpotCtrl(spot));

    std::uint32_t dwEffectID = 1;
    for (const PlacedEffect& effect : kPlacedEffects) {
        const GfxObjectDesc desc{
            .dwID = dwEffectID++, .vPos = effect.vPos, .iMode = effect.iMode, .strFile = effect.szFile};
        block.List(SceneList::Effects).push_back({.record = EncodeGfxObject(desc, kVersion)});
    }
    for (const ScriptEffect& effect : kScriptEffects) {
        const ScriptGfxDesc desc{
            .dwID = dwEffectID++, .vPos = effect.vPos, .strName = effect.szName, .strFile = effect.szFile};
        block.List(SceneList::ScriptEffects).push_back({.record = EncodeScriptGfx(desc)});
    }
    scene.aBlocks = {block};
    return scene;
}

GlobalDesc Places()
{
    GlobalDesc global;
    global.aPlaces = {{kCamera, {0, 0, 1}}, {kDancer, {0, 0, -1}}};
    for (const ScriptEffect& effect : kScriptEffects)
        global.aEffects.emplace_back(effect.szFile);
    return global;
}

} // namespace

} // namespace stage

void AddStage(ContentSet& content)
{
    using namespace stage;
    AddStageArt(content);
    AddBird(content);
    const std::string base = std::string(kFolder) + kWorldName;
    const SceneFiles files = EncodeScene(Scene(content));
    content.Add(base + ".hcwld", files.scene);
    content.Add(base + ".hcbsd", files.companion);
    for (const auto& [name, bytes] : files.subTerrains)
        content.Add(kFolder + name, bytes);
    content.Add(base + ".global", EncodeGlobal(Places()));
    for (const auto& [name, bytes] : EncodeTerrain(Terrain(), kWorldName))
        content.Add(kFolder + name, bytes);
    content.Add(std::string(kFolder) + "scenelights.dat", EncodeSceneLights(Lights()));
}
