#pragma once

#include "scene/collision/BrushTraceInfo.h"

#include <vector>

class VFile;

/// The collision form of one convex volume: its inside lies behind every plane. Bevel planes keep box traces from
/// reaching past edges and corners; rays ignore them.
class ConvexBrush {
public:
    struct Plane {
        HullPlane plane;
        bool bBevel = false;

        friend bool operator==(const Plane&, const Plane&) = default;
    };

    /// Reads the stored form. A brush that is cut short fails and is left empty.
    bool Load(VFile* pFile);

    /// A ray when the record's ray flag is set, else a box. True on a hit, which fills the record's result.
    bool Trace(BrushTraceInfo& trace) const;

    const std::vector<Plane>& GetPlanes() const { return m_aPlanes; }
    int GetPlaneCount() const { return static_cast<int>(m_aPlanes.size()); }
    void SetPlanes(std::vector<Plane> planes) { m_aPlanes = std::move(planes); }
    const V3DAABB& GetAABB() const { return m_aabb; }
    void SetAABB(const V3DAABB& box) { m_aabb = box; }
    /// See ConvexHullData::Flag.
    std::uint32_t GetFlags() const { return m_uFlags; }
    void SetFlags(std::uint32_t flags) { m_uFlags = flags; }

private:
    bool TraceRay(BrushTraceInfo& trace) const;
    bool TraceBox(BrushTraceInfo& trace) const;
    void Hit(BrushTraceInfo& trace, float fEnter, int iPlane) const;

    std::vector<Plane> m_aPlanes;
    V3DAABB m_aabb;
    std::uint32_t m_uFlags = 0;
};
