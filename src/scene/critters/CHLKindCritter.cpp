/*
 * Implements the creature, whose kinds differ by one row of a tuning table that holds numbers and
 * picks variants of wandering, moving, avoiding and animating. In a step, a behaviour first sums
 * force terms such as Seek, Separation and Contain, which leave position and velocity alone.
 * Animate then applies the stored force, brakes, picks the action, turns the creature and places
 * its model. Avoid follows and bends the velocity by a predicted position. Reset has to come
 * before all this, since it loads the sizes and limits that the terms use.
 */
#include "scene/critters/CHLKindCritter.h"

#include "foundation/math/VRounding.h"
#include "models/CHCModel.h"
#include "platform/os/Gbk.h"
#include "scene/critters/CHLCritterFlock.h"
#include "terrain/land/V3DTerrain2.h"
#include "terrain/water/V3DTerrainWater.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

enum class WanderWay { Planar, Spatial, SpatialLimited };
enum class HeadingWay { Any, Horizontal, Upward };
enum class MoveWay { Flutter, Drift, Plain, SwimA, SwimB, SwimC };
enum class AvoidWay { Flyer, Winged, Swimmer };
enum class ActionWay { Endless, Once, RestOrFly };

// Read by AvoidAsSwimmer alone. fLeastBounce must not exceed 0.9, the upper end of the std::clamp
// in which it is the lower one.
struct SwimmerAvoidance {
    float fLookAhead;
    float fLeastBounce;
    float fBounceAcross; ///< of the horizontal velocity, reversed
    float fBounceUp;     ///< of the downward velocity, reversed
    float fLift;         ///< of the point tested against the surface
    float fTurnBack;     ///< the bend when the point lies well above the water
};

constexpr SwimmerAvoidance kNoSwimming = {};

} // namespace

// The table needs one row per kind in the order of CHLCritterKind, since the constructor indexes
// it by the kind's number. Reset copies the first six values into the creature, where behaviours
// may change them; the others are read from the row.
struct CritterTuning {
    float fSize, fMaxForce, fMaxSpeed, fMinSpeed, fBrake, fMaxBank, fPitchLimit;
    bool bSmoothBank;
    WanderWay wander;
    float fWanderRate;
    bool bSeekLimited;
    bool bFleeBySize;
    HeadingWay heading;
    MoveWay move;
    bool bPullIn;        ///< else steer back in
    float fContainGain;  ///< of the steering back in
    float fContainReach; ///< of the radius, the most that the steering back in counts
    AvoidWay avoid;
    SwimmerAvoidance swim;
    float fLevelBelow; ///< flies level, and keeps its heading below this horizontal speed; 0 banks instead
    float fBankSmoothing;
    const char* szAction;
    ActionWay action;
    float fSpeedOffset, fSpeedScale; ///< the model plays at (speed + offset) × scale
    bool bWingBeat;                  ///< plays faster with its back up
};

