/*
 * Reads one skin file into textures, materials and lists of meshes, and ties the skin's bones to a
 * skeleton. Init comes first, as it fetches the device and the mesh manager that loading uses.
 * Load empties the skin, reads the header, bone names, textures, materials and meshes in file
 * order, and then lets the calling thread's replace shader swap textures. BindSkeleton fills the
 * bone map afterwards, and the next load clears it again. Textures and materials are held by the
 * skin itself, while meshes stay with the mesh manager and are given back through it.
 */
#include "skin/mesh/V3DSkin.h"

#include "engine/core/V3DLog.h"
#include "engine/material/V3DMaterial.h"
#include "engine/shader/V3DShader.h"
#include "engine/shader/V3DShaderMan.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/record/Record.h"
#include "foundation/text/VStringFunctions.h"
#include "skin/mesh/V3DDrawingDevice.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/mesh/V3DSkinMeshMan.h"
#include "skin/skeleton/V3DSkeleton.h"

#include <numeric>

namespace {

constexpr std::string_view kIdentity = "IKSV";
constexpr std::uint32_t kFirstVersionWithBoneNames = 9;
constexpr std::size_t kUnusedHeaderBytes = 52;

// In the order of kSkinMeshKinds, since LoadContent uses one index for the kind, its count and its
// message.
constexpr V3DPerMeshKind<const char*> kMeshFailures = {
    "V3DSkin::Load, Failed to load skin mesh !",       "V3DSkin::Load, Failed to load rigid mesh !",
    "V3DSkin::Load, Failed to load morph skin mesh !", "V3DSkin::Load, Failed to load morph rigid mesh !",
    "V3DSkin::Load, Failed to load supple mesh !",     "V3DSkin::Load, Failed to load muscle mesh !",
};

// Null stands for an index out of range and also for an empty slot, such as that of a texture that
// was not found.
template <class Pointer>
auto* At(const std::vector<Pointer>& items, int index)
{
    return index >= 0 && index < std::ssize(items) ? items[index].get() : nullptr;
}

bool IsMarkedForReplacing(const V3DTexture& texture)
{
    VString title = VFGetFileTitle(texture.GetMapFile());
    title.MakeLower();
    return title.View().starts_with("r_");
}

} // namespace

struct V3DSkin::Header {
    std::array<char, kIdentity.size()> identity{};
    std::uint32_t version = 0;
    V3DPerMeshKind<int> meshCounts{};
    int textureCount = 0;
    int materialCount = 0;
    int boneNameCount = 0;
    int reserved = 0;
    int boneCount = 0;

    bool Read(Record& record)
    {
        // The file keeps the last two mesh counts behind the bone counts, away from the first
        // four. The names let each count land at its kind's place in the array whatever the order
        // of reading.
        auto& [skin, rigid, morphSkin, morphRigid, supple, muscle] = meshCounts;
        record.Bytes(identity.data(), identity.size());
        record.Value(version, skin, rigid, morphSkin, morphRigid, textureCount, materialCount);
        record.Value(boneNameCount, reserved, boneCount, supple, muscle);
        return record.Skip(kUnusedHeaderBytes);
    }

    // Before version 9 boneCount is the only source for the size of the bone map, so a negative
    // one is refused: version 8 with -1 bones fails. Version 9 counts its names instead and
    // ignores the field.
    bool IsKnown() const
    {
        return std::ranges::equal(identity, kIdentity) && version <= kCurrentVersion
               && (version >= kFirstVersionWithBoneNames || boneCount >= 0);
    }
};

V3DSkin::V3DSkin() : V3DObject(V3DClassID::Skin) {}

V3DSkin::~V3DSkin()
{
    Release();
}

bool V3DSkin::Init(V3DEngine* pEngine)
{
    m_pEngine = pEngine;
    m_pDevice = V3DDrawingDeviceOf(pEngine);
    const V3DSkinMan* pSkinMan = pEngine->GetSkinMan();
    // Without a skin manager this stays null, and LoadMeshes then accepts only a count of zero.
    m_pMeshMan = pSkinMan ? pSkinMan->GetSkinMeshMan() : nullptr;
    return true;
}

void V3DSkin::Release()
{
    // The mesh manager is called only when there are meshes, because it may be null for a skin
    // that has none. It has to outlive each skin that still holds meshes.
    const auto holdsAny = [](const std::vector<MESHITEM>& items) { return !items.empty(); };
    if (std::ranges::any_of(m_aMeshes, holdsAny))
        m_pMeshMan->ReleaseSkin(this);

    m_aMeshes = {};
    m_aTextures.clear();
    m_aMaterials.clear();
    m_aBoneNames.clear();
    m_aBoneMap.clear();
    m_nUnnamedBones = 0;
}

// Loading

