/*
 * Builds a complete skinned model in code and adds its files: skeleton, skin, one looping action,
 * texture and the model file that names them. AddBird describes the skeleton and the model itself
 * and takes the mesh from Skin and the motion from Beat. The three agree on bone numbers, bone
 * names and the shoulder offset, so a change to one of these has to be made in all of them.
 */
#include "content/stage/Bird.h"

#include "content/ContentSet.h"
#include "engine/math/V3DRotation.h"
#include "formats/engine/TgaWriter.h"
#include "formats/skin/SkeletonWriter.h"
#include "formats/skin/SkinModelWriter.h"
#include "formats/skin/SkinWriter.h"
#include "formats/skin/TrackSetWriter.h"
#include "foundation/math/VScalar.h"
#include "platform/os/Gbk.h"

#include <cmath>

namespace stage {

namespace {

constexpr const char* kFolder = "Models/Stage/";
constexpr int kBeatFrames = 10;
constexpr float kBeat = 0.7f; ///< radians up and down
constexpr float kSize = 1.8f; ///< the wings span 1.5
constexpr float kShoulder = 0.06f * kSize;
// These numbers are the positions of the names in Skin's bone list and the order of the AddBone
// calls in AddBird. Vertices, tracks and parents all refer to bones by them.
constexpr std::uint8_t kBody = 0;
constexpr std::uint8_t kLeftWing = 1;
constexpr std::uint8_t kRightWing = 2;

/// The wings beat once over the action: down first, then up.
TrackSetDesc Beat()
{
    TrackSetDesc set{.lastFrame = kBeatFrames};
    set.Animate(kBody, [](int frame) {
        // The body is highest at frames 0 and 10, at 0.03 * 1.8 = 0.054, and lowest at frame 5.
        // Both ends match, so the action repeats without a jump.
        const float bob = 0.03f * kSize * std::cos(kTwoPi * static_cast<float>(frame) / kBeatFrames);
        return V3DPose{{0, bob, 0}, {}};
    });
    for (const std::uint8_t wing : {kLeftWing, kRightWing}) {
        const float side = wing == kLeftWing ? -1.0f : 1.0f;
        set.Animate(wing, [side](int frame) {
            // The quarter turn added to the sine starts the beat at its extreme: 0.7 at frame 0,
            // level at 2.5, -0.7 at 5 and 0.7 again at 10, in step with the body's bob.
            const float angle = kBeat * std::sin(kTwoPi * static_cast<float>(frame) / kBeatFrames + kHalfPi);
            // Along z the bird flies; a wing turns about it, up on both sides together.
            return V3DPose{{side * kShoulder, 0, 0}, AxisAngleToQuat(g_vAxisZ, -side * angle)};
        });
    }
    return set;
}

SkinDesc Skin()
{
    SkinDesc skin;
    skin.bones = {"Body", "WingL", "WingR"};
    skin.textures = {"bird.tga"};
    // Each wing is a single sheet, which would vanish from one side if back faces were culled.
    skin.materials[0].twoSided = true;
    SkinDesc::SkinMesh& mesh = skin.skinMeshes.emplace_back();
    mesh.texture = 0;
    // Scales the position, ties the vertex to one bone and returns its index for the triangle
    // lists. The normals all point up, so the shading ignores the real slope of the faces.
    const auto vertex = [&](V3DVECTOR3 pos, std::uint8_t bone, float u, float v) {
        mesh.vertices.push_back({.pos = pos * kSize, .bones = {bone}, .normal = g_vAxisY, .u = u, .v = v});
        return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    };
    // The body: a slim diamond from the beak to the tail, seen from above and from the side.
    const std::uint16_t beak = vertex({0, 0, 0.22f}, kBody, 0.5f, 0);
    const std::uint16_t tail = vertex({0, 0, -0.2f}, kBody, 0.5f, 1);
    const std::uint16_t left = vertex({-0.06f, 0, 0.02f}, kBody, 0, 0.5f);
    const std::uint16_t right = vertex({0.06f, 0, 0.02f}, kBody, 1, 0.5f);
    const std::uint16_t back = vertex({0, 0.05f, 0.02f}, kBody, 0.5f, 0.5f);
    const std::uint16_t belly = vertex({0, -0.05f, 0.02f}, kBody, 0.5f, 0.5f);
    // Eight triangles: four meet at the back and four at the belly.
    mesh.indices = {beak, right, back,  beak, back, left,  tail, back,  right, tail, left,  back,
                    beak, belly, right, beak, left, belly, tail, right, belly, tail, belly, left};
    // The wings: swept back, from the shoulder out.
    for (const std::uint8_t wing : {kLeftWing, kRightWing}) {
        const float side = wing == kLeftWing ? -1.0f : 1.0f;
        // The wing's root lies at 0.06 before scaling, which is kShoulder after it, so the wing
        // turns about its own root. The tip at 0.42 * 1.8 = 0.756 gives the span of about 1.5.
        const std::uint16_t front = vertex({side * 0.06f, 0, 0.08f}, wing, 0.5f, 0.2f);
        const std::uint16_t rear = vertex({side * 0.06f, 0, -0.06f}, wing, 0.5f, 0.8f);
        const std::uint16_t tip = vertex({side * 0.42f, 0, -0.1f}, wing, side < 0 ? 0 : 1, 0.9f);
        const std::uint16_t elbow = vertex({side * 0.22f, 0, 0.06f}, wing, side < 0 ? 0.2f : 0.8f, 0.3f);
        // Both wings use the same index order although their x is mirrored, so their triangles
        // wind opposite ways; the two-sided material lets both be drawn.
        mesh.indices.insert(mesh.indices.end(), {front, elbow, rear, elbow, tip, rear});
    }
    return skin;
}

} // namespace

void AddBird(ContentSet& content)
{
    SkeletonDesc skeleton;
    skeleton.AddBone("Body", -1, g_matIdentity);
    skeleton.AddBone("WingL", kBody, V3DTranslate(-kShoulder, 0, 0));
    skeleton.AddBone("WingR", kBody, V3DTranslate(kShoulder, 0, 0));

    SkinModelDesc model;
    // These names have to match the paths added below, where the action's file lies inside the
    // track folder.
    model.skeleton = "bird.bon";
    model.skins = {"bird.ski"};
    model.trackFolder = "tcks_bird";
    model.actions = {{os::Utf8ToGbk("扇动翅膀"), 0, kBeatFrames, "beat.stck"}};

    const std::string folder = kFolder;
    content.Add(folder + "bird.smd", EncodeSkinModel(model));
    content.Add(folder + "bird.bon", EncodeSkeleton(skeleton));
    content.Add(folder + "bird.ski", EncodeSkin(Skin()));
    content.Add(folder + "tcks_bird/beat.stck", EncodeTrackSet(Beat()));
    // One plain colour throughout, so the mesh's texture coordinates do not affect the look yet.
    content.Add(folder + "Textures/bird.tga", EncodeTga(image::Picture(4, 4, 0xFFF4F0E8)));
}

} // namespace stage
