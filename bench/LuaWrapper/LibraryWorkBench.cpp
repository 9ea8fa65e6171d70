// What a data file's script pays for the charges of its library functions, against the same script in a state with
// the stock libraries and no bounds.
#include "LuaWrapper/CLuaState.h"
#include "LuaWrapper/interpreter/LuaBounds.h"
#include "platform/os/Clock.h"

#include <array>
#include <benchmark/benchmark.h>
#include <limits>
#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

/// Small texts and lists, as the event scripts of models hold them: the functions that charge their work through a
/// guard in front of the library's, and our own in the place of the library's. The matcher, also our own, has a row of
/// its own.
constexpr char kCommonFunctions[] = R"(
local s, list = 'Dancer_07.hcm', {'a', 'b', 'c', 'd'}
local sub, byte, upper, lower, format, rep = string.sub, string.byte, string.upper, string.lower, string.format,
    string.rep
local concat, insert, remove = table.concat, table.insert, table.remove
function Work(rounds)
    local n = 0
    for i = 1, rounds do
        n = n + #sub(s, 2, 6) + byte(s, 3) + #upper(s) + #lower(s) + #format('%d:%s', i, s) + tonumber('127')
            + #rep('ab', 3) + #concat(list, ',')
        insert(list, 'e')
        remove(list)
    end
    return n
end
)";

/// One function at a time, each in a loop of its own.
constexpr std::pair<const char*, const char*> kSingleFunctions[] = {
    {"sub", "string.sub(s, 2, 6)"},
    {"byte", "string.byte(s, 3)"},
    {"upper", "string.upper(s)"},
    {"tonumber", "tonumber('127')"},
    {"format", "string.format('%d:%s', i, s)"},
    {"find", "string.find(s, '_', 1, true)"},
};

/// A state with the stock libraries, and none of our guards or bounds.
using BareState = std::unique_ptr<lua_State, decltype(&lua_close)>;

BareState NewBareState(const std::string& script)
{
    BareState state(luaL_newstate(), lua_close);
    luaL_openlibs(state.get());
    if (luaL_dostring(state.get(), script.c_str()) != 0)
        return {nullptr, lua_close};
    return state;
}

double CallBare(lua_State* L, const char* function, int rounds)
{
    lua_getglobal(L, function);
    lua_pushinteger(L, rounds);
    lua_pcall(L, 1, 1, 0);
    const double result = lua_tonumber(L, -1);
    lua_settop(L, 0);
    return result;
}

/// The same as one run of the data file's state, under its bounds, without what the host's call does around it.
double CallDataFile(CLuaState& state, const char* function, int rounds)
{
    lua_State* const L = state.GetInterpreter();
    LuaBeginRun(L);
    const double result = CallBare(L, function, rounds);
    LuaEndRun(L);
    return result;
}

template <class Call>
double Nanoseconds(Call call)
{
    const std::uint64_t start = os::SystemNanoseconds();
    benchmark::DoNotOptimize(call());
    return static_cast<double>(os::SystemNanoseconds() - start);
}

/// The best round of each of two calls, taken in turns, since other work on the machine only ever adds time.
struct BestOfTwo {
    double first = std::numeric_limits<double>::max();
    double second = std::numeric_limits<double>::max();

    template <class First, class Second>
    void Round(First callFirst, Second callSecond)
    {
        first = std::min(first, Nanoseconds(callFirst));
        second = std::min(second, Nanoseconds(callSecond));
    }
};

bool NewDataFileState(CLuaState& state, const std::string& script)
{
    return state.Init(CLuaState::kNoDebugger, LuaLibraries::Sandboxed, kDataFileScriptBounds)
           && state.RegisterBuffer("bench", script) != nullptr;
}

