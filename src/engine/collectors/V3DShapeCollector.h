#pragma once

#include "engine/stream/V3DStream.h"
#include "platform/gpu/Types.h"

#include <span>

class V3DEngine;

/// Gathers coloured, untextured shapes in the world and on the screen, so that each space costs one draw. The shapes
/// go straight into the stream of their space, which stays locked while they gather. The engine flushes it at the
/// end of every frame.
class V3DShapeCollector : public V3DDevObject {
public:
    ~V3DShapeCollector() override { Release(); }

    bool Init(V3DEngine* pEngine, int maxVertices, int maxIndices);
    void Release();

    // A failed flush keeps its shapes for the next.
    bool Flush_3D() { return Flush(m_world); }
    bool Flush_2D() { return Flush(m_screen); }

    /// Locking opens both buffers whole and forgets what was gathered; unlocking closes them.
    bool LockStream3D(bool bLock) { return Lock(m_world, bLock); }
    bool LockStream2D(bool bLock) { return Lock(m_screen, bLock); }

    /// Drops what was gathered.
    bool BeforeDeviceReset() override;

protected:
    using Points = std::span<const V3DVECTOR3>;
    using Indices = std::span<const std::uint16_t>;

    /// `szLockFailure` is logged when adding cannot lock a stream.
    V3DShapeCollector(const char* szName, const char* szLockFailure, gpu::Primitive primitive)
        : m_szName(szName), m_szLockFailure(szLockFailure), m_primitive(primitive)
    {
    }

    // Indices count from 0 in each call. More than one draw can hold is refused.
    bool AddToWorld(Points points, Indices indices, V3DCOLOR color) { return Add(m_world, points, indices, color); }
    bool AddToScreen(Points points, Indices indices, V3DCOLOR color) { return Add(m_screen, points, indices, color); }

private:
    template <class Vertex>
    struct Batch {
        V3DStream stream;
        Vertex* pVertices = nullptr; ///< both null while unlocked
        std::uint16_t* pIndices = nullptr;
        int iVertexCount = 0;
        int iIndexCount = 0;
    };

    template <class Vertex>
    bool Add(Batch<Vertex>& batch, Points points, Indices indices, V3DCOLOR color);
    template <class Vertex>
    bool Flush(Batch<Vertex>& batch);
    template <class Vertex>
    bool Lock(Batch<Vertex>& batch, bool bLock);
    template <class Vertex>
    bool OpenBuffers(Batch<Vertex>& batch);
    template <class Vertex>
    static void CloseBuffers(Batch<Vertex>& batch);

    const char* m_szName;
    const char* m_szLockFailure;
    gpu::Primitive m_primitive;
    V3DDevice* m_pDevice = nullptr;
    Batch<V3DLVERTEX> m_world;
    Batch<V3DTLVERTEX> m_screen;
};
