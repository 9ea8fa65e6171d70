// The life of a V3DSkinModel: its file, skeleton, skins and hangers.

#include "skin/model/V3DSkinModel.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/material/V3DMaterial.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/record/LoadScopes.h"
#include "foundation/record/Record.h"
#include "skin/hangers/V3DGFXHanger.h"
#include "skin/hangers/V3DSkinModelHanger.h"
#include "skin/mesh/V3DSkin.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/model/V3DSkinModelMan.h"
#include "skin/skeleton/V3DSkeleton.h"

#include <numeric>
#include <utility>

V3DSkinModel::V3DSkinModel() : V3DCoordinate(V3DClassID::SkinModel), m_pMaterial(std::make_unique<V3DMaterial>())
{
    // The member starts as LIGHTINFO::Zeroed(), so until SetLightInfo is called this full ambient
    // is the model's only light.
    m_lightInfo.colAmbient = {1.0f, 1.0f, 1.0f, 1.0f};
}

V3DSkinModel::~V3DSkinModel()
{
    Release();
}

bool V3DSkinModel::Init(V3DEngine* pEngine)
{
    m_pEngine = pEngine;
    m_pDevice = pEngine->GetV3DDevice();
    m_aabb = {};
    m_pMaterial->Init(m_pDevice);
    // The flag keeps a second Init from counting the model twice, and tells Release whether there
    // is a count to take back.
    if (!std::exchange(m_bCounted, true))
        pEngine->GetStatistics().Add(V3DCounter::SkinModel, 1);
    return true;
}

void V3DSkinModel::Release()
{
    // The engine is touched only if Init counted the model, so a model that was never initialised
    // can be released, and releasing twice subtracts once.
    if (std::exchange(m_bCounted, false))
        m_pEngine->GetStatistics().Add(V3DCounter::SkinModel, -1);
    Unload();
    RemoveAllChildren();
    // Unload leaves these two lists alone, so they go only with a full release.
    m_aHitBoxes.clear();
    m_aPhyShapes.clear();
}

/// Gives back all that a file brings.
void V3DSkinModel::Unload()
{
    // What plays goes before the actions, and the actions before the skeleton whose tracks they may be using.
    m_aChannels = {};
    m_aActions.clear();
    // The list above held bare pointers to actions that the manager owns, so it is emptied before
    // the manager is told. Exchanging the flag gives the file entry back once, however often
    // Unload runs.
    if (std::exchange(m_bHoldsFileEntry, false))
        m_pEngine->GetSkinModelMan()->ReleaseModel(this);

    // These are bare pointers to models that the hangers own, so they go before the hangers do.
    m_aChildModels.clear();
    m_aHangers.clear();
    ReleaseSkeleton();
    ReleaseAllSkins();
    m_properties.clear();
}

V3DSkinMan* V3DSkinModel::GetSkinMan() const
{
    return m_pEngine ? m_pEngine->GetSkinMan() : nullptr;
}

bool V3DSkinModel::Load(std::string_view file, SkinFlag skinFlag)
{
    VFileImage image;
    if (!image.Open("", file, VFOPEN_READ | VFOPEN_BINARY))
        return V3DFail("V3DSkinModel::Load, Cannot open file %s!", VString(file).c_str());
    return Load(&image, skinFlag);
}

bool V3DSkinModel::Load(VFile* pFile, SkinFlag skinFlag)
{
    // The model manager does the actual reading and fills in the model's private members. Before
    // Init there is no engine to ask for it, and the load fails with a message.
    V3DSkinModelMan* pManager = m_pEngine ? m_pEngine->GetSkinModelMan() : nullptr;
    return (pManager && pManager->LoadModelFromFile(this, pFile, skinFlag))
           || V3DFail("V3DSkinModel::Load, Failed to load from file %s", pFile->GetRelativeName().c_str());
}