namespace {

// The share of the steering's velocity change that Move lets through: half for Flutter, 0.15 for
// SwimB. A new MoveWay needs an entry at its own position.
constexpr float kMovingBlend[] = {0.5f, 0.5f, 0.21f, 0.21f, 0.15f, 0.21f}; // by MoveWay
constexpr float kFlyerLookAhead = 5;
constexpr float kWingedLookAhead = 5;
constexpr int kTransitionMs = 200;
constexpr float kSecondsPerMs = 0.001f;

// clang-format off
constexpr std::array<CritterTuning, CRITTER_KIND_COUNT> kTunings = {{
    // size, force, top, least, brake, bank, pitch; smooth; wander, rate; seek limited, flee by size; heading; move;
    // pull, gain, reach; avoid, swimming; level, smoothing; action; speed offset, scale, wing beat
    {0.2f, 1.5f, 2.4f, 0, 0, 0.05f, kPi / 4, false, WanderWay::Planar, 20, true, false, HeadingWay::Horizontal,
     MoveWay::Flutter, true, 0, 0, AvoidWay::Flyer, kNoSwimming, 0.0001f, 0, "飞行", ActionWay::Endless, 1, 2, false},
    {0.2f, 3.0f, 2.0f, 0, 0, kPi / 20, kPi / 10, false, WanderWay::SpatialLimited, 5, true, true, HeadingWay::Any,
     MoveWay::SwimA, false, 2, 0.4f, AvoidWay::Swimmer, {4, 0.6f, 0.4f, 0.8f, 0.1f, 0.8f}, 0, 0.15f, "游动",
     ActionWay::Once, 0, 1.5f, false},
    {0.2f, 5.0f, 4.0f, 0, 0, kPi / 50, 2 * kPi / 5, false, WanderWay::SpatialLimited, 5, true, true, HeadingWay::Any,
     MoveWay::SwimB, false, 2, 0.4f, AvoidWay::Swimmer, {4, 0.5f, 0.2f, 0.3f, 0, 0.8f}, 0, 0.1f, "游动",
     ActionWay::Endless, 0.5f, 2, false},
    {0.2f, 5.0f, 3.0f, 0, 0, kPi / 10, kPi / 50, false, WanderWay::SpatialLimited, 5, true, true, HeadingWay::Any,
     MoveWay::SwimC, false, 2, 0.4f, AvoidWay::Swimmer, {5, 0.6f, 0.5f, 0.8f, 0, 0.9f}, 0, 0.2f, "游动",
     ActionWay::Once, 1, 4, false},
    {1.0f, 9.0f, 7.0f, 2.0f, 0, kPi / 4, 2 * kPi / 5, true, WanderWay::Spatial, 16, false, false, HeadingWay::Upward,
     MoveWay::Plain, false, 1, 1, AvoidWay::Winged, kNoSwimming, 0, 0.15f, "扇动翅膀", ActionWay::Endless, 0, 0.5f,
     true},
    {0.002f, 0.1f, 0.7f, 0, 0.1f, 0.001f, kPi / 4, false, WanderWay::Planar, 20, true, false, HeadingWay::Horizontal,
     MoveWay::Drift, true, 0, 0, AvoidWay::Flyer, kNoSwimming, 0.1f, 0, "飞行", ActionWay::Endless, 0, 2, false},
    {1.0f, 9.0f, 7.0f, 2.0f, 0, kPi / 4, 2 * kPi / 5, true, WanderWay::Spatial, 16, false, false, HeadingWay::Upward,
     MoveWay::Plain, false, 1, 1, AvoidWay::Winged, kNoSwimming, 0, 0.15f, "扇动翅膀", ActionWay::RestOrFly, 0, 0.5f,
     true},
}};
// clang-format on

// The resting kind's composite model has an action for each mode.
constexpr const char* kFastFlight = "快速飞行";
constexpr const char* kIdle = "休闲";

} // namespace

std::unique_ptr<CHLCritter> CreateCritter(int iKind)
{
    // The constructor indexes the table unchecked, so numbers outside 0 to 6 must stop here.
    if (iKind < 0 || iKind >= CRITTER_KIND_COUNT)
        return nullptr;
    return std::make_unique<CHLKindCritter>(static_cast<CHLCritterKind>(iKind));
}

CHLKindCritter::CHLKindCritter(CHLCritterKind kind) : m_eKind(kind), m_tuning(kTunings[kind]) {}

float CHLKindCritter::GetPitchLimit() const
{
    return m_tuning.fPitchLimit;
}

// A smoothed kind goes a tenth of the way to the requested bank: from 0 towards 0.5 it returns
// 0.05. Other kinds take the bank at once.
float CHLKindCritter::KeptBank(float fBank) const
{
    constexpr float kBankFollow = 0.1f;
    return m_tuning.bSmoothBank ? m_fBank + (fBank - m_fBank) * kBankFollow : fBank;
}

V3DVECTOR3 CHLKindCritter::RestrictInitialHeading(const V3DVECTOR3& vDir) const
{
    switch (m_tuning.heading) {
    case HeadingWay::Horizontal: return {vDir.x, 0, vDir.z};
    case HeadingWay::Upward: return {vDir.x, std::fabs(vDir.y), vDir.z};
    case HeadingWay::Any: break;
    }
    return vDir;
}

