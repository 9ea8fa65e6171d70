/*
 * Turns a line of shore points into a strip of wave vertices, coloured for the time of day. Load
 * reads points and colours, and UpdateVB builds three vertices per point: the shore edge, the
 * crest and the far edge. The day and night colours lie in the same order as the vertices, so one
 * index serves all three arrays. CopyToBuffer mixes the colours when the day-night factor calls
 * for it, then writes vertices and indices.
 */
#include "terrain/water/V3DWaterWave.h"

#include "engine/core/V3DLog.h"
#include "foundation/random/VPerlinNoise1D.h"
#include "foundation/random/VRandom.h"
#include "foundation/record/Record.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kPlainVersion = 0x10001000;
constexpr std::uint32_t kDayColorVersion = 0x10002000;
constexpr std::uint32_t kNightColorVersion = 0x10003000;

constexpr V3DCOLOR kUnlit = 0x80808080;
constexpr float kNightDimming = 0.3f;
constexpr float kWidest = 4;
constexpr float kCrest = 0.35f; ///< of the way across the strip
constexpr float kTextureLength = 15;

V3DVECTOR3 SideOf(const V3DVECTOR3& direction)
{
    // A quarter turn in the ground plane: (1, 0, 0) becomes (0, 0, -1). Slope is dropped, so the
    // strip extends level from the shore.
    return V3DNormalize({direction.z, 0, -direction.x});
}

/// The same for every wave, so that a shore always looks the same.
void InitWobble(VPerlinNoise1D& noise)
{
    constexpr int kSamples = 64;
    constexpr int kWaveLength = 23;
    constexpr float kPersistence = 0.995f;
    constexpr int kOctaves = 5;
    constexpr std::uint32_t kSeed = 6036;
    noise.Init(kSamples, 1, kWaveLength, kPersistence, kOctaves, kSeed);
}

/// Keeps waves that overlap out of one plane.
float RandomLift()
{
    constexpr int kSteps = 11;
    constexpr float kStep = 0.01f;
    // One of eleven heights from 0 to 0.1; a remainder of 7 gives 0.07.
    return VRand() % kSteps * kStep;
}

} // namespace

bool V3DWaterWave::Load(VFile* pFile)
{
    *this = {};
    BinaryReader record(*pFile);
    const auto version = record.Get<std::uint32_t>();
    if (record && version != kPlainVersion && version != kDayColorVersion && version != kNightColorVersion)
        return V3DFail("V3DWaterWave::Load(), version [%x] is not supported now!", version);

    int maxPoints = 0;
    record.Value(maxPoints, m_fWidth);
    record.List({}, m_aPoints);
    record.Check(std::ssize(m_aPoints) <= maxPoints, "more points than the maximum");
    const std::size_t vertexCount = kRows * m_aPoints.size();
    // Filled beforehand because the plain version stores no colours and only the newest one stores
    // night colours.
    m_aDayColors.assign(vertexCount, kUnlit);
    m_aNightColors.assign(vertexCount, kUnlit);
    if (version >= kDayColorVersion)
        record.Items(m_aDayColors, vertexCount);
    if (version == kNightColorVersion)
        record.Items(m_aNightColors, vertexCount);
    if (!record) {
        *this = {};
        return V3DFail("V3DWaterWave::Load(), read from the file failed!");
    }

    // This version has day colours only, so the night ones are taken at 30 percent: a channel of
    // 200 becomes 60.
    if (version == kDayColorVersion) {
        std::ranges::transform(m_aDayColors, m_aNightColors.begin(),
                               [](V3DCOLOR day) { return (V3DCOLORVALUE(day) * kNightDimming).ToRGBA(); });
    }
    UpdateVB();
    return true;
}

V3DVECTOR3 V3DWaterWave::SegmentAt(std::size_t point) const
{
    // Also keeps the unsigned size() - 2 below from wrapping round.
    if (m_aPoints.size() < 2)
        return g_vOrigin;
    // The last point has no segment of its own and takes the one before: of four points, the last
    // yields point 3 minus point 2.
    const std::size_t start = std::min(point, m_aPoints.size() - 2);
    return m_aPoints[start + 1] - m_aPoints[start];
}

