#pragma once

#include "VPhysXIntegration/objects/VPhysXObject.h"
#include "platform/physics/objects/NxForceField.h"

class VPhysXForceFieldDesc;

/// A force field with its kernel and, when it acts unequally on its targets, a variety of its own.
class VPhysXForceFieldObject : public VPhysXObject {
public:
    ~VPhysXForceFieldObject() override { Release(); }

    /// A field sleeps by interacting with nothing.
    void PutToSleep() override;
    void WakeUp() override;
    bool IsSleeping() const override;
    void SetPose(const physics::NxMat34& matPose) override;
    physics::NxMat34 GetPose() const override { return m_pField ? m_pField->getPose() : physics::NxMat34{}; }

    physics::NxForceField* GetNxForceField() const { return m_pField; }
    physics::NxForceFieldLinearKernel* GetNxKernel() const { return m_pKernel; }

protected:
    bool OnCreate(const VPhysXObjectInstanceDesc& instance) override;
    void OnRelease() override;
    void ApplyGroupMask(const physics::NxGroupsMask& mask) override { m_pField->setGroupsMask(mask); }

private:
    void ApplyScales(const VPhysXForceFieldDesc& desc);

    physics::NxForceField* m_pField = nullptr;
    physics::NxForceFieldLinearKernel* m_pKernel = nullptr;
    physics::NxForceFieldVariety m_nVariety = 0;
    physics::NxForceFieldInteractions m_aAwakeInteractions{};
};
