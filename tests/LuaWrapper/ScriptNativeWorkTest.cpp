// The native work that a data file's script drives is paid for as it is done, and a stop holds whatever caught it.
#include "LuaWrapper/ScopedScriptOrigin.h"
#include "LuaWrapper/interpreter/LuaBounds.h"
#include "platform/os/Clock.h"
#include "support/LuaWrapper/HostileSort.h"
#include "support/LuaWrapper/ScriptHostTest.h"

#include <functional>
#include <lua.hpp>

namespace {

/// Between two looks at the time a run may work over a few hundred megabytes, which a busy machine makes slow: the
/// bound leaves that room within its own length.
constexpr std::int64_t kBoundMs = 200;
constexpr char kOrigin[] = "Models\\hostile.hcm";

/// Instructions far out of reach, so that only the bound on processor time can stop a script.
constexpr LuaBounds kTimeBounds{.iInstructions = std::int64_t{1} << 50,
                                .memoryBytes = kDataFileScriptBounds.memoryBytes,
                                .iProcessorMs = kDataFileScriptBounds.iProcessorMs};

/// A native function and the worst input that the notes on scripts name for it. Unbounded, each of these goes on for
/// many seconds, and then ends by itself, so that a bound that no longer holds fails the test instead of hanging it.
struct WorstInput {
    const char* szFunction;
    std::string setUp; ///< run first, in a run of its own
    std::string work;
};

constexpr char kLongSet[] = "S = ('a'):rep(200) P = '[' .. ('b'):rep(2^23) .. ']'";
constexpr char kHeldText[] = "collectgarbage('stop') T = ('X'):rep(2^23)";
constexpr char kLongList[] = "L = {} for i = 1, 2^20 do L[i] = i end";
const std::string kPivotList = HostileSortList() + " L = list";
constexpr char kTwoLongTexts[] = "collectgarbage('stop') T = ('x'):rep(2^22) U = T .. 'y'";
/// Calls as deep as the interpreter lets them go, and at the bottom the work.
constexpr char kDeepCalls[] = "local function down(n, work) if n == 0 then return work() end return 1 + down(n - 1, "
                              "work) end ";

/// Work that makes `result` anew `times` times, with the collector stopped so that nothing is freed between: the
/// native function pays for each result, whatever of it the state already holds.
std::string MadeAgain(std::string_view result, int times = 3000)
{
    return "collectgarbage('stop') for i = 1, " + std::to_string(times) + " do local u = " + std::string(result)
           + " end";
}

const WorstInput kWorstInputs[] = {
    {"find over a long set", kLongSet, "return S:find(P)"},
    {"match over a long set", kLongSet, "return S:match(P)"},
    {"gmatch over a long set", kLongSet, "for m in S:gmatch(P) do end"},
    {"gfind over a long set", kLongSet, "for m in string.gfind(S, P) do end"},
    {"gsub at a frontier of a long set", "S = ('a'):rep(200) P = '%f[' .. ('b'):rep(2^23) .. ']'",
     "return S:gsub(P, '')"},
    {"find of a long plain pattern", "S = ('a'):rep(200) P = ('b'):rep(2^23)", "for i = 1, 1e5 do S:find(P) end"},
    {"gsub with a long replacement", "S = ('a'):rep(2^6) R = ('r'):rep(2^16)", MadeAgain("S:gsub('a', R)")},
    {"rep of a text held", "", MadeAgain("('x'):rep(2^23)")},
    {"upper of a text held", kHeldText, MadeAgain("T:upper()")},
    {"lower of a text held", kHeldText, MadeAgain("T:lower()")},
    {"reverse of a palindrome", kHeldText, MadeAgain("T:reverse()")},
    {"format of a text held", kHeldText, MadeAgain("('%sx'):format(T)")},
    {"sub of a text held", kHeldText, MadeAgain("T:sub(1)", 30000)},
    {"byte of a long slice", kHeldText, "for i = 1, 1e6 do T:byte(1, 7000) end"},
    {"concat to a text held", "collectgarbage('stop') C = {('x'):rep(2^22), ('x'):rep(2^22)} T = table.concat(C)",
     MadeAgain("table.concat(C)")},
    {"tonumber of a long numeral", "T = '1' .. (' '):rep(2^23)", "for i = 1, 3000 do local n = tonumber(T) end"},
    {"loadstring of a long comment", "T = '--' .. ('x'):rep(2^23)", "for i = 1, 3000 do loadstring(T) end"},
    {"load of a long piece", "T = '--' .. ('x'):rep(2^23)",
     "for i = 1, 3000 do local done load(function() if done then return nil end done = true return T end) end"},
    {"os.date of a long format", kHeldText, MadeAgain("os.date(T)")},
    {"unpack of a long range", kLongList, "for i = 1, 1e6 do unpack(L, 1, 7000) end"},
    {"foreachi with a native function", kLongList, "for i = 1, 3000 do table.foreachi(L, getmetatable) end"},
    {"foreach with a native function", kLongList, "for i = 1, 3000 do table.foreach(L, getmetatable) end"},
    {"maxn of a long list", kLongList, "for i = 1, 3000 do table.maxn(L) end"},
    {"insert at the front of a long list", kLongList, "for i = 1, 3000 do table.insert(L, 1, i) end"},
    {"remove from the front of a long list", kLongList, "for i = 1, 3000 do table.remove(L, 1) end"},
    {"collectgarbage of a large state", kLongList, "for i = 1, 3000 do collectgarbage() end"},
    {"next over an emptied list", "L = {} for i = 1, 2^20 do L[i] = i end for i = 1, 2^20 do L[i] = nil end",
     "for i = 1, 1e5 do next(L) end"},
    // Each time round a fresh copy of the list.
    {"sort of a list laid out against the pivots", kPivotList,
     "for i = 1, 100 do local l = {} for j = 1, #L do l[j] = L[j] end table.sort(l) end"},
    {"sort of a list laid out against the pivots by an order function", kPivotList,
     "local function before(a, b) return a < b end "
     "for i = 1, 10 do local l = {} for j = 1, #L do l[j] = L[j] end table.sort(l, before) end"},
    {"sort of long texts that differ at their ends", kTwoLongTexts,
     "for i = 1, 1000 do table.sort({U, T, U, T, U, T, U, T, U, T, U, T, U, T, U, T}) end"},
    {"select of many arguments", kLongList,
     "local function f(...) for i = 1, 1e6 do select('#', ...) end end f(unpack(L, 1, 7000))"},
    {"pcall of many arguments", kLongList,
     "local function f(...) for i = 1, 1e6 do pcall(select, '#', ...) end end f(unpack(L, 1, 7000))"},
    {"string.char of many arguments", "B = {} for i = 1, 7000 do B[i] = 65 end",
     "local function f(...) for i = 1, 1e6 do string.char(...) end end f(unpack(B))"},
    {"a wrapped coroutine that yields many values", kLongList,
     "local co = coroutine.wrap(function(...) while true do coroutine.yield(...) end end) "
     "local function f(...) for i = 1, 1e6 do co(...) end end f(unpack(L, 1, 7000))"},
    {"getfenv of the deepest level", "",
     std::string(kDeepCalls) + "down(16000, function() for i = 1, 1e6 do getfenv(16000) end end)"},
    {"error with the deepest level", "",
     std::string(kDeepCalls) + "down(16000, function() for i = 1, 1e6 do pcall(error, 'x', 16000) end end)"},
    {"string.dump of a long function", "F = loadstring(('a = 1 '):rep(2^16))", MadeAgain("string.dump(F)", 30000)},
    // The other outputs convert nothing once the run's output is spent; print still looks for the end of the text.
    {"print of a text held", kHeldText, "for i = 1, 30000 do print(T) end"},
};

std::uint64_t ProcessorMsOf(const std::function<void()>& run)
{
    const std::uint64_t start = os::ThreadProcessorNanoseconds();
    run();
    return (os::ThreadProcessorNanoseconds() - start) / os::kNanosecondsPerMillisecond;
}

class ScriptNativeWork : public ScriptHostTest {
protected:
    ScriptNativeWork() { EXPECT_TRUE(m_timed.Init(CLuaState::kNoDebugger, LuaLibraries::Sandboxed, kTimeBounds)); }

