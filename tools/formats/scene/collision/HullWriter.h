#pragma once

#include "foundation/math/V3DVector.h"

#include <cstdint>
#include <string>
#include <vector>

class VFile;

struct HullPlaneData {
    V3DVECTOR3 normal;
    float distance = 0;
};

struct HullCornerData {
    int vertex = 0;
    HullPlaneData edge; ///< of the edge towards the next corner
};

struct HullFaceData {
    HullPlaneData plane;
    std::vector<HullCornerData> corners;
    std::vector<HullPlaneData> extraPlanes; ///< version 2 only
};

struct HullData {
    int version = 2;         ///< 0, 1 or 2
    std::uint32_t flags = 0; ///< from version 1
    std::vector<V3DVECTOR3> vertices;
    std::vector<HullFaceData> faces;

    /// An axis-aligned box, its six faces turned outward, with the planes of their edges.
    static HullData Box(const V3DVECTOR3& mins, const V3DVECTOR3& maxs);
};

/// The binary form at the file's position: the tag of the version, the flags, the body's size and the body.
bool WriteHull(VFile& file, const HullData& hull);
std::vector<std::uint8_t> EncodeHull(const HullData& hull);

/// The text form, which holds neither flags nor extra planes.
std::string HullText(const HullData& hull);
