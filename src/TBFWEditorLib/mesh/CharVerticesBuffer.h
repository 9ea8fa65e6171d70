#pragma once

#include "TBFWEditorLib/mesh/CharVertex.h"

#include <span>
#include <vector>

/// The corners of one piece of an outline. It is not created until it is given a size or its pieces.
class CharVerticesBuffer {
public:
    /// Room for so many vertices, at the origin; only once, and never for none.
    bool Create(int count);

    /// The created buffers one after another. False for no buffers; a single vertex in all leaves it not created.
    bool Create(std::span<const CharVerticesBuffer* const> buffers);

    /// False for an index outside the buffer.
    bool SetVertex(int index, double x, double y);

    bool IsCreated() const { return m_bCreated; }
    void Release();

    /// -1 while not created.
    int GetCount() const { return m_bCreated ? static_cast<int>(m_aVertices.size()) : -1; }
    std::span<CharVertex> GetVertices() { return m_aVertices; }
    std::span<const CharVertex> GetVertices() const { return m_aVertices; }

    /// Takes the place of the present vertices, which must not be empty.
    void Replace(std::vector<CharVertex> vertices);

private:
    std::vector<CharVertex> m_aVertices;
    bool m_bCreated = false;
};
