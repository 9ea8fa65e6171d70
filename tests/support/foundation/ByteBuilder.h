#pragma once

#include "support/foundation/Bytes.h"

#include <initializer_list>

/// Spells out a little-endian file without the code under test:
/// `const Bytes file = ByteBuilder().Text("MOXB").U32(2).String("lamp").Floats({0, 1, 0});`
class ByteBuilder {
public:
    ByteBuilder& U8(std::uint8_t value) { return Integer(value, sizeof value); }
    ByteBuilder& U16(std::uint16_t value) { return Integer(value, sizeof value); }
    ByteBuilder& U32(std::uint32_t value) { return Integer(value, sizeof value); }
    ByteBuilder& U64(std::uint64_t value) { return Integer(value, sizeof value); }
    ByteBuilder& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
    ByteBuilder& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    ByteBuilder& F32(float value);
    ByteBuilder& F64(double value);
    ByteBuilder& Floats(std::initializer_list<float> values);
    ByteBuilder& Zeros(std::size_t count);
    ByteBuilder& Append(ByteView bytes);

    /// The characters alone.
    ByteBuilder& Text(std::string_view text);

    /// The characters and CR LF.
    ByteBuilder& Line(std::string_view text) { return Text(text).Text("\r\n"); }

    /// The characters and a NUL.
    ByteBuilder& CString(std::string_view text) { return Text(text).U8(0); }

    /// A 32-bit length and the characters.
    ByteBuilder& String(std::string_view text) { return U32(static_cast<std::uint32_t>(text.size())).Text(text); }

    /// The characters in a field of a fixed width, filled up with NULs.
    ByteBuilder& FixedText(std::string_view text, std::size_t width);

    std::size_t Size() const { return m_aBytes.size(); }
    Bytes Build() const { return m_aBytes; }
    operator Bytes() const { return m_aBytes; }

private:
    ByteBuilder& Integer(std::uint64_t value, std::size_t width);

    Bytes m_aBytes;
};
