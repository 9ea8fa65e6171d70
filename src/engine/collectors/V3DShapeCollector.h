#pragma once

#include "engine/stream/V3DStream.h"
#include "platform/gpu/Types.h"

#include <span>
#include <vector>

class V3DEngine;

/// Gathers coloured, untextured shapes in the world and on the screen, so that each space costs one draw. The engine
/// flushes it at the end of every frame.
class V3DShapeCollector : public V3DDevObject {
public:
    ~V3DShapeCollector() override { Release(); }

    bool Init(V3DEngine* pEngine, int maxVertices, int maxIndices);
    void Release();

    // A failed flush keeps its shapes for the next.
    bool Flush_3D() { return Flush(m_world); }
    bool Flush_2D() { return Flush(m_screen); }

    /// Drops what was gathered.
    bool BeforeDeviceReset() override;

protected:
    using Points = std::span<const V3DVECTOR3>;
    using Indices = std::span<const std::uint16_t>;

    V3DShapeCollector(const char* szName, gpu::Primitive primitive) : m_szName(szName), m_primitive(primitive) {}

    // Indices count from 0 in each call. More than one draw can hold is refused.
    bool AddToWorld(Points points, Indices indices, V3DCOLOR color) { return Add(m_world, points, indices, color); }
    bool AddToScreen(Points points, Indices indices, V3DCOLOR color) { return Add(m_screen, points, indices, color); }

private:
    template <class Vertex>
    struct Batch {
        V3DStream stream;
        std::vector<Vertex> aVertices;
        std::vector<std::uint16_t> aIndices;

        void Clear()
        {
            aVertices.clear();
            aIndices.clear();
        }
    };

    template <class Vertex>
    bool Add(Batch<Vertex>& batch, Points points, Indices indices, V3DCOLOR color);
    template <class Vertex>
    bool Flush(Batch<Vertex>& batch);

    const char* m_szName;
    gpu::Primitive m_primitive;
    V3DDevice* m_pDevice = nullptr;
    Batch<V3DLVERTEX> m_world;
    Batch<V3DTLVERTEX> m_screen;
};