bool V3DSkinModel::Save(VFile* pFile) const
{
    // Before version 7 there are no separate track files to refer to. A version 7 model passes
    // this test and is written as version 8, because the header below keeps its default version.
    if (m_uVersion < skin_model_format::kFirstVersionWithTrackFiles)
        return false;

    BinaryWriter record(*pFile);
    // The counts come first and must match the records written below, in number and in order.
    // Empty skin slots are counted too.
    const skin_model_format::Header header{.iSkinNum = GetSkinNum(),
                                           .iActionNum = static_cast<std::int32_t>(m_aActions.size()),
                                           .iHangerNum = static_cast<std::int32_t>(m_aHangers.size()),
                                           .iPropertyNum = static_cast<std::int32_t>(m_properties.size())};
    if (!record.Write(header))
        return V3DFail("V3DSkinModel::Save, Failed to write file header!");

    // Only titles are stored, without folders. A missing skeleton or an empty slot writes an empty
    // string, so the strings after it keep their places and the skins their slot numbers.
    const auto titleOf = [](const auto* pPart) { return pPart ? VFGetFileTitle(pPart->GetFileName()) : VString(); };
    record.Write(titleOf(m_pSkeleton));
    for (const SKIN& slot : m_aSkins)
        record.Write(titleOf(slot.pSkin));
    // The layout has a string here for a hit-box file. It is written empty, and the model's hit
    // boxes are not saved.
    const VString strNoHitBoxFile;
    record.Write(strNoHitBoxFile, m_strTrackSetFolder);

    for (const V3DSkinModelActionCore* pAction : m_aActions) {
        if (!pAction->Save(pFile))
            return V3DFail("V3DSkinModel::Save, Failed to save action!");
    }
    for (const auto& pHanger : m_aHangers) {
        // The type goes ahead of the hanger's own data because LoadHanger needs it to choose the
        // class that reads the rest.
        if (!record.Write(pHanger->GetHangerType()) || !pHanger->Save(pFile))
            return V3DFail("V3DSkinModel::Save, Failed to save hanger!");
    }
    for (const auto& [strKey, strValue] : m_properties)
        record.Write(strKey, strValue);
    // The string writes above are not tested one by one; the record's state answers for them here.
    return record.Ok();
}

const VString* V3DSkinModel::GetProperty(std::string_view key) const
{
    return m_properties.get(key);
}

V3DSkeleton* V3DSkinModel::BindSkeletonFile(std::string_view file)
{
    // The new skeleton is loaded before the old one is touched, so a failed load leaves the model
    // as it was.
    V3DSkeleton* pSkeleton = GetSkinMan() ? GetSkinMan()->LoadSkeletonFile(VString(file)) : nullptr;
    if (!pSkeleton) {
        V3DFail("V3DSkinModel::BindSkeletonFile, Failed to load skeleton !");
        return nullptr;
    }
    if (m_pSkeleton) {
        // Joint lists and bone maps mean nothing to another skeleton.
        m_aChannels = {};
        ReleaseAllSkins();
        ReleaseSkeleton();
    }

    m_pSkeleton = pSkeleton;
    pSkeleton->SetOwnerModel(this);
    AddChild(pSkeleton);
    // The skeleton stands on the model from the moment it is bound, so that a model placed before it came is drawn
    // where it stands and not where the skeleton was made.
    pSkeleton->SetRelativeTM(g_matIdentity);
    // One more than the bones, since the last matrix stands for the model itself: 40 bones need
    // 41.
    SizeBlendMatrices(pSkeleton->GetBoneNum() + 1);

    // Channel 0 drives every joint, so a skeleton of three joints gives it the list 0, 1, 2. The
    // other channels stay empty until BuildActionChannel makes them, and have to be built again
    // after a change of skeleton.
    std::vector<int> aAllJoints(pSkeleton->GetJointNum());
    std::iota(aAllJoints.begin(), aAllJoints.end(), 0);
    m_aChannels[0] = std::make_unique<V3DSkinModelActionChannel>(this, 0);
    m_aChannels[0]->SetJointList(aAllJoints);
    return pSkeleton;
}

void V3DSkinModel::ReleaseSkeleton()
{
    // Detaching comes first, so the model no longer points to the skeleton when the manager takes
    // it back.
    if (V3DSkeleton* pSkeleton = DetachSkeleton())
        GetSkinMan()->ReleaseSkeleton(&pSkeleton);
}

