/*
 * Writes a route as one run of bytes, the points behind their count and then the segments behind
 * theirs, and builds straight routes in the form that it writes. Segments name their end points by
 * index, and EncodeBezierRoute writes those indices without checking them.
 */
#include "formats/scene/routes/RouteWriter.h"

#include "formats/terrain/RawBytes.h"

namespace {

constexpr std::uint32_t kFirstVersionWithSize = 14;

} // namespace

std::vector<std::uint8_t> EncodeBezierRoute(const BezierRouteDesc& desc, std::uint32_t sceneVersion)
{
    RawBytes out(std::uint32_t{0}, desc.aCarried, desc.uLoopMode, desc.strName, desc.strSecondName);
    out.Put(Count(desc.aPoints));
    for (const BezierRouteDesc::Point& point : desc.aPoints) {
        out.Put(point.vPos, point.vDir, point.fSpeed, point.fAspect, point.fFOV);
        if (sceneVersion >= kFirstVersionWithSize)
            out.Put(point.fSize);
    }
    out.Put(Count(desc.aSegments));
    for (const BezierRouteDesc::Segment& segment : desc.aSegments)
        out.Put(segment.vControl1, segment.vControl2, segment.uStart, segment.uEnd, segment.fLength);
    return out;
}

BezierRouteDesc StraightRoute(const V3DVECTOR3& from, const V3DVECTOR3& to, int count, float fSpeed)
{
    BezierRouteDesc desc;
    // Between count points lie count - 1 steps, so count must be at least 2. From x = 0 to x = 9
    // with 4 points the step is 3: the points lie at 0, 3, 6 and 9, and the first segment's
    // control points at 1 and 2.
    const V3DVECTOR3 vStep = (to - from) / static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i)
        desc.aPoints.push_back({.vPos = from + vStep * static_cast<float>(i), .fSpeed = fSpeed});
    for (int i = 0; i + 1 < count; ++i) {
        const V3DVECTOR3 vStart = desc.aPoints[i].vPos;
        desc.aSegments.push_back({.vControl1 = vStart + vStep / 3,
                                  .vControl2 = vStart + vStep * 2 / 3,
                                  .uStart = static_cast<std::uint32_t>(i),
                                  .uEnd = static_cast<std::uint32_t>(i + 1),
                                  .fLength = vStep.Magnitude()});
    }
    return desc;
}
