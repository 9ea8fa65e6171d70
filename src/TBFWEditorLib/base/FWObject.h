#pragma once

#include "TBFWEditorLib/base/FWRuntimeClass.h"

/// The root of the library's classes: whatever is stored in an archive, made from its record or asked for its class
/// at run time. It holds nothing of its own.
class FWObject {
public:
    static const FWRuntimeClass kRuntimeClass;

    FWObject() = default;
    FWObject(const FWObject&) = default;
    FWObject& operator=(const FWObject&) = default;
    virtual ~FWObject() = default;

    /// The record of the most derived class that has one.
    virtual const FWRuntimeClass* GetRuntimeClass() const { return &kRuntimeClass; }

    /// Reads or writes the members, as the archive's mode says. An override calls its base's first, so an object's
    /// body in an archive runs from the root class down.
    virtual void Serialize(FWArchive& ar);

    bool IsKindOf(const FWRuntimeClass& base) const { return GetRuntimeClass()->IsDerivedFrom(base); }
};
