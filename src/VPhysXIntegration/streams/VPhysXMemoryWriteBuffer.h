#pragma once

#include "platform/physics/NxStream.h"

#include <algorithm>
#include <vector>

/// A write-only stream into a growing block of memory.
class VPhysXMemoryWriteBuffer final : public physics::NxStream {
public:
    std::span<const std::uint8_t> GetData() const { return m_aData; }
    std::size_t GetCapacity() const { return m_aData.capacity(); }

private:
    static constexpr std::size_t kMinimumSpare = 4096;

    bool store(std::span<const std::uint8_t> bytes) override
    {
        // The spare room grows with the content, or a long run of small stores would copy in quadratic time.
        const std::size_t needed = m_aData.size() + bytes.size();
        if (needed > m_aData.capacity())
            m_aData.reserve(needed + std::max(kMinimumSpare, m_aData.size()));
        m_aData.insert(m_aData.end(), bytes.begin(), bytes.end());
        return true;
    }

    std::vector<std::uint8_t> m_aData;
};
