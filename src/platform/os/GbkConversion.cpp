/*
 * Converts between UTF-8, UTF-16 and code page 936 one character at a time, with the Unicode code
 * point as the common form. Each encoding supplies Take and Put, and Convert joins the Take of one
 * to the Put of another. Take reports bad input as kMalformed, which Convert replaces before it
 * reaches Put. Gbk builds on this for literals and keeps each result for the life of the process,
 * in a table behind a mutex.
 */
#include "platform/os/Gbk.h"
#include "platform/os/GbkTable.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace os {
namespace {

constexpr char32_t kLastAscii = 0x7F;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesEnd = 0xE000;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;
// One past the last code point, so no decoded character can equal it, not even a genuine U+FFFD.
constexpr char32_t kMalformed = kLastCharacter + 1;

constexpr bool IsSurrogate(char32_t value)
{
    return value >= kHighSurrogates && value < kSurrogatesEnd;
}

template <class Char>
char32_t TakeUnit(std::basic_string_view<Char>& text)
{
    // The text must not be empty. Without the unsigned step, a byte such as 0xE6 would be
    // sign-extended to 0xFFFFFFE6 where char is signed.
    const auto unit = static_cast<std::make_unsigned_t<Char>>(text.front());
    text.remove_prefix(1);
    return unit;
}

// An encoding takes one character (or kMalformed) off the front of a text, and puts one at the end of a text.

struct Utf8 {
    using Char = char;

    static constexpr int kTailBits = 6;
    static constexpr char32_t kTailMask = 0x3F;
    static constexpr char32_t kTailMark = 0x80;

    // By the number of tail bytes.
    static constexpr int kMostTails = 3;
    static constexpr char32_t kLeadMark[] = {0x00, 0xC0, 0xE0, 0xF0};
    // The payload bits of a lead byte; its remaining bits must equal the mark.
    static constexpr char32_t kLeadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
    // The smallest character that needs so many tails. Take uses it to refuse overlong forms, Put
    // to choose the length.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, kFirstSupplementary};

    static char32_t Take(std::string_view& text)
    {
        const char32_t lead = TakeUnit(text);
        for (int tails = 0; tails <= kMostTails; ++tails) {
            // For 0xE6, the first match is at two tails: 0xE6 without the mask 0x0F is 0xE0, and
            // the payload is 6.
            if ((lead & ~kLeadMask[tails]) == kLeadMark[tails])
                return TakeTails(text, lead & kLeadMask[tails], tails);
        }
        // A stray tail byte, or one from 0xF8 up; only this byte has been taken.
        return kMalformed;
    }

    static char32_t TakeTails(std::string_view& text, char32_t character, int tails)
    {
        for (int i = 0; i < tails; ++i) {
            // The offending byte stays in the text and is read as the next start, so E6 41 yields
            // one malformed character and then "A".
            if (text.empty() || (static_cast<unsigned char>(text.front()) & ~kTailMask) != kTailMark)
                return kMalformed;
            // E6 AD 8C grows from 6 to 0x1AD to 0x6B4C.
            character = character << kTailBits | (TakeUnit(text) & kTailMask);
        }
        // C0 80, for instance, decodes to 0, which is below 0x80 and so refused as overlong.
        const bool isLegal = character >= kSmallest[tails] && character <= kLastCharacter && !IsSurrogate(character);
        return isLegal ? character : kMalformed;
    }

    static void Put(std::string& text, char32_t character)
    {
        int tails = kMostTails;
        // Stops at 0 tails at the latest, because no unsigned value is below kSmallest[0].
        while (character < kSmallest[tails])
            --tails;
        // 0x6B4C needs two tails: the lead is 0xE0 | 6, and the loop below adds the next two
        // groups of six bits, high group first.
        text += static_cast<char>(kLeadMark[tails] | character >> (kTailBits * tails));
        while (tails-- > 0)
            text += static_cast<char>(kTailMark | (character >> (kTailBits * tails) & kTailMask));
    }
};

struct Utf16 {
    using Char = char16_t;

    static constexpr char32_t kHalfRange = kLowSurrogates - kHighSurrogates;

    static char32_t Take(std::u16string_view& text)
    {
        const char32_t first = TakeUnit(text);
        if (!IsSurrogate(first))
            return first;
        // A low surrogate in front, or a high one without a low one after it, is malformed. The
        // unit after it is left for the next call.
        if (first >= kLowSurrogates || text.empty() || !IsSurrogate(text.front()) || text.front() < kLowSurrogates)
            return kMalformed;
        return kFirstSupplementary + (first - kHighSurrogates) * kHalfRange + (TakeUnit(text) - kLowSurrogates);
    }

