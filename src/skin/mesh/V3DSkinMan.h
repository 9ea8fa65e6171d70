#pragma once

#include "engine/core/V3DEngineModule.h"
#include "foundation/math/V3DVector.h"
#include "foundation/text/VString.h"
#include "foundation/thread/VScopedLock.h"
#include "skin/render/V3DSkinShaderTable.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class V3DDevice;
class V3DLight;
class V3DSkeleton;
class V3DSkin;
class V3DSkinMeshMan;
class V3DSkinRender;
class V3DTexture;

/// Makes the parts of skin models that have files of their own, skins and skeletons, and owns what draws them.
/// Any thread may load and release.
class V3DSkinMan : public V3DEngineModule {
public:
    static constexpr V3DModuleSlot kSlot = V3DModuleSlot::SkinMan;

    enum ReplaceFlag : int {
        kReplaceMarkedOnly = 2, ///< only the textures whose title begins with "r_"
        kReplaceByCallback = 4,
    };

    /// What happens to the textures of each skin that one thread loads.
    struct ReplaceShader {
        VString strShader; ///< empty for none
        int iFlags = 0;
        std::function<void(V3DSkin*)> callback = {};
    };

    /// All skeletons that are handed out for one file, each at its manager slot.
    using SkeletonNode = std::vector<std::unique_ptr<V3DSkeleton>>;

    V3DSkinMan();
    ~V3DSkinMan() override;

    bool Init(V3DEngine* pEngine) override;
    void Release() override;
    void EndFrame() override;

    /// False only for a list that cannot be opened. True, without reading anything, for a device that cannot run them.
    bool LoadSkinModelVertexShaders(const char* szIniFile);

    /// A new skin for each call, or null. Only its meshes are shared.
    std::unique_ptr<V3DSkin> CreateNewSkin(const char* szFile);
    void ReleaseSkin(std::unique_ptr<V3DSkin>* ppSkin);

    /// A skeleton of the caller's own, which stays the manager's and comes back through ReleaseSkeleton. The file is
    /// read only when none of its skeletons is alive.
    V3DSkeleton* LoadSkeletonFile(const char* szFile);
    void ReleaseSkeleton(V3DSkeleton** ppSkeleton);

    /// By name, or without one by id. Null when no skeleton of the file is alive.
    SkeletonNode* SearchSkeleton(const char* szFile, std::uint32_t dwFileID);

    /// Frees the skeletons that were not given back, and forgets the replace shaders and what is queued for drawing.
    void ReleaseAllSkins();

    // These hold for the calling thread. An empty name turns replacing off.
    bool SetReplaceShader(const char* szShader, int iFlags);
    bool SetReplaceShader(std::function<void(V3DSkin*)> callback);
    std::optional<ReplaceShader> GetReplaceShader() const;

    V3DEngine* GetEngine() const { return m_pEngine; }
    V3DDevice* GetDevice() const { return m_pDevice; }
    V3DSkinRender* GetCurSkinRender() const { return m_pSkinRender.get(); }
    V3DSkinMeshMan* GetSkinMeshMan() const { return m_pMeshMan.get(); }
    V3DVertexShader* GetVertexShader(int iSet, int iSlot) const { return m_shaders.Get(iSet, iSlot); }

    /// A ramp of the eighth power. Null on a device below pixel shaders 1.4.
    V3DTexture* GetSpecularMap() const { return m_pSpecularMap.get(); }

    // The device's lights through which each model's own lighting reaches the fixed pipeline. They are not owned.
    V3DLight* GetDirLight() const { return m_pDirLight; }
    void SetDirLight(V3DLight* pLight) { m_pDirLight = pLight; }
    V3DLight* GetPointLight() const { return m_pPointLight; }
    void SetPointLight(V3DLight* pLight) { m_pPointLight = pLight; }

    /// Bones are blended relative to this point.
    const V3DVECTOR3& GetWorldOrigin() const { return m_vWorldOrigin; }

private:
    bool CreateSpecularMap();
    bool StoreReplaceShader(ReplaceShader replace);

    V3DEngine* m_pEngine = nullptr;
    V3DDevice* m_pDevice = nullptr;
    std::unique_ptr<V3DSkinMeshMan> m_pMeshMan;
    std::unique_ptr<V3DSkinRender> m_pSkinRender;
    std::unique_ptr<V3DTexture> m_pSpecularMap;
    V3DSkinShaderTable m_shaders;
    V3DLight* m_pDirLight = nullptr;
    V3DLight* m_pPointLight = nullptr;
    V3DVECTOR3 m_vWorldOrigin;

    mutable VCriticalSection m_csTables;
    std::unordered_multimap<std::uint32_t, SkeletonNode> m_skeletons; ///< by file id, which two names may share
    std::unordered_map<std::uint64_t, ReplaceShader> m_replaceShaders;
};
