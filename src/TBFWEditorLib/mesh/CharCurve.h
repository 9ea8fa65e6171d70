#pragma once

#include "TBFWEditorLib/mesh/CharVerticesBuffer.h"
#include "platform/font/Font.h"

/// One piece of a contour, as points. A quadratic piece is cut once at the middle of each of its segments; the
/// control points of a cubic one stand for the curve itself.
class CharCurve {
public:
    /// The points after `previous`, where the piece begins. Only once.
    bool Create(CharVertex previous, const font::Curve& record);

    CharVerticesBuffer& GetBuffer() { return m_buffer; }
    const CharVerticesBuffer& GetBuffer() const { return m_buffer; }

private:
    void AddQuadratic(CharVertex previous, std::span<const CharVertex> points);
    void Emit(CharVertex vertex);

    CharVerticesBuffer m_buffer;
    int m_nWritten = 0;
};
