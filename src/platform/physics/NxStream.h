#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace physics {

/// A source or sink of little-endian values. The first short read or failed store is sticky: from then on reads
/// give zero and stores do nothing, so a caller checks `failed` once, at the end.
class NxStream {
public:
    NxStream() = default;
    NxStream(const NxStream&) = delete;
    NxStream& operator=(const NxStream&) = delete;
    virtual ~NxStream() = default;

    std::uint8_t readByte();
    std::uint16_t readWord();
    std::uint32_t readDword();
    float readFloat();
    double readDouble();
    /// Leaves the buffer untouched when fewer bytes are left.
    void readBuffer(void* buffer, std::size_t size);

    NxStream& storeByte(std::uint8_t value);
    NxStream& storeWord(std::uint16_t value);
    NxStream& storeDword(std::uint32_t value);
    NxStream& storeFloat(float value);
    NxStream& storeDouble(double value);
    NxStream& storeBuffer(const void* buffer, std::size_t size);
    /// Hands on what is buffered, so that a store that cannot succeed shows in `failed`.
    void flush() { m_bFailed = m_bFailed || !commit(); }

    /// What can still be read; zero for a stream that only writes.
    virtual std::size_t bytesLeft() const { return 0; }

    bool failed() const { return m_bFailed; }
    /// Also for callers that find the content to be nonsense.
    void fail() { m_bFailed = true; }

private:
    /// Never asked for more than `bytesLeft`.
    virtual bool read(std::span<std::uint8_t>) { return false; }
    virtual bool store(std::span<const std::uint8_t>) { return false; }
    virtual bool commit() { return true; }

    bool m_bFailed = false;
};

} // namespace physics
