/*
 * Loads a whole text into memory and hands out its tokens one at a time through a cursor.
 * GetNextToken first lets SkipToToken pass separators and comments, then takes a quoted,
 * parenthesised or plain word by the character it stands on. Each taker moves the cursor before
 * SetToken stores the result. The line count moves along with the cursor, so whatever restores one
 * must restore the other.
 */
#include "foundation/file/VScriptFile.h"

#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/file/WholeText.h"

#include <algorithm>

namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view kLineComment = "//";
constexpr std::string_view kCommentStart = "/*";
constexpr std::string_view kCommentEnd = "*/";

// No character that has a meaning here can be the second byte of a GBK character.
bool IsSeparator(char character)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and would
    // pass for white space, which would cut GBK text apart.
    return static_cast<unsigned char>(character) <= ' ' || character == ',' || character == ';';
}

} // namespace

bool VScriptFile::Open(std::string_view path)
{
    Close();
    VFileImage file;
    return file.Open(VFGetFullPath(path), VFOPEN_READ | VFOPEN_BINARY) && Open(&file);
}

bool VScriptFile::Open(VFile* pFile)
{
    Close();
    std::optional<std::string> text = ReadWholeText(*pFile, "VScriptFile::Open");
    if (!text)
        return false;
    if (text->empty())
        VFLog("VScriptFile::Open, Empty ini file");
    m_strText = std::move(*text);
    return true;
}

void VScriptFile::Close()
{
    m_strText = std::string();
    m_strToken.clear();
    ResetScriptFile();
}

void VScriptFile::ResetScriptFile()
{
    m_nCursor = 0;
    m_iLine = 0;
}

bool VScriptFile::GetNextToken(bool bCrossLine)
{
    if (!SkipToToken(bCrossLine))
        return false;
    switch (m_strText[m_nCursor]) {
    case '"': return TakeEnclosed('"');
    case '(': return TakeEnclosed(')');
    default: return TakeWord();
    }
}

// Only the cursor and the line count are put back. The token fetched stays in m_strToken and
// replaces the one before it.
bool VScriptFile::PeekNextToken(bool bCrossLine)
{
    const std::size_t cursor = m_nCursor;
    const int line = m_iLine;
    const bool bFound = GetNextToken(bCrossLine);
    m_nCursor = cursor;
    m_iLine = line;
    return bFound;
}

bool VScriptFile::MatchToken(std::string_view token, bool bCaseSensitive)
{
    const std::string wanted(token); // it may be the present token
    while (GetNextToken(true)) {
        if (bCaseSensitive ? m_strToken == wanted : os::EqualsNoCase(m_strToken, wanted))
            return true;
    }
    return false;
}

bool VScriptFile::SkipLine()
{
    const std::size_t lineFeed = m_strText.find('\n', m_nCursor);
    m_nCursor = lineFeed == npos ? m_strText.size() : lineFeed + 1;
    ++m_iLine;
    return true;
}

bool VScriptFile::SkipToToken(bool bCrossLine)
{
    while (!IsEnd()) {
        const std::string_view rest = Rest();
        if (rest.starts_with('\n')) {
            if (!bCrossLine)
                return false;
            SkipLine();
        } else if (IsSeparator(rest.front())) {
            ++m_nCursor;
        } else if (rest.starts_with(kLineComment)) {
            // Without a line feed, find gives npos and min picks the end of the text. Otherwise
            // the cursor stops on the line feed, so that the next round applies bCrossLine to it.
            m_nCursor += std::min(rest.find('\n'), rest.size());
        } else if (!rest.starts_with(kCommentStart)) {
            return true;
        } else if (!SkipBlockComment(bCrossLine)) {
            return false;
        }
    }
    return false;
}

bool VScriptFile::SkipBlockComment(bool bCrossLine)
{
    const std::size_t end = Rest().find(kCommentEnd, kCommentStart.size());
    const std::string_view comment = end == npos ? Rest() : Rest().substr(0, end + kCommentEnd.size());
    const auto lineFeeds = static_cast<int>(std::ranges::count(comment, '\n'));
    m_nCursor += comment.size();
    m_iLine += lineFeeds;
    // A comment that spans lines counts as a line end when lines must not be crossed; the cursor
    // is behind it by then.
    return bCrossLine || lineFeeds == 0;
}

bool VScriptFile::TakeEnclosed(char closer)
{
    const std::string_view inside = Rest().substr(1);
    const std::size_t length = inside.find(closer);
    if (length == npos) {
        m_nCursor = m_strText.size();
        return false;
    }
    // Passes the opening mark, the content and the closer: for "ab" in quotes, length is 2 and the
    // cursor moves 4.
    m_nCursor += 1 + length + 1;
    return SetToken(inside.substr(0, length));
}

bool VScriptFile::TakeWord()
{
    const std::string_view rest = Rest();
    // Only a separator ends a word, so a//b and f(x) are one token each; comments, quotes and
    // parentheses count only at a token's start.
    const std::string_view word(rest.begin(), std::ranges::find_if(rest, IsSeparator));
    m_nCursor += word.size();
    return SetToken(word);
}

bool VScriptFile::SetToken(std::string_view token)
{
    // A token that is too long is refused, not cut. The cursor has already passed it, and
    // m_strToken keeps its former value.
    if (token.size() > kMaxTokenLength)
        return false;
    m_strToken = token;
    return true;
}
