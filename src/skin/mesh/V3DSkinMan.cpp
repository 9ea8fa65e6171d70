/*
 * Creates skins and skeletons for callers and owns the mesh manager, the renderer, the specular
 * ramp and the vertex shaders used to draw them. A skin passes to its caller, whereas a skeleton
 * stays in a table here, grouped by file, and the caller gets a plain pointer. The first skeleton
 * of a file is read from disk and further ones are cloned from a living one. One lock guards the
 * skeleton table and the replace shaders, which are kept per thread. Init has to run before
 * loading, and Release takes everything down again.
 */
#include "skin/mesh/V3DSkinMan.h"

#include "engine/core/V3DLog.h"
#include "engine/texture/V3DTexture.h"
#include "foundation/file/VFilePath.h"
#include "foundation/file/VIniFile.h"
#include "foundation/text/VStringFunctions.h"
#include "skin/mesh/V3DDrawingDevice.h"
#include "skin/mesh/V3DSkinMeshMan.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/render/V3DSkinRender.h"
#include "skin/skeleton/V3DSkeleton.h"

#include <thread>

namespace {

constexpr int kSpecularMapWidth = 256;
constexpr double kSpecularMapPower = 8;

std::uint64_t ThisThread()
{
    return std::hash<std::thread::id>()(std::this_thread::get_id());
}

// The slot is the size before the append, so it equals the skeleton's index in the node: the first
// gets 0, the second 1. ReleaseSkeleton finds its entry by this number alone.
V3DSkeleton* Enter(V3DSkinMan::SkeletonNode& node, std::unique_ptr<V3DSkeleton> pSkeleton)
{
    pSkeleton->SetManagerSlot(static_cast<int>(node.size()));
    return node.emplace_back(std::move(pSkeleton)).get();
}

} // namespace

// Defined here because the header only declares the types behind the unique_ptr members, and these
// need them complete.
V3DSkinMan::V3DSkinMan() = default;

V3DSkinMan::~V3DSkinMan()
{
    V3DSkinMan::Release();
}

bool V3DSkinMan::Init(V3DEngine* pEngine)
{
    m_pEngine = pEngine;
    m_pDevice = V3DDrawingDeviceOf(pEngine);

    m_pMeshMan = std::make_unique<V3DSkinMeshMan>();
    if (!m_pMeshMan->Init(pEngine))
        return V3DFail("V3DSkinMan::Init, Failed to initialize mesh manager !");

    m_pSkinRender = std::make_unique<V3DSkinRender>();
    m_pSkinRender->Init(pEngine);
    // Having no device, or one below pixel shaders 1.4, is a success without a map. Only a failed
    // attempt to create the map makes Init fail.
    return !m_pDevice || !m_pDevice->TestPixelShaderVersion(1, 4) || CreateSpecularMap();
}

bool V3DSkinMan::CreateSpecularMap()
{
    m_pSpecularMap = std::make_unique<V3DTexture>();
    if (!m_pSpecularMap->Create(m_pDevice, kSpecularMapWidth, 1, gpu::PixelFormat::A8R8G8B8))
        return V3DFail("V3DSkinMan::Init, failed to create specular map!");

    void* pBits = nullptr;
    int pitch = 0;
    if (!m_pSpecularMap->LockRect(nullptr, &pBits, &pitch))
        return V3DFail("V3DSkinMan::Init, failed to lock specular map!");
    // The map is a single row, so the pitch is not needed to step through it.
    for (int i = 0; i < kSpecularMapWidth; ++i) {
        // Dividing by 255 makes the last texel exactly full. The ramp is steep: at i = 128 the
        // base is about 0.502, and its eighth power only about 0.004 of the maximum.
        const int grey =
            static_cast<int>(kColorChannelMax * std::pow(i / (kSpecularMapWidth - 1.0), kSpecularMapPower));
        static_cast<V3DCOLOR*>(pBits)[i] = V3DPackARGB(kColorChannelMax, grey, grey, grey);
    }
    return m_pSpecularMap->UnlockRect();
}