    static void Put(std::u16string& text, char32_t character)
    {
        if (character < kFirstSupplementary) {
            text += static_cast<char16_t>(character);
            return;
        }
        // U+1F3B5 lies 0xF3B5 above the base: 0x3C times 0x400 plus 0x3B5, which gives D83C DFB5.
        text += static_cast<char16_t>(kHighSurrogates + (character - kFirstSupplementary) / kHalfRange);
        text += static_cast<char16_t>(kLowSurrogates + (character - kFirstSupplementary) % kHalfRange);
    }
};

struct CodePage936 {
    using Char = char;

    static char32_t Take(std::string_view& text)
    {
        // Has to be asked before TakeUnit removes the lead byte that CharLength looks at.
        const bool hasTrailByte = CharLength(text, 0) == 2;
        char32_t code = TakeUnit(text);
        if (code <= kLastAscii)
            return code;
        if (hasTrailByte)
            code = code << 8 | TakeUnit(text);
        // A byte above 0x7F without a trail byte is looked up as a one-byte code. The table's 0
        // means no character.
        const char32_t character = GbkTable::Get().ToUnicode(static_cast<std::uint16_t>(code));
        return character != 0 ? character : kMalformed;
    }

    static void Put(std::string& text, char32_t character)
    {
        if (character <= kLastAscii) {
            text += static_cast<char>(character);
            return;
        }
        const std::uint16_t code = GbkTable::Get().ToCode(character);
        // A one-byte code has no high byte, and none is written. Code 0 means that the character
        // is lacking and ends as '?'.
        if (const int leadByte = code >> 8)
            text += static_cast<char>(leadByte);
        text += code != 0 ? static_cast<char>(code) : '?';
    }
};

template <class From, class To>
std::basic_string<typename To::Char> Convert(std::basic_string_view<typename From::Char> text)
{
    std::basic_string<typename To::Char> result;
    // Only a first guess: a two-byte GBK character can take three bytes in UTF-8, and the string
    // then grows.
    result.reserve(text.size());
    // Ends because each Take removes at least one unit, even from malformed input.
    while (!text.empty()) {
        const char32_t character = From::Take(text);
        To::Put(result, character == kMalformed ? kReplacement : character);
    }
    return result;
}

struct LiteralTable {
    std::mutex mutex;
    // Map nodes stay in place when others are added, and no entry is changed or removed, so the
    // pointers given out stay valid. std::less<> allows lookup without building a string.
    std::map<std::string, std::string, std::less<>> gbkOfUtf8;
};

} // namespace

const char* Gbk(const char* literal)
{
    // Never destroyed: static objects hold on to its texts.
    static LiteralTable& table = *new LiteralTable;

    const std::lock_guard lock(table.mutex);
    // The key is the content, not the address, so equal literals share one text.
    auto entry = table.gbkOfUtf8.find(std::string_view(literal));
    if (entry == table.gbkOfUtf8.end())
        entry = table.gbkOfUtf8.emplace(literal, Utf8ToGbk(literal)).first;
    return entry->second.c_str();
}

std::string Utf8ToGbk(std::string_view utf8)
{
    return Convert<Utf8, CodePage936>(utf8);
}

std::string GbkToUtf8(std::string_view gbk)
{
    return Convert<CodePage936, Utf8>(gbk);
}

std::string Utf16ToGbk(std::u16string_view utf16)
{
    return Convert<Utf16, CodePage936>(utf16);
}

std::u16string GbkToUtf16(std::string_view gbk)
{
    return Convert<CodePage936, Utf16>(gbk);
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    return Convert<Utf16, Utf8>(utf16);
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    return Convert<Utf8, Utf16>(utf8);
}

bool IsAscii(std::string_view text)
{
    // The unsigned parameter matters: as a signed char, a byte above 0x7F could be negative and
    // would not compare as its own value.
    return std::ranges::all_of(text, [](unsigned char byte) { return byte <= kLastAscii; });
}

bool IsValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        // An encoded U+FFFD in the text is valid, as it differs from kMalformed.
        if (Utf8::Take(text) == kMalformed)
            return false;
    }
    return true;
}

} // namespace os
