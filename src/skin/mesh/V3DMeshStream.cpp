/*
 * Builds a stream in fixed steps: buffers first, then their contents, then the references from
 * which a device reset refills them. The first step that fails yields its text, which is logged
 * once while the half-built stream is destroyed.
 */
#include "skin/mesh/V3DMeshStream.h"

#include "engine/core/V3DLog.h"

namespace {

/// The text of the step that failed, or null.
const char* Build(V3DStream& stream, V3DDevice* pDevice, const V3DMeshStreamSource& source,
                  const V3DMeshStreamTexts& texts)
{
    const int indexCount = static_cast<int>(source.indices.size());
    if (!stream.Init(pDevice, source.type, source.iVertexCount, indexCount, source.vertexUsage, source.indexUsage))
        return texts.szInit;
    // A dynamic vertex buffer stays unfilled here, because V3DFillAndAppear writes it at each
    // draw.
    if (source.vertexUsage != V3DMeshStreamSource::kDynamic && !stream.SetVerts(source.pVertices, source.iVertexCount))
        return texts.szVertices;
    if (indexCount > 0 && !stream.SetIndices(source.indices.data(), indexCount))
        return texts.szIndices;

    // The stream now points into the caller's arrays, so they must not be freed or reallocated
    // while it lives.
    if (source.vertexUsage == V3DMeshStreamSource::kRefilled)
        stream.SetVertexRef(source.pVertices);
    if (indexCount > 0 && source.indexUsage == V3DMeshStreamSource::kRefilled)
        stream.SetIndexRef(source.indices.data());
    return nullptr;
}

} // namespace

std::unique_ptr<V3DStream> V3DCreateMeshStream(V3DDevice* pDevice, const V3DMeshStreamSource& source,
                                               const V3DMeshStreamTexts& texts)
{
    auto pStream = std::make_unique<V3DStream>();
    if (const char* szFailure = Build(*pStream, pDevice, source, texts)) {
        g_V3DErrLog.Log("%s", szFailure);
        return nullptr;
    }
    return pStream;
}
