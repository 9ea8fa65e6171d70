#pragma once

#include "gfx/render/GfxSlotKey.h"

#include <cstddef>

class GfxSharedStream;
class V3DDevice;
class V3DGFXElement;
class V3DViewport;

/// Gathers the vertices of one slot's elements, and draws them whenever the stream or the palette is full.
class GfxBatch {
public:
    /// `nPaletteSize` is 0 for vertices that need no matrix. The stream is bound.
    GfxBatch(V3DDevice& device, GfxSharedStream& stream, GfxPrimitive primitive, int iVertexSize, int nPaletteSize);

    /// An element that could never fit is passed over. False when the stream fails.
    bool Add(V3DGFXElement& element, V3DViewport* pViewport);
    bool Flush();

private:
    std::byte* VertexAt(int index) const;
    /// The vertices between the last strip and the next.
    int JoinLength() const;
    void JoinStrips();
    void Draw(int nVertices);

    V3DDevice& m_device;
    GfxSharedStream& m_stream;
    GfxPrimitive m_primitive;
    int m_iVertexSize;
    int m_nPaletteSize;
    int m_nCapacity;
    int m_nVertices = 0;
    int m_iPaletteIndex = 0;
};
