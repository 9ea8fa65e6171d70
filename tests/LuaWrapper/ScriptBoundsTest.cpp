#include "LuaWrapper/ScopedScriptOrigin.h"
#include "LuaWrapper/interpreter/LuaOutput.h"
#include "support/LuaWrapper/ScriptHostTest.h"

#include <lua.hpp>

namespace {

constexpr LuaBounds kSmallBounds{.iInstructions = 1'000'000, .memoryBytes = 2u << 20};

/// A sandbox with bounds small enough to be reached at once.
class ScriptBounds : public ScriptHostTest {
protected:
    ScriptBounds() { EXPECT_TRUE(m_small.Init(CLuaState::kNoDebugger, LuaLibraries::Sandboxed, kSmallBounds)); }

    /// Runs statements that must be stopped, and then others, which must run; gives what the stop logged.
    std::string StopAndGoOn(std::string_view statements) { return StopAndGoOn(m_small, statements); }

    std::string StopAndGoOn(CLuaState& state, std::string_view statements)
    {
        m_log.Clear();
        {
            const ScopedScriptOrigin origin("Models\\hostile.hcm");
            EXPECT_EQ(Evaluate(state, statements), "failed") << statements;
        }
        const std::string logged = m_log.Text();
        EXPECT_EQ(Evaluate(state, "local t = {} for i = 1, 40000 do end return ('y'):rep(100000) ~= nil"), "true")
            << statements;
        return logged;
    }

    static std::string StoppedPastTheBound()
    {
        return "<!> A script of Models\\hostile.hcm was stopped: it ran past "
               + std::to_string(kDataFileScriptBounds.iInstructions) + " instructions\n";
    }

