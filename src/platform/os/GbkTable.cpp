/*
 * Fills both conversion tables on the first call of Get by trying the codes from 0x80 up through
 * iconv; ASCII is left out, so its entries stay 0.
 */
#include "platform/os/GbkTable.h"

#include "platform/os/Gbk.h"

#include <cstdio>
#include <cstdlib>
#include <iconv.h>

namespace os {
namespace {

constexpr std::uint32_t kFirstNonAsciiCode = 0x80;

char16_t Decode(iconv_t decoder, std::uint32_t code)
{
    char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code)};
    const bool isSingleByte = bytes[0] == 0;
    if (!isSingleByte && !(IsLeadByte(bytes[0]) && IsTrailByte(bytes[1])))
        return 0;

    // A high byte of 0 marks a one-byte code: 0x80 goes in as one byte, 0xB0A1 as B0 and then A1.
    char* input = isSingleByte ? bytes + 1 : bytes;
    std::size_t inputLeft = isSingleByte ? 1 : 2;
    char16_t character = 0;
    char* output = reinterpret_cast<char*>(&character);
    std::size_t outputLeft = sizeof character;
    // A result other than 0 is an error or an inexact conversion. A character that needs two
    // UTF-16 units fails too, as there is room for one.
    return iconv(decoder, &input, &inputLeft, &output, &outputLeft) == 0 ? character : u'\0';
}

} // namespace

const GbkTable& GbkTable::Get()
{
    static const GbkTable table;
    return table;
}

GbkTable::GbkTable()
{
    const iconv_t decoder = iconv_open("UTF-16LE", "GBK");
    if (decoder == reinterpret_cast<iconv_t>(-1)) {
        // Going on would turn every Chinese text that is saved into question marks.
        std::fputs("The C library has no converter for GBK.\n", stderr);
        std::abort();
    }
    for (std::uint32_t code = kFirstNonAsciiCode; code < kSize; ++code) {
        if (const char16_t character = Decode(decoder, code)) {
            m_aUnicodeOfCode[code] = character;
            // If two codes decode to the same character, the higher one stays here.
            m_aCodeOfUnicode[character] = static_cast<std::uint16_t>(code);
        }
    }
    iconv_close(decoder);
}

} // namespace os