// Overwrites whatever a behaviour has changed with the kind's own limits, and drops motion, wander
// and bank. It runs after ResetCommon so that these values stand. Clearing the flag lets
// StartAction play the action again.
void CHLKindCritter::Reset()
{
    ResetCommon();
    m_fSize = m_tuning.fSize;
    m_fMaxForce = m_tuning.fMaxForce;
    m_fMaxSpeed = m_tuning.fMaxSpeed;
    m_fMinSpeed = m_tuning.fMinSpeed;
    m_fBrake = m_tuning.fBrake;
    m_fMaxBank = m_tuning.fMaxBank;
    m_vVel = g_vOrigin;
    m_vWander = g_vOrigin;
    m_vSteer = g_vOrigin;
    m_fBank = 0;
    m_bActionStarted = false;
}

// A random walk: m_vWander persists between steps, and each axis shifts by at most the rate times
// dt, so the force turns gradually. At rate 20 and dt 0.05 the step is 1, and a draw of 0.75 adds
// 0.5.
V3DVECTOR3 CHLKindCritter::Wander(float dt)
{
    const float fStep = m_tuning.fWanderRate * dt;
    auto wander = [&](float& value) {
        value = std::clamp(value + (2 * CritterDraw() - 1) * fStep, -m_fMaxForce, m_fMaxForce);
    };
    wander(m_vWander.x);
    if (m_tuning.wander != WanderWay::Planar)
        wander(m_vWander.y);
    wander(m_vWander.z);
    // Limiting each axis bounds a box, whose corners lie beyond the maximum: (3, 3, 3) has length
    // 5.2 and is cut to 3. The stored walk stays uncut.
    if (m_tuning.wander == WanderWay::SpatialLimited)
        return CritterLimitLength(m_vWander, 0, m_fMaxForce);
    return m_vWander;
}

// Takes the offset to the target as the wanted velocity and returns the change needed: 3 units
// away and closing at 1 gives 2. For kinds without the limit the force keeps growing with
// distance.
V3DVECTOR3 CHLKindCritter::Seek(const V3DVECTOR3& vTarget)
{
    const V3DVECTOR3 vSteer = (vTarget - m_vPos) - m_vVel;
    return m_tuning.bSeekLimited ? CritterLimitLength(vSteer, 0, m_fMaxForce) : vSteer;
}

// Seek reversed, but limited for every kind. Dividing by a size of 0.2 makes the force five times
// as large before the limit, so swimmers reach full force sooner.
V3DVECTOR3 CHLKindCritter::Flee(const V3DVECTOR3& vTarget)
{
    V3DVECTOR3 vSteer = (m_vPos - vTarget) - m_vVel;
    if (m_tuning.bFleeBySize)
        vSteer /= m_fSize;
    return CritterLimitLength(vSteer, 0, m_fMaxForce);
}

// Nearer than fNear counts in any direction, beyond fFar does not count, and in between the angle
// to the heading decides. The near test runs first, so it wins where the ranges overlap, and it
// keeps the zero vector of a creature at the same spot from CritterNormalize.
bool CHLKindCritter::IsNeighbour(const CHLCritter& other, float fNear, float fFar, float fCosLimit) const
{
    if (&other == this)
        return false;
    const V3DVECTOR3 vTo = other.m_vPos - m_vPos;
    const float fDistance = vTo.Magnitude();
    if (fDistance < fNear)
        return true;
    if (fDistance > fFar)
        return false;
    return V3DDotProduct(m_vDir, CritterNormalize(vTo)) > fCosLimit;
}

// Averages what `of` takes from each neighbour. With none it returns false and a zero mean,
// without dividing. Each call scans the whole flock, so the cost of a step grows with the square
// of the flock's size.
template <class Of>
bool CHLKindCritter::NeighbourMean(float fNear, float fFar, float fCosLimit, const CHLCritterFlock& flock, Of of,
                                   V3DVECTOR3& vMean) const
{
    int iCount = 0;
    vMean = g_vOrigin;
    for (const std::unique_ptr<CHLCritter>& pOther : flock.GetCritters()) {
        if (IsNeighbour(*pOther, fNear, fFar, fCosLimit)) {
            vMean += of(*pOther);
            ++iCount;
        }
    }
    if (iCount > 0)
        vMean /= static_cast<float>(iCount);
    return iCount > 0;
}

