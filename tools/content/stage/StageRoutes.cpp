#include "content/stage/StageRoutes.h"

#include "content/stage/StageLayout.h"
#include "foundation/math/VScalar.h"

#include <cmath>

namespace stage {

namespace {

/// The camera looks at the dancer's chest.
constexpr V3DVECTOR3 kLookAt = {kDancer.x, kDancer.y + 1.1f, kDancer.z};

BezierRouteDesc::Point Shot(const V3DVECTOR3& vPos, float fSpeed, float fFOV)
{
    return {.vPos = vPos, .vDir = V3DNormalize(kLookAt - vPos), .fSpeed = fSpeed, .fAspect = 0, .fFOV = fFOV};
}

/// Through the points in order, each segment straight, its control points a third of the way from either end.
void JoinStraight(BezierRouteDesc& route)
{
    for (std::size_t i = 0; i + 1 < route.aPoints.size(); ++i) {
        const V3DVECTOR3 from = route.aPoints[i].vPos;
        const V3DVECTOR3 step = route.aPoints[i + 1].vPos - from;
        route.aSegments.push_back({.vControl1 = from + step / 3,
                                   .vControl2 = from + step * 2 / 3,
                                   .uStart = static_cast<std::uint32_t>(i),
                                   .uEnd = static_cast<std::uint32_t>(i + 1),
                                   .fLength = step.Magnitude()});
    }
}

/// Around a centre at a height, from one bearing to another (radians, 0 towards -z), in even arcs.
BezierRouteDesc Arc(const V3DVECTOR3& centre, float radius, float height, float from, float to, int arcs, float fSpeed,
                    float fFOV)
{
    const auto at = [&](float bearing) {
        return V3DVECTOR3(centre.x + radius * std::sin(bearing), height, centre.z - radius * std::cos(bearing));
    };
    const auto tangent = [](float bearing) { return V3DVECTOR3(std::cos(bearing), 0, std::sin(bearing)); };
    const float step = (to - from) / static_cast<float>(arcs);
    // The control points of a circular arc lie along its tangents, this far from its ends.
    const float reach = radius * 4.0f / 3.0f * std::tan(step / 4);
    BezierRouteDesc route;
    for (int i = 0; i <= arcs; ++i)
        route.aPoints.push_back(Shot(at(from + step * static_cast<float>(i)), fSpeed, fFOV));
    for (int i = 0; i < arcs; ++i) {
        const float start = from + step * static_cast<float>(i);
        route.aSegments.push_back({.vControl1 = at(start) + tangent(start) * reach,
                                   .vControl2 = at(start + step) - tangent(start + step) * reach,
                                   .uStart = static_cast<std::uint32_t>(i),
                                   .uEnd = static_cast<std::uint32_t>(i + 1),
                                   .fLength = std::abs(radius * step)});
    }
    return route;
}

BezierRouteDesc Named(BezierRouteDesc route, const char* szName, std::uint32_t uLoopMode = 0)
{
    route.strName = szName;
    route.uLoopMode = uLoopMode;
    return route;
}

} // namespace

std::vector<BezierRouteDesc> MakeRoutes()
{
    // A slow dolly across the front of the floor.
    BezierRouteDesc sweep;
    sweep.aPoints = {Shot({-6, 3.2f, -7}, 1.2f, 55), Shot({0, 2.8f, -6.5f}, 1.2f, 50), Shot({6, 3.2f, -7}, 1.2f, 55)};
    JoinStraight(sweep);

    // Half way around the dancer, high enough to see the floor's rings.
    BezierRouteDesc orbit = Arc(kDancer, 8, 4.2f, -kPi / 2.4f, kPi / 2.4f, 4, 1.5f, 55);

    // From the front edge of the floor to a close shot, narrowing the view.
    BezierRouteDesc close;
    close.aPoints = {Shot({0.8f, 2.9f, -6.5f}, 0.8f, 55), Shot({0.3f, 2.6f, -3.2f}, 0.4f, 40)};
    JoinStraight(close);

    // A circle on the floor around the dancer, for a spot; the size of its points keeps the spot's pool small.
    BezierRouteDesc circle = Arc({kDancer.x, 0, kDancer.z}, 3, kFloorTop, 0, kTwoPi, 4, 1.5f, 60);
    for (BezierRouteDesc::Point& point : circle.aPoints)
        point.fSize = 0.9f;

    // Wide over the stage and the pond, behind the backdrop.
    const BezierRouteDesc round = Arc({-2, 0, 14}, 18, 11, 0, kTwoPi, 6, 3, 60);

    return {Named(sweep, "sweep"), Named(orbit, "orbit"), Named(close, "close"), Named(circle, kSpotRoute, 1),
            Named(round, kFlockRoute, 1)};
}

} // namespace stage
