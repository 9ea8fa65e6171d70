/*
 * Searches, cuts, folds and compares GBK text without taking the second byte of a character for a
 * letter or separator. Walks from a known start advance by CharLength; where an offset comes from
 * elsewhere, StartsCharacter tells whether a character begins there. Case folding changes single
 * bytes only and keeps the length, so offsets and sizes hold for both forms. The functions that
 * return views point into the caller's text, which must outlive them.
 */
#include "platform/os/Gbk.h"

namespace os {
namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

bool IsBlank(char byte)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and count as
    // blanks.
    return static_cast<unsigned char>(byte) <= ' ';
}

bool IsOneOf(std::string_view gbk, std::size_t offset, std::string_view characters)
{
    return CharLength(gbk, offset) == 1 && characters.find(gbk[offset]) != kNotFound;
}

/// A byte that cannot lead always ends a character, so only the run of possible lead bytes in front of the offset has
/// to be walked.
bool StartsCharacter(std::string_view gbk, std::size_t offset)
{
    std::size_t position = offset;
    // For B8 E8 41 and offset 1 this goes back to 0; the walk forward then jumps to 2, past the
    // offset, so the answer is no. For offset 2 it lands exactly, so the answer is yes.
    while (position > 0 && IsLeadByte(gbk[position - 1]))
        --position;
    while (position < offset)
        position += CharLength(gbk, position);
    return position == offset;
}

template <class Change>
std::string ChangeSingleBytes(std::string_view gbk, Change change)
{
    std::string result(gbk);
    // Lengths come from the unchanged text, so a replaced byte cannot shift the character
    // boundaries.
    for (std::size_t i = 0; i < gbk.size(); i += CharLength(gbk, i)) {
        if (CharLength(gbk, i) == 1)
            result[i] = change(gbk[i]);
    }
    return result;
}

/// Hands out the bytes of a text's lower-case form.
class LowerCaseReader {
public:
    explicit LowerCaseReader(std::string_view gbk) : m_text(gbk) {}

    bool AtEnd() const { return m_nOffset == m_text.size(); }

    unsigned char Next()
    {
        const bool isTrailByte = m_bTrailByteIsNext;
        // A trail byte may itself lie in the range of lead bytes, so it must not be tested as the
        // start of another character.
        m_bTrailByteIsNext = !isTrailByte && CharLength(m_text, m_nOffset) == 2;
        const char byte = m_text[m_nOffset++];
        // Folding a trail byte 0x41 to 0x61 would yield a different character.
        return static_cast<unsigned char>(isTrailByte ? byte : ToLower(byte));
    }

private:
    std::string_view m_text;
    std::size_t m_nOffset = 0;
    bool m_bTrailByteIsNext = false;
};

} // namespace

std::string_view Truncate(std::string_view gbk, std::size_t maxBytes)
{
    if (gbk.size() <= maxBytes)
        return gbk;
    // An offset inside a character is one past its lead byte. Offset 0 always starts a character,
    // so the subtraction cannot wrap.
    return gbk.substr(0, StartsCharacter(gbk, maxBytes) ? maxBytes : maxBytes - 1);
}

bool CopyText(std::span<char> buffer, std::string_view gbk)
{
    if (buffer.empty())
        return false;
    const std::string_view fitting = Truncate(gbk, buffer.size() - 1);
    // move, unlike copy, allows the text to overlap the buffer.
    std::char_traits<char>::move(buffer.data(), fitting.data(), fitting.size());
    buffer[fitting.size()] = '\0';
    return fitting.size() == gbk.size();
}

std::size_t FindFirstOf(std::string_view gbk, std::string_view characters, std::size_t start)
{
    // A start on a trail byte moves on to the next character, as stepping from there would go out
    // of step.
    if (start < gbk.size() && !StartsCharacter(gbk, start))
        ++start;
    for (std::size_t i = start; i < gbk.size(); i += CharLength(gbk, i)) {
        if (IsOneOf(gbk, i, characters))
            return i;
    }
    return kNotFound;
}

std::size_t FindLastOf(std::string_view gbk, std::string_view characters)
{
    for (std::size_t i = gbk.size(); i-- > 0;) {
        // The cheap test comes first. In 81 5C the second byte passes it as a backslash, and
        // StartsCharacter then rejects it.
        if (IsOneOf(gbk, i, characters) && StartsCharacter(gbk, i))
            return i;
    }
    return kNotFound;
}

std::size_t FindText(std::string_view gbk, std::string_view part)
{
    std::size_t offset = gbk.find(part);
    // A match may begin on a trail byte; the search then resumes one byte further on.
    while (offset != kNotFound && !StartsCharacter(gbk, offset))
        offset = gbk.find(part, offset + 1);
    return offset;
}

std::size_t FindTextNoCase(std::string_view gbk, std::string_view part)
{
    return FindText(ToLower(gbk), ToLower(part));
}

std::vector<std::string_view> Split(std::string_view gbk, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    while (true) {
        const std::size_t end = FindFirstOf(gbk, separators);
        // Without a further separator, end is npos and substr takes the rest. "a,,b" gives "a", ""
        // and "b"; an empty text gives one empty piece.
        pieces.push_back(gbk.substr(0, end));
        if (end == kNotFound)
            return pieces;
        gbk.remove_prefix(end + 1);
    }
}

std::string Replace(std::string_view gbk, char from, char to)
{
    return ChangeSingleBytes(gbk, [=](char byte) { return byte == from ? to : byte; });
}

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimRight(std::string_view text)
{
    // Going backwards by bytes is right, since a trail byte is at least 0x40 and never blank.
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text)
{
    return TrimRight(TrimLeft(text));
}

std::string WithCrLf(std::string_view text)
{
    // A trail byte of a two-byte character is never LF or CR, so the text can be walked byte by byte.
    std::string lines;
    lines.reserve(text.size());
    for (const char byte : text) {
        // Looks at the output so far, so "a\nb\r\n" becomes "a\r\nb\r\n" and an existing pair is
        // not doubled.
        if (byte == '\n' && !lines.ends_with('\r'))
            lines += '\r';
        lines += byte;
    }
    return lines;
}

std::string ToLower(std::string_view gbk)
{
    return ChangeSingleBytes(gbk, [](char byte) { return ToLower(byte); });
}

std::string ToUpper(std::string_view gbk)
{
    return ChangeSingleBytes(gbk, [](char byte) { return ToUpper(byte); });
}

int CompareNoCase(std::string_view left, std::string_view right)
{
    LowerCaseReader leftReader(left);
    LowerCaseReader rightReader(right);
    while (!leftReader.AtEnd() && !rightReader.AtEnd()) {
        if (const int difference = leftReader.Next() - rightReader.Next())
            return difference;
    }
    // When one text begins with the other, the shorter comes first: "ab" against "abc" gives 0 - 1
    // = -1.
    return rightReader.AtEnd() - leftReader.AtEnd();
}

bool EqualsNoCase(std::string_view left, std::string_view right)
{
    return left.size() == right.size() && CompareNoCase(left, right) == 0;
}

bool StartsWithNoCase(std::string_view gbk, std::string_view prefix)
{
    // If the prefix's length falls inside a character, Truncate returns one byte less and the
    // sizes differ, so the result is false.
    return EqualsNoCase(Truncate(gbk, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view gbk, std::string_view suffix)
{
    if (gbk.size() < suffix.size())
        return false;
    const std::size_t start = gbk.size() - suffix.size();
    // Without the first test, 81 41 would seem to end with "a".
    return StartsCharacter(gbk, start) && EqualsNoCase(gbk.substr(start), suffix);
}

} // namespace os
