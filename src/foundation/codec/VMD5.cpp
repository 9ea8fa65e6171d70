/*
 * Computes MD5 digests of memory, of files on disk and of files in packages. The context gathers
 * input in a pending block and hashes it whenever it fills up, so data may arrive in pieces of any
 * size with the same result. The file functions ask the package manager first, and turn to the
 * disk or to the caller's bytes only when it gives nothing.
 */
#include "foundation/codec/VMD5.h"

#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VFilePackage.h"
#include "platform/os/File.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace {

constexpr std::size_t kBlockWords = 16;
constexpr std::uint8_t kFirstPaddingByte = 0x80;
constexpr std::size_t kFileChunkSize = 64 * 1024;

/// The integer parts of 2^32 |sin(step + 1)|.
constexpr std::array<std::uint32_t, 64> kSines = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};

/// Step i of a round takes the word `firstWord + i * wordStride` of the block.
struct Round {
    // The step counts on through all four rounds, which does no harm because 16 steps of any
    // stride come back to the same word. Step 17 takes word (1 + 17 * 5) % 16 = 6.
    std::size_t firstWord;
    std::size_t wordStride;
    std::array<int, 4> rotations;
};

constexpr std::array<Round, 4> kRounds = {{
    {0, 1, {7, 12, 17, 22}},
    {1, 5, {5, 9, 14, 20}},
    {5, 3, {4, 11, 16, 23}},
    {0, 7, {6, 10, 15, 21}},
}};

constexpr std::uint32_t Mix(std::size_t round, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    switch (round) {
    case 0: return (b & c) | (~b & d);
    case 1: return (d & b) | (~d & c);
    case 2: return b ^ c ^ d;
    default: return c ^ (b | ~d);
    }
}

std::optional<VMD5Digest> HashDiskFile(std::string_view path)
{
    os::File file;
    if (!file.Open(path, os::FileMode::Read))
        return std::nullopt;
    VMD5Context context;
    std::vector<std::uint8_t> chunk(kFileChunkSize);
    while (const std::size_t count = file.Read(chunk.data(), chunk.size()))
        context.Update(std::span(chunk).first(count));
    // A read of zero bytes ends the loop at the end of the file but also on an error. Comparing
    // the position with the length keeps the digest of a truncated read from passing as that of
    // the file.
    if (file.Position() != file.Length())
        return std::nullopt;
    return context.Finish();
}

} // namespace

void VMD5Context::Update(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const std::size_t pending = m_nBytes % kBlockSize;
        const std::size_t count = std::min(bytes.size(), kBlockSize - pending);
        std::memcpy(&m_aPending[pending], bytes.data(), count);
        bytes = bytes.subspan(count);
        m_nBytes += count;
        if (pending + count == kBlockSize)
            HashPendingBlock();
    }
}

VMD5Digest VMD5Context::Finish() const
{
    // Taken before the padding goes in, since Update also counts the padding bytes. The bit casts
    // here and below rely on a little-endian machine, as MD5 stores its numbers that way.
    const auto bitCount = std::bit_cast<std::array<std::uint8_t, sizeof m_nBytes>>(m_nBytes * CHAR_BIT);
    const std::array<std::uint8_t, kBlockSize> padding = {kFirstPaddingByte};

    // Padding a copy leaves this context as it was, so more bytes can follow after a digest was
    // taken.
    VMD5Context padded = *this;
    // Between 1 and 64 bytes, so the marker byte always fits and the length ends a block exactly.
    // After 3 bytes it adds 53, as 3 + 53 + 8 = 64; after 56 bytes it adds 64.
    padded.Update(std::span(padding).first(kBlockSize - (m_nBytes + bitCount.size()) % kBlockSize));
    padded.Update(bitCount);
    return std::bit_cast<VMD5Digest>(padded.m_aState);
}

void VMD5Context::HashPendingBlock()
{
    const auto words = std::bit_cast<std::array<std::uint32_t, kBlockWords>>(m_aPending);
    auto [a, b, c, d] = m_aState;
#pragma GCC unroll 64
    for (std::size_t step = 0; step < kSines.size(); ++step) {
        const Round& round = kRounds[step / kBlockWords];
        const std::uint32_t word = words[(round.firstWord + step * round.wordStride) % kBlockWords];
        const std::uint32_t sum = a + Mix(step / kBlockWords, b, c, d) + kSines[step] + word;
        // The sum is already taken from the old values, and b must change last because c receives
        // its old value.
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, round.rotations[step % round.rotations.size()]);
    }
    m_aState = {m_aState[0] + a, m_aState[1] + b, m_aState[2] + c, m_aState[3] + d};
}

VMD5Digest VMD5Hash(std::span<const std::uint8_t> bytes)
{
    VMD5Context context;
    context.Update(bytes);
    return context.Finish();
}

bool VCalcFileMD5(std::string_view path, std::span<std::uint8_t, 16> digest)
{
    const std::unique_ptr<VSharedFile> pPacked = g_VFilePackMan.OpenSharedFile(path);
    const std::optional<VMD5Digest> result = pPacked ? VMD5Hash(pPacked->Bytes()) : HashDiskFile(path);
    // On failure the caller's digest keeps its former content.
    if (result)
        std::ranges::copy(*result, digest.begin());
    return result.has_value();
}

VMD5Digest VCalcFileMD5Of(std::string_view path, std::span<const std::uint8_t> looseBytes)
{
    const std::unique_ptr<VSharedFile> pPacked = g_VFilePackMan.OpenSharedFile(path);
    return VMD5Hash(pPacked ? pPacked->Bytes() : looseBytes);
}
