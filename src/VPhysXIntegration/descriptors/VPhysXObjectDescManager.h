#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXObjectDesc.h"
#include "foundation/containers/hashtab.h"

/// A descriptor file is the stored form of this list.
using VPhysXObjectDescArray = VPhysXDescArray<VPhysXObjectDesc>;

/// Reads descriptor files, and keeps their descriptors in file order and by key.
class VPhysXObjectDescManager {
public:
    /// From disk, never from a package; a missing file holds no descriptors. False when a descriptor is malformed,
    /// which logs a warning; the descriptors before it stay in the manager.
    bool Load(const char* szPath);
    bool LoadFromStream(physics::NxStream* pStream, const char* szPath);
    void Release();

    const VPhysXObjectDescArray& GetObjectDescs() const { return m_aDescs; }
    /// By the key "path<name>", or by the path alone for a file's first descriptor. Of equal keys the first holds.
    VPhysXObjectDesc* FindObjectDesc(std::string_view key) const;

private:
    static constexpr std::size_t kExpectedKeys = 100;

    struct FileReader;

    void Keep(std::unique_ptr<VPhysXObjectDesc> pDesc, const char* szPath);

    VPhysXObjectDescArray m_aDescs;
    hashtab<VPhysXObjectDesc*, VString> m_Table{kExpectedKeys};
};