    /// Runs the work as a model's script, which must be stopped; gives the processor time of its run.
    std::uint64_t StopTimed(CLuaState& state, const std::string& work)
    {
        const ScopedScriptOrigin origin(kOrigin);
        return ProcessorMsOf([&] { EXPECT_EQ(Evaluate(state, work), "failed") << work; });
    }

    CLuaState m_timed;
};

TEST_F(ScriptNativeWork, EveryNativeFunctionGivenItsWorstInputIsStoppedWithinTwiceTheBoundOnProcessorTime)
{
    for (const WorstInput& worst : kWorstInputs) {
        EXPECT_NE(Evaluate(m_timed, worst.setUp), "failed") << worst.szFunction;
        m_log.Clear();
        std::uint64_t ms = 0;
        {
            const ScopedProcessorTimeBound tight(kBoundMs);
            ms = StopTimed(m_timed, worst.work);
        }
        EXPECT_LE(ms, 2 * kBoundMs) << worst.szFunction;
        EXPECT_TRUE(m_log.Contains("<!> A script of Models\\hostile.hcm was stopped: it ran past "
                                   + std::to_string(kBoundMs) + " ms of processor time\n"))
            << worst.szFunction << "\n"
            << m_log.Text();
        Evaluate(m_timed, "S, P, R, T, U, C, L, B, F = nil collectgarbage('restart') collectgarbage()");
        m_trace.Take();
    }
    // The functions give what the library's give.
    EXPECT_EQ(Evaluate(m_timed, "return ('ab'):rep(3), table.concat({1, 'b', 3}, '-', 2), table.maxn({1, [7] = 2}), "
                                "table.foreachi({5, 6}, function(i, v) if v == 6 then return i end end), "
                                "table.foreach({a = 1}, function(k, v) return k .. v end), "
                                "('[a-c]x'):find('c]', 1, true), ('abc'):byte(-2, -1)"),
              R"("ababab", "b-3", 7, 2, "a1", 4, 98, 99)");
    EXPECT_EQ(Evaluate(m_timed, "return #(('x'):rep(9000)):rep(3), ('abc'):rep(5000):sub(-4), ('ab'):rep(-1)"),
              R"(27000, "cabc", "")");
    EXPECT_EQ(Evaluate(m_timed, "return pcall(table.concat, {1, {}, 3})"),
              R"(false, "invalid value (table) at index 2 in table for 'concat'")");
}

TEST_F(ScriptNativeWork, ADataFileStateStopsALongSetOrFrontierForItsInstructions)
{
    for (const char* pattern : {"'[' .. ('b'):rep(2^23) .. ']'", "'%f[' .. ('b'):rep(2^23) .. ']'"}) {
        m_log.Clear();
        const std::uint64_t ms = StopTimed(Sandbox(), std::string("local s, p = ('a'):rep(200), ") + pattern
                                                          + " return s:find(p), s:gsub(p, '')");
        EXPECT_LE(ms, 2 * static_cast<std::uint64_t>(kDataFileScriptBounds.iProcessorMs)) << pattern;
        EXPECT_TRUE(m_log.Contains("<!> A script of Models\\hostile.hcm was stopped: it ran past")) << m_log.Text();
    }
    EXPECT_EQ(Evaluate(Sandbox(), "return ('ab1'):find('[^%a]'), ('a,b'):gsub('%f[%w]', '<')"), R"(3, "<a,<b", 2)");
}

TEST_F(ScriptNativeWork, AfterAStopForMemoryThatTheScriptCaughtNothingOfTheRunGoesOn)
{
    Evaluate(Sandbox(), kLongSet);
    m_log.Clear();
    m_trace.Take();
    const std::uint64_t ms =
        StopTimed(Sandbox(), "pcall(function() local x = ('x'):rep(2^27) end) LogPrint('ran on') Found = S:find(P)");
    EXPECT_LE(ms, 2 * static_cast<std::uint64_t>(kDataFileScriptBounds.iProcessorMs));
    EXPECT_EQ(m_log.Text(), "<!> A script of Models\\hostile.hcm was stopped: it asked for more than 67108864 bytes\n");
    EXPECT_EQ(m_trace.Take(), "");
    EXPECT_EQ(Evaluate(Sandbox(), "return Found == nil, ('x'):rep(3), ('ab'):find('b')"), R"(true, "xxx", 2, 2)");
}

/// No bound on processor time, so that only the charges of native work can stop a script that allocates nothing.
constexpr LuaBounds kInstructionBounds{.iInstructions = 1'000'000, .memoryBytes = kDataFileScriptBounds.memoryBytes};

/// A native function's charge, and work that it alone stops: each call charges tens of thousands of instructions for
/// a megabyte that it goes through, and the call itself a few. The set-up makes the results, which the state then
/// holds, so that the work allocates nothing.
struct ChargedWork {
    const char* szCharge;
    const char* szSetUp;
    const char* szCall;
};

constexpr ChargedWork kChargedWork[] = {
    {"upper", "T = ('X'):rep(2^20)", "T:upper()"},
    {"lower", "T = ('x'):rep(2^20)", "T:lower()"},
    {"reverse", "T = ('x'):rep(2^20)", "T:reverse()"},
    {"format", "T = ('x'):rep(2^20)", "('%s'):format(T)"},
    {"tonumber", "T = '1' .. (' '):rep(2^20)", "tonumber(T)"},
    {"os.date", "T = ('x'):rep(2^20)", "os.date(T)"},
    {"rep", "T = ('x'):rep(2^20)", "('x'):rep(2^20)"},
    {"rep made in one piece", "T = ('x'):rep(8000)",
     "(function() for i = 1, 100 do local u = ('x'):rep(8000) end end)()"},
    {"sub", "T = ('x'):rep(2^20)", "T:sub(1)"},
    {"byte", "T = ('x'):rep(2^20)", "T:byte(1, 7000)"},
    {"byte without a first place", "T = ('x'):rep(2^20)", "T:byte(nil, 7000)"},
    {"concat", "T = ('x'):rep(2^20) C = {T, T}", "table.concat(C)"},
    {"concat of many empty elements", "C = {} for i = 1, 2^14 do C[i] = '' end", "table.concat(C)"},
    {"concat with a long separator", "T = ('x'):rep(2^20) C = {'', ''}", "table.concat(C, T)"},
    {"maxn of a long list", "L = {} for i = 1, 2^14 do L[i] = i end", "table.maxn(L)"},
    {"foreachi with a native function", "L = {} for i = 1, 2^14 do L[i] = i end", "table.foreachi(L, getmetatable)"},
    {"foreach with a native function", "L = {} for i = 1, 2^14 do L[i] = i end", "table.foreach(L, getmetatable)"},
    {"unpack of a long range", "L = {} for i = 1, 7000 do L[i] = i end", "unpack(L, 1, 7000)"},
    {"sort of numbers by <", "L = {} for i = 1, 2^14 do L[i] = i % 7 end", "table.sort(L)"},
    // A list that stays short of the next size of its array, so that no call makes it grow.
    {"insert at the front", "L = {} for i = 1, 16000 do L[i] = i end", "table.insert(L, 1, 0)"},
    {"remove from the front", "L = {} for i = 1, 2^14 do L[i] = i end", "table.remove(L, 1)"},
};

TEST_F(ScriptNativeWork, EachChargeOfNativeWorkStopsAStateBoundedByInstructionsAlone)
{
    CLuaState counted;
    ASSERT_TRUE(counted.Init(CLuaState::kNoDebugger, LuaLibraries::Sandboxed, kInstructionBounds));
    for (const ChargedWork& work : kChargedWork) {
        SCOPED_TRACE(work.szCharge);
        const std::string call = work.szCall;
        ASSERT_NE(Evaluate(counted, std::string("collectgarbage('stop') ") + work.szSetUp + " local r = " + call),
                  "failed");
        m_log.Clear();
        // Unbounded, 300 calls of any of these take well under a second, and end by themselves.
        EXPECT_EQ(Evaluate(counted, "for i = 1, 300 do local r = " + call + " end"), "failed");
        EXPECT_TRUE(m_log.Contains("was stopped: it ran past 1000000 instructions")) << m_log.Text();
        Evaluate(counted, "T, C, L = nil collectgarbage('restart') collectgarbage()");
        m_trace.Take();
    }
}

/// Catches the error of what it calls, as a native loop over a script's functions may, and charges on.
int CatchAndCharge(lua_State* L)
{
    lua_pushvalue(L, 1);
    const int failed = lua_pcall(L, 0, 0, 0);
    lua_pushboolean(L, failed != 0);
    lua_setglobal(L, "Caught");
    LuaChargeInstructions(L, 0);
    lua_pushboolean(L, true);
    lua_setglobal(L, "ChargedOn");
    return 0;
}

TEST_F(ScriptNativeWork, ANativeFunctionThatCatchesAStopIsEndedAtItsNextCharge)
{
    lua_register(Sandbox().GetInterpreter(), "CatchAndCharge", CatchAndCharge);
    // Set before, so that setting them again allocates nothing.
    Evaluate(Sandbox(), "Caught, ChargedOn = false, false");
    m_log.Clear();
    StopTimed(Sandbox(), "CatchAndCharge(function() local x = ('x'):rep(2^27) end)");
    EXPECT_EQ(m_log.Text(), "<!> A script of Models\\hostile.hcm was stopped: it asked for more than 67108864 bytes\n");
    EXPECT_EQ(Evaluate(Sandbox(), "return Caught, ChargedOn"), "true, false");
}

} // namespace
