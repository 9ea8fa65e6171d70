#pragma once

#include <array>
#include <span>
#include <vector>

class CharContour;

/// A position as the tessellator takes it.
using GLUVertex = std::array<double, 3>;

/// A contour's vertices in the plane z = 0. They stay where they are while a tessellation points into them.
class GLUContour {
public:
    /// Only once. A contour without vertices gives an empty one.
    bool Create(const CharContour& contour);

    std::span<GLUVertex> GetVertices() { return m_aVertices; }
    std::span<const GLUVertex> GetVertices() const { return m_aVertices; }

private:
    std::vector<GLUVertex> m_aVertices;
};
