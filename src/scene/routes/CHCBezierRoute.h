#pragma once

#include "foundation/text/VString.h"
#include "scene/routes/CHCBezierSegment.h"
#include "scene/world/CHCSceneObject.h"

#include <array>
#include <cstdint>
#include <vector>

class VFile;

/// A named path through the stage: points joined by curves, with a speed at every point. The camera, spots and
/// critter groups walk it with a CHCRouteWalker.
class CHCBezierRoute : public CHCSceneObject {
public:
    /// Whether the record's points carry a spot size.
    static constexpr std::uint32_t kFirstSceneVersionWithSize = 14;
    static constexpr float kDefaultSize = 0.5f;

    CHCBezierRoute() : CHCSceneObject(Type::BezierRoute) {}

    using CHCSceneObject::Load;
    /// Reads the record at the file's position. A failure leaves the route without points and segments.
    bool Load(VFile& file, std::uint32_t sceneVersion);
    /// Moves the points; the curves' control points stay where they are.
    void Move(float dx, float dy, float dz);
    void ReleaseData();

    /// Whether a walker can run along it: it has segments, and each lasts at least a millisecond.
    bool IsWalkable() const;

    const VString& GetName() const { return m_strName; }
    const VString& GetSecondName() const { return m_strSecondName; }
    /// The mode in which spots play it: 0 once, 1 in a loop, 2 back and forth.
    int GetLoopMode() const { return m_iLoopMode; }
    const std::array<std::uint32_t, 3>& GetCarried() const { return m_aCarried; }

    const std::vector<CHCBezierPoint>& GetPoints() const { return m_aPoints; }
    const std::vector<CHCBezierSegment>& GetSegments() const { return m_aSegments; }
    int GetPointCount() const { return static_cast<int>(m_aPoints.size()); }
    int GetSegmentCount() const { return static_cast<int>(m_aSegments.size()); }

private:
    bool Read(VFile& file, std::uint32_t sceneVersion);

    std::array<std::uint32_t, 3> m_aCarried = {0, 0xFFFFFFFF, 0xFFFFFFFF};
    VString m_strSecondName;
    std::vector<CHCBezierPoint> m_aPoints;
    std::vector<CHCBezierSegment> m_aSegments;
    int m_iLoopMode = 0;
    VString m_strName;
};
