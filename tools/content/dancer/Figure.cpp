/*
 * Models the dancer at rest out of curved surfaces and sorts them into three meshes. A part is a
 * surface over u and v, lofted through rings or bent from an ellipsoid, and AddPatch samples it
 * together with a weighting to bones and a mapping to a texture. Limbs and bunches of hair are
 * described for her right side, and OnSide carries them to the other. MakeFigure collects the
 * parts and ties the meshes to their textures and materials.
 */
#include "content/dancer/Figure.h"

#include "content/dancer/Wardrobe.h"
#include "foundation/math/VScalar.h"

using namespace rig;

namespace {

using Mesh = SkinDesc::SkinMesh;

constexpr V3DVECTOR3 kHeadCenter{0, 1.595f, 0.01f};
// A unit vector 45 degrees below level: her arms are modelled slanting down and outward.
constexpr V3DVECTOR3 kArmAxis{0.70710678f, -0.70710678f, 0};

/// Some light of her own keeps her face friendly where the stage leaves it in the shade.
constexpr V3DMATERIALPARAM kMaterial{.diffuse = {0.7f, 0.7f, 0.7f, 1},
                                     .ambient = {0.6f, 0.6f, 0.6f, 1},
                                     .specular = {0, 0, 0, 1},
                                     .emissive = {0.3f, 0.28f, 0.28f, 1}};

void AddTrunk(Mesh& mesh)
{
    // The neck runs up to y = 1.490 and so ends inside the head, whose ball reaches down to 1.595
    // - 0.150 = 1.445. No gap shows there.
    const Surface trunk = Loft({{{0, 1.490f, -0.005f}, 0.036f},
                                {{0, 1.415f, -0.005f}, 0.036f},
                                {{0, 1.385f, -0.005f}, 0.075f, 0.052f},
                                {{0, 1.350f, 0}, 0.135f, 0.068f},
                                {{0, 1.265f, 0.014f}, 0.126f, 0.098f},
                                {{0, 1.190f, 0.008f}, 0.110f, 0.082f},
                                {{0, 1.110f, 0.004f}, 0.092f, 0.068f},
                                {{0, 1.050f, 0}, 0.104f, 0.075f},
                                {{0, 0.990f, 0}, 0.110f, 0.078f}});
    AddPatch(mesh,
             {trunk, Chain({kPelvis, kSpine, kChest, kNeck, kHead}, g_vAxisY, 0.045f), Wearing(Fabric::Top), 20, 24});
}

/// The lower it is, the more the cloth goes with the thigh on its side.
Weights SkirtWeights(const V3DVECTOR3& point)
{
    // The edges are given from high to low, so the share grows downward. At the hem, y = 0.78, it
    // is about 0.69, and the pelvis keeps the remaining 0.31.
    const float legs = 0.7f * SmoothStep(1.0f, 0.76f, point.y);
    const float right = SmoothStep(-0.09f, 0.09f, point.x);
    // The three weights add up to 1 whatever the point. In the middle, at x = 0, both thighs pull
    // alike, which keeps the cloth from tearing between them.
    return {{kPelvis, 1 - legs},
            {BoneOf(Side::Left, kThigh), legs * (1 - right)},
            {BoneOf(Side::Right, kThigh), legs * right}};
}

void AddSkirt(Mesh& mesh)
{
    constexpr int kPleats = 14;
    const Surface cone = Loft({{{0, 1.065f, 0}, 0.102f, 0.075f},
                               {{0, 1.025f, 0}, 0.126f, 0.094f},
                               {{0, 0.950f, -0.004f}, 0.172f, 0.130f},
                               {{0, 0.865f, -0.004f}, 0.212f, 0.168f},
                               {{0, 0.780f, -0.004f}, 0.245f, 0.198f}});
    const Surface pleated = [cone](float u, float v) {
        // The folds start a fifth of the way down and reach 5% of the radius at the hem. The
        // number of pleats must be whole, or the cloth would not meet itself where u goes from 1
        // back to 0.
        const float fold = 1 + 0.05f * SmoothStep(0.2f, 1, v) * std::cos(kTwoPi * kPleats * u);
        return V3DVecScale(cone(u, v), {fold, 1, fold});
    };
    // Four columns to a pleat sample its crest, its middle, its trough and its middle again. With
    // one column to a pleat, only equal points of the wave would be met and the folds would
    // vanish.
    AddPatch(mesh, {pleated, SkirtWeights, Wearing(Fabric::Skirt), 4 * kPleats, 8});
}

void AddLeg(Mesh& mesh, Side side)
{
    // The right thigh serves for both sides, since OnSide mirrors the finished surfaces. The
    // weighting below takes the bones of the real side instead.
    const float x = Bones()[BoneOf(Side::Right, kThigh)].position.x;
    const Weighting weighting =
        Chain({kPelvis, BoneOf(side, kThigh), BoneOf(side, kCalf), BoneOf(side, kFoot)}, -g_vAxisY, 0.05f);

    const Surface leg = Loft({{{0.03f, 0.99f, 0}, 0.050f},
                              {{0.06f, 0.90f, 0}, 0.076f, 0.080f},
                              {{x, 0.77f, 0.002f}, 0.071f, 0.075f},
                              {{x, 0.63f, 0.004f}, 0.057f, 0.060f},
                              {{x, 0.51f, 0.004f}, 0.045f, 0.047f},
                              {{x, 0.40f, -0.008f}, 0.049f, 0.053f},
                              {{x, 0.28f, -0.004f}, 0.036f}});
    // The second ring is wider than the first, which turns the boot's top inward to the leg as a
    // rim. The leg itself ends at y = 0.28, hidden within the boot.
    const Surface boot = Loft({{{x, 0.335f, -0.006f}, 0.040f},
                               {{x, 0.330f, -0.006f}, 0.058f},
                               {{x, 0.280f, -0.005f}, 0.052f},
                               {{x, 0.200f, -0.002f}, 0.042f},
                               {{x, 0.120f, 0}, 0.037f, 0.041f},
                               {{x, 0.040f, 0}, 0.040f, 0.050f}});
    // The shoe is lofted from heel to toe along z, not downward like the leg, and rings of radius
    // 0 close both of its ends.
    const Surface shoe = Loft({{{x, 0.040f, -0.058f}, 0},
                               {{x, 0.042f, -0.042f}, 0.036f, 0.040f},
                               {{x, 0.052f, 0.020f}, 0.044f, 0.052f},
                               {{x, 0.037f, 0.090f}, 0.047f, 0.037f},
                               {{x, 0.028f, 0.145f}, 0.036f, 0.027f},
                               {{x, 0.024f, 0.168f}, 0}},
                              g_vAxisZ, g_vAxisY);

    AddPatch(mesh, {OnSide(side, leg), weighting, Wearing(Fabric::Leggings), 14, 24});
    AddPatch(mesh, {OnSide(side, boot), weighting, Wearing(Fabric::Boot)});
    AddPatch(mesh, {OnSide(side, shoe), Rigid(BoneOf(side, kFoot)), Wearing(Fabric::Shoe)});
}

void AddArm(Mesh& mesh, Side side)
{
    // A point on the right arm's line, measured from the shoulder joint: at(0.60), the fingertips,
    // lies about 0.42 outward and 0.42 down from it.
    const auto at = [](float distance) {
        return Bones()[BoneOf(Side::Right, kUpperArm)].position + kArmAxis * distance;
    };
    // The axis is mirrored as well, because the weighting is given points that OnSide has already
    // moved to their side.
    const Weighting weighting =
        Chain({BoneOf(side, kUpperArm), BoneOf(side, kForearm), BoneOf(side, kHand)}, OnSide(side, kArmAxis), 0.035f);
    const auto add = [&](std::vector<Ring> rings, Fabric fabric, int rows) {
        AddPatch(mesh, {OnSide(side, Loft(std::move(rings), kArmAxis)), weighting, Wearing(fabric), 12, rows});
    };

    // From the wrist on, the second radius grows to twice the first, which flattens the tube into
    // a hand.
    add({{at(0.02f), 0.038f},
         {at(0.13f), 0.036f},
         {at(0.245f), 0.029f},
         {at(0.32f), 0.032f},
         {at(0.41f), 0.024f},
         {at(0.465f), 0.019f, 0.022f},
         {at(0.515f), 0.018f, 0.036f},
         {at(0.57f), 0.013f, 0.031f},
         {at(0.60f), 0}},
        Fabric::Skin, 32);
    add({{at(-0.055f), 0},
         {at(-0.035f), 0.044f},
         {at(0.02f), 0.061f},
         {at(0.08f), 0.054f},
         {at(0.105f), 0.042f},
         {at(0.12f), 0.036f}},
        Fabric::Sleeve, 10);
    // The end rings are thinner than the wrist and the middle ones thicker, so the band's open
    // ends are buried in the arm.
    add({{at(0.415f), 0.020f}, {at(0.425f), 0.032f}, {at(0.445f), 0.032f}, {at(0.455f), 0.018f}}, Fabric::Ribbon, 6);

    // The thumb begins inside the hand and leaves it forward, along z.
    const auto thumb = [&](float distance, float z) { return at(distance) + g_vAxisZ * z; };
    add({{thumb(0.475f, 0.010f), 0.010f},
         {thumb(0.505f, 0.034f), 0.012f},
         {thumb(0.535f, 0.050f), 0.009f},
         {thumb(0.545f, 0.053f), 0}},
        Fabric::Skin, 6);
}

void AddHead(Mesh& mesh)
{
    const Surface ball = Ellipsoid(kHeadCenter, {0.132f, 0.150f, 0.130f});
    const Surface withChin = [ball](float u, float v) {
        // Here v runs from the crown to the chin, so only the lower part of the ball changes. At
        // the very bottom it is 16% narrower and lies 0.035 further forward.
        const float jaw = SmoothStep(0.55f, 1, v);
        V3DVECTOR3 point = ball(u, v);
        // Scaling x narrows the jaw evenly only because the head's centre has x = 0.
        point.x *= 1 - 0.16f * jaw;
        point.z += 0.035f * jaw;
        return point;
    };
    AddPatch(mesh, {withChin, Rigid(kHead), FaceAround(kHeadCenter), 24, 18});
}

/// A cap that ends in a fringe over the brow, and below the ears elsewhere.
void AddHair(Mesh& mesh)
{
    constexpr int kLocks = 18;
    const Surface ball = Ellipsoid(kHeadCenter + V3DVECTOR3(0, 0.012f, -0.008f), {0.152f, 0.165f, 0.154f});
    const Surface cap = [ball](float u, float v) {
        // The distance from the front, which is u = 0 as well as u = 1; the back of the head has
        // 0.5.
        const float fromFront = std::abs(u - std::round(u));
        const float lock = std::abs(std::cos(kPi * kLocks * u));
        // The cap stops at 0.40 of the way down over the brow and at 0.82 past the temples.
        // Between two locks the edge hangs 0.05 lower: at u = 0 it is 0.40, at u = 1/36 it is
        // 0.45. The absolute cosine has a kink there, which makes the tips pointed.
        const float edge = V3DLerp(0.40f, 0.82f, SmoothStep(0.11f, 0.18f, fromFront)) + 0.05f * (1 - lock);
        return ball(u, v * edge);
    };
    const Mapping byHeight = [hair = Wearing(Fabric::Hair)](const V3DVECTOR3& point, float u, float) {
        // The texture follows the height and not v, which would squeeze its whole length into the
        // short fringe.
        return hair(point, u, SmoothStep(1.83f, 1.46f, point.y));
    };
    AddPatch(mesh, {cap, Rigid(kHead), byHeight, 4 * kLocks, 12});
}

void AddTail(Mesh& mesh, Side side)
{
    const Surface tail = Loft({{{0.150f, 1.745f, -0.050f}, 0},
                               {{0.178f, 1.725f, -0.055f}, 0.040f},
                               {{0.218f, 1.640f, -0.070f}, 0.058f},
                               {{0.235f, 1.520f, -0.090f}, 0.054f},
                               {{0.225f, 1.400f, -0.110f}, 0.034f},
                               {{0.255f, 1.290f, -0.125f}, 0}});
    // The root follows the head, and lower parts pass over to the two tail bones, which SwingHair
    // turns.
    const Weighting weighting = Chain({kHead, BoneOf(side, kTail), BoneOf(side, kTailEnd)}, -g_vAxisY, 0.07f);
    AddPatch(mesh, {OnSide(side, tail), weighting, Wearing(Fabric::Hair), 12, 15});

    const Surface bobble = Ellipsoid({0.128f, 1.722f, -0.035f}, {0.034f, 0.040f, 0.046f});
    // The bobble is fixed to the head alone, so it stays in place while the hair below it swings.
    AddPatch(mesh, {OnSide(side, bobble), Rigid(kHead), Wearing(Fabric::Ribbon), 10, 6});
}

} // namespace

SkinDesc MakeFigure(const std::string& fabricTexture, const std::string& faceTexture)
{
    Mesh body, head, loose;
    AddTrunk(body);
    AddHead(head);
    AddSkirt(loose);
    AddHair(loose);
    for (const Side side : kSides) {
        AddLeg(body, side);
        AddArm(body, side);
        AddTail(body, side);
    }

    SkinDesc skin;
    // Weights name bones by their index in Bones(), so the skin must list them in that same order.
    for (const Bone& bone : Bones())
        skin.bones.push_back(bone.name);
    skin.textures = {fabricTexture, faceTexture};
    // The skirt and the cap of hair are shells with an open edge whose inside can come into view,
    // so they go into a mesh of their own, under the second material.
    skin.materials = {{"closed", kMaterial}, {"open", kMaterial, true}};

    const auto add = [&](Mesh& mesh, const char* name, int texture, int material) {
        mesh.name = name;
        mesh.texture = texture;
        mesh.material = material;
        skin.skinMeshes.push_back(std::move(mesh));
    };
    // The numbers are indices into the textures and materials above: only the head wears the face,
    // texture 1.
    add(body, "body", 0, 0);
    add(head, "head", 1, 0);
    add(loose, "skirt and hair", 0, 1);
    return skin;
}
