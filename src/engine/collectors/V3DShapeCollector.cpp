/*
 * Copies shapes into one of two streams, world or screen, and draws each stream with a single call
 * when it is flushed or too full for the next shape. A batch moves between open, with both buffers
 * locked for writing, and closed, as drawing needs it. Its counts say how much is gathered and
 * survive closing, so adding can go on after a reopening.
 */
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
    // The pointer is emptied as it is used, so a second `Release`, such as the destructor's, does
    // not unregister again.
    if (m_pDevice)
        std::exchange(m_pDevice, nullptr)->RemoveUnmanagedDevObject(this);
    // Buffers must be unlocked before their streams go. Naming the class keeps a subclass's
    // override out of this call.
    V3DShapeCollector::BeforeDeviceReset();
    m_world.stream.Release();
    m_screen.stream.Release();
}

bool V3DShapeCollector::BeforeDeviceReset()
{
    const auto drop = [](auto& batch) {
        CloseBuffers(batch);
        batch.iVertexCount = batch.iIndexCount = 0;
    };
    drop(m_world);
    drop(m_screen);
    return true;
}

template <class Vertex>
bool V3DShapeCollector::OpenBuffers(Batch<Vertex>& batch)
{
    if (batch.pVertices)
        return true;
    if (batch.stream.LockVertexBuffer(0, 0, &batch.pVertices) && batch.stream.LockIndexBuffer(0, 0, &batch.pIndices))
        return true;
    // When only the vertex buffer could be locked, it is unlocked again, so the pointers are
    // either both set or both null.
    CloseBuffers(batch);
    return false;
}

template <class Vertex>
void V3DShapeCollector::CloseBuffers(Batch<Vertex>& batch)
{
    // Each pointer is cleared as it is tested, which makes closing a closed batch harmless.
    if (std::exchange(batch.pIndices, nullptr))
        batch.stream.UnlockIndexBuffer();
    if (std::exchange(batch.pVertices, nullptr))
        batch.stream.UnlockVertexBuffer();
}

template <class Vertex>
bool V3DShapeCollector::Lock(Batch<Vertex>& batch, bool bLock)
{
    if (!bLock) {
        CloseBuffers(batch);
        return true;
    }
    if (!OpenBuffers(batch))
        return false;
    // Only a successful lock forgets the shapes; after a failed one the counts still stand.
    batch.iVertexCount = batch.iIndexCount = 0;
    return true;
}

template <class Vertex>
bool V3DShapeCollector::Add(Batch<Vertex>& batch, Points points, Indices indices, V3DCOLOR color)
{
    const auto fitsAfter = [&](int vertexCount, int indexCount) {
        return vertexCount + std::ssize(points) <= batch.stream.GetVertCount()
               && indexCount + std::ssize(indices) <= batch.stream.GetIndexCount();
    };
    // A shape too big for even an empty buffer is refused here, before it can cause a needless
    // flush.
    if (!fitsAfter(0, 0))
        return false;
    // When the gathered shapes cannot be drawn to make room, they stay for the next flush and these are refused.
    if (!fitsAfter(batch.iVertexCount, batch.iIndexCount) && !Flush(batch))
        return false;
    // Reopening keeps what a failed flush left in the buffers; a flush that drew has emptied the counts.
    if (!OpenBuffers(batch))
        return V3DFail("%s", m_szLockFailure);

    // Indices count from 0 in each call, so they are shifted past the vertices already there:
    // after 4 vertices, 0, 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
    for (std::size_t i = 0; i < indices.size(); ++i)
        batch.pIndices[batch.iIndexCount + i] = static_cast<std::uint16_t>(indices[i] + batch.iVertexCount);
    for (std::size_t i = 0; i < points.size(); ++i)
        batch.pVertices[batch.iVertexCount + i] = {.pos = points[i], .diffuse = color};
    batch.iVertexCount += static_cast<int>(points.size());
    batch.iIndexCount += static_cast<int>(indices.size());
    return true;
}

template <class Vertex>
bool V3DShapeCollector::Flush(Batch<Vertex>& batch)
{
    CloseBuffers(batch);
    // Vertices without indices draw nothing, so they are dropped instead of taking up room.
    if (batch.iVertexCount == 0 || batch.iIndexCount == 0) {
        batch.iVertexCount = batch.iIndexCount = 0;
        return true;
    }

    // Lighting goes back on on every way out, a failed draw too, so that a failure leaves no state behind.
    const ScopedRenderState lighting(*m_pDevice, gpu::RenderState::Lighting, false, true);
    m_pDevice->ClearTexture(0);
    // World points arrive already placed, so the world matrix must not move them again. Screen
    // points are in pixels and do not use it.
    if constexpr (std::is_same_v<Vertex, V3DLVERTEX>)
        m_pDevice->SetWorldMatrix(g_matIdentity);
    batch.stream.Appear();
    // Twelve indices make 6 lines or 4 triangles.
    const int corners = m_primitive == gpu::Primitive::LineList ? 2 : 3;
    // On failure the counts stay, so the same shapes are tried again at the next flush.
    if (!m_pDevice->DrawIndexedPrimitive(m_primitive, 0, batch.iVertexCount, 0, batch.iIndexCount / corners))
        return false;
    batch.iVertexCount = batch.iIndexCount = 0;
    return true;
}

// The header's inline methods call these three templates from other source files, where their
// bodies cannot be seen, so both vertex types are instantiated here.
template bool V3DShapeCollector::Add(Batch<V3DLVERTEX>&, Points, Indices, V3DCOLOR);
template bool V3DShapeCollector::Add(Batch<V3DTLVERTEX>&, Points, Indices, V3DCOLOR);
template bool V3DShapeCollector::Flush(Batch<V3DLVERTEX>&);
template bool V3DShapeCollector::Flush(Batch<V3DTLVERTEX>&);
template bool V3DShapeCollector::Lock(Batch<V3DLVERTEX>&, bool);
template bool V3DShapeCollector::Lock(Batch<V3DTLVERTEX>&, bool);
