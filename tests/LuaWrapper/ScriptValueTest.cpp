/*
 * Runs Lua statements through the host and compares the values that come back, written out as
 * text. In the host tests Evaluate runs a chunk, CallAndSpell calls a named function with a list
 * of values, and m_trace collects what was reported until Take empties it. Globals set by one
 * Evaluate are there for the later calls of the same test. The last test needs no host and checks
 * how lists give back their room between threads.
 */
#include "LuaWrapper/interpreter/LuaCall.h"
#include "LuaWrapper/values/LuaValues.h"
#include "support/LuaWrapper/ScriptHostTest.h"

#include <gmock/gmock.h>
#include <lua.hpp>
#include <optional>
#include <sanitizer/asan_interface.h>
#include <thread>

using namespace std::string_literals;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

using ScriptValue = ScriptHostTest;

TEST_F(ScriptValue, ResultsConvertOrAreDropped)
{
    // A nil, function or coroutine is dropped, while false and the empty string stay, so the first
    // case yields two results, not three. Inside a table a dropped value takes its key along:
    // {print, 2} keeps key 2. The last text needs the s suffix, as a plain literal would end at
    // its zero byte.
    const std::pair<const char*, std::string> cases[] = {
        {"return 1, nil, 'a'", R"(1, "a")"},
        {"return print, false, coroutine.create(function() end), ''", R"(false, "")"},
        {"return {10, 20}", "{[1]=10, [2]=20}"},
        {"return {print, 2}", "{[2]=2}"},
        {"return {[{1}] = true}", "{[{[1]=1}]=true}"},
        {"local shared = {1} return {shared, shared}", "{[1]={[1]=1}, [2]={[1]=1}}"},
        {"return 'a\\0b'", "\"a\0b\""s},
    };
    for (const auto& [statements, expected] : cases)
        EXPECT_EQ(Evaluate(Game(), statements), expected);
    // Drops go unreported. The trace must also be empty here, because the check after the next
    // ones compares it exactly.
    EXPECT_EQ(m_trace.Take(), "");

    EXPECT_THAT(Evaluate(Game(), "return newproxy()"), StartsWith("0x"));
    // A function as a key, unlike one as a value, keeps its entry: the key turns into nil and an
    // error is reported.
    EXPECT_EQ(Evaluate(Game(), "return {[print] = 1}"), "{[nil]=1}");
    EXPECT_EQ(m_trace.Take(), "error get key!\n");
}

TEST_F(ScriptValue, ArgumentsReachAMethodBehindItsTable)
{
    // Echo is found through __index. It counts its arguments before returning them, so a nil that
    // is dropped from the results still shows in the count of 6.
    Evaluate(Game(), "Class = {} function Class:Echo(...) return self.name, select('#', ...), ... end\n"
                     "T = setmetatable({name = 'T'}, {__index = Class})");
    CScriptString cut;
    // This arrives as "a": an argument ends at its zero byte, though a result keeps the whole
    // text.
    cut.Set("a\0b"s);
    const auto args = ScriptValues(reinterpret_cast<void*>(0xFEDCBA9876543210), CScriptValue(), cut, CScriptString(),
                                   CScriptValue::FromElements(ScriptValues(7, true)),
                                   CScriptValue::FromEntries(ScriptValues(CScriptValue(), 5), ScriptValues(1, 2)));
    // Calling with a copy shows that the nested tables survive copying the list.
    const vector<CScriptValue> copy = args;
    EXPECT_EQ(CallAndSpell(Game(), "T", "Echo", copy),
              R"("T", 6, 0xfedcba9876543210, "a", "", {[1]=7, [2]=true}, {[5]=2})");
}

