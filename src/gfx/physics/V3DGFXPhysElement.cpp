/*
 * Ties an effect element to one object in the effect's physics scene. The description is the
 * recipe: read by name, set by a caller, or made by the subclass on first use. CreatePhysObject
 * turns it into an object, and ReleasePhysObject gives that back to the scene it came from.
 */
#include "gfx/physics/V3DGFXPhysElement.h"

#include "VPhysXIntegration/descriptors/objects/VPhysXObjectDesc.h"
#include "VPhysXIntegration/engine/VPhysXEngine.h"
#include "VPhysXIntegration/objects/VPhysXObjectInstanceDesc.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "foundation/record/Record.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/physics/V3DGFXPhysParticles.h"
#include "gfx/physics/V3DGFXPhysPointParticles.h"

#include <utility>

std::unique_ptr<V3DGFXElement> CreateGfxPhysElement(V3DGFXEx* pOwner, GfxElementType type)
{
    if (!g_PhysXEngine.GetSDK())
        return nullptr;
    if (type == GfxElementType::PhysParticles)
        return std::make_unique<V3DGFXPhysParticles>(pOwner);
    if (type == GfxElementType::PhysPointParticles)
        return std::make_unique<V3DGFXPhysPointParticles>(pOwner);
    return nullptr;
}

V3DGFXPhysElement::V3DGFXPhysElement(V3DGFXEx* pOwner, GfxElementType type) : V3DGFXElement(pOwner, type) {}

V3DGFXPhysElement::~V3DGFXPhysElement()
{
    ReleasePhysObject();
}

void V3DGFXPhysElement::Fields(Record& record)
{
    VString name = record.IsWriting() ? GetObjectDesc()->GetName() : "";
    record.Field("PhysDesc", name);
    if (!record.IsReading())
        return;
    // The clone keeps this element independent of the shared data. An unknown name leaves no
    // description, so the next GetObjectDesc falls back to the default.
    const VPhysXObjectDesc* pNamed = m_pOwner->GetPhysData().FindObjectDesc(name);
    m_pDesc = pNamed ? pNamed->Clone() : nullptr;
}

void V3DGFXPhysElement::Release()
{
    V3DGFXElement::Release();
    ReleasePhysObject();
}

VPhysXObjectDesc* V3DGFXPhysElement::GetObjectDesc() const
{
    // Made on demand because the function is pure virtual here and cannot be called from this
    // class's constructor.
    if (!m_pDesc)
        m_pDesc = CreateDefaultDesc();
    return m_pDesc.get();
}

void V3DGFXPhysElement::SetObjectDesc(const VPhysXObjectDesc& desc)
{
    m_pDesc = desc.Clone();
}

void V3DGFXPhysElement::CopyFrom(const V3DGFXPhysElement& source)
{
    V3DGFXElement::CopyFrom(source);
    // A source that has not yet needed a description has none to copy; the copy then makes its own
    // default.
    if (source.m_pDesc)
        SetObjectDesc(*source.m_pDesc);
    CreatePhysObject();
}

bool V3DGFXPhysElement::CreatePhysObject()
{
    VPhysXScene* pScene = m_pOwner->GetPhysData().GetScene();
    VPhysXObjectInstanceDesc instance;
    instance.m_pObjectDesc = GetObjectDesc();
    VPhysXObject* pObject = pScene ? pScene->CreatePhysXObject(instance) : nullptr;
    if (!pObject)
        return false;

    // The old object goes only once the new one exists, and before m_pScene changes, because it
    // must return to the scene that made it.
    ReleasePhysObject();
    m_pScene = pScene;
    m_pObject = pObject;
    return true;
}

void V3DGFXPhysElement::ReleasePhysObject()
{
    // The pointer is emptied in the same step, so Stop, Release and the destructor may all call
    // this without a double release.
    if (m_pObject)
        m_pScene->ReleasePhysXObject(std::exchange(m_pObject, nullptr));
}
