#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

using VMD5Digest = std::array<std::uint8_t, 16>;

/// The MD5 (RFC 1321) of bytes that arrive in pieces.
class VMD5Context {
public:
    void Update(std::span<const std::uint8_t> bytes);
    /// The digest of the bytes so far. More may follow.
    VMD5Digest Finish() const;

private:
    static constexpr std::size_t kBlockSize = 64;

    void HashPendingBlock();

    std::array<std::uint32_t, 4> m_aState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    std::uint64_t m_nBytes = 0;
    std::array<std::uint8_t, kBlockSize> m_aPending = {};
};

VMD5Digest VMD5Hash(std::span<const std::uint8_t> bytes);

/// Hashes every byte of a packed or loose file, its tag included. False, with the digest untouched, when the file
/// does not open.
bool VCalcFileMD5(std::string_view path, std::span<std::uint8_t, 16> digest);
/// The same digest for a caller that has read the loose file already: a package that holds the path still comes first.
VMD5Digest VCalcFileMD5Of(std::string_view path, std::span<const std::uint8_t> looseBytes);
