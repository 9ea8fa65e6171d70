#pragma once

#include "engine/stream/V3DVertexType.h"
#include "legacy/effect/V3DGraphicsFX.h"

#include <memory>
#include <span>

class V3DModel;

/// A particle of the legacy effects. Times are frames, angles degrees.
struct V3DParticle {
    V3DVECTOR3 vPos;
    V3DVECTOR3 vVelocity;
    V3DVECTOR3 vDir; ///< in which it was emitted
    int iAge = 0;
    int iLife = 0; ///< what is left of it
    V3DCOLOR color = 0;
    float fSize = 0;

    V3DVECTOR3 vSpinAxis;
    int iSpinPeriod = 0;
    float fSpinAngle = 0;

    V3DVECTOR3 vBubble; ///< how far it wobbles to the side
    int iBubblePeriod = 0;
    float fBubblePhase = 0;
};

/// A piece of a broken model. Its shape lies around its position, in the arrays of the system that broke it.
struct V3DFragmentParticle : V3DParticle {
    std::span<const V3DLVERTEX> vertices;
    std::span<const std::uint16_t> indices;
    std::size_t nTexture = 0;
    std::unique_ptr<V3DGraphicsFX> pSmoke;
};

/// Carries one of its system's models.
struct V3DModelParticle : V3DParticle {
    V3DModel* pModel = nullptr;
    int iLandedFor = 0; ///< counts down from its landing to its removal
};
