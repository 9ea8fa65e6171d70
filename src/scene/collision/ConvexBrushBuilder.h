#pragma once

#include "scene/collision/ConvexBrush.h"

class ConvexHullData;
struct ConvexHullFace;

/// Turns a hull into a brush: its faces, the six axial planes of its box, and bevels along its slanted edges.
class ConvexBrushBuilder {
public:
    struct Slot {
        HullPlane plane;
        int iFace = -1; ///< of the hull, for the faces
        bool bBevel = false;
    };

    /// The hull must live until Export.
    void Build(const ConvexHullData* pHull);
    /// Fills the brush with the planes, the hull's box and its flags.
    void Export(ConvexBrush* pBrush) const;

    const std::vector<Slot>& GetSlots() const { return m_aSlots; }

private:
    void AddAxialPlanes(const V3DAABB& box);
    void AddEdgeBevels(const ConvexHullFace& face);
    void TryBevel(const V3DVECTOR3& normal, float fDist);
    bool HasPlane(const V3DVECTOR3& normal, float fDist) const;
    bool CutsHull(const V3DVECTOR3& normal, float fDist) const;

    std::vector<Slot> m_aSlots;
    const ConvexHullData* m_pHull = nullptr;
};
