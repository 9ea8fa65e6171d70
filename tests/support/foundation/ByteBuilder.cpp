/*
 * Appends values to one growing byte vector, lowest byte first, and hands the builder back so that
 * calls chain; floats join the integer path through their bit patterns.
 */
#include "support/foundation/ByteBuilder.h"

#include "foundation/log/VAssert.h"

#include <bit>

ByteBuilder& ByteBuilder::F32(float value)
{
    return U32(std::bit_cast<std::uint32_t>(value));
}

ByteBuilder& ByteBuilder::F64(double value)
{
    return U64(std::bit_cast<std::uint64_t>(value));
}

ByteBuilder& ByteBuilder::Floats(std::initializer_list<float> values)
{
    for (const float value : values)
        F32(value);
    return *this;
}

ByteBuilder& ByteBuilder::Zeros(std::size_t count)
{
    m_aBytes.resize(m_aBytes.size() + count);
    return *this;
}

ByteBuilder& ByteBuilder::Append(ByteView bytes)
{
    m_aBytes.insert(m_aBytes.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteBuilder& ByteBuilder::Text(std::string_view text)
{
    return Append(ToBytes(text));
}

ByteBuilder& ByteBuilder::FixedText(std::string_view text, std::size_t width)
{
    // Must hold before the subtraction, which is unsigned and would wrap. "lamp" in a width of 6
    // gets two NULs.
    V_ASSERT(text.size() <= width);
    return Text(text).Zeros(width - text.size());
}

ByteBuilder& ByteBuilder::Integer(std::uint64_t value, std::size_t width)
{
    // Shifts give the same order on any host: 0x0102 in width 2 becomes 02 01.
    for (std::size_t i = 0; i < width; ++i)
        m_aBytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
}
