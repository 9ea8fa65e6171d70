// Compiling a chunk is charged to the run by the work that the compiler will do, before it starts: a text that looks
// names up among thousands of locals is refused, whether the host compiles it or a script does.
#include "LuaWrapper/ScopedScriptOrigin.h"
#include "LuaWrapper/interpreter/LuaCall.h"
#include "support/LuaWrapper/ScriptHostTest.h"

namespace {

constexpr LuaBounds kSmallBounds{.iInstructions = 1'000'000, .memoryBytes = 8u << 20};

/// 20 functions, each inside the one before and each with 199 locals, and a global looked up 2000 times in the last:
/// the compiler compares each lookup with every one of the 3980 locals, 8 million comparisons in all, in a text of
/// 60 KB that the count of its bytes charged 4000 instructions.
std::string Nested()
{
    std::string text;
    for (int depth = 0; depth < 20; ++depth) {
        text += "local function f() ";
        for (int local = 0; local < 199; ++local)
            text += "local a" + std::to_string(local) + " ";
    }
    for (int lookup = 0; lookup < 2000; ++lookup)
        text += "g = g ";
    for (int depth = 0; depth < 20; ++depth)
        text += "end ";
    return text;
}

/// The same text, made by a script into the table `t`.
constexpr char kMakeNested[] = "local t = {} for d = 1, 20 do t[#t + 1] = 'local function f() ' "
                               "for i = 1, 199 do t[#t + 1] = 'local a' .. i .. ' ' end end "
                               "for i = 1, 2000 do t[#t + 1] = 'g = g ' end for d = 1, 20 do t[#t + 1] = 'end ' end ";

class ScriptCompile : public ScriptHostTest {
protected:
    ScriptCompile() { EXPECT_TRUE(m_small.Init(CLuaState::kNoDebugger, LuaLibraries::Sandboxed, kSmallBounds)); }

    CLuaState m_small;
};

TEST_F(ScriptCompile, IsChargedByTheLookupsOfItsNamesBeforeItStarts)
{
    const std::string stopped = "<!> A script of Models\\hostile.hcm was stopped: it ran past 1000000 instructions\n";
    const std::string nested = Nested();
    struct Compiling {
        const char* szBy;
        std::string statements;
    };
    const Compiling compilings[] = {
        {"the host", nested},
        {"loadstring", std::string(kMakeNested) + "Compiled = loadstring(table.concat(t)) ~= nil"},
        {"load", std::string(kMakeNested) + "local i = 0 Compiled = load(function() i = i + 1 return t[i] end) ~= nil"},
    };
    for (const Compiling& compiling : compilings) {
        m_log.Clear();
        {
            const ScopedScriptOrigin origin("Models\\hostile.hcm");
            EXPECT_EQ(Evaluate(m_small, compiling.statements), "failed") << compiling.szBy;
        }
        EXPECT_EQ(m_log.Text(), stopped) << compiling.szBy;
        EXPECT_EQ(Evaluate(m_small, "return Compiled, ('ab'):rep(2), table.concat({1, 2}, ',')"), R"("abab", "1,2")")
            << compiling.szBy;
    }
}

TEST_F(ScriptCompile, OfOrdinaryTextsCostsAFewInstructionsForEachOfTheirTokens)
{
    // The same names, with the locals gone out of scope before the lookups; texts and comments that spell out locals
    // and functions declare nothing.
    std::string scoped;
    for (int depth = 0; depth < 20; ++depth) {
        scoped += "local function f() do ";
        for (int local = 0; local < 199; ++local)
            scoped += "local a" + std::to_string(local) + " ";
        scoped += "end ";
    }
    std::string lookups;
    for (int lookup = 0; lookup < 2000; ++lookup)
        lookups += "g = g ";
    std::string ends;
    for (int depth = 0; depth < 20; ++depth)
        ends += "end ";
    std::string spelt = "local s = [==[ local function f() ]] ]==] -- local a, b, c\n";
    for (int i = 0; i < 500; ++i)
        spelt += "s = 'local function f() local a\\' local b' .. [[function() local x]] --[[ local y ]]\n";
    for (const std::string& text : {scoped + lookups + ends, spelt}) {
        EXPECT_TRUE(LuaDoBuffer(m_small.GetInterpreter(), text, "ordinary")) << text.substr(0, 80);
        const std::string quoted = "return loadstring(" + std::string("[=====[") + text + "]=====]) ~= nil";
        EXPECT_EQ(Evaluate(m_small, quoted), "true") << text.substr(0, 80);
    }
    EXPECT_EQ(m_log.Text(), "");
}

} // namespace
