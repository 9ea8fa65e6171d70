#pragma once

class VPhysXObject;

/// How a physics object reports to its owner.
class VPhysXObjectListener {
public:
    virtual ~VPhysXObjectListener() = default;

    /// Two messages whose meaning the owner and the sender agree on; the object only passes them along.
    virtual void OnNotification1(VPhysXObject&) {}
    virtual void OnNotification2(VPhysXObject&) {}
    /// The object's life span has run out, and the scene is about to dispose of it.
    virtual void OnSelfRelease() = 0;
};
