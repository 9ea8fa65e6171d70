#pragma once

#include "engine/base/V3DObject.h"
#include "engine/texture/V3DTexturePtr.h"
#include "foundation/math/V3DAABB.h"
#include "skin/mesh/V3DSkinMeshKind.h"

#include <span>
#include <vector>

class Record;
class V3DDevice;
class V3DEngine;
class V3DMaterial;
class V3DSkeleton;
class V3DSkinMeshBase;
class V3DSkinMeshMan;
class VFile;

/// The drawable half of a character: the textures, materials and meshes of one skin file (see docs/skins.md).
class V3DSkin : public V3DObject {
public:
    static constexpr std::uint32_t kCurrentVersion = 9;
    static constexpr float kOpaque = -1.0f;

    struct MESHITEM {
        V3DSkinMeshBase* pMesh = nullptr; ///< shared with the other skins of the file
        float fTransparent = kOpaque;     ///< from 0 on the mesh is drawn with the transparent ones; 1 hides it

        bool IsHidden() const { return fTransparent >= 1; }
    };

    V3DSkin();
    V3DSkin(const V3DSkin&) = delete;
    V3DSkin& operator=(const V3DSkin&) = delete;
    ~V3DSkin() override;

    bool Init(V3DEngine* pEngine);
    void Release();

    // A failure leaves the skin empty. A missing texture is none.
    bool Load(const char* szFile);
    bool Load(VFile* pFile);

    /// Finds the skin's bones in the skeleton. A failure leaves the former binding.
    bool BindSkeleton(V3DSkeleton* pSkeleton);
    int GetSkinBoneNum() const;

    /// The skeleton's bone for each of the skin's, and then the place of the model's own matrix. Empty until bound.
    std::span<const int> GetBoneMap() const { return m_aBoneMap; }

    void SetTransparent(float fTransparent);

    /// Takes over the caller's reference. Without `bReleaseOld` the reference to the old texture becomes the caller's.
    bool ChangeSkinTexture(int iIndex, V3DTexture* pTexture, bool bReleaseOld);

    /// Inside out for a skin without meshes.
    V3DAABB GetAABB() const;

    int GetTextureNum() const { return static_cast<int>(m_aTextures.size()); }
    int GetMaterialNum() const { return static_cast<int>(m_aMaterials.size()); }

    // Null for an index out of range.
    V3DTexture* GetTexture(int iIndex) const;
    V3DMaterial* GetMaterial(int iIndex) const;

    /// `kind` is one of kSkinMeshKinds.
    std::span<MESHITEM> GetMeshes(V3DClassID kind) { return m_aMeshes.at(V3DPlaceOfMeshKind(kind)); }
    std::span<const MESHITEM> GetMeshes(V3DClassID kind) const { return m_aMeshes.at(V3DPlaceOfMeshKind(kind)); }

    /// Relative to the base directory.
    const VString& GetFileName() const { return m_strFileName; }
    std::uint32_t GetFileID() const { return m_dwFileID; }
    std::uint32_t GetVersion() const { return m_dwVersion; }
    int GetReservedValue() const { return m_iReserved; }

private:
    struct Header;

    bool LoadContent(Record& record);
    bool LoadTextures(Record& record, int count);
    V3DTexturePtr FindTexture(const VString& name) const;
    bool LoadMaterials(Record& record, int count);
    bool LoadMeshes(Record& record, V3DClassID kind, int count);
    void ApplyReplaceShader();
    void ReplaceTexture(int iIndex, const char* szShader);

    V3DEngine* m_pEngine = nullptr;
    V3DDevice* m_pDevice = nullptr;
    V3DSkinMeshMan* m_pMeshMan = nullptr;

    VString m_strFileName;
    std::uint32_t m_dwFileID = 0;
    std::uint32_t m_dwVersion = kCurrentVersion;
    int m_iReserved = 0;
    int m_nUnnamedBones = 0; ///< of the versions whose bones are the skeleton's first

    std::vector<V3DTexturePtr> m_aTextures;
    std::vector<std::unique_ptr<V3DMaterial>> m_aMaterials;
    std::vector<VString> m_aBoneNames;
    std::vector<int> m_aBoneMap;
    V3DPerMeshKind<std::vector<MESHITEM>> m_aMeshes;
};
