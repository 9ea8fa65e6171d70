#include "content/dancer/Posture.h"

#include "foundation/math/VScalar.h"

#include <algorithm>

using namespace rig;

namespace {

/// Keeps her knees from locking when she stands.
constexpr float kSlack = 0.006f;

V3DMATRIX4 AboutX(float degrees)
{
    return V3DRotateX(V3DDegToRad(degrees));
}

V3DMATRIX4 AboutY(float degrees)
{
    return V3DRotateY(V3DDegToRad(degrees));
}

V3DMATRIX4 AboutZ(float degrees)
{
    return V3DRotateZ(V3DDegToRad(degrees));
}

V3DMATRIX4 Rotation(const Turn& turn, float share = 1)
{
    return AboutZ(-turn.lean * share) * AboutX(turn.bow * share) * AboutY(turn.twist * share);
}

/// Hangs a bone on its parent, turned against it.
void Hang(BoneMatrices& bones, int bone, const V3DMATRIX4& rotation = g_matIdentity)
{
    bones[bone] = rotation * V3DTranslate(OffsetOf(bone)) * bones[Bones()[bone].parent];
}

/// The same with a rotation in the model's space.
void HangTurned(BoneMatrices& bones, int bone, const V3DMATRIX4& rotation)
{
    bones[bone] = rotation * V3DTranslate(OffsetOf(bone) * bones[Bones()[bone].parent]);
}

/// The rotation that takes y to `up`, and x as near to `right` as it can be.
V3DMATRIX4 Upright(const V3DVECTOR3& up, const V3DVECTOR3& right)
{
    const V3DVECTOR3 y = V3DNormalize(up);
    const V3DVECTOR3 z = V3DNormalize(V3DCrossProduct(right, y));
    return V3DMatrixFromAxes(g_vOrigin, V3DCrossProduct(y, z), y, z);
}

// The root never moves: the game keeps it in place from one action to the next, and would walk her off otherwise.
void SolveTrunk(BoneMatrices& bones, const Posture& posture)
{
    bones[kRoot] = V3DTranslate(OffsetOf(kRoot));
    bones[kPelvis] = Rotation(posture.hips)
                     * V3DTranslate(Bones()[kPelvis].position + posture.shift - kSlack * g_vAxisY)
                     * AboutY(posture.spin);
    Hang(bones, kSpine, Rotation(posture.chest, 0.5f));
    Hang(bones, kChest, Rotation(posture.chest, 0.5f));
    Hang(bones, kNeck, Rotation(posture.head, 0.4f));
    Hang(bones, kHead, Rotation(posture.head, 0.6f));
}

// The roll only chooses the elbow's axis. No bone turns about its own length, which would wring the skin.
void SolveArm(BoneMatrices& bones, Side side, const Arm& arm)
{
    constexpr float kWristShare = 0.15f;
    const float out = Outward(side);
    const V3DMATRIX4 toHanging = AboutZ(-out * kBindArmDegrees);
    const auto hinge = [&](float bend) {
        return toHanging * AboutY(-out * arm.roll) * AboutX(-bend) * AboutY(out * arm.roll)
               * AboutZ(out * kBindArmDegrees);
    };

    Hang(bones, BoneOf(side, kUpperArm), toHanging * AboutZ(out * arm.raise) * AboutY(-out * arm.swing));
    Hang(bones, BoneOf(side, kForearm), hinge(arm.bend));
    Hang(bones, BoneOf(side, kHand), hinge(arm.bend * kWristShare));
}

void SolveLeg(BoneMatrices& bones, Side side, const Foot& foot, const Posture& posture)
{
    constexpr float kToeOutDegrees = 9;
    constexpr float kPointDegreesPerLift = 220;
    constexpr float kMostPointDegrees = 45;

    const int thigh = BoneOf(side, kThigh), calf = BoneOf(side, kCalf), ankle = BoneOf(side, kFoot);
    const V3DMATRIX4 facing = AboutY(posture.spin + posture.hips.twist / 2 + Outward(side) * kToeOutDegrees);
    const V3DVECTOR3 right = facing.GetRow(V3DMATRIX4::kRightRow);
    const V3DVECTOR3 hip = OffsetOf(thigh) * bones[kPelvis];
    const V3DVECTOR3 target =
        OnSide(side, {foot.out, Bones()[ankle].position.y + foot.lift, foot.forward}) * AboutY(posture.spin);

    // The knee is the apex of the triangle over the line from the hip to the ankle.
    const float upper = OffsetOf(calf).Magnitude(), lower = OffsetOf(ankle).Magnitude();
    const float reach = std::min((hip - target).Magnitude(), upper + lower);
    const float along = (reach * reach + upper * upper - lower * lower) / (2 * reach);
    const float ahead = std::sqrt(std::max(upper * upper - along * along, 0.0f));
    const V3DMATRIX4 line = Upright(hip - target, right);
    const V3DVECTOR3 hinge = line.GetRow(V3DMATRIX4::kRightRow);

    HangTurned(bones, thigh, Upright(V3DVECTOR3(0, along, -ahead) * line, hinge));
    HangTurned(bones, calf, Upright(V3DVECTOR3(0, reach - along, ahead) * line, hinge));
    HangTurned(bones, ankle, AboutX(std::min(foot.lift * kPointDegreesPerLift, kMostPointDegrees)) * facing);
    Hang(bones, BoneOf(side, kToe));
}

} // namespace

Posture Posture::Mirrored() const
{
    const auto mirror = [](const Turn& turn) { return Turn{turn.bow, -turn.twist, -turn.lean}; };
    return {-spin,         OnSide(Side::Left, shift),
            bounce,        mirror(hips),
            mirror(chest), mirror(head),
            rightArm,      leftArm,
            rightFoot,     leftFoot};
}

Posture Posture::Spun(float degrees) const
{
    Posture spun = *this;
    spun.spin += degrees;
    return spun;
}

BoneMatrices Solve(const Posture& posture)
{
    BoneMatrices bones;
    SolveTrunk(bones, posture);
    for (const Side side : kSides) {
        SolveArm(bones, side, side == Side::Left ? posture.leftArm : posture.rightArm);
        SolveLeg(bones, side, side == Side::Left ? posture.leftFoot : posture.rightFoot, posture);
        Hang(bones, BoneOf(side, kTail));
        Hang(bones, BoneOf(side, kTailEnd));
    }
    return bones;
}

void SwingHair(BoneMatrices& bones, const BoneMatrices& earlier)
{
    constexpr float kDrag = 3.0f;
    const V3DVECTOR3 right = bones[kHead].GetRow(V3DMATRIX4::kRightRow);

    for (const Side side : kSides) {
        const int tail = BoneOf(side, kTail), end = BoneOf(side, kTailEnd);
        V3DVECTOR3 way = bones[end].GetPosition() - earlier[end].GetPosition();

        // Falling lets it fly outward, since it cannot rise along itself.
        way += right * (Outward(side) * std::min(way.y, 0.0f));
        way.y = 0;
        HangTurned(bones, tail, Upright(g_vAxisY + way * kDrag, right));
        HangTurned(bones, end, Upright(g_vAxisY + way * (2 * kDrag), right));
    }
}
