#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

class VString;
struct V3DVECTOR3;
struct V3DVECTOR4;
struct V3DQUATERNION;
struct V3DCOLORVALUE;
struct V3DMATRIX3;
struct V3DMATRIX4;

/// The number of floats of a type that is stored as nothing but its floats, in their order in memory.
/// Specialise it for a type of your own.
template <class T>
inline constexpr std::size_t kRecordFloats = 0;
template <>
inline constexpr std::size_t kRecordFloats<V3DVECTOR3> = 3;
template <>
inline constexpr std::size_t kRecordFloats<V3DVECTOR4> = 4;
template <>
inline constexpr std::size_t kRecordFloats<V3DQUATERNION> = 4;
template <>
inline constexpr std::size_t kRecordFloats<V3DCOLORVALUE> = 4;
template <>
inline constexpr std::size_t kRecordFloats<V3DMATRIX3> = 9;
template <>
inline constexpr std::size_t kRecordFloats<V3DMATRIX4> = 16;

/// A reference to a run of numbers or to a string, with the way it is stored. Everything that is handed to a
/// `Record` becomes one of these, so the readers and writers are ordinary functions and not templates.
struct RecordValue {
    enum class Kind : std::uint8_t { Bool, Signed, Unsigned, Real, VString, StdString, Chars };
    /// How a string is delimited in the binary form.
    enum class Extent : std::uint8_t { Counted, Terminated, Fixed };

    struct Type {
        Kind kind = Kind::Bool;
        std::uint8_t size = 0;
        bool operator==(const Type&) const = default;
    };

    void* pData = nullptr;
    std::size_t count = 1; ///< numbers in the run, or the room in a character array
    Type memory;
    Type stored;
    Extent extent = Extent::Counted;
    std::size_t width = 0;  ///< of a fixed string
    bool bConstant = false; ///< a reader passes over it

    bool IsString() const { return memory.kind >= Kind::VString; }
};

namespace record_detail {

template <class T>
concept Number = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// Stored exactly as it lies in memory, and without invalid bit patterns.
template <class T>
concept Plain = (Number<T> && !std::is_same_v<T, bool>) || kRecordFloats<T> > 0;

template <Number T>
constexpr RecordValue::Type TypeOf()
{
    using Kind = RecordValue::Kind;
    if constexpr (std::is_enum_v<T>)
        return TypeOf<std::underlying_type_t<T>>();
    else if constexpr (std::is_same_v<T, bool>)
        return {Kind::Bool, 1};
    else if constexpr (std::is_floating_point_v<T>)
        return {Kind::Real, sizeof(T)};
    else
        return {std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned, sizeof(T)};
}

template <class T>
RecordValue DescribeRun(T* pFirst, std::size_t count)
{
    using Bare = std::remove_const_t<T>;
    RecordValue value;
    value.pData = const_cast<Bare*>(pFirst);
    value.bConstant = std::is_const_v<T>;
    if constexpr (Number<Bare>) {
        value.count = count;
        value.memory = TypeOf<Bare>();
    } else {
        static_assert(kRecordFloats<Bare> * sizeof(float) == sizeof(Bare), "a record cannot store this type");
        value.count = count * kRecordFloats<Bare>;
        value.memory = TypeOf<float>();
    }
    value.stored = value.memory;
    return value;
}

template <class T>
RecordValue DescribeString(T* pString, RecordValue::Kind kind)
{
    RecordValue value;
    value.pData = const_cast<std::remove_const_t<T>*>(pString);
    value.bConstant = std::is_const_v<T>;
    value.memory.kind = value.stored.kind = kind;
    return value;
}

template <class T>
inline constexpr bool kIsSpan = false;
template <class T, std::size_t N>
inline constexpr bool kIsSpan<std::span<T, N>> = true;

template <class T>
inline constexpr bool kIsFixedArray = std::is_array_v<T>;
template <class T, std::size_t N>
inline constexpr bool kIsFixedArray<std::array<T, N>> = true;

template <class T>
RecordValue Describe(T&& value)
{
    using Bare = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Bare, RecordValue>) {
        return value;
    } else if constexpr (kIsSpan<Bare>) {
        return DescribeRun(value.data(), value.size());
    } else if constexpr (!std::is_lvalue_reference_v<T>) {
        return Describe(static_cast<const Bare&>(value));
    } else if constexpr (std::is_same_v<Bare, VString>) {
        return DescribeString(&value, RecordValue::Kind::VString);
    } else if constexpr (std::is_same_v<Bare, std::string>) {
        return DescribeString(&value, RecordValue::Kind::StdString);
    } else if constexpr (std::is_array_v<Bare> && std::is_same_v<std::remove_extent_t<Bare>, char>) {
        RecordValue chars = DescribeString(&value[0], RecordValue::Kind::Chars);
        chars.extent = RecordValue::Extent::Fixed;
        chars.count = chars.width = sizeof(Bare);
        return chars;
    } else if constexpr (std::is_same_v<Bare, std::string_view>) {
        RecordValue chars = DescribeString(value.data(), RecordValue::Kind::Chars);
        chars.count = value.size();
        return chars;
    } else if constexpr (kIsFixedArray<Bare>) {
        return DescribeRun(std::data(value), std::size(value));
    } else {
        return DescribeRun(&value, 1);
    }
}

} // namespace record_detail

/// A number, flag or enum (or an array of them) that the binary form stores at another width than it has in
/// memory: `As<std::int32_t>(m_bLoop)`, `As<std::uint8_t>(m_eKind)`.
template <class Stored, class T>
RecordValue As(T&& number)
{
    RecordValue value = record_detail::Describe(static_cast<T&&>(number));
    value.stored = record_detail::TypeOf<Stored>();
    return value;
}

/// A string that the binary form stores in `width` bytes, padded with zeros. It is cut to `width - 1` bytes when
/// written, and may fill the whole width when read.
template <class T>
RecordValue FixedString(T&& text, std::size_t width)
{
    RecordValue value = record_detail::Describe(static_cast<T&&>(text));
    value.extent = RecordValue::Extent::Fixed;
    value.width = width;
    return value;
}

/// A string that the binary form ends with a NUL.
template <class T>
RecordValue TerminatedString(T&& text)
{
    RecordValue value = record_detail::Describe(static_cast<T&&>(text));
    value.extent = RecordValue::Extent::Terminated;
    return value;
}
