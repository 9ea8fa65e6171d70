/*
 * Builds the vertices and indices of the sky's two meshes on a sphere of radius 50. Cap makes a
 * fan around the top vertex and then rings of quads, and CapDrop gives the height of its rim.
 * Surround stacks four rows, each made of two AddRun quarters, and joins every row to the one
 * below.
 */
#include "legacy/sky/SkyGeometry.h"

#include "foundation/math/VScalar.h"

namespace {

constexpr int kSegments = 6; ///< in a quarter of a circle
constexpr float kRadius = 50.0f;
constexpr float kCapAngle = 0.30543262f;
constexpr float kSurroundHeight = kRadius * 0.7854f;

void AddIndices(SkyGeometry& geometry, std::initializer_list<int> indices)
{
    for (const int index : indices)
        geometry.aIndices.push_back(static_cast<std::uint16_t>(index));
}

/// One quarter of a ring. `fToTop` is the way from the horizon's row of the texture to that of the top.
void AddRun(SkyGeometry& geometry, float fHeight, float fFirstAngle, float fToTop)
{
    constexpr float kHorizonV = 0.5f;
    // The exact comparison holds because Surround passes this very constant for the top row, which
    // thus gets alpha 0.
    const V3DCOLOR color = fHeight == kSurroundHeight ? V3DColorWithAlpha(kColorWhite, 0) : kColorWhite;
    for (int i = 0; i <= kSegments; ++i) {
        const float fShare = static_cast<float>(i) / kSegments;
        const float fAngle = fFirstAngle + fShare * kHalfPi;
        // With a share of 0.45 the coordinate runs from 0.5 at the horizon to 0.95 at the top, and
        // with -0.45 to 0.05. Below the horizon the height is held at 0, so the horizon's row is
        // stretched downward.
        geometry.aVertices.push_back({{.pos = {kRadius * std::cos(fAngle), fHeight, kRadius * std::sin(fAngle)},
                                       .diffuse = color,
                                       .u = 1 - fShare,
                                       .v = kHorizonV + fToTop * std::max(fHeight, 0.0f) / kSurroundHeight}});
    }
}

} // namespace

float SkyGeometry::CapDrop()
{
    return kRadius * std::cos(kCapAngle);
}

SkyGeometry SkyGeometry::Cap()
{
    constexpr int kRingSize = 4 * kSegments;
    SkyGeometry cap;
    const auto addVertex = [&](float fFromTop, float fAzimuth) {
        const float fRing = kRadius * std::sin(fFromTop);
        const float fRim = kRadius * std::sin(kCapAngle);
        const V3DVECTOR3 pos(fRing * std::cos(fAzimuth), kRadius * std::cos(fFromTop), fRing * std::sin(fAzimuth));
        cap.aVertices.push_back({{.pos = pos, .u = (pos.x / fRim + 1) / 2, .v = (pos.z / fRim + 1) / 2}});
    };

    addVertex(0, 0);
    for (int ring = 0; ring < kSegments; ++ring) {
        for (int k = 0; k < kRingSize; ++k) {
            addVertex((ring + 1) * kCapAngle / kSegments, k * kTwoPi / kRingSize);
            // Vertex 0 is the top, so rings start at 1. The modulo closes a ring: in the first
            // one, k = 23 joins vertex 24 to vertex 1.
            const int a = 1 + ring * kRingSize + k;
            const int b = 1 + ring * kRingSize + (k + 1) % kRingSize;
            if (ring == 0)
                AddIndices(cap, {0, a, b});
            else
                AddIndices(cap, {a - kRingSize, a, b, a - kRingSize, b, b - kRingSize});
        }
    }
    return cap;
}

SkyGeometry SkyGeometry::Surround()
{
    constexpr float kStripHeight = 0.45f;
    constexpr int kRunSize = kSegments + 1;
    constexpr int kRingSize = 2 * kRunSize;

    SkyGeometry surround;
    for (const float fHeight : {kSurroundHeight, kSurroundHeight / 6, 0.0f, -kRadius / 3}) {
        AddRun(surround, fHeight, kHalfPi, -kStripHeight);
        AddRun(surround, fHeight, 0, kStripHeight);
    }
    for (int v = 0; v + kRingSize < std::ssize(surround.aVertices); ++v) {
        // The last vertex of a run has no neighbour to its right: vertex 6 lies toward -x, but
        // vertex 7 starts the other quarter at +x.
        if (v % kRunSize != kSegments)
            AddIndices(surround, {v, v + kRingSize, v + kRingSize + 1, v, v + kRingSize + 1, v + 1});
    }
    return surround;
}
