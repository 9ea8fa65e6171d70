#include "LuaWrapper/CLuaState.h"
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

} // namespace
