#pragma once

#include "formats/skin/SkeletonWriter.h"

/// The dancer's bones. She faces +z, so her right is +x. In the bind pose no bone is turned, her legs are straight and
/// her arms slope down.
namespace rig {

enum class Side { Left, Right };
inline constexpr Side kSides[] = {Side::Left, Side::Right};

/// The bones that she has on each side. The tail is one of her two bunches of hair.
enum Limb { kThigh, kCalf, kFoot, kToe, kUpperArm, kForearm, kHand, kTail, kTailEnd, kLimbCount };

enum Trunk { kRoot, kPelvis, kSpine, kChest, kNeck, kHead, kTrunkCount };

inline constexpr int kBoneCount = kTrunkCount + 2 * kLimbCount;

/// How far the arms are raised in the bind pose.
inline constexpr float kBindArmDegrees = 45;

constexpr int BoneOf(Side side, Limb limb)
{
    return kTrunkCount + static_cast<int>(side) * kLimbCount + limb;
}

/// The sign of x on that side.
constexpr float Outward(Side side)
{
    return side == Side::Right ? 1.0f : -1.0f;
}

/// A point that is given for her right, on either side.
constexpr V3DVECTOR3 OnSide(Side side, const V3DVECTOR3& point)
{
    return {point.x * Outward(side), point.y, point.z};
}

struct Bone {
    std::string name;
    int parent;
    V3DVECTOR3 position; ///< in the bind pose, from the ground between her feet
};

/// Each comes after its parent.
const std::vector<Bone>& Bones();

/// From its parent.
V3DVECTOR3 OffsetOf(int bone);

SkeletonDesc MakeSkeleton();

} // namespace rig
