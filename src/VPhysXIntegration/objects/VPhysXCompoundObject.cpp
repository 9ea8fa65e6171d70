/*
 * Builds one child object per component of a compound descriptor and forwards sleep, wake and
 * channel calls to them. OnCreate fills m_aComponents, which the other methods walk; after a
 * failure the base class's Create calls Release, which empties it.
 */
#include "VPhysXIntegration/objects/VPhysXCompoundObject.h"

#include "VPhysXIntegration/descriptors/objects/VPhysXCompoundObjectDesc.h"

#include <algorithm>

bool VPhysXCompoundObject::OnCreate(const VPhysXObjectInstanceDesc& instance)
{
    auto& desc = static_cast<VPhysXCompoundObjectDesc&>(*instance.m_pObjectDesc);
    // Runs before the loop, which copies the pointer component.name; the text it points to must
    // outlive this object.
    desc.NameComponents();

    for (const VPhysXComponentDesc& component : desc.GetComponents()) {
        VPhysXObjectInstanceDesc part;
        part.m_pObjectDesc = component.objectDesc.get();
        // The offset is scaled before the instance pose applies: with an unrotated instance at x =
        // 10, scale 3 and an offset of 2, the part lies at x = 16.
        part.m_matPose = instance.ToWorld(component.localPose);
        part.m_vScale = instance.m_vScale;

        std::unique_ptr<VPhysXObject> pObject = CreatePhysXObjectByType(part.m_pObjectDesc->GetType());
        if (!pObject) {
            VPhysXLog(
                "Warning: Failed on create Component Object: new VPhysXObject failed or undefined VPhysXObject Type.");
            return false;
        }
        if (!pObject->Create(*GetScene(), part)) {
            VPhysXLog("Warning: Failed on creating Component Object: OnCreate(...) return false.");
            return false;
        }
        // Stored only once created; a part that failed has already undone its own work in Create.
        m_aComponents.push_back({std::move(pObject), component.name});
    }
    return true;
}

void VPhysXCompoundObject::PutToSleep()
{
    for (const Component& component : m_aComponents)
        component.object->PutToSleep();
}

void VPhysXCompoundObject::WakeUp()
{
    for (const Component& component : m_aComponents)
        component.object->WakeUp();
}

bool VPhysXCompoundObject::IsSleeping() const
{
    // True for a compound without components.
    return std::ranges::all_of(m_aComponents, &VPhysXObject::IsSleeping, &Component::object);
}

void VPhysXCompoundObject::SetCollisionChannel(int channel, bool bUpdateCounts)
{
    VPhysXObject::SetCollisionChannel(channel, bUpdateCounts);
    // Passing false keeps the compound at one channel reference however many components it has.
    for (const Component& component : m_aComponents)
        component.object->SetCollisionChannel(channel, false);
}

VPhysXObject* VPhysXCompoundObject::GetComponent(const char* szName) const
{
    for (const Component& component : m_aComponents) {
        // A null search name matches nothing, and unnamed components are skipped, since
        // string_view can't be built from null.
        if (szName && component.name && std::string_view(component.name) == szName)
            return component.object.get();
    }
    return nullptr;
}
