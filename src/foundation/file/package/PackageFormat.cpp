/*
 * Describes the stored records of a package and scrambles file data in place. Scramble and
 * Unscramble share one loop over 32-bit words and differ only in the step applied to each, so the
 * two steps must remain exact inverses.
 */
#include "foundation/file/package/PackageFormat.h"

#include "foundation/record/Record.h"

#include <bit>
#include <cstring>

namespace package {
namespace {

constexpr std::string_view kBannerFragment = "arin File Package";
constexpr std::uint32_t kScrambleConstant = 0x6B43A9B5;
constexpr int kByteBits = 8;
constexpr int kTwoByteBits = 16;

template <class Function>
void TransformWords(std::span<std::uint8_t> data, Function transform)
{
    // The mask depends on the length, so data must be unscrambled in the same whole block in which
    // it was scrambled; a piece of it would get another mask.
    const std::uint32_t mask = static_cast<std::uint32_t>(data.size()) ^ kScrambleConstant;
    std::uint32_t word = 0;
    for (std::size_t offset = 0; offset + sizeof word <= data.size(); offset += sizeof word) {
        std::memcpy(&word, &data[offset], sizeof word);
        word = transform(word, mask);
        std::memcpy(&data[offset], &word, sizeof word);
    }
}

} // namespace

void SizeHeader::Fields(Record& record)
{
    record.Value(opening, totalLength, closing);
}

void Trailer::Fields(Record& record)
{
    record.Value(guard1, kVersion, scrambledTableOffset, flags, szBanner, guard2, entryCount, version);
}

bool Trailer::HasBanner() const
{
    return std::string_view(szBanner).find(kBannerFragment) != std::string_view::npos;
}

void Scramble(std::span<std::uint8_t> data)
{
    TransformWords(data, [](std::uint32_t word, std::uint32_t mask) {
        // In a block of 4 bytes the mask is 0x6B43A9B1: the word 0x12345678 turns to 0x56781234,
        // becomes 0x3D3BBB85 under the mask and ends as 0x853D3BBB. Unscramble takes these steps
        // back in reverse order.
        return std::rotr(std::rotr(word, kTwoByteBits) ^ mask, kByteBits);
    });
}

void Unscramble(std::span<std::uint8_t> data)
{
    TransformWords(data, [](std::uint32_t word, std::uint32_t mask) {
        return std::rotl(std::rotl(word, kByteBits) ^ mask, kTwoByteBits);
    });
}

} // namespace package
