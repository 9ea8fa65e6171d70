#pragma once

#include "foundation/math/V3DVector.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class V3DCameraBase;

// What a world offers for shadows and spots to fall on.

/// A height field of square cells.
class CHCShadowTerrain {
public:
    struct Hit {
        V3DVECTOR3 vPoint;
        float fFraction; ///< of the segment
    };

    struct Cells {
        int iColumns;
        int iRows;
    };

    virtual std::optional<Hit> RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDelta) = 0;

    /// Writes up to `iSide` x `iSide` cells around the point: their corners row by row, and six indices for each.
    /// At the terrain's edge there are fewer.
    virtual std::optional<Cells> GetFacesOfArea(const V3DVECTOR3& vCenter, int iSide, std::span<V3DVECTOR3> aCorners,
                                                std::span<std::uint16_t> aIndices) = 0;

protected:
    ~CHCShadowTerrain() = default;
};

/// The triangles of the scene's objects.
class CHCSceneMeshCollector {
public:
    /// A rectangle that moves along the light.
    struct Sweep {
        V3DVECTOR3 vStart;
        V3DVECTOR3 vDelta;
        float fHalfWidth;
        float fHalfHeight;
    };

    /// Appends those within the sweep to the two lists, which are empty.
    virtual void GetReceivers(const Sweep& sweep, const V3DCameraBase& camera, std::vector<V3DVECTOR3>& aPositions,
                              std::vector<std::uint16_t>& aIndices) = 0;

protected:
    ~CHCSceneMeshCollector() = default;
};
