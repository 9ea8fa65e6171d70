#pragma once

#include "TBFWEditorLib/mesh/GLUContour.h"

#include <memory>
#include <vector>

class CharOutline;

/// An outline's contours, in its order, as the tessellator takes them.
class GLUPolygon {
public:
    virtual ~GLUPolygon() = default;

    /// Only once.
    bool Create(const CharOutline& outline);

    const std::vector<std::unique_ptr<GLUContour>>& GetContours() const { return m_aContours; }

private:
    std::vector<std::unique_ptr<GLUContour>> m_aContours;
};
