#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

/// The newest records of a ribbon, in a ring that never allocates. Records count from the oldest.
template <class Segment>
class V3DGFXTrailList {
public:
    static constexpr int kCapacity = 256;

    int GetCount() const { return m_iCount; }
    Segment& operator[](int index) { return m_aSegments[GetIndex(index)]; }
    const Segment& operator[](int index) const { return m_aSegments[GetIndex(index)]; }
    const Segment& GetNewest() const { return m_aSegments[m_iHead]; }

    /// A full list loses its oldest record.
    void Push(const Segment& segment)
    {
        m_iHead = GetNextIndex();
        m_iCount = std::min(m_iCount + 1, kCapacity);
        m_aSegments[m_iHead] = segment;
    }

    void PopNewest()
    {
        m_iHead = GetPrevIndex();
        --m_iCount;
    }

    void Clear() { m_iCount = 0; }

    /// Asks from the newest record back, and drops the first that has expired with all older ones.
    template <class Test>
    void DropExpired(Test hasExpired)
    {
        int kept = 0;
        while (kept < m_iCount && !hasExpired((*this)[m_iCount - 1 - kept]))
            ++kept;
        m_iCount = kept;
    }

    /// For records whose `iLife` is the time that they have left.
    void Age(std::uint32_t elapsedMs)
    {
        DropExpired([elapsedMs](Segment& segment) {
            const std::int64_t life = std::int64_t{segment.iLife} - elapsedMs;
            segment.iLife = static_cast<int>(std::max<std::int64_t>(life, 0));
            return life <= 0;
        });
    }

private:
    int GetIndex(int index) const { return (m_iHead - m_iCount + 1 + index + kCapacity) % kCapacity; }
    int GetNextIndex() const { return (m_iHead + 1) % kCapacity; }
    int GetPrevIndex() const { return (m_iHead + kCapacity - 1) % kCapacity; }

    std::array<Segment, kCapacity> m_aSegments{};
    int m_iHead = kCapacity - 1;
    int m_iCount = 0;
};
