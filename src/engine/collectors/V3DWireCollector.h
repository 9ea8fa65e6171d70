#pragma once

#include "engine/collectors/V3DShapeCollector.h"

struct V3DAABB;
struct V3DCAPSULE;
struct V3DMATRIX4;
struct V3DOBB;

/// Lines in the world, and the outlines of simple bodies, each under an optional transform.
class V3DWireCollector : public V3DShapeCollector {
public:
    V3DWireCollector()
        : V3DShapeCollector("V3DWireCollector", "V3DWireCollector::AddRenderData_3D(), Failed to lock stream!",
                            gpu::Primitive::LineList)
    {
    }

    bool AddRenderData_3D(Points points, Indices indices, V3DCOLOR color) { return AddToWorld(points, indices, color); }

    bool AddAABB(const V3DAABB& box, V3DCOLOR color, const V3DMATRIX4* pTransform = nullptr);
    bool AddOBB(const V3DOBB& box, V3DCOLOR color, const V3DMATRIX4* pTransform = nullptr);
    bool AddBox(const V3DVECTOR3& center, const V3DVECTOR3& zAxis, const V3DVECTOR3& yAxis, const V3DVECTOR3& xAxis,
                const V3DVECTOR3& extents, V3DCOLOR color, const V3DMATRIX4* pTransform = nullptr);

    /// A larger sphere has more rings; one that needs more vertices than a draw holds is refused.
    bool AddSphere(const V3DVECTOR3& center, float radius, V3DCOLOR color, const V3DMATRIX4* pTransform = nullptr);
    bool AddCapsule(const V3DCAPSULE& capsule, V3DCOLOR color, const V3DMATRIX4* pTransform = nullptr);

private:
    void BeginBody(const V3DVECTOR3& pole);
    void AddRing(const V3DVECTOR3& center, const V3DVECTOR3& xRadius, const V3DVECTOR3& zRadius, int segments);
    void EndBody(const V3DVECTOR3& pole, int segments);
    void AddLine(int from, int to);
    bool Submit(V3DCOLOR color, const V3DMATRIX4* pTransform);

    // The shape that is being built; kept for their room.
    std::vector<V3DVECTOR3> m_aPoints;
    std::vector<std::uint16_t> m_aLines;
};
