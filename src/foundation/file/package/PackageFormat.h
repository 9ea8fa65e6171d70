#pragma once

#include <cstdint>
#include <span>

class Record;

/// The layout and the keys of a resource package; see docs/files.md.
namespace package {

inline constexpr std::uint32_t kVersion = 0x00020002;
inline constexpr std::uint32_t kOldestVersion = 0x00020001;
inline constexpr std::uint32_t kScrambledFlag = 0x80000000;
inline constexpr std::uint32_t kBuiltInKeyId = 0x54414B54;

struct Keys {
    std::uint32_t guard1 = 0;
    std::uint32_t guard2 = 0;
    std::uint32_t a = 0;
    std::uint32_t b = 0;

    static constexpr Keys FromId(std::uint32_t id)
    {
        if (id == kBuiltInKeyId)
            return {0x7A3C91E5, 0xC4185BD2, 0x3E6FA809, 0x91D2476B};
        // The odd factors give every id words of its own.
        return {id * 0x9E3779B1 + 0x1F83D9AB, id * 0x85EBCA6B + 0x5BE0CD19, id * 0xC2B2AE35 + 0x510E527F,
                id * 0x27D4EB2F + 0x9B05688C};
    }
};

/// At the very start, where it is optional.
struct SizeHeader {
    static constexpr std::size_t kSize = 12;
    static constexpr std::uint32_t kOpening = 0x4DCA23EF;
    static constexpr std::uint32_t kClosing = 0x56A089B7;

    std::uint32_t opening = kOpening;
    std::uint32_t totalLength = 0;
    std::uint32_t closing = kClosing;

    void Fields(Record& record);
    bool IsPresent() const { return opening == kOpening && closing == kClosing; }
};

/// The header, the entry count and the version, which end the package.
struct Trailer {
    static constexpr std::size_t kSize = 280;

    std::uint32_t guard1 = 0;
    std::uint32_t scrambledTableOffset = 0;
    std::uint32_t flags = 0;
    char szBanner[252] = "Velmarin File Package, for use with Taktorin and Tembrol.";
    std::uint32_t guard2 = 0;
    std::uint32_t entryCount = 0;
    std::uint32_t version = kVersion;

    void Fields(Record& record);
    bool HasBanner() const;
};

// Both work in place, on the whole stored data of one file. The last one to three bytes stay as they are.
void Scramble(std::span<std::uint8_t> data);
void Unscramble(std::span<std::uint8_t> data);

} // namespace package
