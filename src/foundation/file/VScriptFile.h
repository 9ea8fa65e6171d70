#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class VFile;

/// Splits a text into tokens. White space, commas and semicolons separate them, comments are those of C++, and
/// what stands in double quotes or in parentheses is one token.
class VScriptFile {
public:
    static constexpr std::size_t kMaxTokenLength = 2047;

    /// The path is relative to the base directory, and may lie in a package.
    bool Open(std::string_view path);
    /// An empty file is true and has no tokens.
    bool Open(VFile* pFile);
    void Close();
    /// Goes back to the start.
    void ResetScriptFile();

    /// False at the end of the text or, unless `bCrossLine`, of the line.
    bool GetNextToken(bool bCrossLine);
    /// Fetches the token without moving on.
    bool PeekNextToken(bool bCrossLine);
    /// Reads on until a token equals the text.
    bool MatchToken(std::string_view token, bool bCaseSensitive);
    bool SkipLine();

    const char* GetToken() const { return m_strToken.c_str(); }
    /// The number of lines passed.
    int GetCurLine() const { return m_iLine; }
    bool IsEnd() const { return m_nCursor >= m_strText.size(); }

private:
    std::string_view Rest() const { return std::string_view(m_strText).substr(m_nCursor); }
    bool SkipToToken(bool bCrossLine);
    bool SkipBlockComment(bool bCrossLine);
    bool TakeEnclosed(char closer);
    bool TakeWord();
    bool SetToken(std::string_view token);

    std::string m_strText;
    std::string m_strToken;
    std::size_t m_nCursor = 0;
    int m_iLine = 0;
};
