#pragma once

#include "engine/collectors/V3DVertexCollector.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DStatistics.h"
#include "engine/device/V3DDevice.h"

class Record;

/// In this run environment effects are being edited: they draw by themselves, and have room for any setting.
inline constexpr int kRunEnvEffectEditor = 2;

/// Whether billboards and decals hand their vertices to the engine's collector.
bool UsesVertexCollector(const V3DDevice& device);

/// Two lines that older records lack.
void OptionalBlendFields(Record& record, V3DBlendPair& blend);

/// Each channel is truncated.
V3DCOLOR LerpColorBytes(V3DCOLOR from, V3DCOLOR to, float t);

/// The corners of a rectangle on the screen, from its top left to its bottom right, turned about its centre.
/// They are white, and show the whole texture.
std::array<V3DTLVERTEX, 4> ScreenQuad(const V3DVECTOR3& vCenter, float fHalfWidth, float fHalfHeight, float fDegrees);

/// Two triangles for each four corners in that order.
std::vector<std::uint16_t> QuadIndices(int iQuadCount);

/// Blends by a pair until the end of the scope, and by the default after it.
class ScopedBlend {
public:
    ScopedBlend(V3DDevice& device, const V3DBlendPair& blend) : m_device(device)
    {
        device.SetBlend(blend.source, blend.destination);
    }
    ScopedBlend(const ScopedBlend&) = delete;
    ScopedBlend& operator=(const ScopedBlend&) = delete;
    ~ScopedBlend() { m_device.SetDefaultBlend(); }

private:
    V3DDevice& m_device;
};
