#pragma once

#include "engine/litmodel/V3DLitMesh.h"

/// A piece of static scenery with its light baked in. Meshes that draw alike become one as it is loaded.
class V3DLitModel : public V3DObject {
public:
    V3DLitModel() { m_aabb.Clear(); }
    V3DLitModel(const V3DLitModel&) = delete;
    V3DLitModel& operator=(const V3DLitModel&) = delete;

    /// Always binary. Leaves the file just behind the model. Keeps the meshes that load, and fails only when it cannot
    /// find that place.
    bool Load(V3DDevice* pDevice, VFile* pFile);
    void Release();

    /// Queues the meshes that can be seen with the engine's V3DLitModelRender.
    bool Render(V3DViewport* pViewport);

    void SetVisibility(bool bVisible) { m_bVisible = bVisible; }
    bool IsVisible() const { return m_bVisible; }

    /// Places it anew; what was baked in is undone on the way.
    void SetPlacement(const V3DVECTOR3& scale, const V3DVECTOR3& direction, const V3DVECTOR3& up,
                      const V3DVECTOR3& position);
    void UpdateTransform();

    /// Bakes the placement into the vertices, which then go to the renderer as they are.
    bool NormalizeTransforms();

    /// In the world.
    const V3DAABB& GetAABB() const { return m_aabb; }
    const V3DMATRIX4& GetAbsoluteTM() const { return m_matAbsolute; }
    bool IsIdentity() const { return m_bIdentity; }
    const V3DVECTOR3& GetPos() const { return m_vPos; }
    std::span<const std::unique_ptr<V3DLitMesh>> GetMeshes() const { return m_aMeshes; }

private:
    void AddMesh(std::unique_ptr<V3DLitMesh> pMesh);

    std::vector<std::unique_ptr<V3DLitMesh>> m_aMeshes;
    V3DVECTOR3 m_vScale{1, 1, 1};
    V3DVECTOR3 m_vDir = g_vAxisZ;
    V3DVECTOR3 m_vUp = g_vAxisY;
    V3DVECTOR3 m_vPos;
    V3DMATRIX4 m_matBaked = g_matIdentity; ///< what the vertices have undergone already
    V3DMATRIX4 m_matAbsolute = g_matIdentity;
    V3DAABB m_aabb;
    bool m_bIdentity = true;
    bool m_bVisible = true;
};