bool V3DSkin::Load(const char* szFile)
{
    VFileImage file;
    if (!file.Open(szFile, VFOPEN_READ | VFOPEN_BINARY))
        return V3DFail("V3DSkin::Load, Cannot open file %s!", szFile);
    return Load(&file);
}

bool V3DSkin::Load(VFile* pFile)
{
    Release();
    // The name has to be set before the content is read, as FindTexture derives its folders from
    // it.
    m_strFileName = pFile->GetRelativeName();
    m_dwFileID = VStrCRC32NoCase(m_strFileName);

    BinaryReader reader(*pFile);
    if (!LoadContent(reader)) {
        Release();
        return false;
    }
    // Comes last, because a callback gets the whole skin and may look at its meshes and materials.
    ApplyReplaceShader();
    return true;
}

bool V3DSkin::LoadContent(Record& record)
{
    Header header;
    if (!header.Read(record))
        return V3DFail("V3DSkin::Load, Failed to read file header");
    if (!header.IsKnown())
        return V3DFail("V3DSkin::Load, Invalid file identity or version");

    m_dwVersion = header.version;
    m_iReserved = header.reserved;
    m_nUnnamedBones = header.boneCount;
    // Older files carry no names. Their list stays empty, which makes BindSkeleton keep the
    // skeleton's first bones in order.
    if (m_dwVersion >= kFirstVersionWithBoneNames)
        record.Items(m_aBoneNames, header.boneNameCount);
    if (!LoadTextures(record, header.textureCount) || !LoadMaterials(record, header.materialCount))
        return false;

    for (std::size_t place = 0; place < kSkinMeshKinds.size(); ++place) {
        if (!LoadMeshes(record, kSkinMeshKinds[place], header.meshCounts[place]))
            return V3DFail("%s", kMeshFailures[place]);
    }
    return true;
}

bool V3DSkin::LoadTextures(Record& record, int count)
{
    std::vector<VString> names;
    record.Items(names, count);
    // A texture that is not found still takes its slot as null, and so does each one when there is
    // no device. The indices of the textures behind it therefore stay as in the file.
    for (const VString& name : names)
        m_aTextures.push_back(m_pDevice ? FindTexture(name) : nullptr);
    return record.Ok();
}

V3DTexturePtr V3DSkin::FindTexture(const VString& name) const
{
    // For Models\Hero\Body.ski and the texture face.dds, Models\Hero\Tex_Body\face.dds is tried
    // first and Models\Hero\Textures\face.dds second.
    const VString folder = VFGetFilePath(m_strFileName);
    VString title = VFGetFileTitle(m_strFileName);
    VFChangeFileExt(title, "");

    for (const VString& path : {VString::Formatted("%s\\Tex_%s\\%s", folder.c_str(), title.c_str(), name.c_str()),
                                VString::Formatted("%s\\Textures\\%s", folder.c_str(), name.c_str())}) {
        // A missing image still gives a texture, an empty one, and the next folder is tried. A shader has no device
        // texture of its own but draws with those of its stages, so it is kept wherever it is found.
        V3DTexturePtr pTexture = m_pEngine->GetTextureMan()->Acquire(path);
        if (pTexture && (pTexture->GetD3DTexture() || pTexture->IsShaderTexture()))
            return pTexture;
    }
    return nullptr;
}

bool V3DSkin::LoadMaterials(Record& record, int count)
{
    return record.Items(m_aMaterials, count, [&](std::unique_ptr<V3DMaterial>& pMaterial) {
        pMaterial = std::make_unique<V3DMaterial>();
        // The callback returns nothing, so the material's own failure reaches the caller through
        // the record.
        record.Check(pMaterial->Load(m_pDevice, &record.File()));

        // These two alphas are zero whatever the file says, so parameters read back from a
        // material can differ from the stored ones.
        V3DMATERIALPARAM param = pMaterial->GetMaterialParam();
        param.ambient.a = 0;
        param.emissive.a = 0;
        pMaterial->SetMaterialParam(param);
    });
}

bool V3DSkin::LoadMeshes(Record& record, V3DClassID kind, int count)
{
    if (!record.CheckCount(count) || (count > 0 && !m_pMeshMan))
        return false;

    for (int i = 0; i < count; ++i) {
        // Each mesh is listed as soon as it is loaded. If a later one fails, Load calls Release,
        // which finds the earlier ones and gives them back.
        V3DSkinMeshBase* pMesh = m_pMeshMan->LoadMeshObject(&record.File(), this, kind, i, count);
        if (!pMesh)
            return false;
        m_aMeshes[V3DPlaceOfMeshKind(kind)].push_back({pMesh});
    }
    return true;
}

