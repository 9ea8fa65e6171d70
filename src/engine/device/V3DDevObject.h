#pragma once

#include "engine/base/V3DObject.h"

/// An object with resources that a device reset takes away. It registers with V3DDevice::AddUnmanagedDevObject while
/// it has them.
class V3DDevObject : public V3DObject {
public:
    using V3DObject::V3DObject;

    virtual bool BeforeDeviceReset() { return true; }
    virtual bool AfterDeviceReset() { return true; }
};