void V3DSkinMan::Release()
{
    m_pSpecularMap.reset();
    // Has to come before the renderer is destroyed, since it also resets what the renderer has
    // queued.
    ReleaseAllSkins();
    m_shaders.Release();
    m_pSkinRender.reset();
    m_pMeshMan.reset();
    m_pDirLight = nullptr;
    m_pPointLight = nullptr;
    m_pDevice = nullptr;
    m_pEngine = nullptr;
}

void V3DSkinMan::EndFrame()
{
    // Release gets here through ReleaseAllSkins even if Init never ran or an earlier Release
    // already dropped the renderer, as when the destructor follows an explicit call.
    if (m_pSkinRender) {
        m_pSkinRender->ResetRenderInfo(false);
        m_pSkinRender->ResetRenderInfo(true);
    }
}

bool V3DSkinMan::LoadSkinModelVertexShaders(const char* szIniFile)
{
    // A device without a matrix palette takes vertex shaders even when it runs them in software.
    if (!m_pDevice || m_pDevice->GetSkinMethod() != V3DSkinMethod::VertexShader)
        return true;

    VIniFile list;
    if (!list.Open(szIniFile))
        return V3DFail("V3DSkinMan::LoadSkinModelVertexShaders, Falied to open ini file %s", szIniFile);
    // Once the list is open, the programs that do not load only leave the meshes that need them undrawn.
    m_shaders.Load(*m_pEngine->GetShaderMan(), list);
    return true;
}

// Skins

std::unique_ptr<V3DSkin> V3DSkinMan::CreateNewSkin(const char* szFile)
{
    auto pSkin = std::make_unique<V3DSkin>();
    if (!pSkin->Init(m_pEngine)) {
        g_V3DErrLog.Log("V3DSkinMan::CreateNewSkin, Falied to initlaize V3DSkin");
        return nullptr;
    }
    if (!pSkin->Load(szFile)) {
        g_V3DErrLog.Log("V3DSkinMan::CreateNewSkin, Falied to load skin %s", szFile);
        return nullptr;
    }
    return pSkin;
}

void V3DSkinMan::ReleaseSkin(std::unique_ptr<V3DSkin>* ppSkin)
{
    // The skin's destructor runs its Release, which hands the meshes back to the mesh manager. The
    // caller's pointer is null afterwards.
    ppSkin->reset();
}

void V3DSkinMan::ReleaseAllSkins()
{
    // Held to the end, so no other thread can enter or return a skeleton between telling the
    // owners and clearing the table.
    const VScopedLock lock(m_csTables);
    int count = 0;
    for (const auto& [fileID, node] : m_skeletons) {
        count += static_cast<int>(node.size());
        // A model that still holds one would give it back through a freed pointer.
        for (const auto& pSkeleton : node) {
            if (V3DSkinModel* pOwner = pSkeleton->GetOwnerModel())
                pOwner->ForgetSkeleton();
        }
    }
    if (count > 0)
        g_V3DErrLog.Log("V3DSkinMan::ReleaseAllSkins, %d skeleton(s) released by manager.", count);

    m_skeletons.clear();
    m_replaceShaders.clear();
    V3DSkinMan::EndFrame();
}

// Skeletons

