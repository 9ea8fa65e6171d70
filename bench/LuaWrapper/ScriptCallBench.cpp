#include "LuaWrapper/CLuaState.h"
#include "LuaWrapper/interpreter/LuaBounds.h"
#include "LuaWrapper/values/LuaValues.h"
#include "platform/os/Clock.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace {

constexpr char kScript[] = "Player = {}\n"
                           "function Player:Hosted(offset, late) return HostedSum(offset, 1) end\n"
                           "function Player:Bare(offset, late) return BareSum(offset, 1) end";
constexpr int kCallsPerRound = 1000;

int BareSum(lua_State* L)
{
    lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2));
    return 1;
}

int HostedSum(lua_State* L)
{
    vector<CScriptValue> args;
    LuaGetResults(L, args, 1);
    LuaPushValues(L, ScriptValues(args[0].GetNumber() + args[1].GetNumber()));
    return 1;
}

double CallBare(lua_State* L)
{
    lua_getglobal(L, "Player");
    lua_getfield(L, -1, "Bare");
    lua_insert(L, -2);
    lua_pushnumber(L, 0.5);
    lua_pushboolean(L, true);
    lua_pcall(L, 3, LUA_MULTRET, 0);
    const double result = lua_tonumber(L, -1);
    lua_settop(L, 0);
    return result;
}

double CallHosted(CLuaState& state)
{
    vector<CScriptValue> results;
    state.CallNoLock("Player", "Hosted", ScriptValues(0.5, true), results);
    return results[0].GetNumber();
}

template <class Call>
double NanosecondsPerCall(Call call)
{
    const std::uint64_t start = os::SystemNanoseconds();
    for (int i = 0; i < kCallsPerRound; ++i)
        benchmark::DoNotOptimize(call());
    return static_cast<double>(os::SystemNanoseconds() - start) / kCallsPerRound;
}

/// A call into a script that calls back, against the same through Lua's own interface. The ratio should stay below 3.
void ScriptCallWithCallBack(benchmark::State& run)
{
    CLuaState state;
    state.Init(CLuaState::kNoDebugger);
    lua_State* const L = state.GetInterpreter();
    lua_register(L, "BareSum", BareSum);
    lua_register(L, "HostedSum", HostedSum);
    state.RegisterBuffer("bench", kScript);

    // The best round of each, since other work on the machine only ever adds time.
    double bare = std::numeric_limits<double>::max();
    double hosted = bare;
    for (auto _ : run) {
        bare = std::min(bare, NanosecondsPerCall([&] { return CallBare(L); }));
        hosted = std::min(hosted, NanosecondsPerCall([&] { return CallHosted(state); }));
    }
    run.counters["bare_ns"] = bare;
    run.counters["hosted_ns"] = hosted;
    run.counters["ratio"] = hosted / bare;
}
BENCHMARK(ScriptCallWithCallBack);

constexpr char kModelScript[] =
    "Model = {}\n"
    "function Model:Short(a) return a + 1 end\n"
    "function Model:Long(a) local s = 0 for i = 1, 500 do s = s + #('ab'):sub(1, i % 3) end "
    "return s end";

double CallModel(CLuaState& state, const char* method)
{
    vector<CScriptValue> results;
    state.CallNoLock("Model", method, ScriptValues(0.5), results);
    return results[0].GetNumber();
}

/// A call into a data file's script, held to its bounds, against the same without the bound on processor time: a
/// short call, which reads the machine's clock once, and one of some 4,000 instructions, which also looks at it at
/// the count. The ratios should stay below 1.1.
void DataFileScriptCall(benchmark::State& run)
{
    LuaBounds untimedBounds = kDataFileScriptBounds;
    untimedBounds.iProcessorMs = 0;
    CLuaState timed;
    CLuaState untimed;
    timed.Init(CLuaState::kNoDebugger, LuaLibraries::Sandboxed, kDataFileScriptBounds);
    untimed.Init(CLuaState::kNoDebugger, LuaLibraries::Sandboxed, untimedBounds);
    timed.RegisterBuffer("bench", kModelScript);
    untimed.RegisterBuffer("bench", kModelScript);

    double best[4];
    std::fill(std::begin(best), std::end(best), std::numeric_limits<double>::max());
    for (auto _ : run) {
        best[0] = std::min(best[0], NanosecondsPerCall([&] { return CallModel(untimed, "Short"); }));
        best[1] = std::min(best[1], NanosecondsPerCall([&] { return CallModel(timed, "Short"); }));
        best[2] = std::min(best[2], NanosecondsPerCall([&] { return CallModel(untimed, "Long"); }));
        best[3] = std::min(best[3], NanosecondsPerCall([&] { return CallModel(timed, "Long"); }));
    }
    run.counters["short_untimed_ns"] = best[0];
    run.counters["short_timed_ns"] = best[1];
    run.counters["short_ratio"] = best[1] / best[0];
    run.counters["long_untimed_ns"] = best[2];
    run.counters["long_timed_ns"] = best[3];
    run.counters["long_ratio"] = best[3] / best[2];
}
BENCHMARK(DataFileScriptCall);

} // namespace
