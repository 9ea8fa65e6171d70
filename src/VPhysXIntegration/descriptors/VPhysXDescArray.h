#pragma once

#include "VPhysXIntegration/base/VPhysXLog.h"
#include "VPhysXIntegration/base/VPhysXRecord.h"

#include <memory>

/// A descriptor of a family, stored behind the type id that chooses its class. Reading replaces it; after a
/// failure it is null, and the family's warning is in the physics log.
///
/// A family's root offers `Type`, `GetType`, `Clone`, the factory `Create` and `kLoadWarning`, which may be null.
template <class Desc>
bool TypedDescField(VPhysXRecord& record, std::unique_ptr<Desc>& pDesc)
{
    if (record.IsWriting()) {
        record.Value(pDesc->GetType());
        pDesc->Fields(record);
        return record.Ok();
    }

    typename Desc::Type type{};
    pDesc = record.Value(type) ? Desc::Create(type) : nullptr;
    if (record.Check(pDesc != nullptr, "unknown type id"))
        pDesc->Fields(record);
    if (!record.Ok()) {
        pDesc.reset();
        if constexpr (Desc::kLoadWarning != nullptr)
            VPhysXLog(Desc::kLoadWarning);
    }
    return record.Ok();
}

/// A list of descriptors of one family. It owns them, none is null, and a copy of the list clones them.
template <class Desc>
class VPhysXDescArray {
public:
    VPhysXDescArray() = default;
    VPhysXDescArray(VPhysXDescArray&&) = default;
    VPhysXDescArray& operator=(VPhysXDescArray&&) = default;

    VPhysXDescArray(const VPhysXDescArray& other)
    {
        m_aDescs.reserve(other.size());
        for (const auto& pDesc : other)
            Add(pDesc->Clone());
    }

    VPhysXDescArray& operator=(const VPhysXDescArray& other) { return *this = VPhysXDescArray(other); }

    /// A null descriptor is not added.
    void Add(std::unique_ptr<Desc> pDesc)
    {
        if (pDesc)
            m_aDescs.push_back(std::move(pDesc));
    }

    void Release() { m_aDescs.clear(); }

    bool empty() const { return m_aDescs.empty(); }
    std::size_t size() const { return m_aDescs.size(); }
    auto begin() const { return m_aDescs.begin(); }
    auto end() const { return m_aDescs.end(); }
    Desc& operator[](std::size_t index) { return *m_aDescs[index]; }
    const Desc& operator[](std::size_t index) const { return *m_aDescs[index]; }

    bool Save(physics::NxStream& stream) const { return VPhysXRecord::Save(stream, *this); }
    /// Replaces the entries. A stored count of zero, and a failure, leave them as they are.
    bool Load(physics::NxStream& stream) { return VPhysXRecord::Load(stream, *this); }

    void Fields(VPhysXRecord& record)
    {
        Entries loaded;
        record.List({}, record.IsReading() ? loaded : m_aDescs, [&](auto& pDesc) { TypedDescField(record, pDesc); });
        if (!loaded.empty())
            m_aDescs = std::move(loaded);
    }

private:
    using Entries = std::vector<std::unique_ptr<Desc>>;

    Entries m_aDescs;
};