void V3DSkinModel::ForgetSkeleton()
{
    // Joint lists and bone maps mean nothing without it.
    m_aChannels = {};
    ReleaseAllSkins();
    // The returned pointer is dropped on purpose: the manager is already freeing the skeleton, so
    // it must not be handed back through ReleaseSkeleton.
    DetachSkeleton();
}

V3DSkeleton* V3DSkinModel::DetachSkeleton()
{
    // With no skeleton bound this does nothing and returns null, so it may be called again.
    V3DSkeleton* pSkeleton = std::exchange(m_pSkeleton, nullptr);
    if (pSkeleton) {
        RemoveChild(pSkeleton);
        pSkeleton->SetOwnerModel(nullptr);
        SizeBlendMatrices(0);
    }
    return pSkeleton;
}

V3DSkeletonHook* V3DSkinModel::GetSkeletonHook(std::string_view name, bool bNoChild) const
{
    // The model's own hook wins over one of the same name in a child. Among the children, the
    // first one hung that has a match anywhere below it ends the search.
    V3DSkeletonHook* pHook = m_pSkeleton ? m_pSkeleton->GetHook(name) : nullptr;
    for (std::size_t i = 0; !pHook && !bNoChild && i < m_aChildModels.size(); ++i)
        pHook = m_aChildModels[i]->GetSkeletonHook(name, false);
    return pHook;
}

int V3DSkinModel::AddSkin(V3DSkin* pSkin, bool bAutoFree)
{
    const SKIN slot{pSkin, bAutoFree};
    // A null skin skips the check and takes an empty slot even without a skeleton. A skin that
    // does not fit is freed at once if `bAutoFree` is set, so the caller must not use the pointer
    // after -1; otherwise it stays the caller's.
    if (pSkin && (!m_pSkeleton || !pSkin->BindSkeleton(m_pSkeleton))) {
        FreeSkin(slot);
        V3DFail("V3DSkinModel::AddSkin, Skin doesn't match skeleton");
        return -1;
    }
    m_aSkins.push_back(slot);
    UpdateSkinOBB();
    return GetSkinNum() - 1;
}

int V3DSkinModel::AddSkinFile(std::string_view file, bool bAutoFree)
{
    std::unique_ptr<V3DSkin> pSkin = GetSkinMan() ? GetSkinMan()->CreateNewSkin(VString(file)) : nullptr;
    if (!pSkin) {
        V3DFail("V3DSkinModel::AddSkinFile, Failed to load skin file");
        return 0;
    }
    // Until it has a slot, nobody else could free the skin.
    const int iSlot = AddSkin(pSkin.release(), true);
    // The slot was made with true so that AddSkin would free a misfit. The caller's own choice
    // takes effect only now.
    if (iSlot >= 0)
        m_aSkins[iSlot].bAutoFree = bAutoFree;
    return iSlot;
}

void V3DSkinModel::ReleaseAllSkins()
{
    // Skins without `bAutoFree` are merely dropped from the list and stay with whoever owns them.
    for (const SKIN& slot : m_aSkins)
        FreeSkin(slot);
    m_aSkins.clear();
    UpdateSkinOBB();
}

void V3DSkinModel::FreeSkin(const SKIN& slot) const
{
    if (slot.pSkin && slot.bAutoFree) {
        // ReleaseSkin takes the address of an owning pointer, so the bare one is wrapped for the
        // call. Anything the manager leaves in it is deleted at the end of this block.
        std::unique_ptr<V3DSkin> pSkin(slot.pSkin);
        GetSkinMan()->ReleaseSkin(&pSkin);
    }
}

void V3DSkinModel::ShowSkin(int iSlot, bool bVisible)
{
    if (iSlot >= 0 && iSlot < GetSkinNum())
        m_aSkins[iSlot].bVisible = bVisible;
}

