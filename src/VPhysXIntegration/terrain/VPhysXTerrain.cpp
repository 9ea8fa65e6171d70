#include "VPhysXIntegration/terrain/VPhysXTerrain.h"

#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "VPhysXIntegration/streams/VPhysXFileImageStream.h"
#include "VPhysXIntegration/terrain/VPhysXPatchWorker.h"
#include "VPhysXIntegration/terrain/VPhysXTerrainPatch.h"
#include "platform/os/Format.h"

namespace {

VPhysXTerrainPatch* PatchOf(const VPhysXStreamGrid::Cell& cell)
{
    return static_cast<VPhysXTerrainPatch*>(cell.content.get());
}

} // namespace

VPhysXTerrain::VPhysXTerrain() = default;

VPhysXTerrain::~VPhysXTerrain()
{
    Release();
}

bool VPhysXTerrain::Init(VPhysXScene& scene, const VPhysXTerrainSettings& settings)
{
    if (!settings.layout.IsValid())
        return false;

    Release();
    m_pScene = &scene;
    m_Settings = settings;
    SetLayout(settings.layout);
    SetRadius(settings.radius);
    if (settings.threaded)
        m_pWorker = std::make_unique<VPhysXPatchWorker>([this](VPhysXCellIndex index) { return LoadCell(index); });
    return true;
}

void VPhysXTerrain::Release()
{
    m_pWorker.reset();
    m_pScene = nullptr;
    m_Settings = {};
    UnloadAll();
}

bool VPhysXTerrain::UpdateSimCenter(const physics::NxVec3& vCenter)
{
    if (!m_pScene)
        return true;

    m_pScene->GetTimers().Start("VPhysXTerrain Update Sim Center");
    VPhysXStreamGrid::UpdateSimCenter(vCenter);
    for (Cell& cell : GetCells()) {
        if (cell.inUse && cell.content)
            cell.inUse = PatchOf(cell)->UpdateSimCenter(vCenter);
    }
    m_pScene->GetTimers().Stop();
    return true;
}

void VPhysXTerrain::SetRadius(float fRadius)
{
    VPhysXStreamGrid::SetRadius(fRadius);
    for (const Cell& cell : GetCells()) {
        if (cell.content)
            PatchOf(cell)->SetRadius(fRadius);
    }
}

void VPhysXTerrain::WaitForWorker()
{
    if (m_pWorker)
        m_pWorker->WaitUntilIdle();
}

std::string VPhysXTerrain::GetPatchFileName(VPhysXCellIndex index) const
{
    const int number = (GetLayout().rows - 1 - index.row) * GetLayout().columns + index.column + 1;
    const std::string folder = m_Settings.folder.empty() ? "" : m_Settings.folder + '\\';
    const std::string prefix = m_Settings.prefix.empty() ? "" : m_Settings.prefix + '_';
    return folder + prefix + os::Format("%d.ptb", number);
}

std::unique_ptr<VPhysXCellContent> VPhysXTerrain::LoadCell(VPhysXCellIndex index)
{
    VPhysXFileImageStream stream(GetPatchFileName(index).c_str());
    auto pPatch = std::make_unique<VPhysXTerrainPatch>();
    if (!stream.IsValid() || !pPatch->Load(stream))
        return nullptr;

    const physics::NxVec3 vCorner = GetCorner(index);
    pPatch->Place(*m_pScene, vCorner.x, vCorner.z);
    pPatch->SetCapacity(m_Settings.patchCapacity);
    pPatch->SetRadius(m_Settings.patchRadius);
    return pPatch;
}

void VPhysXTerrain::RequestCell(VPhysXCellIndex index)
{
    if (m_pWorker)
        m_pWorker->Request(index);
    else
        VPhysXStreamGrid::RequestCell(index);
}

void VPhysXTerrain::FlushLoaded()
{
    if (!m_pWorker)
        return;
    for (Cell& cell : m_pWorker->TakeDone())
        Store(std::move(cell));
}
