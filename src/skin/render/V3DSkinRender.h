#pragma once

#include "skin/mesh/V3DSkin.h"

class V3DSkinMan;
class V3DSkinModel;
class V3DSkinPass;
class V3DTexture;
class V3DViewport;

/// Draws the skins that models register during a frame: the opaque meshes in batches by texture, the others from far
/// to near. A registered model and skin must live until the queues are reset. A steady scene allocates nothing.
class V3DSkinRender {
public:
    /// For RenderSkinModelAtOnce.
    enum Flag : std::uint32_t {
        kNoTexture = 1,
        kDefaultMaterial = 2,
        kNoTransparency = 4,
    };

    /// One mesh as one model shows it.
    struct MESHNODE {
        V3DSkinModel* pModel = nullptr;
        V3DSkin* pSkin = nullptr;
        const V3DSkin::MESHITEM* pItem = nullptr;
        float fDistance = 0; ///< from the camera; only in the alpha list

        V3DSkinMeshBase& Mesh() const { return *pItem->pMesh; }
    };

    /// The opaque meshes of one texture.
    struct RENDERSLOT {
        enum List { kSkinMeshes, kRigidMeshes, kMorphMeshes, kListCount };

        V3DTexture* pTexture = nullptr;
        std::array<std::vector<MESHNODE>, kListCount> aLists;
    };

    virtual ~V3DSkinRender() = default;

    bool Init(V3DEngine* pEngine);
    void Release();

    bool RegisterRenderSkin(V3DViewport* pViewport, V3DSkin* pSkin, V3DSkinModel* pModel);

    /// False for an opaque mesh of a kind that is not drawn.
    bool RegisterRenderMesh(V3DViewport* pViewport, V3DSkinModel* pModel, V3DSkin* pSkin,
                            const V3DSkin::MESHITEM* pItem);

    /// The opaque meshes, and then the transparent ones when asked.
    bool Render(V3DViewport* pViewport, bool bRenderAlpha);
    bool RenderAlpha(V3DViewport* pViewport);

    /// Empties the queue of the transparent meshes, or that of the opaque ones.
    void ResetRenderInfo(bool bAlpha);

    /// Draws the model's skin meshes and rigid meshes, past the queues. `dwFlags` is of Flag.
    bool RenderSkinModelAtOnce(V3DViewport* pViewport, V3DSkinModel* pModel, std::uint32_t dwFlags);

    std::span<const RENDERSLOT> GetUsedSlots() const { return {m_aSlots.data(), m_nUsedSlots}; }
    std::span<const MESHNODE> GetAlphaList() const { return m_aAlphaList; }

private:
    RENDERSLOT& SelectRenderSlot(const V3DSkin* pSkin, const V3DSkinMeshBase* pMesh);
    void QueueAlphaMesh(const V3DViewport& viewport, MESHNODE node);
    void RenderSlots(V3DSkinPass& pass);
    void RenderAlphaList(V3DSkinPass& pass);
    void RenderSkinAtOnce(V3DSkinPass& pass, V3DSkinModel* pModel, V3DSkin* pSkin, std::uint32_t dwFlags);

    V3DEngine* m_pEngine = nullptr;
    V3DDevice* m_pDevice = nullptr;
    V3DSkinMan* m_pSkinMan = nullptr;

    std::vector<RENDERSLOT> m_aSlots; ///< those beyond the used ones keep their room for later frames
    std::size_t m_nUsedSlots = 0;
    std::vector<MESHNODE> m_aAlphaList;
};
