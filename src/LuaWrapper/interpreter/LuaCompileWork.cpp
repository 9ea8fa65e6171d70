#include "LuaWrapper/interpreter/LuaCompileWork.h"

#include "LuaWrapper/interpreter/LuaBounds.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The compiler's work in instructions of a script, each as long as the interpreter takes for one, measured on texts
// of each kind: a comparison of a lookup, a load and a test of a pointer, takes a sixth of one; a token that the
// compiler reads, and turns into code, from 10 to 20; a function, its prototype and its closure, some 300; a byte of
// a comment or a text about one, and as much again for the scan that finds all this.
constexpr std::int64_t kComparisonsPerInstruction = 4;
constexpr std::int64_t kInstructionsPerToken = 16;
constexpr std::int64_t kInstructionsPerFunction = 256;
constexpr std::int64_t kInstructionsPerByte = 2;
/// The compiler keeps at most so many upvalues for a function, each of which a lookup may be compared with.
constexpr std::int64_t kMaxUpvalues = 60;
/// A numeric `for` holds three locals of its own beside its variable, and one over a list as many beside its names.
constexpr int kHiddenLoopLocals = 3;
/// The longest keyword; a longer name is none.
constexpr std::size_t kLongestKeyword = 8;
/// Charged as the scan goes, so that a text that would overrun is given up early.
constexpr std::size_t kBytesScannedBetweenCharges = 16 << 10;

constexpr std::array<std::string_view, 21> kKeywords = {
    "and",   "break", "do",  "else", "elseif", "end",    "false", "for",  "function", "if",    "in",
    "local", "nil",   "not", "or",   "repeat", "return", "then",  "true", "until",    "while",
};

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsAlphanumeric(char c)
{
    return IsLetter(c) || IsDigit(c);
}

} // namespace

LuaCompileWork::LuaCompileWork() : m_aFunctions{Function{}}, m_aBlocks{Block{BlockKind::Plain}} {}

std::int64_t LuaCompileWork::Scan(std::string_view piece)
{
    for (std::size_t at = Skip(piece, 0); at < piece.size(); at = Skip(piece, at + 1))
        Feed(piece[at]);
    m_iBytes += static_cast<std::int64_t>(piece.size());
    const std::int64_t iTotal = m_iBytes * kInstructionsPerByte + m_iTokens * kInstructionsPerToken
                                + m_iFunctions * kInstructionsPerFunction + m_iComparisons / kComparisonsPerInstruction;
    return iTotal - std::exchange(m_iCharged, iTotal);
}

std::size_t LuaCompileWork::Skip(std::string_view piece, std::size_t at) const
{
    // Inside a comment or a text only a few bytes can end it.
    const auto next = [&](std::size_t found) { return std::min(found, piece.size()); };
    switch (m_lexing) {
    case Lexing::Long: return next(piece.find(']', at));
    case Lexing::LineComment: return next(piece.find_first_of("\r\n", at));
    case Lexing::Quoted: {
        const char ends[] = {'\\', '\r', '\n', m_quote};
        return next(piece.find_first_of(std::string_view(ends, sizeof ends), at));
    }
    default: return at;
    }
}

void LuaCompileWork::Feed(char c)
{
    if (!Continue(c))
        Code(c);
}

