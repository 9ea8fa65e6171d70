#pragma once

#include "scene/spots/CHCShadowCaster.h"

#include <memory>
#include <optional>
#include <vector>

class CHCSceneMeshCollector;
class CHCShadowTerrain;
class V3DDevice;

/// Throws soft shadows and pools of light onto the world. Casters are queued during a frame, and the world draws them.
/// When its resources do not load, it queues nothing.
class CHCShadowRender : public CHCSpotProjector {
public:
    /// The usual callback of a caster: what can be seen through throws no shadow.
    static bool DrawSolidParts(V3DViewport* pViewport, V3DSkinModel* pModel);

    CHCShadowRender();
    virtual ~CHCShadowRender();

    /// Always true. `iMapSize` is the side of the shadow map, in texels.
    bool Create(V3DDevice* pDevice, int iMapSize);
    bool Release();
    bool IsAvailable() const { return m_pResources != nullptr; }

    /// Either may be null; neither is owned.
    void SetReceivers(CHCShadowTerrain* pTerrain, CHCSceneMeshCollector* pMeshes);

    bool AddShadowCaster(const CHCShadowCaster& caster) { return Queue({caster, std::nullopt}); }

    /// A caster with a model throws a shadow in the spot's light as well.
    bool AddSpotShadowCaster(const CHCShadowCaster& caster, const CHCSpotBeam& beam) override
    {
        return Queue({caster, beam});
    }

    void ClearCasters() { m_aQueue.clear(); }
    int GetCasterCount() const { return static_cast<int>(m_aQueue.size()); }

    /// Draws the spots and then the shadows, and empties the queue. The caller has switched alpha blending on.
    bool Render(V3DViewport* pViewport, const V3DVECTOR3& vLightDir);

private:
    struct Resources;

    struct Entry {
        CHCShadowCaster caster;
        std::optional<CHCSpotBeam> beam;
    };

    bool Init(Resources& resources) const;
    bool LoadSimpleShadow(V3DTexture& texture) const;
    bool Queue(const Entry& entry);

    void DrawSpot(V3DViewport& viewport, const Entry& entry);
    void DrawShadow(V3DViewport& viewport, const Entry& entry, const V3DVECTOR3& vDir);
    bool BuildReceiver(const V3DViewport& viewport, const Entry& entry, const V3DVECTOR3& vDir);
    void AimCamera(const CHCShadowCaster& caster, const V3DVECTOR3& vDir, float fMargin);
    bool RenderMap(V3DViewport& viewport, const CHCShadowCaster& caster);
    void SetProjectionConstants(const V3DViewport& viewport);

    template <class SetTexture>
    void Project(const V3DViewport& viewport, SetTexture setTexture);

    V3DDevice* m_pDevice = nullptr;
    int m_iMapSize = 0;
    std::unique_ptr<Resources> m_pResources;
    CHCShadowTerrain* m_pTerrain = nullptr;
    CHCSceneMeshCollector* m_pMeshes = nullptr;
    std::vector<Entry> m_aQueue;
};
