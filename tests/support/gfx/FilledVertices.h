#pragma once

#include "gfx/core/V3DGFXElement.h"

#include <vector>

/// What the element would hand its slot now.
template <class Vertex = GfxVertex>
std::vector<Vertex> FilledVertices(V3DGFXElement& element, V3DViewport& viewport)
{
    std::vector<Vertex> vertices(static_cast<std::size_t>(element.GetVertexCount()));
    vertices.resize(static_cast<std::size_t>(element.FillVertexBuffer(vertices.data(), 0, &viewport)));
    return vertices;
}