bool LuaCompileWork::Continue(char c)
{
    switch (m_lexing) {
    case Lexing::Code: return false;
    case Lexing::Name:
        if (!IsAlphanumeric(c)) {
            m_lexing = Lexing::Code;
            EndName();
            return false;
        }
        if (m_name.size() < kLongestKeyword)
            m_name += c;
        else
            m_bLongName = true;
        return true;
    case Lexing::Number:
        // As the compiler reads a numeral: digits and points, an exponent with its sign, then letters and digits.
        if (c == 'e' || c == 'E')
            m_lexing = Lexing::NumberExponent;
        else if (!IsDigit(c) && c != '.')
            m_lexing = IsAlphanumeric(c) ? Lexing::NumberTail : Lexing::Code;
        return m_lexing != Lexing::Code || (OnToken(Token::Other), false);
    case Lexing::NumberExponent:
        m_lexing = c == '+' || c == '-' || IsAlphanumeric(c) ? Lexing::NumberTail : Lexing::Code;
        return m_lexing != Lexing::Code || (OnToken(Token::Other), false);
    case Lexing::NumberTail:
        if (IsAlphanumeric(c))
            return true;
        m_lexing = Lexing::Code;
        OnToken(Token::Other);
        return false;
    case Lexing::Quoted:
        if (c == '\\')
            m_lexing = Lexing::QuotedEscape;
        else if (c == m_quote || c == '\n' || c == '\r')
            m_lexing = Lexing::Code, OnToken(Token::Other);
        return true;
    case Lexing::QuotedEscape: m_lexing = Lexing::Quoted; return true;
    case Lexing::Dots:
        if (c == '.' && m_iDots < 3) {
            ++m_iDots;
            return true;
        }
        if (IsDigit(c) && m_iDots == 1) {
            m_lexing = Lexing::Number;
            return true;
        }
        m_lexing = Lexing::Code;
        OnToken(m_iDots == 1 ? Token::Dot : m_iDots == 3 ? Token::Vararg : Token::Other);
        return false;
    case Lexing::Dash:
        if (c == '-') {
            m_lexing = Lexing::CommentStart;
            return true;
        }
        m_lexing = Lexing::Code;
        OnToken(Token::Other);
        return false;
    case Lexing::CommentStart:
        if (c == '[') {
            m_lexing = Lexing::LongOpen;
            m_iLevel = 0;
            m_bLongComment = true;
            return true;
        }
        m_lexing = Lexing::LineComment;
        return Continue(c);
    case Lexing::LineComment:
        if (c == '\n' || c == '\r')
            m_lexing = Lexing::Code;
        return true;
    case Lexing::Bracket:
        m_bLongComment = false;
        if (c == '=' || c == '[') {
            m_iLevel = c == '=' ? 1 : 0;
            m_lexing = c == '=' ? Lexing::LongOpen : Lexing::Long;
            return true;
        }
        m_lexing = Lexing::Code;
        OnToken(Token::Other);
        return false;
    case Lexing::LongOpen:
        if (c == '=') {
            ++m_iLevel;
            return true;
        }
        if (c == '[') {
            m_lexing = Lexing::Long;
            return true;
        }
        // Not a long bracket: a comment runs to the end of its line, and a string is the compiler's error.
        m_lexing = m_bLongComment ? Lexing::LineComment : Lexing::Code;
        return m_bLongComment ? Continue(c) : (OnToken(Token::Other), false);
    case Lexing::Long:
        if (c == ']') {
            m_lexing = Lexing::LongClose;
            m_iClosingLevel = 0;
        }
        return true;
    case Lexing::LongClose:
        if (c == '=') {
            ++m_iClosingLevel;
        } else if (c != ']') {
            m_lexing = Lexing::Long;
        } else if (m_iClosingLevel == m_iLevel) {
            m_lexing = Lexing::Code;
            if (!m_bLongComment)
                OnToken(Token::Other);
        } else {
            m_iClosingLevel = 0;
        }
        return true;
    }
    return false;
}

void LuaCompileWork::Code(char c)
{
    if (IsLetter(c)) {
        m_lexing = Lexing::Name;
        m_name.assign(1, c);
        m_bLongName = false;
    } else if (IsDigit(c)) {
        m_lexing = Lexing::Number;
    } else if (c == '\'' || c == '"') {
        m_lexing = Lexing::Quoted;
        m_quote = c;
    } else if (c == '.') {
        m_lexing = Lexing::Dots;
        m_iDots = 1;
    } else if (c == '-') {
        m_lexing = Lexing::Dash;
    } else if (c == '[') {
        m_lexing = Lexing::Bracket;
    } else if (c == ':') {
        OnToken(Token::Colon);
    } else if (c == ',') {
        OnToken(Token::Comma);
    } else if (c == '(') {
        OnToken(Token::OpenParen);
    } else if (c == ')') {
        OnToken(Token::CloseParen);
    } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
        OnToken(Token::Other);
    }
}

void LuaCompileWork::EndName()
{
    if (!m_bLongName && std::ranges::find(kKeywords, std::string_view(m_name)) != kKeywords.end())
        OnKeyword(m_name);
    else
        OnToken(Token::Name);
}

void LuaCompileWork::OnToken(Token token)
{
    ++m_iTokens;
    switch (m_mode) {
    case Mode::LocalNames:
    case Mode::ForNames:
        if (token == Token::Name) {
            Declare(1);
            m_bNamesDeclared = true;
            return;
        }
        if (token == Token::Comma)
            return;
        break;
    case Mode::FunctionHeader:
        if (token == Token::Name) {
            // `local function f` declares f before its body; `function a.b:c` looks only a up.
            if (m_bLocalFunction)
                Declare(1);
            else if (!m_bAfterField)
                LookUp();
            m_bAfterField = false;
            return;
        }
        if (token == Token::Dot || token == Token::Colon) {
            m_bAfterField = true;
            m_bMethod = m_bMethod || token == Token::Colon;
            return;
        }
        if (token == Token::OpenParen) {
            PushBlock(BlockKind::FunctionBody);
            if (m_bMethod)
                Declare(1);
            m_mode = Mode::Parameters;
            return;
        }
        break;
    case Mode::Parameters:
        // A function of a variable number of arguments also has the local `arg`.
        if (token == Token::Name || token == Token::Vararg) {
            Declare(1);
            return;
        }
        if (token == Token::Comma)
            return;
        if (token == Token::CloseParen) {
            m_mode = Mode::Statement;
            m_bAfterField = false;
            return;
        }
        break;
    case Mode::Statement: break;
    }
    m_mode = Mode::Statement;
    OnStatementToken(token);
}

void LuaCompileWork::OnStatementToken(Token token)
{
    if (token == Token::Name && !m_bAfterField)
        LookUp();
    m_bAfterField = token == Token::Dot || token == Token::Colon;
}

