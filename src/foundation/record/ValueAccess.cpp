/*
 * Turns the number or string behind a RecordValue into one common form and back. Numbers travel as
 * a 64-bit integer or a double: GetNumber and SetNumber find the element's address, and LoadNumber
 * and StoreNumber convert by kind and size. Strings are read as views into the value's own memory
 * and written through one function whatever holds them.
 */
#include "foundation/record/ValueAccess.h"

#include "foundation/text/VString.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from files as they lie in memory");

namespace record_detail {
namespace {

using Kind = RecordValue::Kind;

template <class T>
T Load(const void* pSource)
{
    // memcpy works at any alignment, where reading through a cast pointer would not.
    T value;
    std::memcpy(&value, pSource, sizeof value);
    return value;
}

template <class T>
void Store(void* pTarget, T value)
{
    std::memcpy(pTarget, &value, sizeof value);
}

void* Element(const RecordValue& value, std::size_t index)
{
    return static_cast<std::byte*>(value.pData) + index * value.memory.size;
}

} // namespace

AnyNumber LoadNumber(RecordValue::Type type, const void* pSource)
{
    if (type.kind == Kind::Real)
        return type.size == sizeof(float) ? double{Load<float>(pSource)} : Load<double>(pSource);
    std::int64_t integer = 0;
    std::memcpy(&integer, pSource, type.size);
    // The bytes land at the low end of a zeroed integer, so a signed value still needs its sign
    // spread. For the single byte 0xFF, unusedBits is 56 and the two shifts turn 255 into -1; an
    // unsigned one stays 255.
    const std::size_t unusedBits = (sizeof integer - type.size) * CHAR_BIT;
    return type.kind == Kind::Signed ? integer << unusedBits >> unusedBits : integer;
}

void StoreNumber(RecordValue::Type type, void* pTarget, AnyNumber number)
{
    if (type.kind == Kind::Bool) {
        Store(pTarget, ToInteger(number) != 0);
    } else if (type.kind != Kind::Real) {
        const std::int64_t integer = ToInteger(number);
        std::memcpy(pTarget, &integer, type.size);
    } else if (type.size == sizeof(float)) {
        Store(pTarget, static_cast<float>(ToReal(number)));
    } else {
        Store(pTarget, ToReal(number));
    }
}

std::int64_t ToInteger(AnyNumber number)
{
    // Casting a real outside the 64-bit range is undefined, so such values become 0. So does NaN,
    // for which the comparison is false.
    constexpr double kLimit = 0x1p63;
    if (const double* pReal = std::get_if<double>(&number))
        return std::abs(*pReal) < kLimit ? static_cast<std::int64_t>(*pReal) : 0;
    return std::get<std::int64_t>(number);
}

double ToReal(AnyNumber number)
{
    return std::visit([](auto value) { return static_cast<double>(value); }, number);
}

AnyNumber GetNumber(const RecordValue& value, std::size_t index)
{
    return LoadNumber(value.memory, Element(value, index));
}

void SetNumber(const RecordValue& value, std::size_t index, AnyNumber number)
{
    if (!value.bConstant)
        StoreNumber(value.memory, Element(value, index), number);
}

std::string_view GetString(const RecordValue& value)
{
    if (value.memory.kind == Kind::VString)
        return *static_cast<const VString*>(value.pData);
    if (value.memory.kind == Kind::StdString)
        return *static_cast<const std::string*>(value.pData);
    // A full character array may have no NUL; find then gives npos and substr keeps all
    // value.count characters.
    const std::string_view characters(static_cast<const char*>(value.pData), value.count);
    return characters.substr(0, characters.find('\0'));
}

void SetString(const RecordValue& value, std::string_view text)
{
    if (value.bConstant)
        return;
    // The width is applied before the kind is looked at, so it also binds string classes that
    // could hold more.
    if (value.extent == RecordValue::Extent::Fixed)
        text = os::Truncate(text, value.width);
    if (value.memory.kind == Kind::VString)
        *static_cast<VString*>(value.pData) = text;
    else if (value.memory.kind == Kind::StdString)
        *static_cast<std::string*>(value.pData) = text;
    else
        os::CopyText({static_cast<char*>(value.pData), value.count}, text);
}

} // namespace record_detail
