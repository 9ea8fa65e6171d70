#pragma once

#include "foundation/math/V3DVector.h"

#include <memory>

class CHLCritter;
class CHLCritterFlock;
class V3DEngine;
class V3DTerrain2;
class V3DTerrainWater;

/// How a flock moves: it places the creatures, resets them for a run, and each step turns their steering terms into
/// one force, with which each creature then animates and keeps clear of the ground and the water.
class CHLFlockBehaviour {
public:
    enum Kind : int { kWander = 0, kSeek = 1, kArrive = 2, kBoids = 3, kFlee = 4, kStartle = 5, kKindCount };

    CHLFlockBehaviour() = default;
    CHLFlockBehaviour(const CHLFlockBehaviour&) = delete;
    CHLFlockBehaviour& operator=(const CHLFlockBehaviour&) = delete;
    virtual ~CHLFlockBehaviour() = default;

    virtual void Scatter(CHLCritterFlock& flock) = 0;
    virtual void Restart(CHLCritterFlock& flock) = 0;
    /// The terrain and the water may be null. The time is in milliseconds.
    virtual void Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime) = 0;

protected:
    /// Somewhere within the flock's cube, heading a random way: upward, or any way when `bAnyPitch`.
    static void PlaceAtRandom(CHLCritter& critter, const CHLCritterFlock& flock, bool bAnyPitch = false);
    /// A random heading of those that do not point down.
    static void TurnAtRandom(CHLCritter& critter);
    /// Backwards along the heading, at up to `fScale` of the top speed.
    static void SetBackwardVelocity(CHLCritter& critter, float fScale);
    /// How every step ends for a creature in flight.
    static void Fly(CHLCritter& critter, const V3DVECTOR3& vSteer, V3DTerrain2* pTerrain, V3DTerrainWater* pWater,
                    int iDeltaTime);
};

/// The behaviour of that kind, about the point where it has one; null for a number that is no kind. The engine's
/// active camera is what startles a flock.
std::unique_ptr<CHLFlockBehaviour> CreateFlockBehaviour(int iKind, const V3DVECTOR3& vPoint, V3DEngine* pEngine);