// Averages a push away from each neighbour that fades as 1 / distance: 2 at a distance of 0.5.
// Within the body size the push instead shrinks with the distance; for size 0.2 it is 25 at the
// edge, against 5 just outside. NeighbourMean's result can be ignored, as no neighbours means a
// zero push.
V3DVECTOR3 CHLKindCritter::Separation(float fFar, float fCosLimit, const CHLCritterFlock& flock) const
{
    constexpr float kNearSizes = 4;
    constexpr float kOverlapPush = 5;
    V3DVECTOR3 vAway;
    NeighbourMean(
        kNearSizes * m_fSize, fFar, fCosLimit, flock,
        [this](const CHLCritter& other) {
            const V3DVECTOR3 e = m_vPos - other.m_vPos;
            const float fDistance = e.Magnitude();
            // Touching bodies push hard; one exactly on top pushes nowhere.
            if (fDistance <= m_fSize)
                return e * (kOverlapPush / (m_fSize * m_fSize));
            return e / (fDistance * fDistance);
        },
        vAway);
    return CritterLimitLength(vAway, 0, m_fMaxForce);
}

V3DVECTOR3 CHLKindCritter::Alignment(float fFar, float fCosLimit, const CHLCritterFlock& flock) const
{
    return TowardNeighbours(&CHLCritter::m_vDir, fFar, fCosLimit, flock);
}

V3DVECTOR3 CHLKindCritter::Cohesion(float fFar, float fCosLimit, const CHLCritterFlock& flock) const
{
    return TowardNeighbours(&CHLCritter::m_vPos, fFar, fCosLimit, flock);
}

// The member pointer selects the heading for Alignment and the position for Cohesion; the force is
// the neighbours' mean less the creature's own value. Without the early return, a zero mean would
// make Cohesion steer a lone creature to the world origin.
V3DVECTOR3 CHLKindCritter::TowardNeighbours(V3DVECTOR3 CHLCritter::*pOf, float fFar, float fCosLimit,
                                            const CHLCritterFlock& flock) const
{
    constexpr float kNearSizes = 3;
    V3DVECTOR3 vMean;
    if (!NeighbourMean(
            kNearSizes * m_fSize, fFar, fCosLimit, flock, [pOf](const CHLCritter& other) { return other.*pOf; }, vMean))
        return g_vOrigin;
    return CritterLimitLength(vMean - this->*pOf, 0, m_fMaxForce);
}

// Zero inside the sphere, so callers add it unconditionally. Kinds that pull in get a force
// towards the centre that grows with the overshoot and is not limited here: 2 units out at maximum
// force 1.5 gives 3.
V3DVECTOR3 CHLKindCritter::Contain(const V3DVECTOR3& vCentre, float fRadius)
{
    const V3DVECTOR3 vToCentre = vCentre - m_vPos;
    const float fDistance = vToCentre.Magnitude();
    if (fDistance < fRadius)
        return g_vOrigin;
    const V3DVECTOR3 c = CritterNormalize(vToCentre);
    if (m_tuning.bPullIn)
        return c * ((fDistance - fRadius) * m_fMaxForce);

    // Removing the part of the seeking force along the heading leaves a force that turns the
    // creature rather than one that speeds it up.
    const V3DVECTOR3 s = Seek(vCentre);
    const V3DVECTOR3 vLateral = s - m_vDir * V3DDotProduct(s, m_vDir);
    // With radius 20, reach 0.4 and gain 2, being 3 units out counts 6, and 8 units or more counts
    // 16.
    const float fBack = std::min(fDistance - fRadius, m_tuning.fContainReach * fRadius) * m_tuning.fContainGain;
    return CritterLimitLength(vLateral + c * fBack, 0, m_fMaxForce);
}

// Adds steering × dt × blend to the velocity: force 1.5 over 0.04 s at blend 0.5 adds 0.03. The
// nudge comes before the speed limit, so a swimmer's stroke cannot exceed the top speed, and the
// position advances with the limited velocity.
void CHLKindCritter::Move(float dt)
{
    const V3DVECTOR3 w = m_vVel + m_vSteer * dt;
    m_vVel = CritterLerp(m_vVel, w, kMovingBlend[static_cast<int>(m_tuning.move)]);
    Nudge();
    m_vVel = CritterLimitLength(m_vVel, m_fMinSpeed, m_fMaxSpeed);
    m_vPos += m_vVel * dt;
}