/// The common string and table functions, called as a model's script calls them, in a data-file state against a bare
/// one. The ratio should stay at most 1.2; each function on its own is reported beside it.
void DataFileLibraryFunctions(benchmark::State& run)
{
    // Short rounds, taken in turns: the shorter each is, the likelier that some of them run undisturbed.
    constexpr int kRounds = 500;
    constexpr int kRoundsOfEachFunction = 500;
    CLuaState dataFile;
    const BareState bare = NewBareState(kCommonFunctions);
    if (!bare || !NewDataFileState(dataFile, kCommonFunctions)) {
        run.SkipWithError("the script does not run");
        return;
    }
    BestOfTwo all;
    for (auto _ : run) {
        all.Round([&] { return CallBare(bare.get(), "Work", kRounds); },
                  [&] { return CallDataFile(dataFile, "Work", kRounds); });
    }
    run.counters["bare_ns"] = all.first / kRounds;
    run.counters["data_file_ns"] = all.second / kRounds;
    run.counters["ratio"] = all.second / all.first;

    for (const auto& [szName, szCall] : kSingleFunctions) {
        const std::string script = std::string("local s = 'Dancer_07.hcm' function Work(rounds) local n = 0 "
                                               "for i = 1, rounds do local x = ")
                                   + szCall + " n = n + 1 end return n end";
        CLuaState single;
        const BareState singleBare = NewBareState(script);
        if (!singleBare || !NewDataFileState(single, script))
            continue;
        BestOfTwo one;
        for (int round = 0; round < kRoundsOfEachFunction; ++round) {
            one.Round([&] { return CallBare(singleBare.get(), "Work", kRounds); },
                      [&] { return CallDataFile(single, "Work", kRounds); });
        }
        run.counters[std::string(szName) + "_ratio"] = one.second / one.first;
    }
}
BENCHMARK(DataFileLibraryFunctions)->Iterations(1000);

/// Lists of numbers, as `<` sorts them: in a random order, already sorted, and of four values only.
constexpr std::pair<const char*, const char*> kSortLists[] = {
    {"random", "local seed = 7 for i = 1, n do seed = (seed * 1103515245 + 12345) % 2147483648 list[i] = seed end"},
    {"sorted", "for i = 1, n do list[i] = i end"},
    {"tied", "local seed = 7 for i = 1, n do seed = (seed * 1103515245 + 12345) % 2147483648 "
             "list[i] = math.floor(seed / 65536) % 4 end"},
};

/// `Prepare(copies)` makes that many copies of the list, and `SortAll(copies)` sorts each, so that only the sorts are
/// timed.
std::string SortScript(const char* szFill)
{
    return std::string("local n, list, copies = 2000, {}, {} ") + szFill
           + " function Prepare(count) for c = 1, count do local l = {} for i = 1, n do l[i] = list[i] end "
             "copies[c] = l end return count end "
             "function SortAll(count) for c = 1, count do table.sort(copies[c]) end return count end";
}

/// The data-file state's sort against the stock sort, of 2,000 numbers. Each ratio should stay at most 1.2.
void DataFileSort(benchmark::State& run)
{
    constexpr int kCopies = 20;
    constexpr std::size_t kLists = std::size(kSortLists);
    std::array<CLuaState, kLists> dataFile;
    std::vector<BareState> bare;
    for (std::size_t list = 0; list < kLists; ++list) {
        const std::string script = SortScript(kSortLists[list].second);
        bare.push_back(NewBareState(script));
        if (!bare.back() || !NewDataFileState(dataFile[list], script)) {
            run.SkipWithError("the script does not run");
            return;
        }
    }
    std::array<BestOfTwo, kLists> sorts;
    for (auto _ : run) {
        for (std::size_t list = 0; list < kLists; ++list) {
            CallBare(bare[list].get(), "Prepare", kCopies);
            CallDataFile(dataFile[list], "Prepare", kCopies);
            sorts[list].Round([&] { return CallBare(bare[list].get(), "SortAll", kCopies); },
                              [&] { return CallDataFile(dataFile[list], "SortAll", kCopies); });
        }
    }
    for (std::size_t list = 0; list < kLists; ++list)
        run.counters[std::string(kSortLists[list].first) + "_ratio"] = sorts[list].second / sorts[list].first;
}
BENCHMARK(DataFileSort)->Iterations(30);

} // namespace