void V3DSkin::ApplyReplaceShader()
{
    const V3DSkinMan* pSkinMan = m_pEngine ? m_pEngine->GetSkinMan() : nullptr;
    // This is a copy of the thread's setting, so the callback runs without the manager's lock and
    // may itself change the setting.
    const auto replace = pSkinMan ? pSkinMan->GetReplaceShader() : std::nullopt;
    if (replace && replace->callback)
        replace->callback(this);
    if (!replace || replace->strShader.IsEmpty())
        return;

    const bool markedOnly = replace->iFlags & V3DSkinMan::kReplaceMarkedOnly;
    for (int i = 0; i < GetTextureNum(); ++i) {
        const V3DTexture* pTexture = GetTexture(i);
        // A texture without a map file is left alone, as ReplaceTexture needs that name for the
        // shader's first stage.
        if (pTexture && !pTexture->GetMapFile().IsEmpty() && (!markedOnly || IsMarkedForReplacing(*pTexture)))
            ReplaceTexture(i, replace->strShader);
    }
}

void V3DSkin::ReplaceTexture(int iIndex, const char* szShader)
{
    // A missing script gives a shader without stages, which would show no texture at all.
    std::unique_ptr<V3DShader> pShader = m_pEngine->GetShaderMan()->LoadShaderFile(szShader);
    if (!pShader || pShader->GetStageCount() == 0)
        return;

    // The old texture's file name is read here, before the assignment below drops the skin's
    // reference to that texture.
    pShader->ChangeStageTexture(0, V3DStageTexture::Normal, GetTexture(iIndex)->GetMapFile());
    pShader->SetKeepNextStage(true);
    m_aTextures[iIndex] = m_pEngine->GetTextureMan()->Hold(std::move(pShader));
}

// Bones

int V3DSkin::GetSkinBoneNum() const
{
    // A skin that was never loaded has the current version and no names, and so counts zero bones.
    return m_dwVersion >= kFirstVersionWithBoneNames ? static_cast<int>(m_aBoneNames.size()) : m_nUnnamedBones;
}

bool V3DSkin::BindSkeleton(V3DSkeleton* pSkeleton)
{
    if (!pSkeleton || GetSkinBoneNum() > pSkeleton->GetBoneNum())
        return false;

    // Built aside and moved into place only when complete. The numbering from 0 is final for files
    // without names; with names the loop overwrites each entry.
    std::vector<int> boneMap(GetSkinBoneNum());
    std::iota(boneMap.begin(), boneMap.end(), 0);
    for (std::size_t i = 0; i < m_aBoneNames.size(); ++i) {
        boneMap[i] = -1;
        if (!pSkeleton->GetBone(m_aBoneNames[i].View(), &boneMap[i])) {
            return V3DFail("V3DSkin::BindSkeleton, skin [%s] couldn't be bound with skeleton [%s]",
                           m_strFileName.c_str(), pSkeleton->GetFileName().c_str());
        }
    }
    // A bone index equal to the skin's bone count means the model's own matrix. A skin of 3
    // unnamed bones on a skeleton of 5 gets the map 0, 1, 2, 5.
    boneMap.push_back(pSkeleton->GetBoneNum());
    m_aBoneMap = std::move(boneMap);
    return true;
}

// Content

void V3DSkin::SetTransparent(float fTransparent)
{
    // The value is kept in the skin's own items, so other skins that share these meshes keep
    // theirs.
    for (std::vector<MESHITEM>& items : m_aMeshes) {
        for (MESHITEM& item : items)
            item.fTransparent = fTransparent;
    }
}

bool V3DSkin::ChangeSkinTexture(int iIndex, V3DTexture* pTexture, bool bReleaseOld)
{
    if (iIndex < 0 || iIndex >= GetTextureNum())
        return false;
    // Giving up the pointer first keeps the assignment below from dropping the old reference. The
    // old texture is not returned, so the caller has to fetch it with GetTexture beforehand.
    if (!bReleaseOld)
        std::ignore = m_aTextures[iIndex].release();
    m_aTextures[iIndex] = m_pEngine->GetTextureMan()->Hold(pTexture);
    return true;
}

V3DAABB V3DSkin::GetAABB() const
{
    V3DAABB box;
    box.Clear();
    for (const std::vector<MESHITEM>& items : m_aMeshes) {
        for (const MESHITEM& item : items)
            V3DExpandAABB(box.Mins, box.Maxs, item.pMesh->GetAABB());
    }
    // The loop widens only Mins and Maxs, so the centre and extents have to be derived after it.
    box.CompleteCenterExts();
    return box;
}

V3DTexture* V3DSkin::GetTexture(int iIndex) const
{
    return At(m_aTextures, iIndex);
}

V3DMaterial* V3DSkin::GetMaterial(int iIndex) const
{
    return At(m_aMaterials, iIndex);
}