// Adds the kind's own irregularity, per step and not scaled by time. The speed is taken before any
// jitter, so swimmers judge a standstill by their steered velocity.
void CHLKindCritter::Nudge()
{
    // Each of three draws nudges the velocity on one axis: the first on z, the last on x.
    auto jitter = [this](float fAcross, float fUp) {
        const float a = CritterDraw();
        const float b = CritterDraw();
        const float c = CritterDraw();
        m_vVel += V3DVECTOR3((c - 0.5f) * fAcross, (b - 0.5f) * fUp, (a - 0.5f) * fAcross) * m_fMaxSpeed;
    };
    const float fSpeed = m_vVel.Magnitude();
    switch (m_tuning.move) {
    case MoveWay::Flutter: jitter(0.05f, 0.3f); break;
    case MoveWay::Drift: jitter(0.05f, 0.05f); break;
    case MoveWay::Plain: break;
    case MoveWay::SwimA:
        // Now and then a stroke: from a standstill it sets off and drifts to a stop again.
        if (OneIn(10)) {
            m_fBrake = 0;
            if (fSpeed < 0.05f * m_fMaxSpeed) {
                m_vVel = m_vDir * (0.8f * m_fMaxSpeed);
                m_fBrake = std::min(CritterDraw() * 0.01f, 1.0f);
            }
        }
        break;
    case MoveWay::SwimB:
        // Unlike SwimA, this draws a new brake whenever the chance comes up, even in motion. From
        // a near standstill it sets off at 45 to 90 percent of top speed.
        if (OneIn(20)) {
            if (fSpeed < 0.05f * m_fMaxSpeed)
                m_vVel = m_vDir * (m_fMaxSpeed * (CritterDraw() + 1) * 0.5f * 0.9f);
            m_fBrake = std::min(CritterDraw() * 0.03f, 1.0f);
        }
        break;
    case MoveWay::SwimC:
        if (OneIn(30)) {
            if (fSpeed < 0.1f * m_fMaxSpeed)
                m_vVel = m_vDir * (0.8f * m_fMaxSpeed);
            m_fBrake = std::min(CritterDraw() * 0.001f, 1.0f);
        }
        jitter(0.04f, 0.04f);
        break;
    }
}

// Tests where the creature is heading rather than where it is, so the bend starts early. A 33 ms
// step with a look-ahead of 5 asks Predict for 165 ms.
void CHLKindCritter::Avoid(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, int iDeltaTime)
{
    const float fLookAhead = m_tuning.avoid == AvoidWay::Flyer    ? kFlyerLookAhead
                             : m_tuning.avoid == AvoidWay::Winged ? kWingedLookAhead
                                                                  : m_tuning.swim.fLookAhead;
    const V3DVECTOR3 p = Predict(TruncateToInt(static_cast<float>(iDeltaTime) * fLookAhead));
    switch (m_tuning.avoid) {
    case AvoidWay::Flyer: AvoidAsFlyer(pTerrain, pWater, p); break;
    case AvoidWay::Winged: AvoidAsWinged(pTerrain, pWater, p); break;
    case AvoidWay::Swimmer: AvoidAsSwimmer(pTerrain, pWater, p); break;
    }
}

// Holds the predicted point between 0.5 and 5 above the ground and clear of the water. The
// velocity is read again before each bend, so a later check works on what an earlier one left.
// Bends grow with the error: 1 above the ceiling gives 0.4, and 2.5 or more gives 1.
void CHLKindCritter::AvoidAsFlyer(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, const V3DVECTOR3& p)
{
    constexpr float kCeiling = 5.0f;
    constexpr float kFloor = 0.5f;
    if (pTerrain) {
        const float h = pTerrain->GetPosHeight(p);
        const float fAbove = p.y - (h + kCeiling);
        if (fAbove > 0) {
            const V3DVECTOR3 v = m_vVel;
            BendVelocity({v.x, std::min(v.y, -0.2f * m_fMaxSpeed), v.z}, std::min(fAbove * 0.4f, 1.0f));
        }
        const float fBelow = (h + kFloor) - p.y;
        if (fBelow > 0) {
            const V3DVECTOR3 v = m_vVel;
            BendVelocity({0.5f * v.x, std::max(v.y, 0.3f * m_fMaxSpeed), 0.5f * v.z}, std::min(fBelow * 0.5f, 1.0f));
        }
    }
    if (pWater && pWater->IsUnderWater(p - g_vAxisY)) {
        const V3DVECTOR3 v = m_vVel;
        BendVelocity({0.5f * v.x, std::max(v.y, 0.5f * m_fMaxSpeed), 0.5f * v.z}, std::min(v.Magnitude() * 0.1f, 0.7f));
    }
}

