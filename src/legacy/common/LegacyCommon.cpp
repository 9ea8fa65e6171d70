/*
 * Holds stateless helpers for drawing effects: blend settings read from records, colours mixed by
 * channel, and screen rectangles whose corner order matches the triangles of QuadIndices.
 */
#include "legacy/common/LegacyCommon.h"

#include "engine/core/V3DEngine.h"
#include "engine/math/V3DMathUtility.h"
#include "foundation/record/Record.h"

bool UsesVertexCollector(const V3DDevice& device)
{
    return device.GetV3DEngine()->GetUseCollector() && g_iV3DRunEnv != kRunEnvEffectEditor;
}

void OptionalBlendFields(Record& record, V3DBlendPair& blend)
{
    // The second line is looked for only when the first was there; otherwise the destination stays
    // as the caller set it.
    if (record.OptionalLine("SrcBlend: %d", blend.source))
        record.Field("DestBlend", blend.destination);
}

V3DCOLOR LerpColorBytes(V3DCOLOR from, V3DCOLOR to, float t)
{
    // From the difference, so that a channel that does not change is not rounded down.
    const auto lerp = [&](int (*channel)(V3DCOLOR)) {
        // From 200 to 100 at 0.25 gives 175, and a channel that is 255 at both ends stays 255 for
        // any t.
        return V3DClampChannel(static_cast<float>(channel(from)) + static_cast<float>(channel(to) - channel(from)) * t);
    };
    return V3DPackARGB(lerp(V3DColorAlpha), lerp(V3DColorRed), lerp(V3DColorGreen), lerp(V3DColorBlue));
}

std::array<V3DTLVERTEX, 4> ScreenQuad(const V3DVECTOR3& vCenter, float fHalfWidth, float fHalfHeight, float fDegrees)
{
    const float fSin = g_pV3DMathUtility->Sin(fDegrees);
    const float fCos = g_pV3DMathUtility->Cos(fDegrees);
    const auto corner = [&](float u, float v) {
        const float x = (2 * u - 1) * fHalfWidth;
        const float y = (2 * v - 1) * fHalfHeight;
        // At 90 degrees the corner (10, -5), top right, lands at (-5, -10), so growing angles turn
        // anticlockwise.
        return V3DTLVERTEX{.pos = vCenter + V3DVECTOR3(x * fCos + y * fSin, y * fCos - x * fSin, 0), .u = u, .v = v};
    };
    return {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};
}

std::vector<std::uint16_t> QuadIndices(int iQuadCount)
{
    std::vector<std::uint16_t> aIndices;
    for (int quad = 0; quad < iQuadCount; ++quad) {
        // Quad 1 gives 4, 5, 6, 6, 5, 7. Sixteen bits suffice for 16384 quads, whose last index is
        // 65535.
        for (const int corner : {0, 1, 2, 2, 1, 3})
            aIndices.push_back(static_cast<std::uint16_t>(4 * quad + corner));
    }
    return aIndices;
}
