#pragma once

#include "foundation/thread/VScopedLock.h"
#include "skin/mesh/V3DSkinMeshBase.h"
#include "skin/mesh/V3DSkinMeshKind.h"

#include <atomic>
#include <memory>
#include <unordered_map>

/// Lets all skins of one file share its meshes, each for as long as one of them holds it. Any thread may call it.
class V3DSkinMeshMan {
public:
    /// The meshes of one file. It keeps their numbers after they are gone.
    struct SKINNODE {
        struct Entry {
            std::unique_ptr<V3DSkinMeshBase> pMesh;
            std::size_t nRecordBytes = 0;
        };

        VString strFileName;
        V3DPerMeshKind<std::vector<Entry>> aMeshes = {};
    };

    virtual ~V3DSkinMeshMan() { Release(); }

    bool Init(V3DEngine* pEngine);

    /// Frees every mesh, whoever still holds it.
    void Release();

    /// One more reference to mesh `iIndex` of the `iCount` of that kind, whose record the file stands at and is left
    /// behind. Null on failure, and when the file had another count before.
    V3DSkinMeshBase* LoadMeshObject(VFile* pFile, V3DSkin* pSkin, V3DClassID kind, int iIndex, int iCount);

    /// Takes back the references that the skin holds.
    void ReleaseSkin(const V3DSkin* pSkin);

    SKINNODE* FindSkinNode(std::uint32_t dwFileID, const char* szFile);

    /// The meshes that are alive.
    int GetMeshNum() const { return m_nMeshes; }

private:
    SKINNODE& FindOrAddSkinNode(const V3DSkin& skin);
    std::unique_ptr<V3DSkinMeshBase> CreateMeshObject(VFile* pFile, V3DSkin* pSkin, V3DClassID kind) const;
    static void ReleaseSkinNode(SKINNODE& node);

    V3DEngine* m_pEngine = nullptr;
    VCriticalSection m_csNodes;
    std::unordered_multimap<std::uint32_t, SKINNODE> m_nodes; ///< by file id, which two names may share
    std::atomic<int> m_nMeshes = 0;
};