void LuaCompileWork::OnKeyword(std::string_view keyword)
{
    if (m_mode == Mode::LocalNames && keyword == "function" && !m_bNamesDeclared) {
        m_mode = Mode::FunctionHeader;
        m_bLocalFunction = true;
        m_bMethod = false;
        return;
    }
    ++m_iTokens;
    m_mode = Mode::Statement;
    m_bAfterField = false;
    Block& top = m_aBlocks.back();
    if (keyword == "function") {
        m_mode = Mode::FunctionHeader;
        m_bLocalFunction = false;
        m_bMethod = false;
        return;
    }
    // A block closed by `until` stays open over the condition that follows, which sees its locals; the next statement
    // or the end of the block around it closes it.
    if (keyword == "do" && top.kind == BlockKind::AwaitingDo) {
        top.kind = BlockKind::Plain;
        return;
    }
    if (keyword == "then") {
        if (top.kind == BlockKind::AwaitingThen)
            top.kind = BlockKind::Plain;
        return;
    }
    constexpr std::array<std::string_view, 12> kStatementKeywords = {
        "local", "for", "while", "if", "do", "elseif", "else", "repeat", "until", "end", "return", "break"};
    if (std::ranges::find(kStatementKeywords, keyword) == kStatementKeywords.end())
        return;
    DropUntilTails();
    if (keyword == "local") {
        m_mode = Mode::LocalNames;
        m_bNamesDeclared = false;
    } else if (keyword == "for") {
        PushBlock(BlockKind::AwaitingDo);
        Declare(kHiddenLoopLocals);
        m_mode = Mode::ForNames;
    } else if (keyword == "while") {
        PushBlock(BlockKind::AwaitingDo);
    } else if (keyword == "if") {
        PushBlock(BlockKind::AwaitingThen);
    } else if (keyword == "do" || keyword == "repeat") {
        PushBlock(BlockKind::Plain);
    } else if (keyword == "elseif" || keyword == "else") {
        ClearBlockLocals();
        if (keyword == "elseif" && m_aBlocks.back().kind == BlockKind::Plain)
            m_aBlocks.back().kind = BlockKind::AwaitingThen;
    } else if (keyword == "until") {
        if (m_aBlocks.size() > 1 && m_aBlocks.back().kind == BlockKind::Plain)
            m_aBlocks.back().kind = BlockKind::UntilTail;
    } else if (keyword == "end") {
        CloseBlock();
    }
}

void LuaCompileWork::LookUp()
{
    // Every active local of every function out to the chunk, and the upvalues of each function but the chunk, which
    // has none. A function has no more upvalues than the names looked up since it began, nor than the locals of the
    // functions around it, which stay as they are while it is open.
    std::int64_t iComparisons = m_iActiveInChain + std::ssize(m_aFunctions);
    for (std::size_t level = 1; level < m_aFunctions.size(); ++level) {
        const Function& function = m_aFunctions[level];
        iComparisons += std::min({kMaxUpvalues, m_iLookups - function.iLookupsAtStart, function.iLocalsAround});
    }
    m_iComparisons += iComparisons;
    ++m_iLookups;
}

void LuaCompileWork::Declare(int iCount)
{
    m_aBlocks.back().iLocals += iCount;
    m_aFunctions.back().iActive += iCount;
    m_iActiveInChain += iCount;
}

void LuaCompileWork::PushBlock(BlockKind kind)
{
    if (kind == BlockKind::FunctionBody) {
        m_aFunctions.push_back({.iLookupsAtStart = m_iLookups, .iLocalsAround = m_iActiveInChain});
        ++m_iFunctions;
    }
    m_aBlocks.push_back({kind});
}

void LuaCompileWork::CloseBlock()
{
    // More ends than blocks is the compiler's error; the chunk's own block stays.
    if (m_aBlocks.size() <= 1)
        return;
    ClearBlockLocals();
    if (m_aBlocks.back().kind == BlockKind::FunctionBody) {
        m_iActiveInChain -= m_aFunctions.back().iActive;
        m_aFunctions.pop_back();
    }
    m_aBlocks.pop_back();
}

void LuaCompileWork::ClearBlockLocals()
{
    const int iLocals = std::exchange(m_aBlocks.back().iLocals, 0);
    m_aFunctions.back().iActive -= iLocals;
    m_iActiveInChain -= iLocals;
}

void LuaCompileWork::DropUntilTails()
{
    while (m_aBlocks.back().kind == BlockKind::UntilTail)
        CloseBlock();
}

void LuaChargeCompiling(lua_State* L, LuaCompileWork& work, std::string_view piece)
{
    if (!LuaBoundsInstructions(L))
        return;
    for (std::size_t done = 0; done < piece.size(); done += kBytesScannedBetweenCharges)
        LuaChargeInstructions(L, work.Scan(piece.substr(done, kBytesScannedBetweenCharges)));
}

void LuaChargeCompiling(lua_State* L, std::string_view text)
{
    LuaCompileWork work;
    LuaChargeCompiling(L, work, text);
    // The last name of the text ends with it.
    LuaChargeCompiling(L, work, "\n");
}
