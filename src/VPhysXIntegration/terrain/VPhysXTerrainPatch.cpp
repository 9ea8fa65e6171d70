#include "VPhysXIntegration/terrain/VPhysXTerrainPatch.h"

#include "VPhysXIntegration/objects/VPhysXObject.h"
#include "VPhysXIntegration/objects/VPhysXObjectListener.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "platform/os/Format.h"

namespace {

/// A cell's object in the scene. It listens, so as not to release an object whose life span has taken it already.
class CellBody final : public VPhysXCellContent, private VPhysXObjectListener {
public:
    CellBody(VPhysXScene& scene, VPhysXObjectInstanceDesc instance) : m_Scene(scene)
    {
        instance.m_pListener = this;
        m_pObject = scene.CreatePhysXObject(instance);
    }

    ~CellBody() override
    {
        if (m_pObject)
            m_Scene.ReleasePhysXObject(LetGo());
    }

private:
    void OnSelfRelease() override { LetGo(); }

    VPhysXObject* LetGo()
    {
        m_pObject->SetListener(nullptr);
        return std::exchange(m_pObject, nullptr);
    }

    VPhysXScene& m_Scene;
    VPhysXObject* m_pObject = nullptr;
};

} // namespace

void VPhysXTerrainPatch::Place(VPhysXScene& scene, float fOriginX, float fOriginZ)
{
    VPhysXGridLayout layout = GetLayout();
    layout.originX = fOriginX;
    layout.originZ = fOriginZ;
    SetLayout(layout);
    m_pScene = &scene;
}

void VPhysXTerrainPatch::Release()
{
    m_aBodyDescs.clear();
    SetLayout({});
}

void VPhysXTerrainPatch::Fields(VPhysXRecord& record)
{
    VPhysXSerializer::Fields(record);
    ExactTag(record);

    VPhysXGridLayout layout = GetLayout();
    record.Value(layout.rows, layout.columns);
    if (!record.Check(layout.rows > 0 && layout.columns > 0, "a patch without cells"))
        return;
    BodyFields(record, std::int64_t{layout.rows} * layout.columns);
    record.Value(m_aToolValues, m_fLowHeight, m_fHighHeight, m_fWidth, m_fDepth, layout.originX, layout.originZ);

    layout.cellWidth = m_fWidth / static_cast<float>(layout.columns);
    layout.cellHeight = m_fDepth / static_cast<float>(layout.rows);
    if (record.Check(layout.IsValid(), "a patch without an area") && record.IsReading())
        SetLayout(layout);
}

void VPhysXTerrainPatch::BodyFields(VPhysXRecord& record, std::int64_t count)
{
    int index = 0;
    record.Items(m_aBodyDescs, count, [&](VPhysXTerrainRBObjectDesc& body) {
        body.Fields(record);
        if (record.Ok())
            ++index;
        else if (record.IsReading())
            VPhysXLog(os::Format("Warning: Terrain Patch RB Object Desc %d failed when loading.", index));
        else
            VPhysXLog(os::Format("Warning: Terrain Patch RB Object Desc %d failed when saving.", index));
    });
}

std::unique_ptr<VPhysXCellContent> VPhysXTerrainPatch::LoadCell(VPhysXCellIndex index)
{
    if (!m_pScene)
        return nullptr;

    VPhysXObjectInstanceDesc instance;
    instance.m_pObjectDesc = &m_aBodyDescs[static_cast<std::size_t>(index.row * GetLayout().columns + index.column)];
    instance.m_matPose.t = GetCorner(index);
    instance.m_matPose.t.y = 0.5f * (m_fLowHeight + m_fHighHeight);
    return std::make_unique<CellBody>(*m_pScene, instance);
}
