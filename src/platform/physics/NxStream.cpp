/*
 * Turns typed values into raw bytes and back on top of the virtual `read` and `store`. Each typed
 * call goes through `readBuffer` or `storeBuffer`, so the sticky failure flag is tested and set in
 * these two places alone.
 */
#include "platform/physics/NxStream.h"

#include <bit>

namespace physics {
namespace {

static_assert(std::endian::native == std::endian::little, "values pass through in the machine's byte order");

template <class Value>
Value readValue(NxStream& stream)
{
    // Starts at zero because a refused read leaves it untouched; that is what callers get after a
    // failure.
    Value value{};
    stream.readBuffer(&value, sizeof value);
    return value;
}

} // namespace

std::uint8_t NxStream::readByte()
{
    return readValue<std::uint8_t>(*this);
}

std::uint16_t NxStream::readWord()
{
    return readValue<std::uint16_t>(*this);
}

std::uint32_t NxStream::readDword()
{
    return readValue<std::uint32_t>(*this);
}

float NxStream::readFloat()
{
    return readValue<float>(*this);
}

double NxStream::readDouble()
{
    return readValue<double>(*this);
}

void NxStream::readBuffer(void* buffer, std::size_t size)
{
    // The length is compared first, so a short read is refused whole and takes no bytes. A size of
    // zero succeeds without reaching `read`, even with a null buffer.
    if (!m_bFailed && size != 0)
        m_bFailed = size > bytesLeft() || !read({static_cast<std::uint8_t*>(buffer), size});
}

NxStream& NxStream::storeByte(std::uint8_t value)
{
    return storeBuffer(&value, sizeof value);
}

NxStream& NxStream::storeWord(std::uint16_t value)
{
    return storeBuffer(&value, sizeof value);
}

NxStream& NxStream::storeDword(std::uint32_t value)
{
    return storeBuffer(&value, sizeof value);
}

NxStream& NxStream::storeFloat(float value)
{
    return storeBuffer(&value, sizeof value);
}

NxStream& NxStream::storeDouble(double value)
{
    return storeBuffer(&value, sizeof value);
}

NxStream& NxStream::storeBuffer(const void* buffer, std::size_t size)
{
    if (!m_bFailed && size != 0)
        m_bFailed = !store({static_cast<const std::uint8_t*>(buffer), size});
    return *this;
}

} // namespace physics
