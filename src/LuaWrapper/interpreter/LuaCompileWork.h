#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

/// A bound from above on the work that Lua's compiler does over a chunk, found by a scan of its text that reads it
/// token by token, in pieces as they come. The compiler goes through the text a byte at a time, and looks every name up
/// among the active locals of its function and of every function around it, and among their upvalues, one by one: a
/// name used deep inside nested functions that each hold many locals is compared with thousands of names. The scan
/// follows the functions, blocks and local declarations as the compiler does, and counts, for each name that may be
/// looked up, the locals and upvalues that it may be compared with. The compiler's library is the system's own, and
/// cannot be paced as it works; so its work is charged before it starts.
class LuaCompileWork {
public:
    LuaCompileWork();

    /// Scans the next piece of the text; gives the work found in it, in instructions.
    std::int64_t Scan(std::string_view piece);

private:
    enum class Lexing {
        Code,
        Name,
        Number,
        NumberExponent,
        NumberTail,
        Quoted,
        QuotedEscape,
        Dots,
        Dash,
        CommentStart,
        LineComment,
        Bracket,
        LongOpen,
        Long,
        LongClose,
    };
    enum class Token { Name, Dot, Colon, Comma, OpenParen, CloseParen, Vararg, Other };
    enum class Mode { Statement, LocalNames, ForNames, FunctionHeader, Parameters };
    enum class BlockKind { Plain, AwaitingDo, AwaitingThen, UntilTail, FunctionBody };

    struct Block {
        BlockKind kind;
        int iLocals = 0;
    };
    struct Function {
        /// Its locals that are active now.
        std::int64_t iActive = 0;
        /// Names looked up before it began: those since bound the upvalues that it can have.
        std::int64_t iLookupsAtStart = 0;
        /// The active locals of the functions around it, as they are while it is open.
        std::int64_t iLocalsAround = 0;
    };

    /// The first byte from `at` on that may change what the scan knows.
    std::size_t Skip(std::string_view piece, std::size_t at) const;
    void Feed(char c);
    /// False when the character is not part of the token that it ends, and must be read again as code.
    bool Continue(char c);
    void Code(char c);
    void EndName();
    void OnToken(Token token);
    void OnKeyword(std::string_view keyword);
    void OnStatementToken(Token token);
    void LookUp();
    void Declare(int iCount);
    void PushBlock(BlockKind kind);
    void CloseBlock();
    void ClearBlockLocals();
    void DropUntilTails();

    Lexing m_lexing = Lexing::Code;
    std::int64_t m_iComparisons = 0;
    std::int64_t m_iBytes = 0;
    std::int64_t m_iTokens = 0;
    std::int64_t m_iFunctions = 0;
    std::int64_t m_iCharged = 0;

    // Lexing.
    std::string m_name;
    bool m_bLongName = false;
    char m_quote = 0;
    int m_iDots = 0;
    int m_iLevel = 0;
    int m_iClosingLevel = 0;
    bool m_bLongComment = false;

    // Parsing.
    Mode m_mode = Mode::Statement;
    bool m_bAfterField = false;
    bool m_bLocalFunction = false;
    bool m_bMethod = false;
    bool m_bNamesDeclared = false;
    std::vector<Function> m_aFunctions;
    std::vector<Block> m_aBlocks;
    std::int64_t m_iActiveInChain = 0;
    std::int64_t m_iLookups = 0;
};

/// Charges the compiling of a chunk to the run, as LuaCompileWork finds it, before anything is compiled: raises the
/// error that stops a script over its bound. The scan is charged as it goes. Nothing for an interpreter without a
/// bound on instructions.
void LuaChargeCompiling(lua_State* L, std::string_view text);
/// The same for the next piece of a chunk that comes in pieces; an empty piece ends it.
void LuaChargeCompiling(lua_State* L, LuaCompileWork& work, std::string_view piece);
