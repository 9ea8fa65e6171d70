/*
 * Serves reads from a view of memory that shrinks from the front, without owning or copying the
 * block.
 */
#pragma once

#include "platform/physics/NxStream.h"

#include <algorithm>

/// A read-only stream over the caller's bytes, which must outlive it.
class VPhysXMemoryReadBuffer final : public physics::NxStream {
public:
    explicit VPhysXMemoryReadBuffer(std::span<const std::uint8_t> data) : m_aRest(data) {}

    std::size_t bytesLeft() const override { return m_aRest.size(); }

private:
    // Requires that `bytes` is no longer than the rest, as nothing here checks it. Reading 4 of 10
    // bytes leaves a view of the last 6.
    bool read(std::span<std::uint8_t> bytes) override
    {
        std::copy_n(m_aRest.begin(), bytes.size(), bytes.begin());
        m_aRest = m_aRest.subspan(bytes.size());
        return true;
    }

    std::span<const std::uint8_t> m_aRest;
};
