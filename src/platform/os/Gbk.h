#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Code page 936, the encoding of all 8-bit text at run time. The second byte of a character can look like a
// backslash or a letter, so whatever searches, folds or cuts such text goes through these functions.
namespace os {

/// The GBK form of a literal of the (UTF-8) source code: `Gbk("歌曲加载失败！")`. The result lives as long as the
/// process, so other text goes through Utf8ToGbk. A format stays checked: `log.Log(Gbk("第%d小节"), bar)`.
[[gnu::format_arg(1)]] const char* Gbk(const char* literal);

// A character that GBK lacks becomes '?'; malformed input becomes U+FFFD, or '?' in GBK.
std::string Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view utf16);
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);

bool IsAscii(std::string_view text);
bool IsValidUtf8(std::string_view text);

constexpr bool IsLeadByte(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x81 && value <= 0xFE;
}

constexpr bool IsTrailByte(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x40 && value <= 0xFE && value != 0x7F;
}

/// The bytes, 1 or 2, of the character that starts at the offset. A lead byte without a trail byte stands alone.
constexpr std::size_t CharLength(std::string_view gbk, std::size_t offset)
{
    return IsLeadByte(gbk[offset]) && offset + 1 < gbk.size() && IsTrailByte(gbk[offset + 1]) ? 2 : 1;
}

/// The longest beginning of the text that has at most so many bytes and ends between two characters.
std::string_view Truncate(std::string_view gbk, std::size_t maxBytes);

/// Copies as many whole characters as fit before a terminating NUL. False when the text had to be cut.
bool CopyText(std::span<char> buffer, std::string_view gbk);

// Offsets of single-byte characters, or npos. Half of a two-byte character never matches.
std::size_t FindFirstOf(std::string_view gbk, std::string_view characters, std::size_t start = 0);
std::size_t FindLastOf(std::string_view gbk, std::string_view characters);

/// The offset of the first occurrence that starts on a character, or npos.
std::size_t FindText(std::string_view gbk, std::string_view part);
std::size_t FindTextNoCase(std::string_view gbk, std::string_view part);

/// The pieces between the single-byte separators, empty ones included.
std::vector<std::string_view> Split(std::string_view gbk, std::string_view separators);

/// Replaces every single-byte character `from`.
std::string Replace(std::string_view gbk, char from, char to);

/// The text without the blanks and control characters (bytes up to 32) at its ends.
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);

/// The text with each LF that no CR comes before ended as CR LF, as the program writes its text files.
std::string WithCrLf(std::string_view text);

// Case concerns the letters A to Z only.
constexpr char ToLower(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

constexpr char ToUpper(char letter)
{
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

std::string ToLower(std::string_view gbk);
std::string ToUpper(std::string_view gbk);

/// Negative, zero or positive, by the unsigned bytes of the lower-case texts.
int CompareNoCase(std::string_view left, std::string_view right);
bool EqualsNoCase(std::string_view left, std::string_view right);
bool StartsWithNoCase(std::string_view gbk, std::string_view prefix);
bool EndsWithNoCase(std::string_view gbk, std::string_view suffix);

} // namespace os

using os::Gbk;
