/*
 * Stores and loads the tag and name that open a record, and checks version tags for derived
 * classes. Save and Load enter through the virtual Fields, so one call covers the whole object.
 */
#include "VPhysXIntegration/base/VPhysXSerializer.h"

#include "VPhysXIntegration/base/VPhysXRecord.h"
#include "VPhysXIntegration/base/VPhysXStringManager.h"

namespace {

constexpr std::uint32_t kTagFamilySize = 256;

} // namespace

bool VPhysXSerializer::Save(physics::NxStream& stream) const
{
    return VPhysXRecord::Save(stream, *this);
}

bool VPhysXSerializer::Load(physics::NxStream& stream)
{
    if (VPhysXRecord::Load(stream, *this))
        return true;
    DiscardContent();
    return false;
}

bool VPhysXSerializer::SaveName(physics::NxStream& stream) const
{
    return WriteStreamString(stream, m_szName);
}

void VPhysXSerializer::LoadName(physics::NxStream& stream)
{
    m_szName = ReadStreamString(stream);
}

void VPhysXSerializer::Fields(VPhysXRecord& record)
{
    // This first tag is taken whatever its value; only Tag and ExactTag test theirs.
    AnyTag(record, kPhysXVersion1);
    record.Name(m_szName);
}

void VPhysXSerializer::SetName(const char* szName)
{
    m_szName = VPhysXStringManager::GetString(szName);
}

std::uint32_t VPhysXSerializer::AnyTag(VPhysXRecord& record, std::uint32_t current)
{
    std::uint32_t tag = current;
    if (record.Value(tag) && record.IsReading())
        m_nVersion = tag;
    return tag;
}

std::uint32_t VPhysXSerializer::Tag(VPhysXRecord& record, std::uint32_t current)
{
    const std::uint32_t tag = AnyTag(record, current);
    // Unsigned subtraction tests both ends at once: 0xcc000002 gives 2 and passes, 0xcc000100
    // gives 256 and fails, and a tag below the family wraps to a huge number.
    return record.Check(tag - kPhysXVersion0 < kTagFamilySize, "no version tag") ? tag : kPhysXVersion0;
}

bool VPhysXSerializer::ExactTag(VPhysXRecord& record)
{
    return record.Check(Tag(record) == kPhysXVersion1, "unknown version");
}