// Has no ceiling, and its clearance over the ground grows with speed: 0.4 at speed 2, 1.4 at speed
// 7.
void CHLKindCritter::AvoidAsWinged(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, const V3DVECTOR3& p)
{
    constexpr float kClearance = 0.2f; ///< of the speed
    constexpr float kClimbOutOfWater = 1.0f;
    if (pTerrain) {
        const V3DVECTOR3 v = m_vVel;
        const float fBelow = pTerrain->GetPosHeight(p) + kClearance * v.Magnitude() - p.y;
        if (fBelow > 0)
            BendVelocity({0.5f * v.x, std::max(v.y, 0.1f * m_fMaxSpeed), 0.5f * v.z}, std::min(fBelow, 0.8f));
    }
    if (pWater && pWater->IsUnderWater(p - g_vAxisY)) {
        const V3DVECTOR3 v = m_vVel;
        BendVelocity({0.5f * v.x, std::max(v.y, kClimbOutOfWater), 0.5f * v.z}, std::min(v.Magnitude() * 0.1f, 0.7f));
    }
}

// Bounces the creature when the predicted point comes within 1 of the bottom, then turns it down
// if that point leaves the water. Without water the bottom check alone applies.
void CHLKindCritter::AvoidAsSwimmer(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, const V3DVECTOR3& p)
{
    const SwimmerAvoidance& swim = m_tuning.swim;
    if (pTerrain) {
        const V3DVECTOR3 v = m_vVel;
        const float fBelow = pTerrain->GetPosHeight(p) + 1 - p.y;
        if (fBelow > 0) {
            // A creature already rising well keeps its climb; one sinking at 1 with fBounceUp 0.8
            // is sent up at 0.8.
            const float fUp = v.y > 0.1f * m_fMaxSpeed ? v.y : -swim.fBounceUp * v.y;
            BendVelocity({-swim.fBounceAcross * v.x, fUp, -swim.fBounceAcross * v.z},
                         std::clamp(fBelow, swim.fLeastBounce, 0.9f));
        }
    }
    if (!pWater)
        return;
    // A positive lift raises the tested point, so the creature turns down before its predicted
    // point reaches the surface.
    const V3DVECTOR3 q = p + V3DVECTOR3(0, swim.fLift, 0);
    if (pWater->IsUnderWater(q))
        return;
    const V3DVECTOR3 v = m_vVel;
    V3DVECTOR3 vTarget(v.x, std::min(v.y, -0.2f * m_fMaxSpeed), v.z);
    float fBend = std::clamp(v.Magnitude() * 0.1f, 0.3f, 0.7f);
    // Well out of the water it turns round as well as down.
    if (q.y - pWater->GetWaterHeight(q) > m_fSize) {
        vTarget.x = -vTarget.x;
        vTarget.z = -vTarget.z;
        fBend = swim.fTurnBack;
    }
    BendVelocity(vTarget, fBend);
}

// The order matters: Nudge, within Move, may choose a brake that Brake then applies, the heading
// follows the resulting velocity, and the model is placed last, from the final position and axes.
void CHLKindCritter::Animate(int iDeltaTime, int iMode)
{
    Move(static_cast<float>(iDeltaTime) * kSecondsPerMs);
    Brake(m_fBrake);
    StartAction(iMode);
    TurnToHeading();
    PlaceModel(iDeltaTime, iMode);
}

