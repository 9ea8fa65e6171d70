#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

Bytes ToBytes(std::string_view text);
std::string ToText(ByteView bytes);
Bytes Prefix(ByteView bytes, std::size_t length);

/// Two lower-case digits for each byte.
std::string ToHex(ByteView bytes);

/// The same bytes for the same seed; they do not compress.
Bytes NoiseBytes(std::size_t length, std::uint32_t seed = 1);

// Little-endian words inside a file's bytes.
std::uint32_t U32At(ByteView bytes, std::size_t offset);
void SetU32At(Bytes& bytes, std::size_t offset, std::uint32_t value);
