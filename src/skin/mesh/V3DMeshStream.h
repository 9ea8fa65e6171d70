#pragma once

#include "engine/stream/V3DStream.h"

#include <memory>
#include <span>

/// What the stream of a mesh is made from. The arrays of a buffer that a device reset empties must outlive it.
struct V3DMeshStreamSource {
    enum Usage : std::uint32_t {
        kManaged = V3DSTRM_STATIC,
        kDynamic = V3DSTRM_DEFAULTPOOL, ///< filled for each draw
        kRefilled = V3DSTRM_STATIC | V3DSTRM_DEFAULTPOOL,
    };

    V3DVertexType type;
    const void* pVertices;
    int iVertexCount;
    Usage vertexUsage;
    std::span<const std::uint16_t> indices = {};
    Usage indexUsage = kRefilled;
};

/// The log line for each step that can fail.
struct V3DMeshStreamTexts {
    const char* szInit;
    const char* szVertices;
    const char* szIndices = szVertices;
};

/// Null on failure.
std::unique_ptr<V3DStream> V3DCreateMeshStream(V3DDevice* pDevice, const V3DMeshStreamSource& source,
                                               const V3DMeshStreamTexts& texts);

/// Has `fill` write all vertices of a dynamic stream, and binds it for the fixed pipeline.
template <class Fill>
bool V3DFillAndAppear(V3DStream& stream, Fill fill)
{
    V3DVERTEX* pVertices = nullptr;
    if (!stream.LockVertexBuffer(0, 0, &pVertices))
        return false;
    fill(std::span(pVertices, static_cast<std::size_t>(stream.GetVertCount())));
    return stream.UnlockVertexBuffer() && stream.Appear();
}