/// Across the strip, and longer at a bend so that the strip keeps its width.
V3DVECTOR3 V3DWaterWave::OffsetAt(std::size_t point) const
{
    constexpr float kLeastSine = 0.05f;
    const V3DVECTOR3 ahead = SegmentAt(point);
    const V3DVECTOR3 side = V3DNormalize(SideOf(SegmentAt(point > 0 ? point - 1 : 0)) + SideOf(ahead));
    const float sine = V3DCrossProduct(V3DNormalize(ahead), side).Magnitude();
    // On a straight shore the sine is 1. At a right-angled bend it is 0.707, so a width of 4
    // becomes 5.66. The least sine of 0.05 limits the stretch to 20 times at sharp turns.
    return side * (std::min(m_fWidth, kWidest) / std::max(sine, kLeastSine));
}

void V3DWaterWave::UpdateVB()
{
    constexpr float kWobble = 0.1f;
    constexpr V3DCOLOR kClear = kColorRGBMask;

    VPerlinNoise1D noise;
    InitWobble(noise);
    m_aVertices.clear();
    // The vertices below start with plain white and their edge alphas, so a blend mixed for the
    // old ones no longer applies.
    m_blend = {};
    float distance = 0;
    for (std::size_t i = 0; i < m_aPoints.size(); ++i) {
        const V3DVECTOR3& point = m_aPoints[i];
        const V3DVECTOR3 offset = OffsetAt(i);
        const V3DVECTOR3 lift(0, RandomLift(), 0);
        const float u = distance / kTextureLength;
        const float wobble = (noise.GetValue(static_cast<float>(i)).x - 0.5f) * kWobble;
        // The strip tilts: the shore edge is raised by the lift, the far edge lowered by it. Both
        // edges are transparent and the crest between them is opaque, so the wave fades out on
        // either side.
        m_aVertices.push_back({point + lift, kClear, u, 1 + wobble});
        m_aVertices.push_back({point - kCrest * offset, kColorWhite, u, 0.75f + wobble});
        m_aVertices.push_back({point - offset - lift, kClear, u, 0.5f + wobble});
        distance += SegmentAt(i).Magnitude();
    }
}

void V3DWaterWave::SetDeltaPos(const V3DVECTOR3& vDelta)
{
    for (V3DVECTOR3& point : m_aPoints)
        point += vDelta;
    // Rebuilding draws new random lifts, so the heights can differ slightly after a move.
    UpdateVB();
}

void V3DWaterWave::UpdateColors()
{
    // Only the colour is mixed. The alpha is passed through from the vertex, which keeps the edges
    // transparent.
    for (std::size_t i = 0; i < m_aVertices.size(); ++i)
        m_aVertices[i].color = m_blend.Mix(m_aDayColors[i], m_aNightColors[i], V3DColorAlpha(m_aVertices[i].color));
}

void V3DWaterWave::CopyToBuffer(WaveVertex* pVertices, std::uint16_t* pIndices, int iBaseVertex, float dayNightFactor)
{
    constexpr int kSegmentIndices[3 * kFacesPerSegment] = {0, 1, 3, 3, 1, 4, 4, 1, 2, 4, 2, 5};

    // Must come before the copy, or the buffer would get the previous colours.
    if (m_blend.Follow(dayNightFactor))
        UpdateColors();
    std::ranges::copy(m_aVertices, pVertices);
    // A segment needs the three vertices of the next point too. Twelve vertices give starts 0, 3
    // and 6, hence 36 indices; a single point gives none.
    for (int first = 0; first + kRows < GetVertCount(); first += kRows) {
        for (const int index : kSegmentIndices)
            *pIndices++ = static_cast<std::uint16_t>(iBaseVertex + first + index);
    }
}
