/*
 * Converts between text, byte vectors and hex digits, makes repeatable noise, and reads or writes
 * 32-bit words at any offset, aligned or not.
 */
#include "support/foundation/Bytes.h"

#include "foundation/log/VAssert.h"
#include "platform/os/Format.h"

#include <random>

Bytes ToBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string ToText(ByteView bytes)
{
    return {bytes.begin(), bytes.end()};
}

Bytes Prefix(ByteView bytes, std::size_t length)
{
    // A length beyond the end gives the whole input, as first() must not be asked for more than
    // there is.
    const ByteView prefix = bytes.first(std::min(length, bytes.size()));
    return {prefix.begin(), prefix.end()};
}

std::string ToHex(ByteView bytes)
{
    std::string digits;
    for (const std::uint8_t byte : bytes)
        digits += os::Format("%02x", byte);
    return digits;
}

Bytes NoiseBytes(std::size_t length, std::uint32_t seed)
{
    // The standard fixes this engine's sequence, so a seed means the same bytes with every
    // library.
    std::mt19937 generator(seed);
    Bytes bytes(length);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

std::uint32_t U32At(ByteView bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    V_ASSERT(offset + sizeof value <= bytes.size());
    for (std::size_t i = 0; i < sizeof value; ++i)
        value |= std::uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

void SetU32At(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    // Past the end at() throws, where U32At asserts.
    for (std::size_t i = 0; i < sizeof value; ++i)
        bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}
