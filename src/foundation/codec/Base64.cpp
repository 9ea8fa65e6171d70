/*
 * Converts between bytes and Base64 text, working in groups of three bytes and four characters.
 * Both directions write straight into the caller's buffer without checking its size, so the caller
 * must provide the room beforehand.
 */
#include "foundation/codec/Base64.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';
constexpr int kGroupBytes = 3;
constexpr int kGroupCharacters = 4;
constexpr int kByteBits = 8;
constexpr int kDigitBits = 6;
constexpr std::uint8_t kNotADigit = 255;

constexpr auto kDigitValues = [] {
    std::array<std::uint8_t, 256> values = {};
    values.fill(kNotADigit);
    for (std::uint8_t digit = 0; digit < kAlphabet.size(); ++digit)
        values[static_cast<unsigned char>(kAlphabet[digit])] = digit;
    return values;
}();

unsigned DigitValue(char character)
{
    return kDigitValues[static_cast<unsigned char>(character)];
}

} // namespace

int Base64Encode(const std::uint8_t* pData, int length, char* pText)
{
    for (int left = length; left > 0; left -= kGroupBytes) {
        const int bytes = std::min(left, kGroupBytes);
        std::uint32_t group = 0;
        // Missing bytes count as zero, so the last digit that is written has defined low bits. One
        // leftover byte gives two digits and two paddings.
        for (int i = 0; i < kGroupBytes; ++i)
            group = group << kByteBits | (i < bytes ? *pData++ : 0u);
        for (int i = 0; i < kGroupCharacters; ++i) {
            const std::uint32_t digit = (group >> (kGroupCharacters - 1 - i) * kDigitBits) % kAlphabet.size();
            *pText++ = i <= bytes ? kAlphabet[digit] : kPadding;
        }
    }
    *pText = '\0';
    return Base64EncodedLength(length);
}

int Base64Decode(const char* pText, int length, std::uint8_t* pData)
{
    if (length % kGroupCharacters != 0)
        return -1;
    int count = 0;
    for (int start = 0; start < length; start += kGroupCharacters) {
        const char* pGroup = pText + start;
        // Byte i is the end of digit i and the beginning of digit i + 1.
        for (int i = 0; i < kGroupBytes; ++i) {
            // One byte already needs two digits, so padding can end a group only from its third
            // character on.
            if (i > 0 && pGroup[i + 1] == kPadding)
                return count;
            // The shifts are 2, 4 and 6 for the three bytes. "TWE=" has the digits 19, 22 and 4:
            // 19 << 2 | 22 >> 4 is 77, and 22 << 4 | 4 >> 2 is 97 once the cast drops the high
            // bits.
            const int lowBits = (i + 1) * (kByteBits - kDigitBits);
            pData[count++] = static_cast<std::uint8_t>(DigitValue(pGroup[i]) << lowBits
                                                       | DigitValue(pGroup[i + 1]) >> (kDigitBits - lowBits));
        }
    }
    return count;
}