bool V3DSkinModel::LoadHanger(VFile* pFile)
{
    const auto read = [pFile](V3DHanger& hanger) {
        return hanger.Load(pFile) || V3DFail("V3DSkinModel::LoadHanger, Failed to load hanger data!");
    };

    BinaryReader record(*pFile);
    V3DHangerType type{};
    if (!record.Read(type))
        return false;
    switch (type) {
    case V3DHangerType::GFX: {
        auto pHanger = std::make_unique<V3DGFXHanger>(this);
        if (!read(*pHanger))
            return false;
        // The record has been read in full by now, so an effect that cannot be loaded drops its
        // hanger but still returns true, and the next record can be read.
        if (pHanger->LoadHangerObject())
            m_aHangers.push_back(std::move(pHanger));
        return true;
    }
    case V3DHangerType::SkinModel: {
        auto pHanger = std::make_unique<V3DSkinModelHanger>(this);
        if (!read(*pHanger))
            return false;
        HangModelOfFile(std::move(pHanger));
        return true;
    }
    }
    // Both known types return above, so only a type value that matches neither gets here. The
    // length of its data is unknown, so reading cannot go on past it.
    return record.Fail("unknown type of hanger");
}

// A file that hangs itself, directly or through others, would load without end, so a file already
// being visited is skipped. Marking the child as hung by file makes Carries accept it even when
// updating of children is switched off.
void V3DSkinModel::HangModelOfFile(std::unique_ptr<V3DSkinModelHanger> pHanger)
{
    // Only a probe, since loading the child makes its own visit.
    if (!ScopedFileVisit(pHanger->GetModelFile()))
        V3DFail("V3DSkinModel::Load, recursive hanger was found and ignored in %s !", m_strFileName.c_str());
    else if (pHanger->LoadHangerObject())
        HangModel(std::move(pHanger))->GetHangerObject()->m_bHungByFile = true;
}

V3DSkinModelHanger* V3DSkinModel::AddChildModel(std::string_view hangerName, bool bOnBone, std::string_view bindName,
                                                std::unique_ptr<V3DSkinModel> pChild, std::string_view ccName)
{
    auto pHanger = std::make_unique<V3DSkinModelHanger>(this);
    pHanger->SetName(VString(hangerName));
    pHanger->Bind(bOnBone, bindName);
    pHanger->SetCCName(ccName);
    if (!pHanger->SetHangerObject(std::move(pChild))) {
        V3DFail("V3DSkinModel::AddChildModel, Failed to call SetHangerObject() !");
        return nullptr;
    }
    pHanger->SetModelFile(pHanger->GetHangerObject()->GetFileName());
    return HangModel(std::move(pHanger));
}

// Both ways of hanging a model meet here, so the child list, the hanger list and the child's two
// parent pointers are set together. The hanger must already hold a child, which is used without a
// null test.
V3DSkinModelHanger* V3DSkinModel::HangModel(std::unique_ptr<V3DSkinModelHanger> pHanger)
{
    V3DSkinModel* pChild = pHanger->GetHangerObject();
    AddChild(pChild);
    m_aChildModels.push_back(pChild);
    pChild->m_pParentModel = this;
    pChild->m_pParentHanger = pHanger.get();
    UpdateHangerBoneScale(pHanger.get());
    m_aHangers.push_back(std::move(pHanger));
    // The argument was emptied by the move, so the hanger is returned through the pointer the
    // child keeps. Moving the owner did not move the hanger itself.
    return pChild->m_pParentHanger;
}

void V3DSkinModel::UpdateHangerBoneScales()
{
    // HangModel sets the parent hanger of each child it lists, so none is null here.
    for (const V3DSkinModel* pChild : m_aChildModels)
        UpdateHangerBoneScale(pChild->m_pParentHanger);
}

void V3DSkinModel::UpdateHangerBoneScale(V3DSkinModelHanger* pHanger)
{
    const V3DSkinModel* pChild = pHanger->GetHangerObject();
    // If the hanger does not scale with its bone, the child's root scale is left as it stands and
    // not reset.
    if (pHanger->IsScaledWithBone() && pChild && pChild->m_pSkeleton)
        pChild->m_pSkeleton->SetRootScale(pHanger->GetBoneScale());
}
