#pragma once

#include "gfx/particles/V3DGFXEmitter.h"

#include <array>
#include <span>
#include <vector>

/// Covers the triangles of a mesh evenly: that of its reference model, or one that it is handed. The mesh lies in the
/// space in which the particles live, wherever the emitter is. Without triangles it emits nothing.
class V3DGFXMultiPlaneEmitter : public V3DGFXEmitter {
public:
    explicit V3DGFXMultiPlaneEmitter(V3DDevice* pDevice) : m_pDevice(pDevice) {}

    /// Its own lines are text, even in a binary file.
    void Fields(Record& record) override;
    void Properties(GfxPropertyAccess& access) override;
    void ListProperties(GfxPropertyList& list) const override;
    std::unique_ptr<V3DGFXEmitter> Clone() const override { return std::make_unique<V3DGFXMultiPlaneEmitter>(*this); }

    /// Does nothing without vertices. A triangle that names a vertex that is not there is left out.
    void SetMesh(std::span<const V3DVECTOR3> vertices, std::span<const int> indices);

    struct Triangle {
        std::array<V3DVECTOR3, 3> corners;
        V3DVECTOR3 vNormal;
        float fWeight = 0; ///< its share of the area
    };
    std::span<const Triangle> GetMesh() const { return m_aTriangles; }

private:
    using Row = GfxRow<V3DGFXMultiPlaneEmitter, V3DGFXMultiPlaneEmitter>;
    static std::span<const Row> Rows();

    bool CanEmit() const override { return !m_aTriangles.empty(); }
    void PlaceParticle(GFX_PARTICLE& particle) override;
    const Triangle& PickTriangle() const;
    V3DVECTOR3 GenDirectionAround(const V3DVECTOR3& normal) const;
    void LoadRefModel();

    V3DDevice* m_pDevice;
    VString m_strRefModel;
    bool m_bUseNormal = false; ///< particles lie on their triangle or, without the next, fly along its normal
    bool m_bPerpToNormal = true;
    std::vector<Triangle> m_aTriangles;
};
