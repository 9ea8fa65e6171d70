/*
 * Lays out the dancer's bones as points in the bind pose and turns them into a skeleton of offsets
 * between parent and child. Bones builds the table once on first use, and OffsetOf and
 * MakeSkeleton read it by index. A bone's place in the table is therefore its identity, and it has
 * to agree with the Trunk and Limb enums.
 */
#include "content/dancer/Rig.h"

namespace rig {
namespace {

std::vector<Bone> MakeBones()
{
    std::vector<Bone> bones = {
        {"Bip01", -1, {0, 0.97f, 0}},
        {"Bip01 Pelvis", kRoot, {0, 0.97f, 0}},
        {"Bip01 Spine", kPelvis, {0, 1.07f, 0}},
        {"Bip01 Spine1", kSpine, {0, 1.19f, 0}},
        {"Bip01 Neck", kChest, {0, 1.40f, 0}},
        {"Bip01 Head", kNeck, {0, 1.46f, 0}},
    };
    // BoneOf computes an index and never searches, so the pushes must follow kSides and Limb. The
    // left calf is 6 + 0 * 9 + 1 = 7, the right one 16.
    for (const Side side : kSides) {
        const auto add = [&](const char* name, int parent, const V3DVECTOR3& position) {
            bones.push_back(
                {std::string(side == Side::Left ? "Bip01 L " : "Bip01 R ") + name, parent, OnSide(side, position)});
        };
        add("Thigh", kPelvis, {0.075f, 0.92f, 0});
        add("Calf", BoneOf(side, kThigh), {0.075f, 0.51f, 0});
        add("Foot", BoneOf(side, kCalf), {0.075f, 0.09f, 0});
        add("Toe0", BoneOf(side, kFoot), {0.075f, 0.025f, 0.10f});
        // Each arm joint drops as far as it moves outward, 0.175 to the elbow and 0.155 to the
        // hand: the slope of kBindArmDegrees.
        add("UpperArm", kChest, {0.145f, 1.345f, 0});
        add("Forearm", BoneOf(side, kUpperArm), {0.320f, 1.170f, 0});
        add("Hand", BoneOf(side, kForearm), {0.475f, 1.015f, 0});
        add("Tail", kHead, {0.150f, 1.690f, -0.05f});
        add("Tail1", BoneOf(side, kTail), {0.235f, 1.500f, -0.09f});
    }
    return bones;
}

} // namespace

const std::vector<Bone>& Bones()
{
    static const std::vector<Bone> bones = MakeBones();
    return bones;
}

V3DVECTOR3 OffsetOf(int bone)
{
    const Bone& self = Bones()[bone];
    // Subtracting is enough while no bone is turned: a calf at 0.51 below a thigh at 0.92 gets
    // -0.41 in y.
    return self.parent < 0 ? self.position : self.position - Bones()[self.parent].position;
}

SkeletonDesc MakeSkeleton()
{
    SkeletonDesc skeleton;
    for (int bone = 0; bone < kBoneCount; ++bone)
        skeleton.AddBone(Bones()[bone].name, Bones()[bone].parent, V3DTranslate(OffsetOf(bone)));
    skeleton.hooks = {{"HH_head", kHead, V3DTranslate(0, 0.32f, 0)},
                      {"HH_lefthand", BoneOf(Side::Left, kHand)},
                      {"HH_righthand", BoneOf(Side::Right, kHand)}};
    return skeleton;
}

} // namespace rig