    CLuaState m_small;
};

TEST_F(ScriptBounds, AScriptThatWillNotEndIsStoppedEvenWhenItCatchesTheError)
{
    for (const char* statements :
         {"while true do end", "local function f() return f() end return f()",
          "while true do pcall(function() while true do end end) end", "while true do pcall(error) end",
          "while true do xpcall(function() while true do end end, function() while true do end end) end",
          "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
          "local c = coroutine.wrap(function() while true do coroutine.yield() end end) while true do c() end"}) {
        EXPECT_EQ(StopAndGoOn(statements),
                  "<!> A script of Models\\hostile.hcm was stopped: it ran past 1000000 instructions\n")
            << statements;
    }
    EXPECT_EQ(Evaluate(m_small, "return ('x'):rep(0), (''):rep(2^31 - 1), ('ab'):rep(2)"), R"("", "", "abab")");
}

TEST_F(ScriptBounds, AScriptThatHoardsIsStoppedAndWhatItHeldIsCollected)
{
    for (const char* statements :
         {"local t = {} while true do t[#t + 1] = ('x'):rep(1000) .. #t end", "return ('x'):rep(2^30)",
          "collectgarbage('stop') local t = {} for i = 1, 5000 do t[i] = ('x'):rep(1000) .. i end",
          "local ok = pcall(function() return ('x'):rep(2^30) end) local t = {} while true do t[#t + 1] = {} end"}) {
        const std::string logged = StopAndGoOn(statements);
        EXPECT_EQ(logged, "<!> A script of Models\\hostile.hcm was stopped: it asked for more than 2097152 bytes\n")
            << statements;
        EXPECT_LT(LuaBytesInUse(m_small.GetInterpreter()), kSmallBounds.memoryBytes / 4) << statements;
    }
}

TEST_F(ScriptBounds, AfterAStopForMemoryCaughtByTheScriptNothingMoreOfTheRunAllocatesOrRuns)
{
    EXPECT_EQ(StopAndGoOn("pcall(function() return ('x'):rep(2^30) end) Kept = ('y'):rep(100) .. 'z' "
                          "local n = 0 for i = 1, 1e8 do n = n + 1 end Counted = n"),
              "<!> A script of Models\\hostile.hcm was stopped: it asked for more than 2097152 bytes\n");
    EXPECT_EQ(Evaluate(m_small, "return Kept == nil, Counted == nil"), "true, true");
}

TEST_F(ScriptBounds, WorkThatTheCountOfInstructionsMissesIsStoppedForItsProcessorTime)
{
    // Unbounded, each of these takes many seconds within a small share of the instructions and memory: an equal text
    // compared with the one held, in one instruction that allocates nothing; texts that hash alike, each compared with
    // all before it as it is made; a full collection at every allocation.
    for (const char* statements :
         {"collectgarbage('stop') local s = ('x'):rep(2^24) for i = 1, 3000 do local u = '' .. s end",
          "local p, t = ('x'):rep(2045), {} "
          "for i = 1, 12000 do t[i] = p .. string.char(i % 256, math.floor(i / 256)) .. 'x' end",
          "local t = {} for i = 1, 2^17 do t[i] = {} end "
          "collectgarbage('setpause', 0) collectgarbage('setstepmul', 2^30) collectgarbage() for i = 1, 3000 do local "
          "u = {} end"}) {
        m_log.Clear();
        {
            const ScopedProcessorTimeBound tight(50);
            const ScopedScriptOrigin origin("Models\\hostile.hcm");
            EXPECT_EQ(Evaluate(Sandbox(), statements), "failed") << statements;
        }
        EXPECT_EQ(m_log.Text(),
                  "<!> A script of Models\\hostile.hcm was stopped: it ran past 50 ms of processor time\n")
            << statements;
        // The state serves the next script as ever, within its own bound: collecting what the stopped one left takes
        // a while on a busy machine.
        Evaluate(Sandbox(), "collectgarbage('setpause', 200) collectgarbage('setstepmul', 200)");
        EXPECT_EQ(Evaluate(Sandbox(), "local t = {} for i = 1, 1000 do t[i % 100] = ('y'):rep(100) .. i end "
                                      "return #table.concat(t)"),
                  "10197")
            << statements;
    }
}

TEST_F(ScriptBounds, ACoroutineLooksAtItsTimeAsOftenAsTheStateItRunsInNeeds)
{
    // The coroutine is made while the state holds little, and makes a text of 16 MB in a later run. Resumed in a
    // third, it compares that text with an equal one at each turn, allocating nothing. Looking only every 1000
    // instructions, as it did when it was made, it would run some 200 turns before its first look.
    Evaluate(Sandbox(), "C = coroutine.create(function() coroutine.yield() collectgarbage('stop') local s = 'x' "
                        "for i = 1, 24 do s = s .. s end coroutine.yield() "
                        "for i = 1, 3000 do local u = '' .. s Turns = i end end) coroutine.resume(C)");
    EXPECT_EQ(Evaluate(Sandbox(), "return coroutine.resume(C)"), "true");
    {
        const ScopedProcessorTimeBound tight(50);
        EXPECT_EQ(Evaluate(Sandbox(), "coroutine.resume(C)"), "failed");
    }
    EXPECT_EQ(m_log.Text(), "<!> A script of an unnamed file was stopped: it ran past 50 ms of processor time\n");
    // A turn takes a few milliseconds.
    constexpr int kTurnsAtTheFirstLookOfAStaleCount = 190;
    const int turns = std::stoi(Evaluate(Sandbox(), "return Turns"));
    EXPECT_GT(turns, 0);
    EXPECT_LT(turns, kTurnsAtTheFirstLookOfAStaleCount);
    Evaluate(Sandbox(), "C, Turns = nil, nil collectgarbage('restart') collectgarbage()");
}

TEST_F(ScriptBounds, ThreadsLookAsOftenAsTheStateNeedsWhenACoroutineMadeItGrow)
{
    // Both the coroutine that made a text of 16 MB and the thread that resumed it look at least every 16 instructions
    // from then on, as the state's other threads do, not at the pace of 1000 set while it held little.
    Evaluate(Sandbox(), "C = coroutine.create(function() coroutine.yield() local s = 'x' for i = 1, 24 do s = s .. s "
                        "end Held = s coroutine.yield() end) coroutine.resume(C)");
    EXPECT_EQ(Evaluate(Sandbox(), "return coroutine.resume(C)"), "true");
    lua_State* const L = Sandbox().GetInterpreter();
    lua_getglobal(L, "C");
    lua_State* const coroutine = lua_tothread(L, -1);
    lua_pop(L, 1);
    constexpr int kLooksAtSixteenMegabytes = 16;
    ASSERT_NE(coroutine, nullptr);
    EXPECT_LE(lua_gethookcount(coroutine), kLooksAtSixteenMegabytes);
    EXPECT_LE(lua_gethookcount(L), kLooksAtSixteenMegabytes);
    Evaluate(Sandbox(), "C, Held = nil, nil collectgarbage()");
}

TEST_F(ScriptBounds, AStopIsLoggedThoughTheRunsOutputIsSpentAndCountsWholeAgainstTheStates)
{
    CLuaState quick;
    ASSERT_TRUE(quick.Init(CLuaState::kNoDebugger, LuaLibraries::Sandboxed, {.iInstructions = 100'000}));
    {
        const ScopedScriptOrigin origin("Models\\loud.hcm");
        EXPECT_EQ(Evaluate(quick, "LogPrint(('x'):rep(70000)) while true do end"), "failed");
    }
    EXPECT_EQ(m_log.Text(), "<!> A script of Models\\loud.hcm wrote more than 65536 bytes in one run: the rest of its "
                            "output is dropped\n"
                            "<!> A script of Models\\loud.hcm was stopped: it ran past 100000 instructions\n");
    m_trace.Take();

    // The lines of a file with a long name, stopped again and again, until the state's bound is spent.
    m_log.Clear();
    const std::string path = "Models\\" + std::string(900, 'n') + ".hcm";
    const ScopedScriptOrigin origin(path.c_str());
    constexpr int kStops = 2000;
    for (int i = 0; i < kStops; ++i)
        Evaluate(quick, "while true do end");
    constexpr std::size_t kLastLine = 1024;
    EXPECT_LE(m_log.Text().size(), kDataFileOutputBounds.stateBytes + kLastLine);
    EXPECT_EQ(m_log.Count("took the output of scripts past 1048576 bytes"), 1);
}

TEST_F(ScriptBounds, WhatAScriptStoppedForItsInstructionsLeftIsCollected)
{
    // Its garbage would otherwise count against the memory of the next model's script, and a state collects only
    // as it grows.
    const char* const statements =
        "collectgarbage('stop') local t = {} for i = 1, 1200 do t[i] = ('x'):rep(1000) .. i end "
        "t = nil while true do end";
    EXPECT_EQ(StopAndGoOn(statements),
              "<!> A script of Models\\hostile.hcm was stopped: it ran past 1000000 instructions\n");
    EXPECT_LT(LuaBytesInUse(m_small.GetInterpreter()), kSmallBounds.memoryBytes / 4);
}

TEST_F(ScriptBounds, ANativeFunctionPaysForTheBytesItMakes)
{
    // Each of these spends a few instructions a turn and tens of milliseconds in a native function, unbounded for
    // minutes; their results differ from each other, so that every turn allocates them afresh.
    for (const char* statements :
         {"local s = ('x'):rep(2^23) for i = 1, 3000 do local u = s:upper() end",
          "local s = ('X'):rep(2^23) for i = 1, 3000 do local u = s:lower() end",
          "for i = 1, 3000 do local u = ('x'):rep(2^23 + i) end",
          "local s = ('ab'):rep(2^22) for i = 1, 3000 do local u = (s .. i):reverse() end",
          "local s = ('x'):rep(2^23) for i = 1, 3000 do local u = ('%s%d'):format(s, i) end",
          "local t = {('x'):rep(2^21), 0, ('y'):rep(2^21)} for i = 1, 3000 do t[2] = i local u = table.concat(t) end",
          "local s = ('x'):rep(2^21) for i = 1, 3000 do local u = s .. i .. s end",
          "local s = ('x'):rep(2^20) for i = 1, 3000 do local u = s:gsub('x', i % 10) end",
          "for i = 1, 3000 do local t = {} for j = 1, 2^16 do t[j] = j end end"}) {
        EXPECT_EQ(StopAndGoOn(Sandbox(), statements), StoppedPastTheBound()) << statements;
    }
    EXPECT_EQ(Evaluate(Sandbox(), "local t = {} for i = 1, 10000 do t[i] = ('x'):rep(100) .. i end "
                                  "return #table.concat(t), #(('y'):rep(2^20)):upper()"),
              "1038894, 1048576");
}

TEST_F(ScriptBounds, NativeWorkOverAllThatAScriptHoldsIsPaidFor)
{
    // Unbounded, each turn of these takes milliseconds in one instruction, and a loop of them goes on for hours.
    const std::string longList = "local t = {} for i = 1, 2^20 do t[i] = -i end ";
    const std::string manyTables = "local t = {} for i = 1, 2^18 do t[i] = {} end ";
    for (const std::string& statements :
         {longList + "for i = 1, 300 do table.insert(t, 1, i) t[1] = nil end",
          longList + "for i = 1, 300 do table.remove(t, 1) t[#t + 1] = i end",
          longList + "for i = 1, 300 do table.insert(t, -2^30, i) end",
          longList + "for i = 1, 300 do table.sort(t) end", manyTables + "for i = 1, 300 do collectgarbage() end",
          manyTables + "for i = 1, 300 do collectgarbage('step', 2^30) end"}) {
        EXPECT_EQ(StopAndGoOn(Sandbox(), statements), StoppedPastTheBound()) << statements;
    }
    // What a script does with a short list or a small state costs what it did.
    EXPECT_EQ(Evaluate(Sandbox(), "local t = {} for i = 1, 10000 do table.insert(t, -i) end "
                                  "for i = 1, 1000 do table.insert(t, 9000, i) table.remove(t, 9000) end "
                                  "table.remove(t) table.remove(t, 0) table.remove(t, 2^30) table.sort(t) "
                                  "for i = 1, 100 do collectgarbage() collectgarbage('step') end "
                                  "return #t, t[1], t[#t]"),
              "9999, -9999, -1");
}

TEST_F(ScriptBounds, OnlyTheScriptsOfDataFilesAreBounded)
{
    const std::string pastTheBounds = "for i = 1, " + std::to_string(kDataFileScriptBounds.iInstructions)
                                      + " do end return #('x'):rep(" + std::to_string(kDataFileScriptBounds.memoryBytes)
                                      + ")";
    EXPECT_EQ(Evaluate(Game(), pastTheBounds), std::to_string(kDataFileScriptBounds.memoryBytes));
    EXPECT_EQ(Evaluate(Sandbox(), pastTheBounds), "failed");
    EXPECT_TRUE(m_log.Contains("A script of an unnamed file was stopped")) << m_log.Text();
}

TEST_F(ScriptBounds, DataFileScriptsReadNoEnvironmentAndIncludeNothing)
{
    m_folder.Write("a.lua", "Included = true");
    const char* const probe = "LuaInclude('a.lua') return Included == true, os.getenv ~= nil, newproxy ~= nil";
    EXPECT_EQ(Evaluate(Sandbox(), probe), "false, false, false");
    EXPECT_TRUE(m_log.Contains("LuaInclude: fail to register file a.lua")) << m_log.Text();
    EXPECT_EQ(Evaluate(Game(), probe), "true, true, true");
}

} // namespace
