#pragma once

#include "engine/texture/V3DTexturePtr.h"
#include "scene/spots/CHCShadowCaster.h"
#include "scene/world/CHCSceneObject.h"

#include <memory>

class CHCRouteWalker;
class CHCScene;
class V3DTextureMan;

/// A stage spotlight: it throws a pool of light around its target, and may light one model that stands there. A spot
/// of the scene may follow one of the scene's routes, and then takes the pool's size from it.
class CHCSpotCtrl : public CHCSceneObject {
public:
    using RenderCallback = CHCShadowCaster::DrawCallback;

    static constexpr int kNoRoute = -1;

    CHCSpotCtrl();
    ~CHCSpotCtrl() override;

    /// Whether the texture loaded. Only the extents of the box count: it is kept around the target. The model and the
    /// callback may be null.
    bool Init(V3DTextureMan& textures, const V3DVECTOR3& vPos, const V3DVECTOR3& vTarget, const V3DAABB& box,
              V3DCOLOR color, const char* szTexture, int iRouteID, V3DSkinModel* pModel, RenderCallback pfnRender);
    /// Gives the texture back. Safe to repeat.
    void Release() override;

    /// The scene whose route the spot follows; not owned.
    void SetScene(CHCScene* pScene) { m_pScene = pScene; }
    /// Follows the route, once the scene has it. True.
    bool Tick(int iDeltaTime);
    /// Queues the pool for this frame, and turns on the model's point light. False without a projector, or when it
    /// takes nothing.
    bool Render(CHCSpotProjector* pProjector);

    /// Only the extents of the box count. The model may be null.
    void SetTarget(const V3DVECTOR3& vTarget, const V3DAABB& box, V3DSkinModel* pModel);
    void SetColor(V3DCOLOR color) { m_color = color; }
    void SetSkinModel(V3DSkinModel* pModel) { m_pModel = pModel; }

    /// Where the light comes from.
    const V3DVECTOR3& GetLightPos() const { return m_vPos; }
    const V3DVECTOR3& GetTarget() const { return m_vTarget; }
    const V3DAABB& GetBox() const { return m_box; }
    V3DCOLOR GetColor() const { return m_color; }
    int GetRouteID() const { return m_iRouteID; }
    V3DTexture* GetTexture() const { return m_pTexture.get(); }
    /// Null until the spot has found its route.
    const CHCRouteWalker* GetWalker() const { return m_pWalker.get(); }

private:
    void LightModel(const V3DVECTOR3& vDir) const;

    V3DVECTOR3 m_vPos;
    V3DVECTOR3 m_vTarget;
    V3DAABB m_box;
    V3DCOLOR m_color = 0;
    V3DTexturePtr m_pTexture;
    V3DSkinModel* m_pModel = nullptr;
    RenderCallback m_pfnRender = nullptr;
    int m_iRouteID = kNoRoute;
    CHCScene* m_pScene = nullptr;
    std::unique_ptr<CHCRouteWalker> m_pWalker;
};
