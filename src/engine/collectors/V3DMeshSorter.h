#pragma once

#include "engine/collectors/V3DMeshCollector.h"
#include "engine/light/V3DLightParam.h"

/// The light under which a sorted mesh would have been drawn.
struct V3DSortLight {
    V3DVECTOR3 vDirection;
    V3DCOLORVALUE color;
    V3DCOLOR ambient = 0;
    V3DLIGHTPARAM dynamicLight;
};

/// Keeps a frame's transparent meshes in order of their distance from the origin. Nothing in the engine draws them.
class V3DMeshSorter {
public:
    struct Entry {
        V3DMeshInstance instance;
        V3DSortLight light;
        float fSquaredDistance = 0;
    };

    bool Init(V3DDevice* pDevice);
    void Release();

    /// Among equal distances it goes last.
    bool InsertMesh(const V3DMATRIX4& matWorld, const V3DSortLight& light, int iFrame, V3DMesh* pMesh);
    void Reset() { m_aEntries.clear(); }

    /// At first the farthest comes first. Change it only while the sorter is empty.
    void SetNearFirst(bool bNearFirst) { m_bNearFirst = bNearFirst; }
    std::span<const Entry> GetEntries() const { return m_aEntries; }

    // What frames hand in with their meshes.
    const V3DSortLight& GetCurrentLight() const { return m_currentLight; }
    void SetCurrentLight(const V3DSortLight& light) { m_currentLight = light; }

private:
    V3DDevice* m_pDevice = nullptr; ///< null on a server too
    bool m_bNearFirst = false;
    V3DSortLight m_currentLight;
    std::vector<Entry> m_aEntries;
};
