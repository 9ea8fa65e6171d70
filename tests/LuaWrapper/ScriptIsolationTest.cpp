// Whatever the scripts of one data file do to their globals and libraries, those of the next file find them fresh.
#include "LuaWrapper/CLuaMethodTable.h"
#include "support/LuaWrapper/ScriptHostTest.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;

using ScriptIsolation = ScriptHostTest;

/// What a script of a fresh state sees.
constexpr char kProbe[] = "return string.format('%d', 7), ('ab'):rep(2), table.concat({1, 2}, ','), math.floor(1.5), "
                          "type(os.clock()), getmetatable('').__index == string, x, getmetatable(_G), "
                          "getfenv(print) == _G, tostring(1)";
// The probe returns ten values and this text spells eight: `x` and `getmetatable(_G)` are nil in a
// fresh state, and the spelling leaves nil out. A spoiler that leaked `x = 1` would therefore show
// up as an extra 1 after the first `true`.
constexpr char kFresh[] = R"("7", "abab", "1,2", 1, "number", true, true, "1")";

/// Calls a method that a new table holds; gives what it returned, or "failed".
std::string CallNew(const char* tableName, const char* body)
{
    CLuaMethodTable table;
    vector<CScriptValue> results;
    // The steps short-circuit, so "failed" covers a table that was not made, a body that did not
    // compile and a call that raised an error or was stopped.
    const bool called =
        table.Init(tableName, true) && table.AddMethod("F", {}, body) && table.CallMethod("F", {}, results);
    return called ? Spell(results) : "failed";
}

// The nine spoilers run in tables named HCM1 to HCM9, and the probe runs each time in HCM0, so no
// probe shares a name with its spoiler.
TEST_F(ScriptIsolation, AFileFindsTheLibrariesFreshWhateverAnEarlierFileDid)
{
    const char* const spoilers[] = {
        "string.format = nil x = 1",
        "getmetatable('').__index = {}",
        "getmetatable('').__index.rep = nil",
        "setmetatable(_G, {__index = error, __newindex = error})",
        "rawset(string, 'rep', nil) table.concat = nil math.floor = nil os.clock = nil tostring = nil",
        "getfenv(print).string = nil getfenv(0).math = nil getfenv(1).table = nil",
        "loadstring('string.format = nil x = 1')() load(function() return nil end)",
        "coroutine.wrap(function() getfenv(0).table = nil setfenv(0, {}) end)()",
        "setfenv(0, {})",
    };
    int number = 0;
    for (const char* spoiler : spoilers) {
        // The file that spoils stays loaded while the next one runs.
        CLuaMethodTable spoiling;
        CLuaMethodTable probing;
        vector<CScriptValue> results;
        ASSERT_TRUE(spoiling.Init(("HCM" + std::to_string(++number)).c_str(), true)
                    && spoiling.AddMethod("Init", {}, spoiler));
        // The result goes unchecked because a spoiler may end in an error: `setfenv(0, {})` is
        // refused on the main thread. What it changed before that still counts.
        spoiling.CallMethod("Init", {}, results);
        ASSERT_TRUE(probing.Init("HCM0", true) && probing.AddMethod("Probe", {}, kProbe)) << spoiler;
        EXPECT_TRUE(probing.CallMethod("Probe", {}, results)) << spoiler;
        EXPECT_EQ(Spell(results), kFresh) << spoiler << "\n" << m_trace.Take();
        // The same probe run as plain statements, outside any method table, must find the
        // libraries fresh too.
        EXPECT_EQ(Evaluate(Sandbox(), kProbe), kFresh) << spoiler;
    }
}

TEST_F(ScriptIsolation, AFileThatStopsOrSlowsTheCollectorLeavesItRunningForTheNext)
{
    // A new pause takes effect when a collection ends and sets the next threshold, hence the full
    // `collectgarbage()` after `setpause`. The loop below then makes 300 distinct texts of 2^18
    // bytes and a few digits, about 78.6 million bytes against a bound of 67108864, so it ends
    // only if garbage is freed on the way.
    for (const char* slowing : {"collectgarbage('stop')", "collectgarbage('setpause', 2^30) collectgarbage()"}) {
        CLuaMethodTable slowingTable;
        vector<CScriptValue> results;
        ASSERT_TRUE(slowingTable.Init("HCM1", true) && slowingTable.AddMethod("Init", {}, slowing)
                    && slowingTable.CallMethod("Init", {}, results));
        // Garbage of more than the memory bound.
        EXPECT_EQ(CallNew("HCM2", "local made = 0 for i = 1, 300 do made = made + #(('x'):rep(2^18) .. i) end "
                                  "return made > 2^26"),
                  "true")
            << slowing;
    }
}

TEST_F(ScriptIsolation, AFileKeepsWhatItDidToItself)
{
    CLuaMethodTable table;
    vector<CScriptValue> results;
    ASSERT_TRUE(
        table.Init("HCM1", true)
        && table.AddMethod("Init", {}, "getmetatable('').__index = {up = string.upper} string.rep = nil x = 1"));
    ASSERT_TRUE(table.CallMethod("Init", {}, results));
    // Added after `Init` ran, this method must still see the changed string metatable, the missing
    // `string.rep` and the global `x`.
    ASSERT_TRUE(table.AddMethod("Probe", {}, "return ('a'):up(), string.rep, x, pcall(setfenv, 0, {})"));
    ASSERT_TRUE(table.CallMethod("Probe", {}, results));
    // Five values come back and four are spelled, as `string.rep` is nil and left out.
    EXPECT_EQ(Spell(results), R"("A", 1, false, "'setfenv' cannot change the environment of the main thread")");
}

TEST_F(ScriptIsolation, ATableThatItsScriptGaveAMetatableIsFilledAndCalledRaw)
{
    CLuaMethodTable table;
    vector<CScriptValue> results;
    // Besides the two metamethods that log, the script clears the global of the table's own name,
    // so the calls below must reach the table without looking that name up.
    ASSERT_TRUE(table.Init("HCM1", true)
                && table.AddMethod("Init", {},
                                   "setmetatable(self, {__index = function() LogPrint('index') end, "
                                   "__newindex = function() LogPrint('newindex') end}) HCM1 = nil"));
    ASSERT_TRUE(table.CallMethod("Init", {}, results));
    ASSERT_TRUE(table.AddMethod("Add", {{"a"}}, "return a + 1"));
    ASSERT_TRUE(table.CallMethod("Add", ScriptValues(1), results));
    EXPECT_EQ(Spell(results), "2");
    EXPECT_FALSE(table.CallMethod("Missing", {}, results));
    EXPECT_FALSE(table.AddMethod("Broken", {}, "not Lua"));
    EXPECT_FALSE(table.CallMethod("Broken", {}, results));
    // Looking for "index" catches both metamethods, since "newindex" contains it.
    EXPECT_THAT(m_trace.Take(),
                AllOf(HasSubstr("Error: (HCM1:Missing) is not a valid function"), Not(HasSubstr("index"))));
}

} // namespace
