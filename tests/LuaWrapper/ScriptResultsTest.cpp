// What a script returns is read inside its run, as its own work: however often it gives the same text or table, the
// host makes no more of it than the script's bounds allow.
#include "LuaWrapper/CLuaMethodTable.h"
#include "LuaWrapper/ScopedScriptOrigin.h"
#include "support/LuaWrapper/ScriptHostTest.h"

namespace {

constexpr LuaBounds kSmallBounds{.iInstructions = 1'000'000, .memoryBytes = 2u << 20};

/// What a benign script of the next file finds, its libraries included.
constexpr char kBenign[] = "return ('ab'):rep(2), table.concat({1, 2}, ','), string.format('%d', 7)";
constexpr char kBenignResults[] = R"("abab", "1,2", "7")";

class ScriptResults : public ScriptHostTest {
protected:
    ScriptResults() { EXPECT_TRUE(m_small.Init(CLuaState::kNoDebugger, LuaLibraries::Sandboxed, kSmallBounds)); }

    /// Calls a method of a new data file's table; gives what it returned, or "failed", and leaves the old results.
    static std::string CallNew(const char* tableName, const char* body)
    {
        CLuaMethodTable table;
        vector<CScriptValue> results;
        results.push_back(1.0);
        const bool called = table.Init(tableName, true) && table.AddMethod("Init", {}, body);
        EXPECT_TRUE(called) << body;
        if (called && table.CallMethod("Init", {}, results))
            return Spell(results);
        EXPECT_EQ(Spell(results), "1") << body;
        return "failed";
    }

    CLuaState m_small;
};

TEST_F(ScriptResults, AreReadInsideTheRunOnOneAccountForAllOfThemAndAStopFailsTheCall)
{
    struct Hostile {
        const char* szName;
        const char* szStatements;
        const char* szLogged;
    };
    // Each holds little in the interpreter; read result by result outside the run, the host made 4 MB of copies of
    // the text, walked a million entries, and made half a million entries of a tree out of 19 tables.
    const Hostile hostiles[] = {
        {"one text given 40 times",
         "local s = ('x'):rep(100000) local r = {} for i = 1, 40 do r[i] = s end "
         "return unpack(r)",
         "it asked for more than 2097152 bytes"},
        {"one table of 5000 functions given 200 times",
         "local t = {} for i = 1, 5000 do t[i] = print end "
         "local r = {} for i = 1, 200 do r[i] = t end return unpack(r)",
         "it ran past 1000000 instructions"},
        {"a table whose halves are one table, 18 deep", "local t = {1} for i = 1, 18 do t = {t, t} end return t",
         "it asked for more than 2097152 bytes"},
        // Its reading alone fits a bound, and so does the run before it: the two share one.
        {"half a million entries to walk, given after most of the bound is spent",
         "for i = 1, 600000 do end local t = {} for i = 1, 5000 do t[i] = print end "
         "local r = {} for i = 1, 100 do r[i] = t end return unpack(r)",
         "it ran past 1000000 instructions"},
    };
    for (const Hostile& hostile : hostiles) {
        m_log.Clear();
        {
            const ScopedScriptOrigin origin("Models\\hostile.hcm");
            EXPECT_EQ(Evaluate(m_small, hostile.szStatements), "failed") << hostile.szName;
        }
        EXPECT_EQ(m_log.Text(),
                  std::string("<!> A script of Models\\hostile.hcm was stopped: ") + hostile.szLogged + "\n")
            << hostile.szName;
        EXPECT_EQ(Evaluate(m_small, kBenign), kBenignResults) << hostile.szName;
    }

    // What a script gives within its bounds arrives whole, however it is shared.
    EXPECT_EQ(Evaluate(m_small, "local s = ('x'):rep(1000) local t = {s, s} return t, t, s"),
              R"({[1]=")" + std::string(1000, 'x') + R"(", [2]=")" + std::string(1000, 'x') + R"("}, {[1]=")"
                  + std::string(1000, 'x') + R"(", [2]=")" + std::string(1000, 'x') + R"("}, ")"
                  + std::string(1000, 'x') + R"(")");
}

TEST_F(ScriptResults, OfADataFileMethodAreHeldAgainstItsBoundAndTheNextFileRunsIntact)
{
    // 70 copies of a text of 1 MB are more than the 64 MB that the scripts of data files may hold.
    m_log.Clear();
    {
        const ScopedScriptOrigin origin("Models\\bird.hcm");
        EXPECT_EQ(CallNew("HCM1", "local s = ('x'):rep(2^20) local r = {} for i = 1, 70 do r[i] = s end "
                                  "return unpack(r)"),
                  "failed");
    }
    EXPECT_EQ(m_log.Text(), "<!> A script of Models\\bird.hcm was stopped: it asked for more than 67108864 bytes\n");
    EXPECT_EQ(CallNew("HCM2", kBenign), kBenignResults);
}

TEST_F(ScriptResults, ThatTheCallerDropsAreNotRead)
{
    CLuaMethodTable table;
    ASSERT_TRUE(table.Init("HCM1", true)
                && table.AddMethod("Init", {},
                                   "local s = ('x'):rep(2^20) local r = {} for i = 1, 70 do r[i] = s end "
                                   "return unpack(r)"));
    m_log.Clear();
    EXPECT_TRUE(table.CallMethod("Init", {}));
    EXPECT_EQ(m_log.Text(), "");
    EXPECT_EQ(CallNew("HCM2", kBenign), kBenignResults);
}

} // namespace
