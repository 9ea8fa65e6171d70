#pragma once

#include "foundation/math/V3DAABB.h"
#include "foundation/math/VRect.h"
#include "scene/plants/GrassVertex.h"

#include <span>
#include <vector>

class CHLGrassBitsMap;

/// 16 x 16 cells of a bit map. Its blades are baked into world-space vertices when it comes into the camera's
/// range, from a random sequence that its place seeds, so that it always comes back the same.
class CHLGrassBlock {
public:
    static constexpr int kSide = 16;
    static constexpr float kTop = 800;

    /// The cells are `rect`'s, right and bottom exclusive.
    void Init(CHLGrassBitsMap* pMap, const VRect& rect);
    void Build();
    void Release();

    const VRect& GetRect() const { return m_rc; }
    const V3DAABB& GetAABB() const { return m_aabb; }
    const V3DVECTOR3& GetCenter() const { return m_vCenter; }
    int GetBladeCount() const { return m_iNumBlades; }
    std::span<const GrassVertex> GetVerts() const { return m_aVerts; }

    bool IsBuilt() const { return m_bBuilt; }
    bool IsQueued() const { return m_bQueued; }
    bool IsToBeRemoved() const { return m_bRemove; }
    void SetQueued(bool queued) { m_bQueued = queued; }
    void SetToBeRemoved(bool remove) { m_bRemove = remove; }

private:
    CHLGrassBitsMap* m_pMap = nullptr;
    int m_iNumBlades = 0;
    std::vector<GrassVertex> m_aVerts;
    V3DAABB m_aabb;
    V3DVECTOR3 m_vCenter;
    VRect m_rc;
    bool m_bBuilt = false;
    bool m_bQueued = false;
    bool m_bRemove = false;
};
