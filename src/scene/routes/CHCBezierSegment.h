#pragma once

#include "scene/routes/CHCBezierPoint.h"

#include <cstdint>
#include <vector>

/// A cubic curve between two points of a route. The speed changes evenly from the first point's to the second's, so
/// that the time the segment takes follows from its length.
class CHCBezierSegment {
public:
    /// Of the route that holds the segment, which must outlive it.
    void SetPoints(const std::vector<CHCBezierPoint>* pPoints) { m_pPoints = pPoints; }
    /// The duration and the acceleration, from the length and the speeds of the two ends. With no speed at either
    /// end the segment takes no time.
    void ComputeTiming();

    /// On the curve, `t` from 0 to 1.
    V3DVECTOR3 GetPos(float t) const;
    /// Turns evenly from the start's direction to the end's, and changes its length evenly too.
    V3DVECTOR3 GetDir(float t) const;

    const CHCBezierPoint& GetStart() const { return (*m_pPoints)[m_iStart]; }
    const CHCBezierPoint& GetEnd() const { return (*m_pPoints)[m_iEnd]; }

    V3DVECTOR3 m_vControl1;
    V3DVECTOR3 m_vControl2;
    std::uint32_t m_iStart = 0;
    std::uint32_t m_iEnd = 0;
    float m_fLength = 0;
    float m_fDuration = 0;     ///< milliseconds
    float m_fAcceleration = 0; ///< units per second per second

private:
    const std::vector<CHCBezierPoint>* m_pPoints = nullptr;
};
