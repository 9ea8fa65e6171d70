#pragma once

#include <cstdint>

class VPhysXRecord;

namespace physics {
class NxStream;
}

/// Every stored block opens with a tag 0xcc0000NN, where NN is the block's version.
inline constexpr std::uint32_t kPhysXVersion0 = 0xcc000000;
inline constexpr std::uint32_t kPhysXVersion1 = 0xcc000001;
inline constexpr std::uint32_t kPhysXVersion2 = 0xcc000002;

/// The root of everything that the physics layer stores: a version tag and a name.
///
/// Each class lists its fields once, in `Fields`, after its parent's; that list both loads and saves.
class VPhysXSerializer {
public:
    /// False, and the stream failed, when a write failed or a name is too long.
    bool Save(physics::NxStream& stream) const;
    /// False, and the stream failed, when the data is short or malformed; the record then holds no lists or bulk data.
    bool Load(physics::NxStream& stream);

    /// The name alone, as it is stored behind the first tag.
    bool SaveName(physics::NxStream& stream) const;
    void LoadName(physics::NxStream& stream);

    virtual void Fields(VPhysXRecord& record);

    const char* GetName() const { return m_szName; }
    /// Interns the name.
    void SetName(const char* szName);
    /// The tag that was read last; zero for a record that was never loaded.
    std::uint32_t GetVersion() const { return m_nVersion; }

protected:
    VPhysXSerializer() = default;
    VPhysXSerializer(const VPhysXSerializer&) = default;
    VPhysXSerializer& operator=(const VPhysXSerializer&) = default;
    ~VPhysXSerializer() = default;

    /// Writes the tag `current`, or reads any tag of the family. Gives the tag, or version 0 after a failure.
    std::uint32_t Tag(VPhysXRecord& record, std::uint32_t current = kPhysXVersion1);
    /// The tag of a block that has one version and accepts no other.
    bool ExactTag(VPhysXRecord& record);

    /// Drops what a failed load has left half read.
    virtual void DiscardContent() {}

private:
    std::uint32_t AnyTag(VPhysXRecord& record, std::uint32_t current);

    std::uint32_t m_nVersion = 0;
    const char* m_szName = nullptr;
};
