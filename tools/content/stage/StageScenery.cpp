#include "content/stage/StageScenery.h"

#include "content/stage/StageArt.h"
#include "content/stage/StageLayout.h"
#include "foundation/math/V3DColor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace stage {

namespace {

constexpr int kTilesToASide = 8;
constexpr float kTileSide = 2 * kFloorHalf / kTilesToASide;
/// Lit meshes double their colours: this shows a texture as it is.
constexpr float kPlainLight = 0.5f;

/// Day and night light of a surface.
struct Light {
    V3DCOLORVALUE day;
    V3DCOLORVALUE night;
};

V3DCOLOR Packed(const V3DCOLORVALUE& color, float scale)
{
    const auto channel = [scale](float value) { return std::clamp(value * scale, 0.0f, 1.0f); };
    return V3DCOLORVALUE(channel(color.r), channel(color.g), channel(color.b), 1).ToRGBA();
}

/// A quad around the centre that faces along the normal, with its texture's top along `up`.
void AddFace(LitMeshData& mesh, const V3DVECTOR3& centre, const V3DVECTOR3& normal, const V3DVECTOR3& up,
             float halfWidth, float halfHeight, const Light& light, float shade)
{
    const V3DVECTOR3 across = V3DCrossProduct(normal, up) * halfWidth;
    const V3DVECTOR3 rise = up * halfHeight;
    const V3DCOLOR day = Packed(light.day, shade * kPlainLight);
    const V3DCOLOR night = Packed(light.night, shade * kPlainLight);
    mesh.AddQuad({centre - across + rise, centre + across + rise, centre + across - rise, centre - across - rise}, day);
    mesh.colorsA.insert(mesh.colorsA.end(), 4, day);
    mesh.colorsB.insert(mesh.colorsB.end(), 4, night);
}

/// The faces of a box but its bottom, shaded as if the sun stood high behind the camera.
void AddBox(LitMeshData& mesh, const V3DVECTOR3& mins, const V3DVECTOR3& maxs, const Light& light)
{
    const V3DVECTOR3 centre = (mins + maxs) * 0.5f;
    const V3DVECTOR3 half = (maxs - mins) * 0.5f;
    struct Side {
        V3DVECTOR3 normal;
        V3DVECTOR3 up;
        float shade;
    };
    const Side sides[] = {
        {{0, 1, 0}, {0, 0, 1}, 1.0f}, {{0, 0, -1}, {0, 1, 0}, 0.85f}, {{-1, 0, 0}, {0, 1, 0}, 0.7f},
        {{1, 0, 0}, {0, 1, 0}, 0.7f}, {{0, 0, 1}, {0, 1, 0}, 0.5f},
    };
    for (const Side& side : sides) {
        const V3DVECTOR3 offset(side.normal.x * half.x, side.normal.y * half.y, side.normal.z * half.z);
        const V3DVECTOR3 acrossAxis = V3DCrossProduct(side.normal, side.up);
        const float halfWidth =
            std::abs(acrossAxis.x) * half.x + std::abs(acrossAxis.y) * half.y + std::abs(acrossAxis.z) * half.z;
        const float halfHeight =
            std::abs(side.up.x) * half.x + std::abs(side.up.y) * half.y + std::abs(side.up.z) * half.z;
        AddFace(mesh, centre + offset, side.normal, side.up, halfWidth, halfHeight, light, side.shade);
    }
}

LitMeshData Mesh(const char* szName, const char* szTexture)
{
    LitMeshData mesh;
    mesh.name = szName;
    mesh.texture = szTexture;
    return mesh;
}

/// The tiles glow in rings of colour from the middle out: pale glass by day, bright at night.
SceneryPiece Floor()
{
    constexpr std::array<V3DCOLORVALUE, 4> kRings = {V3DCOLORVALUE(1, 0.3f, 0.8f, 1), V3DCOLORVALUE(0.3f, 0.85f, 1, 1),
                                                     V3DCOLORVALUE(0.6f, 0.4f, 1, 1), V3DCOLORVALUE(1, 0.7f, 0.25f, 1)};
    LitMeshData tiles = Mesh("tiles", kTileTexture);
    for (int row = 0; row < kTilesToASide; ++row) {
        for (int column = 0; column < kTilesToASide; ++column) {
            const float x = -kFloorHalf + (column + 0.5f) * kTileSide;
            const float z = -kFloorHalf + (row + 0.5f) * kTileSide;
            const int ring = static_cast<int>(std::max(std::abs(column - 3.5f), std::abs(row - 3.5f)));
            const V3DCOLORVALUE hue = kRings[static_cast<std::size_t>(ring)];
            // No brighter than the texture shows as it is, so that the spots' pools add to it without burning out.
            const Light light{V3DLerp(hue, V3DCOLORVALUE(1, 1, 1, 1), 0.55f), hue};
            AddFace(tiles, {x, kFloorTop, z}, {0, 1, 0}, {0, 0, 1}, kTileSide / 2, kTileSide / 2, light, 1);
        }
    }
    LitMeshData rim = Mesh("rim", kPanelTexture);
    const Light steel{V3DCOLORVALUE(0.75f, 0.78f, 0.85f, 1), V3DCOLORVALUE(0.35f, 0.3f, 0.6f, 1)};
    const float depth = kFloorTop - kGround + 0.3f;
    for (const auto& [normal, up] : {std::pair{V3DVECTOR3(0, 0, -1), g_vAxisY},
                                     {V3DVECTOR3(0, 0, 1), g_vAxisY},
                                     {V3DVECTOR3(-1, 0, 0), g_vAxisY},
                                     {V3DVECTOR3(1, 0, 0), g_vAxisY}}) {
        const V3DVECTOR3 centre = normal * kFloorHalf + V3DVECTOR3(0, kFloorTop - depth / 2, 0);
        AddFace(rim, centre, normal, up, kFloorHalf, depth / 2, steel, normal.z < 0 ? 0.9f : 0.65f);
    }

    SceneryPiece piece{.strFile = "floor.bmd"};
    piece.object.model.meshes = {tiles, rim};
    piece.object.brushes = {
        BrushData::Box({-kFloorHalf, kGround - 0.3f, -kFloorHalf}, {kFloorHalf, kFloorTop, kFloorHalf})};
    piece.placement.vPos = {0, kFloorTop, 0};
    return piece;
}

/// A wall of panels behind the floor, lit along its edges at night, with the screen in its middle.
SceneryPiece Backdrop()
{
    constexpr float kHalfWidth = 4.6f;
    constexpr float kTop = 7.2f;
    constexpr float kThickness = 0.6f;
    constexpr float kScreenHalfWidth = 3.3f;
    constexpr float kScreenHalfHeight = 1.86f;
    constexpr float kScreenMiddle = 4.5f;

    LitMeshData wall = Mesh("wall", kPanelTexture);
    const Light panel{V3DCOLORVALUE(0.8f, 0.78f, 1, 1), V3DCOLORVALUE(0.3f, 0.22f, 0.6f, 1)};
    const V3DVECTOR3 mins(-kHalfWidth, kGround - 0.2f, kBackdropZ);
    const V3DVECTOR3 maxs(kHalfWidth, kTop, kBackdropZ + kThickness);
    AddBox(wall, mins, maxs, panel);
    // A glowing frame around the screen.
    const Light neon{V3DCOLORVALUE(0.9f, 0.9f, 0.95f, 1), V3DCOLORVALUE(1.6f, 0.5f, 1.6f, 1)};
    const float frame = 0.12f;
    const float front = kBackdropZ - 0.02f;
    for (const float y : {kScreenMiddle - kScreenHalfHeight - frame, kScreenMiddle + kScreenHalfHeight + frame})
        AddFace(wall, {0, y, front}, {0, 0, -1}, g_vAxisY, kScreenHalfWidth + 2 * frame, frame, neon, 1);
    for (const float x : {-kScreenHalfWidth - frame, kScreenHalfWidth + frame})
        AddFace(wall, {x, kScreenMiddle, front}, {0, 0, -1}, g_vAxisY, frame, kScreenHalfHeight, neon, 1);

    LitMeshData screen = Mesh("screen", kScreenScript);
    const Light lit{V3DCOLORVALUE(1, 1, 1, 1), V3DCOLORVALUE(1, 1, 1, 1)};
    AddFace(screen, {0, kScreenMiddle, front - 0.01f}, {0, 0, -1}, g_vAxisY, kScreenHalfWidth, kScreenHalfHeight, lit,
            1);

    SceneryPiece piece{.strFile = "backdrop.bmd"};
    piece.object.model.meshes = {wall, screen};
    piece.object.brushes = {BrushData::Box(mins, maxs)};
    piece.placement.vPos = {0, kGround, kBackdropZ};
    return piece;
}

/// Two towers of truss at the floor's back corners, which hold the lamps and the spots, with a speaker at the foot of
/// each.
SceneryPiece Towers()
{
    LitMeshData truss = Mesh("truss", kPanelTexture);
    const Light metal{V3DCOLORVALUE(0.8f, 0.8f, 0.85f, 1), V3DCOLORVALUE(0.3f, 0.3f, 0.45f, 1)};
    const Light lamp{V3DCOLORVALUE(0.9f, 0.85f, 0.6f, 1), V3DCOLORVALUE(2, 1.8f, 1.2f, 1)};
    const Light speaker{V3DCOLORVALUE(0.6f, 0.6f, 0.7f, 1), V3DCOLORVALUE(0.25f, 0.2f, 0.4f, 1)};
    SceneryPiece piece{.strFile = "towers.bmd"};
    std::vector<BrushData> brushes;
    const auto box = [&](const V3DVECTOR3& mins, const V3DVECTOR3& maxs, const Light& light) {
        AddBox(truss, mins, maxs, light);
        brushes.push_back(BrushData::Box(mins, maxs));
    };
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * kTowerX;
        box({x - 0.18f, kGround - 0.2f, kTowerZ - 0.18f}, {x + 0.18f, 8, kTowerZ + 0.18f}, metal);
        box({x - 0.4f, 8, kTowerZ - 0.4f}, {x + 0.4f, 8.5f, kTowerZ + 0.4f}, lamp);
        box({x - 0.7f, kGround - 0.2f, kTowerZ - 1.5f}, {x + 0.7f, 3.4f, kTowerZ - 0.3f}, speaker);
    }
    piece.object.model.meshes = {truss};
    piece.object.brushes = brushes;
    piece.placement.vPos = {0, kGround, kTowerZ};
    return piece;
}

} // namespace

std::vector<SceneryPiece> MakeScenery()
{
    std::vector<SceneryPiece> pieces = {Floor(), Backdrop(), Towers()};
    for (SceneryPiece& piece : pieces) {
        piece.object.hidden = false;
        // Each brush keeps an empty list of the model's triangles.
        piece.object.indexLists.resize(piece.object.brushes->size());
        piece.placement.strFile = piece.strFile.substr(0, piece.strFile.size() - 3) + "umd";
    }
    return pieces;
}

} // namespace stage
