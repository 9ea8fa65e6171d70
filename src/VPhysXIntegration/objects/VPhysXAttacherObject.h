#pragma once

#include "VPhysXIntegration/objects/VPhysXCompoundObject.h"

/// A compound whose attached parts are kinematic, so that they follow their user and carry the rest along.
class VPhysXAttacherObject final : public VPhysXCompoundObject {
private:
    bool OnCreateBegin(const VPhysXObjectInstanceDesc& instance) override;
    bool OnCreate(const VPhysXObjectInstanceDesc& instance) override;
};
