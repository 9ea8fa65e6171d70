#include "engine/collectors/V3DShapeCollector.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"

bool V3DShapeCollector::Init(V3DEngine* pEngine, int maxVertices, int maxIndices)
{
    m_pDevice = pEngine->GetV3DDevice();
    const auto create = [&](V3DStream& stream, V3DVertexType type) {
        return stream.Init(m_pDevice, type, maxVertices, maxIndices, V3DSTRM_DEFAULTPOOL, V3DSTRM_DEFAULTPOOL);
    };
    if (!create(m_world.stream, V3DVT_POS_COLOR_TEX1) || !create(m_screen.stream, V3DVT_SCREEN_COLOR_TEX1))
        return V3DFail("%s::Init, Failed to create stream object.", m_szName);
    return m_pDevice->AddUnmanagedDevObject(this);
}

void V3DShapeCollector::Release()
{
    if (m_pDevice)
        std::exchange(m_pDevice, nullptr)->RemoveUnmanagedDevObject(this);
    V3DShapeCollector::BeforeDeviceReset();
    m_world.stream.Release();
    m_screen.stream.Release();
}

bool V3DShapeCollector::BeforeDeviceReset()
{
    m_world.Clear();
    m_screen.Clear();
    return true;
}

template <class Vertex>
bool V3DShapeCollector::Add(Batch<Vertex>& batch, Points points, Indices indices, V3DCOLOR color)
{
    const auto fitsAfter = [&](std::ptrdiff_t vertexCount, std::ptrdiff_t indexCount) {
        return vertexCount + std::ssize(points) <= batch.stream.GetVertCount()
               && indexCount + std::ssize(indices) <= batch.stream.GetIndexCount();
    };
    if (!fitsAfter(0, 0))
        return false;
    if (!fitsAfter(std::ssize(batch.aVertices), std::ssize(batch.aIndices))) {
        Flush(batch);
        batch.Clear();
    }

    for (const std::uint16_t index : indices)
        batch.aIndices.push_back(static_cast<std::uint16_t>(index + batch.aVertices.size()));
    for (const V3DVECTOR3& point : points)
        batch.aVertices.push_back({.pos = point, .diffuse = color});
    return true;
}

template <class Vertex>
bool V3DShapeCollector::Flush(Batch<Vertex>& batch)
{
    const int vertexCount = static_cast<int>(batch.aVertices.size());
    const int indexCount = static_cast<int>(batch.aIndices.size());
    if (vertexCount > 0 && indexCount > 0) {
        if (!batch.stream.SetVerts(batch.aVertices.data(), vertexCount)
            || !batch.stream.SetIndices(batch.aIndices.data(), indexCount))
            return V3DFail("%s, Failed to lock stream!", m_szName);

        const ScopedRenderState lighting(*m_pDevice, gpu::RenderState::Lighting, false, true);
        m_pDevice->ClearTexture(0);
        if constexpr (std::is_same_v<Vertex, V3DLVERTEX>)
            m_pDevice->SetWorldMatrix(g_matIdentity);
        batch.stream.Appear();
        const int corners = m_primitive == gpu::Primitive::LineList ? 2 : 3;
        if (!m_pDevice->DrawIndexedPrimitive(m_primitive, 0, vertexCount, 0, indexCount / corners))
            return false;
    }
    batch.Clear();
    return true;
}

template bool V3DShapeCollector::Add(Batch<V3DLVERTEX>&, Points, Indices, V3DCOLOR);
template bool V3DShapeCollector::Add(Batch<V3DTLVERTEX>&, Points, Indices, V3DCOLOR);
template bool V3DShapeCollector::Flush(Batch<V3DLVERTEX>&);
template bool V3DShapeCollector::Flush(Batch<V3DTLVERTEX>&);
