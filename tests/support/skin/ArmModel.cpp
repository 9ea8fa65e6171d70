/*
 * Describes a three-bone arm with its skin, hooks and actions, and writes each part where the
 * model file looks for it. The parts refer to each other by title and by bone number, so the names
 * and the order of the bones must agree between them.
 */
#include "support/skin/ArmModel.h"

#include "engine/math/V3DRotation.h"
#include "formats/engine/TgaWriter.h"
#include "foundation/file/VFilePath.h"
#include "support/foundation/TempProgramFolder.h"

namespace {

constexpr int kLastFrame = 30;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr char kSkinTitle[] = "arm.ski";
constexpr char kTextureTitle[] = "arm.tga";

/// The pose at the end of an action differs from the bind pose by these; the way there is even.
TrackSetDesc MakeTracks(const V3DVECTOR3& rootMove, float elbowTurn)
{
    // Runs from 0 at frame 0 through 0.5 at frame 15 to 1 at the last frame.
    const auto progress = [](int frame) { return static_cast<float>(frame) / kLastFrame; };
    TrackSetDesc set{.lastFrame = kLastFrame};
    set.Animate(ArmModel::kRoot, [&](int frame) { return V3DPose{rootMove * progress(frame), {}}; });
    // A pose is relative to the parent bone and complete, so it repeats the offset of one unit
    // along y. In "bend", frame 15 has turned the elbow by 45 degrees, which puts the hand near
    // (-0.71, 1.71, 0).
    set.Animate(ArmModel::kElbow, [&](int frame) {
        return V3DPose{g_vAxisY, AxisAngleToQuat(g_vAxisZ, elbowTurn * progress(frame))};
    });
    set.Animate(ArmModel::kHand, [](int) { return V3DPose{g_vAxisY, {}}; });
    return set;
}

SkinDesc MakeSkin()
{
    constexpr float kHalfWidth = 0.25f;
    SkinDesc skin;
    skin.bones = {"Root", "Elbow", "Hand"};
    skin.textures = {kTextureTitle};
    skin.materials[0].twoSided = true;

    SkinDesc::SkinMesh& strip = skin.skinMeshes.emplace_back();
    strip.texture = 0;
    // The bone's number serves as its height too. Bone n gets the vertices 2n on the left and 2n +
    // 1 on the right, and they follow that bone alone.
    for (const std::uint8_t bone : {ArmModel::kRoot, ArmModel::kElbow, ArmModel::kHand}) {
        for (const float x : {-kHalfWidth, kHalfWidth})
            strip.vertices.push_back({.pos = {x, static_cast<float>(bone), 0}, .bones = {bone}, .normal = -g_vAxisZ});
    }
    // Two triangles from root to elbow, then two from elbow to hand, wound so that (b - a) × (c -
    // a) points along -z like the normals.
    strip.indices = {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3};
    return skin;
}

} // namespace

ArmModel::ArmModel() : skin(MakeSkin())
{
    // The bones must be added in the order of the enum, since tracks, hooks and vertices refer to
    // them by its numbers.
    skeleton.AddBone("Root", -1, g_matIdentity);
    skeleton.AddBone("Elbow", kRoot, V3DTranslate(g_vAxisY));
    skeleton.AddBone("Hand", kElbow, V3DTranslate(g_vAxisY));
    skeleton.hooks = {{"CC_base", kRoot, V3DTranslate(0, -0.5f, 0)}, {"HH_grip", kHand, V3DTranslate(0, 0.5f, 0)}};

    trackSets = {{"rest.stck", MakeTracks(g_vOrigin, 0)},
                 {"bend.stck", MakeTracks(g_vOrigin, kHalfPi)},
                 {"slide.stck", MakeTracks({3, 6, 9}, 0)}};

    model.skeleton = "arm.bon";
    model.skins = {kSkinTitle};
    model.trackFolder = "tcks_arm";
    // The titles built here must be keys of trackSets, or an action would name a track file that
    // is not written.
    for (const std::string name : {"rest", "bend", "slide"})
        model.actions.push_back({name, 0, kLastFrame, name + ".stck"});
}

void ArmModel::Write(const TempProgramFolder& folder, std::string_view path) const
{
    const auto beside = [&](const std::string& name) { return VFGetFullPathOf(VFGetFilePath(path), name); };
    folder.Write(path, EncodeSkinModel(model));
    // A test may clear the name to get a model without a skeleton file.
    if (!model.skeleton.empty())
        folder.Write(beside(model.skeleton), EncodeSkeleton(skeleton));
    for (const auto& [title, set] : trackSets)
        folder.Write(beside(model.trackFolder + "\\" + title), EncodeTrackSet(set));

    // Written under the fixed title whatever model.skins says, so a test can let the model name a
    // different skin.
    folder.Write(beside(kSkinTitle), EncodeSkin(skin));
    folder.Write(beside(std::string("Textures\\") + kTextureTitle), EncodeTga(image::Picture(4, 4, kGreen)));
}
