#pragma once

#include "TBFWEditorLib/mesh/CharCurve.h"

#include <span>

/// A closed polygon of an outline. The edge from the last vertex back to the first is implied.
class CharContour {
public:
    /// Which way a contour runs, with y up.
    enum Orientation : int { kCounterClockwise = 0, kClockwise = 1 };

    /// Reads one contour of a glyph. False, with no vertices, when a piece cannot be read.
    bool Create(const font::Contour& polygon);

    /// The curves' vertices one after another, as they stand: a closing point that repeats the first stays, and the
    /// orientation is not worked out.
    bool Create(std::span<const CharCurve> curves);

    /// Drops vertices where the contour turns less than the cosine limit allows, or by a shorter edge than the
    /// least length. The first vertex always stays.
    void Simplify(float fCosLimit, float fMinLength);

    int GetOrientation() const { return m_iOrientation; }

    /// Polygons that glyphs draw themselves are filled in here.
    CharVerticesBuffer& GetBuffer() { return m_buffer; }
    const CharVerticesBuffer& GetBuffer() const { return m_buffer; }

    /// Empty while the buffer is not created.
    std::span<CharVertex> GetVertices() { return m_buffer.GetVertices(); }
    std::span<const CharVertex> GetVertices() const { return m_buffer.GetVertices(); }

private:
    void DropRepeatedStart();
    void FindOrientation();

    int m_iOrientation = kCounterClockwise;
    CharVerticesBuffer m_buffer;
};