// Returns early while nothing changes, so that a running action is not started over on each step.
// The resting kind switches when the mode does; the others start once after a Reset. The start is
// recorded even when the model pointer is null, so the model must be set beforehand.
void CHLKindCritter::StartAction(int iMode)
{
    V3DSkinModel* pSkin = m_pSkinModel.get();
    CHCModel* pModel = m_pModel.get();
    auto playComposite = [pModel](const char* szName) {
        if (pModel)
            pModel->PlayActionByName(os::Gbk(szName), 1.0f, true, kTransitionMs, true, 0, false);
    };
    auto playSkin = [pSkin](const char* szName, bool bOnce) {
        if (!pSkin)
            return;
        if (bOnce)
            pSkin->PlayActionOnce(os::Gbk(szName), 1.0f, kTransitionMs, true, false);
        else
            pSkin->PlayActionByName(os::Gbk(szName), 0, -1, kTransitionMs, true, false, false);
    };

    if (m_tuning.action == ActionWay::RestOrFly) {
        if (iMode == m_iMode)
            return;
        if (!m_bComposite)
            playSkin(m_tuning.szAction, false);
        else if (iMode == kFlying)
            playComposite(kFastFlight);
        else if (iMode == kResting)
            playComposite(kIdle);
        m_iMode = iMode;
        m_bActionStarted = true;
        return;
    }

    // The action loops from the first flight on; a creature that starts at rest never plays it.
    if (std::exchange(m_bActionStarted, true) || iMode != kFlying)
        return;
    if (m_bComposite)
        playComposite(m_tuning.szAction);
    else
        playSkin(m_tuning.szAction, m_tuning.action == ActionWay::Once);
}

void CHLKindCritter::TurnToHeading()
{
    if (m_tuning.fLevelBelow > 0) {
        const bool bSlow = std::hypot(m_vVel.x, m_vVel.z) < m_tuning.fLevelBelow;
        SetHeading(bSlow ? m_vDir : V3DVECTOR3(m_vVel.x, 0, m_vVel.z), 0);
        return;
    }
    V3DVECTOR3 d = CritterLimitLength(m_vVel, 0, 1);
    // Below speed 0.1, whose square is 0.01, the velocity gives no steady direction, so the old
    // heading stays.
    if (d.SquaredMagnitude() < 0.01f)
        d = m_vDir;
    const V3DVECTOR3 s = CritterLimitLength(m_vSteer, 0, 1);
    // The bracket is the sideways part of the steering: 0 when it points along the heading, 1 for
    // full steering along x while heading along z. With a maximum bank of pi / 4 and smoothing
    // 0.15, that asks for a bank of about 0.12 in the first step from level.
    const float fTarget = m_fMaxBank * (d.z * s.x - d.x * s.z);
    SetHeading(d, m_fBank + (fTarget - m_fBank) * m_tuning.fBankSmoothing);
}

// Plays the animation faster as the creature speeds up. CRITTER_FLUTTER at rest gets (0 + 1) × 2,
// so 33 ms plays as 66, while CRITTER_DRIFT, with no offset, freezes at speed 0. m_bComposite
// decides which of the two models is driven.
void CHLKindCritter::PlaceModel(int iDeltaTime, int iMode)
{
    constexpr float kBackUpBeat = 1.2f;
    constexpr float kBackDownBeat = 0.9f;
    float fFactor = (m_vVel.Magnitude() + m_tuning.fSpeedOffset) * m_tuning.fSpeedScale;
    if (m_tuning.bWingBeat)
        fFactor *= m_vUp.y > 0 ? kBackUpBeat : kBackDownBeat;
    int iPlayTime = TruncateToInt(static_cast<float>(iDeltaTime) * fFactor);

    if (m_bComposite) {
        if (!m_pModel)
            return;
        // At rest the resting kind plays its idle action at its own pace.
        if (m_tuning.action == ActionWay::RestOrFly && iMode == kResting)
            iPlayTime = iDeltaTime;
        m_pModel->SetPos(m_vPos);
        m_pModel->SetDirAndUp(m_vDir, m_vUp);
        // The lower bound keeps a negative time from wrapping round to a huge unsigned one.
        m_pModel->Tick(static_cast<std::uint32_t>(std::max(iPlayTime, 0)));
    } else if (m_pSkinModel) {
        m_pSkinModel->SetPosDirAndUp(m_vPos, m_vDir, m_vUp);
        m_pSkinModel->Update(iPlayTime, false);
    }
}
