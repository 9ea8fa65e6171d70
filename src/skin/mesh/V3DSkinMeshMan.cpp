/*
 * Caches meshes by skin file, so that a second skin of the same file takes a reference instead of
 * reading the record again. LoadMeshObject finds or adds the file's node, then either skips the
 * record or has CreateMeshObject read it. ReleaseSkin gives the references back, and Release
 * empties the cache whatever the counts say. All of them hold m_csNodes while they touch the
 * nodes.
 */
#include "skin/mesh/V3DSkinMeshMan.h"

#include "engine/core/V3DLog.h"
#include "foundation/file/VFile.h"
#include "skin/mesh/V3DMorphRigidMesh.h"
#include "skin/mesh/V3DMorphSkinMesh.h"
#include "skin/mesh/V3DMuscleMesh.h"
#include "skin/mesh/V3DSkin.h"
#include "skin/mesh/V3DSuppleMesh.h"

namespace {

template <class Mesh>
std::unique_ptr<V3DSkinMeshBase> Make()
{
    return std::make_unique<Mesh>();
}

// Must stay in the order of kSkinMeshKinds, since a kind's place there picks its maker here. A
// swapped pair would still compile and read records with the wrong class.
constexpr V3DPerMeshKind<std::unique_ptr<V3DSkinMeshBase> (*)()> kMakers = {
    Make<V3DSkinMesh>,       Make<V3DRigidMesh>,  Make<V3DMorphSkinMesh>,
    Make<V3DMorphRigidMesh>, Make<V3DSuppleMesh>, Make<V3DMuscleMesh>};

} // namespace

bool V3DSkinMeshMan::Init(V3DEngine* pEngine)
{
    m_pEngine = pEngine;
    return true;
}

void V3DSkinMeshMan::Release()
{
    const VScopedLock lock(m_csNodes);
    for (auto& [fileID, node] : m_nodes)
        ReleaseSkinNode(node);
    m_nodes.clear();
    m_nMeshes = 0;
}

void V3DSkinMeshMan::ReleaseSkinNode(SKINNODE& node)
{
    bool leaked = false;
    for (std::vector<SKINNODE::Entry>& entries : node.aMeshes) {
        // Has to look before the clear below, which destroys the meshes. One line is logged for
        // the file, however many meshes were left.
        leaked |= std::ranges::any_of(entries, [](const SKINNODE::Entry& entry) { return entry.pMesh != nullptr; });
        entries.clear();
    }
    if (leaked)
        g_V3DErrLog.Log("V3DSkinMeshMan::ReleaseSkinNode, skin mesh leak (%s) !", node.strFileName.c_str());
}

V3DSkinMeshMan::SKINNODE* V3DSkinMeshMan::FindSkinNode(std::uint32_t dwFileID, const char* szFile)
{
    const VScopedLock lock(m_csNodes);
    for (auto [entry, end] = m_nodes.equal_range(dwFileID); entry != end; ++entry) {
        if (entry->second.strFileName.CompareNoCase(szFile) == 0)
            return &entry->second;
    }
    return nullptr;
}

V3DSkinMeshMan::SKINNODE& V3DSkinMeshMan::FindOrAddSkinNode(const V3DSkin& skin)
{
    if (SKINNODE* pNode = FindSkinNode(skin.GetFileID(), skin.GetFileName()))
        return *pNode;
    // Reached only when no node has this name, so a match means that another file uses the same
    // id. That is logged but not refused: the multimap keeps both nodes, and FindSkinNode tells
    // them apart by name.
    if (m_nodes.contains(skin.GetFileID()))
        g_V3DErrLog.Log("V3DSkinMeshMan::LoadMeshObject, different skin file have same ID !!");
    return m_nodes.emplace(skin.GetFileID(), SKINNODE{skin.GetFileName()})->second;
}

V3DSkinMeshBase* V3DSkinMeshMan::LoadMeshObject(VFile* pFile, V3DSkin* pSkin, V3DClassID kind, int iIndex, int iCount)
{
    const std::size_t place = V3DPlaceOfMeshKind(kind);
    if (place == kSkinMeshKinds.size() || iIndex < 0 || iIndex >= iCount)
        return nullptr;

    // Held until the mesh is loaded, so two threads cannot both create the same entry.
    // FindSkinNode locks again on this thread, so the lock must be re-entrant.
    const VScopedLock lock(m_csNodes);
    std::vector<SKINNODE::Entry>& entries = FindOrAddSkinNode(*pSkin).aMeshes[place];
    if (entries.empty())
        entries.resize(iCount);
    if (std::ssize(entries) != iCount)
        return nullptr;

    SKINNODE::Entry& entry = entries[iIndex];
    if (entry.pMesh) {
        // The next mesh may be one that is not cached.
        if (entry.nRecordBytes > pFile->GetBytesLeft()
            || !pFile->Seek(static_cast<std::int64_t>(entry.nRecordBytes), VFSeek::Current))
            return nullptr;
        // A new mesh starts with a count of 1, so only later holders add to it: two skins make 2,
        // and the mesh goes when the second one is released.
        ++entry.pMesh->m_iRefCount;
        return entry.pMesh.get();
    }

    const std::size_t start = pFile->GetPos();
    entry.pMesh = CreateMeshObject(pFile, pSkin, kind);
    // Measured so that a later hit can skip exactly this record. After a failed load the entry
    // stays null, and the next request tries again.
    entry.nRecordBytes = pFile->GetPos() - start;
    if (entry.pMesh)
        ++m_nMeshes;
    return entry.pMesh.get();
}

std::unique_ptr<V3DSkinMeshBase> V3DSkinMeshMan::CreateMeshObject(VFile* pFile, V3DSkin* pSkin, V3DClassID kind) const
{
    std::unique_ptr<V3DSkinMeshBase> pMesh = kMakers[V3DPlaceOfMeshKind(kind)]();
    if (!pMesh->Init(m_pEngine)) {
        g_V3DErrLog.Log("V3DSkinMeshMan::LoadMeshObject, Failed to initialize mesh !");
        return nullptr;
    }
    if (!pMesh->Load(pFile, pSkin)) {
        g_V3DErrLog.Log("V3DSkinMeshMan::LoadMeshObject, Failed to load mesh !");
        return nullptr;
    }
    return pMesh;
}

// The node outlives its meshes, and its lists keep their length. The same file must therefore come
// back with the same count per kind, or LoadMeshObject returns null.
void V3DSkinMeshMan::ReleaseSkin(const V3DSkin* pSkin)
{
    const VScopedLock lock(m_csNodes);
    SKINNODE* pNode = FindSkinNode(pSkin->GetFileID(), pSkin->GetFileName());
    if (!pNode)
        return;

    for (const V3DClassID kind : kSkinMeshKinds) {
        const auto held = pSkin->GetMeshes(kind);
        std::vector<SKINNODE::Entry>& entries = pNode->aMeshes[V3DPlaceOfMeshKind(kind)];
        for (std::size_t i = 0; i < std::min(held.size(), entries.size()); ++i) {
            std::unique_ptr<V3DSkinMeshBase>& pMesh = entries[i].pMesh;
            if (pMesh.get() == held[i].pMesh && --pMesh->m_iRefCount == 0) {
                pMesh.reset();
                --m_nMeshes;
            }
        }
    }
}
