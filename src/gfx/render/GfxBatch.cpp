/*
 * Packs the vertices of successive elements into the shared stream's memory, then uploads and
 * draws them together. Add writes each element at the current end and flushes when a limit is
 * reached, so the caller has to call Flush after the last one. Point sprites are drawn one element
 * at a time. False means that an upload failed.
 */
#include "gfx/render/GfxBatch.h"

#include "engine/device/V3DDevice.h"
#include "gfx/core/V3DGFXElement.h"
#include "gfx/render/GfxSharedStream.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kVerticesPerTriangle = 3;
constexpr int kTrianglesPerQuad = 2;

void SetPointSprites(V3DDevice& device, const GfxPointSpriteParams& params)
{
    device.SetPointSize(params.fSize);
    device.SetDeviceRenderState(gpu::RenderState::PointScaleA, params.fScaleA);
    device.SetDeviceRenderState(gpu::RenderState::PointScaleB, params.fScaleB);
    device.SetDeviceRenderState(gpu::RenderState::PointScaleC, params.fScaleC);
}

} // namespace

GfxBatch::GfxBatch(V3DDevice& device, GfxSharedStream& stream, GfxPrimitive primitive, int iVertexSize,
                   int nPaletteSize)
    : m_device(device), m_stream(stream), m_primitive(primitive), m_iVertexSize(iVertexSize),
      m_nPaletteSize(nPaletteSize), m_nCapacity(GfxSharedStream::kVertexBytes / iVertexSize)
{
    // The index buffer limits quads too: 24-byte vertices would fit 13653 times, but there are
    // indices for only 10240.
    if (primitive == GfxPrimitive::Quads)
        m_nCapacity = std::min(m_nCapacity, GfxSharedStream::kMaxQuads * GfxSharedStream::kVerticesPerQuad);
}

bool GfxBatch::Add(V3DGFXElement& element, V3DViewport* pViewport)
{
    const int reserved = element.GetVertexCount();
    if (reserved <= 0 || reserved > m_nCapacity)
        return true;
    if (m_nVertices + JoinLength() + reserved > m_nCapacity && !Flush())
        return false;

    const bool bPoints = m_primitive == GfxPrimitive::PointSprites;
    // Worked out again, because a flush above empties the batch and a first strip needs no join.
    const int first = m_nVertices + JoinLength();
    const int written = element.FillVertexBuffer(VertexAt(first), m_iPaletteIndex, pViewport);
    // Nothing is counted yet, so the next element overwrites these vertices and takes the same
    // palette entry.
    if (written < (bPoints ? 1 : kVerticesPerTriangle))
        return true;
    if (first > m_nVertices)
        JoinStrips();
    m_nVertices = first + written;

    // The size of points is a state of the device, so they cannot share a draw.
    if (bPoints)
        SetPointSprites(m_device, element.GetPointSpriteParams());
    // Without a palette the index stays 0. With a size of 1, each element that gets here is drawn
    // by itself.
    const bool bPaletteFull = m_nPaletteSize > 0 && ++m_iPaletteIndex == m_nPaletteSize;
    return !(bPoints || bPaletteFull) || Flush();
}

std::byte* GfxBatch::VertexAt(int index) const
{
    return m_stream.GetBatchMemory().data() + index * m_iVertexSize;
}

int GfxBatch::JoinLength() const
{
    return m_primitive == GfxPrimitive::Strip && m_nVertices > 0 ? 2 : 0;
}

// Both ends are doubled, so that the triangles in between have no area.
void GfxBatch::JoinStrips()
{
    // With 4 vertices so far, vertex 3 is copied to 4, and the new strip's first, 6, to 5.
    std::copy_n(VertexAt(m_nVertices - 1), m_iVertexSize, VertexAt(m_nVertices));
    std::copy_n(VertexAt(m_nVertices + 2), m_iVertexSize, VertexAt(m_nVertices + 1));
}

bool GfxBatch::Flush()
{
    m_iPaletteIndex = 0;
    // Zeroed before the upload, so a batch that fails is dropped and not tried again.
    const int nVertices = std::exchange(m_nVertices, 0);
    if (nVertices == 0)
        return true;
    if (!m_stream.UploadBatch(nVertices * m_iVertexSize))
        return false;
    Draw(nVertices);
    return true;
}

void GfxBatch::Draw(int nVertices)
{
    if (m_primitive == GfxPrimitive::Quads) {
        m_device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, nVertices, 0,
                                      nVertices / GfxSharedStream::kVerticesPerQuad * kTrianglesPerQuad);
    } else if (m_primitive == GfxPrimitive::Strip) {
        // Two strips of 4 make 10 vertices and 8 triangles, 4 of them the empty ones of the join.
        m_device.DrawPrimitive(gpu::Primitive::TriangleStrip, 0, nVertices - 2);
    } else {
        m_device.DrawPrimitive(gpu::Primitive::PointList, 0, nVertices);
    }
}
