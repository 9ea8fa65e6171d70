/*
 * Turns a few key postures into bone tracks. At finds the two keys around a beat, blends them
 * float by float, and adds the steps of the feet and the bounce of the knees; Solve makes bone
 * matrices of the result. MakeTracks does this for every frame, lets the hair lag, and stores the
 * bones relative to their parents. Keys must be at different beats, since the blend divides by the
 * time between them.
 */
#include "content/dancer/Move.h"

#include "engine/math/V3DRotation.h"
#include "foundation/math/VScalar.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int kFramesPerBeat = 15;
constexpr float kFullTurn = 360;
constexpr float kHairLagBeats = 0.2f;

using Channels = std::array<float, sizeof(Posture) / sizeof(float)>;

float ValueOf(const Move::Key& key, std::size_t channel)
{
    // The cast reads the posture as an array of floats, so a field of another type would be
    // blended as a meaningless number.
    return std::bit_cast<Channels>(key.posture)[channel];
}

/// The harmonic mean of the slopes on both sides. It never overshoots, so a foot that is down stays where it is.
float SlopeAt(std::span<const Move::Key> keys, std::size_t index, std::size_t channel)
{
    if (index == 0 || index + 1 == keys.size())
        return 0;
    const auto slopeAfter = [&](std::size_t i) {
        return (ValueOf(keys[i + 1], channel) - ValueOf(keys[i], channel)) / (keys[i + 1].beat - keys[i].beat);
    };
    const float before = slopeAfter(index - 1), after = slopeAfter(index);
    // Slopes of 1 and 3 give 1.5, while 1 and -3 give 0. The test also keeps the divisor from
    // being zero.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

Posture Blend(std::span<const Move::Key> keys, std::size_t from, float t)
{
    const float span = keys[from + 1].beat - keys[from].beat;
    Channels channels;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const float eased = V3DLerp(ValueOf(keys[from], i), ValueOf(keys[from + 1], i), t * t * (3 - 2 * t));
        // With the eased value this is a cubic Hermite curve. From 0 to 1 in one beat, with slopes
        // of 1.5 and 0, it has reached 0.6875 halfway.
        channels[i] = eased + span * t * (1 - t) * (SlopeAt(keys, from, i) * (1 - t) - SlopeAt(keys, from + 1, i) * t);
    }
    return std::bit_cast<Posture>(channels);
}

/// A foot that goes from one place on the ground to another steps there and does not slide.
float StepLift(const Foot& from, const Foot& to, float t)
{
    constexpr float kHighestStep = 0.14f;
    if (from.lift > 0 || to.lift > 0)
        return 0;
    // A foot that stays has no distance to cover and is not lifted; one that moves by 0.10 rises
    // 0.10 halfway.
    return std::min(std::hypot(to.out - from.out, to.forward - from.forward), kHighestStep) * std::sin(kPi * t);
}

V3DPose PoseOf(const BoneMatrices& bones, int bone)
{
    const int parent = rig::Bones()[bone].parent;
    const V3DMATRIX4 relative = parent < 0 ? bones[bone] : bones[bone] * bones[parent].GetInverse();
    // Only the pelvis shifts against its parent; the other bones keep their exact offsets, free of
    // rounding from the inverse.
    return {bone == rig::kPelvis ? relative.GetPosition() : rig::OffsetOf(bone), MatrixToQuat(relative)};
}

} // namespace

Move::Move(std::string name, std::vector<Key> keys) : m_strName(std::move(name)), m_aKeys(std::move(keys))
{
    m_aKeys.insert(m_aKeys.begin(), {0, {}});
    // A last spin of 350 degrees ends at 360, and one of 100 goes back to 0, so that she faces the
    // front again.
    m_aKeys.push_back({kBeats, {.spin = kFullTurn * std::round(m_aKeys.back().posture.spin / kFullTurn)}});
}

Posture Move::At(float beat) const
{
    beat = std::clamp<float>(beat, 0, kBeats);
    // The last key is left out of the search, so that beat 8 still finds it as `next`, with t = 1.
    const auto next = std::ranges::upper_bound(m_aKeys.begin(), m_aKeys.end() - 1, beat, {}, &Key::beat);
    const Key& from = next[-1];
    const float t = (beat - from.beat) / (next->beat - from.beat);

    Posture posture = Blend(m_aKeys, next - m_aKeys.begin() - 1, t);
    posture.leftFoot.lift += StepLift(from.posture.leftFoot, next->posture.leftFoot, t);
    posture.rightFoot.lift += StepLift(from.posture.rightFoot, next->posture.rightFoot, t);
    // The hips are lowest on the whole beat and not lowered at all halfway to the next.
    posture.shift.y -= posture.bounce * (1 + std::cos(kTwoPi * beat)) / 2;
    return posture;
}

TrackSetDesc Move::MakeTracks() const
{
    TrackSetDesc tracks{.lastFrame = kBeats * kFramesPerBeat};
    std::vector<BoneMatrices> frames;
    for (int frame = 0; frame <= tracks.lastFrame; ++frame) {
        const float beat = static_cast<float>(frame) / kFramesPerBeat;
        frames.push_back(Solve(At(beat)));
        // Before beat 0.2 the earlier time is negative, and At clamps it to the start.
        SwingHair(frames.back(), Solve(At(beat - kHairLagBeats)));
    }

    for (int bone = 0; bone < rig::kBoneCount; ++bone)
        tracks.Animate(bone, [&](int frame) { return PoseOf(frames[frame], bone); });
    return tracks;
}
