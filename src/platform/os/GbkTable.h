#pragma once

#include <array>
#include <cstdint>

namespace os {

/// Code page 936 in both directions. It is read out of iconv once, so converting takes no lock and no descriptor.
/// A code is a single byte, or lead byte * 256 + trail byte; 0 stands for "no such character".
class GbkTable {
public:
    static const GbkTable& Get();

    char16_t ToUnicode(std::uint16_t code) const { return m_aUnicodeOfCode[code]; }
    std::uint16_t ToCode(char32_t character) const { return character < kSize ? m_aCodeOfUnicode[character] : 0; }

private:
    static constexpr std::uint32_t kSize = 0x10000;

    GbkTable();

    std::array<char16_t, kSize> m_aUnicodeOfCode{};
    std::array<std::uint16_t, kSize> m_aCodeOfUnicode{};
};

} // namespace os