TEST_F(ScriptValue, LongListsGrowTheStackOrFail)
{
    // Count returns one number, so the argument list alone decides how much stack is needed.
    Evaluate(Game(), "function Count(...) return select('#', ...) end");
    EXPECT_EQ(CallAndSpell(Game(), nullptr, "Count", vector<CScriptValue>(5000, 1)), "5000");
    EXPECT_EQ(CallAndSpell(Game(), nullptr, "Count", vector<CScriptValue>(50'000, 1)), "failed");
    EXPECT_EQ(m_trace.Take(), "Lua stack overflow, error caught by c++\n");
}

TEST_F(ScriptValue, AMissingCalleeIsNamedAndLeavesTheResults)
{
    Evaluate(Game(), "T = {} T.__index = T");
    // The listing shows the stack as a call would find it: the argument at the bottom, what was found on the top.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Player", "LuaGetTable fail to get Player as a table\n", ""},
        {"T", "Error: (T:Miss) is not a valid function\n======", " stack 3 print -1======\n 3 nil\n 2 table "},
        {nullptr, "Error: (_G:Miss) is not a valid function\n======", " stack 2 print -1======\n 2 nil\n 1 string "},
    };
    for (const auto& [table, trace, listing] : cases) {
        // The 42 is there to show that a failed call does not touch the caller's results.
        auto results = ScriptValues(42);
        EXPECT_FALSE(Game().Call(table, "Miss", ScriptValues(CScriptValue::FromAnsi("arg")), results));
        EXPECT_EQ(Spell(results), "42");
        const std::string traced = m_trace.Take();
        EXPECT_THAT(traced, StartsWith(trace));
        EXPECT_THAT(traced, HasSubstr(listing));
        // An empty listing marks the case that prints no stack, since HasSubstr accepts an empty
        // text anywhere. In the others the argument is the last line.
        EXPECT_EQ(traced.ends_with(" 1 string arg\n"), *listing != '\0') << traced;
    }
}

TEST_F(ScriptValue, ACallOnTheStackReplacesItsArguments)
{
    Evaluate(Game(), "T = {} function T:Half(n) return n / 2, 'unwanted' end");
    lua_State* const L = Game().GetInterpreter();
    lua_pushnumber(L, 10);
    // The failed lookup must leave the 10 on the stack, as the next call uses it without pushing
    // it again.
    EXPECT_FALSE(LuaCallFunction(L, "T", "Missing", 1, 1));
    ASSERT_TRUE(LuaCallFunction(L, "T", "Half", 1, 1));
    EXPECT_EQ(lua_gettop(L), 1);

    CScriptValue half;
    EXPECT_TRUE(LuaGetValue(L, 1, &half));
    // One result was asked for, so 'unwanted' is gone and index 2 is empty. The failed read leaves
    // half at 10 / 2 = 5.
    EXPECT_FALSE(LuaGetValue(L, 2, &half));
    EXPECT_EQ(half.GetNumber(), 5);

    // Halving a boolean raises a Lua error. The argument is then removed and the stack is back to
    // the earlier result.
    LuaPushValue(L, true);
    EXPECT_FALSE(LuaCallFunction(L, "T", "Half", 1, 1));
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(ScriptValue, EndlessTablesAreCutShort)
{
    EXPECT_EQ(Evaluate(Game(), "local t = {1, {2}} t[2][2] = t return t"), "{[1]=1, [2]={[1]=2}}");
    EXPECT_THAT(m_trace.Take(), HasSubstr("contains itself"));

    // Wide makes just 101 tables and stays below the depth limit of 200, but a shared table is
    // written out at each place, which would give 2 to the power of 100 innermost copies.
    Evaluate(Game(), "Deep = {} for i = 1, 100000 do Deep = {Deep} end\n"
                     "function Wide() local t = {} for i = 1, 100 do t = {t, t} end return t end");
    EXPECT_EQ(std::ranges::count(Evaluate(Game(), "return Deep"), '{'), 200);
    EXPECT_THAT(m_trace.Take(), HasSubstr("nested too deeply"));
    EXPECT_EQ(CallAndSpell(Game(), "Deep", "Missing"), "failed");

    vector<CScriptValue> results;
    // Discards what the failed call reported, so that the next check sees Wide's message alone.
    m_trace.Take();
    EXPECT_TRUE(Game().Call(nullptr, "Wide", {}, results));
    EXPECT_THAT(m_trace.Take(), HasSubstr("too large"));
    EXPECT_EQ(Evaluate(Game(), "return 1"), "1");
}

} // namespace

namespace {

/// Made before its thread lets go of any list, so that it outlives the blocks that the thread keeps.
thread_local std::optional<vector<CScriptValue>> t_heldToTheEnd;

TEST(ScriptValueLists, AShortListLetGoOnAnotherThreadOrAsItsThreadEndsGivesItsRoomBackWhole)
{
    vector<CScriptValue> handedOver;
    std::jthread([&] {
        t_heldToTheEnd.emplace(ScriptValues(1.0, 2.0));
        // Every pass takes room for two values, adds a third and lets the list go on this thread.
        for (int i = 0; i < 40; ++i) {
            vector<CScriptValue> list = ScriptValues(i, true);
            list.push_back(3.0);
        }
        handedOver = ScriptValues(7.0, CScriptValue::FromAnsi("kept"));
    }).join();
    ASSERT_EQ(handedOver.size(), 2u);
    EXPECT_EQ(handedOver[0].GetNumber(), 7.0);
    EXPECT_EQ(handedOver[1].GetString().GetUtf8(), "kept");

    // Room taken again on this thread holds no more than was asked for: an overrun is seen by the sanitizer.
    handedOver.clear();
    handedOver = {};
    vector<CScriptValue> one;
    one.reserve(1);
    one.push_back(5.0);
    EXPECT_EQ(one.capacity(), 1u);
#if defined(__SANITIZE_ADDRESS__)
    // With room for one value, end() is the first address beyond what was asked for.
    EXPECT_TRUE(__asan_address_is_poisoned(one.end()));
#endif
    EXPECT_EQ(one[0].GetNumber(), 5.0);
}

} // namespace
