#pragma once

#include "foundation/math/V3DVector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct BezierRouteDesc {
    struct Point {
        V3DVECTOR3 vPos;
        V3DVECTOR3 vDir = {0, 0, 1};
        float fSpeed = 1;
        float fAspect = 0;
        float fFOV = 60;
        float fSize = 1; ///< written from scene version 14
    };

    struct Segment {
        V3DVECTOR3 vControl1;
        V3DVECTOR3 vControl2;
        std::uint32_t uStart = 0;
        std::uint32_t uEnd = 1;
        float fLength = 1;
    };

    std::array<std::uint32_t, 3> aCarried = {0, 0xFFFFFFFF, 0xFFFFFFFF};
    std::uint32_t uLoopMode = 0;
    std::string strName;
    std::string strSecondName;
    std::vector<Point> aPoints;
    std::vector<Segment> aSegments;
};

/// The route's record in a scene's companion file, for a scene of that version.
std::vector<std::uint8_t> EncodeBezierRoute(const BezierRouteDesc& desc, std::uint32_t sceneVersion);

/// A straight route from `from` to `to` through `count` evenly spaced points, at one speed; its segments' control
/// points lie on the line, a third of the way from each end, so that the curve runs evenly.
BezierRouteDesc StraightRoute(const V3DVECTOR3& from, const V3DVECTOR3& to, int count, float fSpeed);