V3DSkeleton* V3DSkinMan::LoadSkeletonFile(const char* szFile)
{
    // Covers the search, the reading and the entry together. Otherwise two threads could both miss
    // the same file and each make a node for it. SearchSkeleton takes the lock again on this
    // thread, so it has to allow re-entry.
    const VScopedLock lock(m_csTables);
    if (SkeletonNode* pNode = SearchSkeleton(szFile, 0)) {
        if (std::unique_ptr<V3DSkeleton> pClone = pNode->front()->Clone())
            return Enter(*pNode, std::move(pClone));
        g_V3DErrLog.Log("V3DSkinMan::LoadSkeletonFile, Failed to clone skeleton");
        return nullptr;
    }

    auto pSkeleton = std::make_unique<V3DSkeleton>();
    if (!pSkeleton->Load(szFile)) {
        g_V3DErrLog.Log("V3DSkinMan::LoadSkeletonFile, Falied to load skeleton %s", szFile);
        return nullptr;
    }
    // The node is made only after a successful load and filled at once, because SearchSkeleton and
    // the cloning above read its front without a test. emplace on a multimap adds a node even when
    // the id is taken, which gives two files of equal id a node each.
    SkeletonNode& node = m_skeletons.emplace(pSkeleton->GetFileNameID(), SkeletonNode())->second;
    return Enter(node, std::move(pSkeleton));
}

V3DSkinMan::SkeletonNode* V3DSkinMan::SearchSkeleton(const char* szFile, std::uint32_t dwFileID)
{
    const VString name = szFile ? VFGetRelativePath(szFile) : VString();
    // A name overrides the id that was passed in, which is why LoadSkeletonFile can pass 0.
    if (szFile)
        dwFileID = VStrCRC32NoCase(name);

    const VScopedLock lock(m_csTables);
    for (auto [entry, end] = m_skeletons.equal_range(dwFileID); entry != end; ++entry) {
        // Equal ids do not prove equal files, so the names are compared too. A search by id alone
        // takes the first node it meets.
        if (!szFile || name.CompareNoCase(entry->second.front()->GetFileName()) == 0)
            return &entry->second;
    }
    // Reached with a known id only if a name was given and no node bears it, which means that two
    // names share one id.
    if (m_skeletons.contains(dwFileID))
        g_V3DErrLog.Log("V3DSkinMan::SearchSkeleton, skeleton file name collision !");
    return nullptr;
}

void V3DSkinMan::ReleaseSkeleton(V3DSkeleton** ppSkeleton)
{
    const V3DSkeleton* pSkeleton = *ppSkeleton;
    if (!pSkeleton)
        return;

    const VScopedLock lock(m_csTables);
    const int slot = pSkeleton->GetManagerSlot();
    for (auto [entry, end] = m_skeletons.equal_range(pSkeleton->GetFileNameID()); entry != end; ++entry) {
        SkeletonNode& node = entry->second;
        // The pointer is compared as well as the slot, since another file with the same id may
        // have a different skeleton at that index.
        if (slot < 0 || slot >= std::ssize(node) || node[slot].get() != pSkeleton)
            continue;

        // The last skeleton fills the gap, so the others keep their slots. Returning slot 0 of
        // three moves the skeleton from slot 2 to 0 and renumbers it before the list shrinks.
        node[slot].swap(node.back());
        node[slot]->SetManagerSlot(slot);
        node.pop_back();
        // An empty node must not stay, as a search would read its front. Without the node, the
        // next load reads the file again.
        if (node.empty())
            m_skeletons.erase(entry);
        *ppSkeleton = nullptr;
        return;
    }
}

// The replace shader

bool V3DSkinMan::SetReplaceShader(const char* szShader, int iFlags)
{
    return StoreReplaceShader({szShader, iFlags});
}

bool V3DSkinMan::SetReplaceShader(std::function<void(V3DSkin*)> callback)
{
    return StoreReplaceShader({{}, kReplaceByCallback, std::move(callback)});
}

bool V3DSkinMan::StoreReplaceShader(ReplaceShader replace)
{
    const VScopedLock lock(m_csTables);
    // A thread has one entry, so setting a name drops its earlier callback, and setting a callback
    // drops its earlier name.
    m_replaceShaders[ThisThread()] = std::move(replace);
    return true;
}

std::optional<V3DSkinMan::ReplaceShader> V3DSkinMan::GetReplaceShader() const
{
    const VScopedLock lock(m_csTables);
    const auto found = m_replaceShaders.find(ThisThread());
    return found != m_replaceShaders.end() ? std::optional(found->second) : std::nullopt;
}
