/*
 * Reads an ornament's record from the scene's block data, loads the model it names and ties it to
 * the manager's grids. ReadRecord fills in the place and the path and calls Load, which enters the
 * grids at once unless they are deferred; in that case the next Tick does it. The grids are given
 * a plain pointer to the model, so the manager has to take it out of them before ReleaseModel
 * frees it.
 */
#include "scene/ornaments/CHCOrnament.h"

#include "engine/shader/V3DShader.h"
#include "foundation/record/Record.h"
#include "platform/os/Gbk.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/world/CHCSceneHost.h"

#include <string_view>

namespace {

/// Shows the model at once, past the end of its fade.
constexpr std::uint32_t kShownAtOnce = CHCLitModelObject::kFadeTime + 1;
constexpr std::size_t kUnusedBytes = 8;
constexpr std::string_view kScreenMark = "screen_";

} // namespace

bool CHCOrnament::ReadRecord(const CHCOrnamentSource& source)
{
    BinaryReader record(*source.pFile);
    VString strName;
    if (source.uSceneVersion < CHCOrnamentSource::kFirstVersionWithRecords) {
        // Such scenes place their ornaments, but carry no models for them.
        record.Skip(kUnusedBytes);
        record.Value(m_vPos, m_vDir, m_vUp, strName);
        return record.Ok();
    }

    std::uint8_t reflect = 0, refract = 0, third = 0;
    record.Value(m_vPos, m_vDir, m_vUp, reflect, refract, third);
    record.Skip(1);
    record.Value(strName);
    if (!record.Ok())
        return false;
    m_bReflect = reflect != 0;
    m_bRefract = refract != 0;
    // Older scenes with records have the byte too, but it does not count in them.
    m_bThird = third != 0 && source.uSceneVersion >= CHCOrnamentSource::kFirstVersionWithThirdFlag;
    m_vPos.x += source.fOffsetX;
    m_vPos.z += source.fOffsetZ;

    std::string_view name = strName.c_str();
    if (!source.bFullPaths && source.uBlockDataVersion < CHCOrnamentSource::kFirstBlockDataWithPaths) {
        // A two-byte character may end in the byte of a backslash.
        if (const std::size_t slash = os::FindLastOf(name, "\\"); slash != std::string_view::npos)
            name.remove_prefix(slash + 1);
    }
    // With the folder set, a name old\tree.mox becomes set\tree.mox, or set\old\tree.mox where the
    // folders of the name are kept.
    m_strPath = VString::Formatted("%s\\%.*s", source.strFolder.c_str(), static_cast<int>(name.size()), name.data());
    Load(false);
    return true;
}

bool CHCOrnament::Load(bool bDeferGrids)
{
    // The scenery's files are stored beside their sources under another extension.
    std::string path = m_strPath.c_str();
    // Only the first letter of a three-letter extension changes: tree.mox becomes tree.box.
    if (path.size() >= 3)
        path[path.size() - 3] = 'b';

    m_pLitModel = std::make_unique<CHCLitModelObject>();
    if (!m_pLitModel->Load(m_manager.GetHost().GetV3DDevice(), path.c_str())) {
        m_pLitModel.reset();
        return false;
    }
    if (!bDeferGrids) {
        m_pLitModel->FadeIn(kShownAtOnce);
        RegisterInGrids();
    }
    BindScreens();
    return true;
}

// Runs on each Tick, so the flags keep the model from entering a grid twice.
void CHCOrnament::RegisterInGrids()
{
    if (!m_bInCollisionGrid) {
        m_manager.GetCollisionGrid()->Add(m_pLitModel.get());
        m_bInCollisionGrid = true;
    }
    if (!m_bInShadowGrid && m_manager.UsesShadowGrid()) {
        m_manager.GetShadowGrid()->Add(m_pLitModel.get());
        m_bInShadowGrid = true;
    }
}

// Meshes whose texture name contains the mark show the host's screen texture. This runs once per
// load, so the host needs that texture by then; without it the meshes keep their own image.
void CHCOrnament::BindScreens()
{
    V3DTextureProxy* pScreen = m_manager.GetHost().GetScreenTexture();
    if (!pScreen)
        return;
    // The picture takes the place of the first stage of a script texture, and of a plain image whole.
    for (const auto& pMesh : m_pLitModel->GetLitModel()->GetMeshes()) {
        if (!pMesh->GetTexture()
            || std::string_view(pMesh->GetTextureName().c_str()).find(kScreenMark) == std::string_view::npos)
            continue;
        if (V3DShader* pShader = pMesh->GetShader())
            pShader->SetStageTexture(0, pScreen);
        else
            pMesh->ShowPicture(pScreen);
    }
}

void CHCOrnament::ReleaseModel()
{
    if (m_pLitModel)
        m_pLitModel->Release();
    m_pLitModel.reset();
}

bool CHCOrnament::Tick(std::uint32_t dwDeltaTime)
{
    if (!m_pLitModel)
        return true;
    m_pLitModel->FadeIn(dwDeltaTime);
    RegisterInGrids();
    return true;
}

bool CHCOrnament::Render(V3DViewport* pViewport)
{
    if (m_pLitModel)
        m_pLitModel->Render(pViewport, true);
    return true;
}
