// The scripts of data files sort with our own sort, which is held to their bounds; the expected values come from the
// table library's sort, run in a state of its own.
#include "support/LuaWrapper/HostileSort.h"
#include "support/LuaWrapper/ScriptHostTest.h"

#include <cmath>
#include <lua.hpp>

namespace {

/// Lists of records with few keys, so that many are equal, in shapes that are random, sorted, reversed, all equal and
/// rising and falling again; sorted by an order function or by `<` through their metatable. Each line tells the order
/// in which the records came out, how often the order was asked and a digest of the pairs it was asked about.
constexpr char kListsWithTies[] = R"(
local seed = 17
local function random(m)
    seed = (seed * 1103515245 + 12345) % 2147483648
    return math.floor(seed / 65536) % m + 1
end
local calls, digest
local function ask(a, b)
    calls = calls + 1
    digest = (digest * 31 + a.id * 7 + b.id) % 1000003
    return a.key < b.key
end
local byKey = {__lt = ask}
local shapes = {
    function(i, n, keys) return random(keys) end,
    function(i, n, keys) return math.floor(i * keys / n) end,
    function(i, n, keys) return math.floor((n - i) * keys / n) end,
    function(i, n, keys) return 1 end,
    function(i, n, keys) return i <= n / 2 and i or n - i end,
}
local lines = {}
for round = 1, 400 do
    local n = round % 50 == 0 and 3000 or random(120) - 1
    local keys, shape = random(12), shapes[random(#shapes)]
    local list = {}
    for i = 1, n do list[i] = {key = shape(i, n, keys), id = i} end
    calls, digest = 0, 0
    if round % 2 == 0 then
        table.sort(list, ask)
    else
        for i = 1, n do setmetatable(list[i], byKey) end
        table.sort(list)
    end
    local ids = {}
    for i = 1, n do ids[i] = list[i].id end
    lines[round] = calls .. ' ' .. digest .. ': ' .. table.concat(ids, ',')
end
return table.concat(lines, '\n')
)";

TEST(HostileSortList, TakesTheLibrarysSortAQuarterOfNSquaredComparisons)
{
    constexpr int kLength = 2000;
    const std::string calls =
        EvaluateWithTheLibrary(HostileSortList(kLength)
                               + "local calls = 0 table.sort(list, function(a, b) calls = calls + 1 return a < b end) "
                                 "for i = 1, #list do if list[i] ~= i then return 'unsorted' end end return calls");
    EXPECT_GE(std::stoll(calls.substr(1)), std::int64_t{kLength} * kLength / 4) << calls;
}

using ScriptSort = ScriptHostTest;

TEST_F(ScriptSort, DataFileScriptsPutEqualElementsInTheOrderOfTheLibrarysSort)
{
    EXPECT_EQ(Evaluate(Sandbox(), kListsWithTies), EvaluateWithTheLibrary(kListsWithTies));
}

/// A list, an order and what the order does besides answering.
struct SortCase {
    const char* szList;
    const char* szOrder;
};

constexpr SortCase kSortCases[] = {
    {"{5, 3, 8, 1, 9, 2, 7}",
     "function(a, b) calls = calls + 1 if calls == 6 then error('raised', 0) end return a < b end"},
    {"{5, 3, 8, 1, 9, 2, 7}", "function(a, b) calls = calls + 1 return true end"},
    {"{5, 3, 8, 1, 9, 2, 7}", "function(a, b) calls = calls + 1 return false end"},
    {"{2, 2, 2, 2, 2, 2, 2}", "function(a, b) calls = calls + 1 return a <= b end"},
    {"{4, 1, 3, 2, 5, 0, 6, 9}", "function(a, b) calls = calls + 1 return (a + b + calls) % 3 == 0 end"},
    {"{3, 'x', 1, 2}", "nil"},
    {"{3, 1, nil, 2}", "nil"},
    {"{{}, {}}", "nil"},
    {"{true, false}", "nil"},
    {"{'b', 'a', 'c'}", "nil"},
    {"{2, 1}", "1"},
    {"{}", "function() error('never asked', 0) end"},
    {"{1}", "function() error('never asked', 0) end"},
    {"{2, 1}", "function(a, b) calls = calls + 1 return a > b end"},
    {"nil", "nil"},
};

TEST_F(ScriptSort, ErrorsAndWhatTheListHoldsAfterThemAreThoseOfTheLibrarysSort)
{
    for (const SortCase& sortCase : kSortCases) {
        // Shows the places around the list too: an order that contradicts itself takes the library past its ends.
        const std::string statements = std::string("calls = 0 local t = ") + sortCase.szList + " local ok, e = pcall("
                                       + "function() table.sort(t, " + sortCase.szOrder + ") end) "
                                       + "local held = {} if type(t) == 'table' then "
                                         "for i = 0, 9 do held[#held + 1] = tostring(t[i]):sub(1, 5) end end "
                                         "return tostring(ok) .. ' ' .. tostring(e) .. ' ' .. calls .. ': ' .. "
                                         "table.concat(held, ',')";
        EXPECT_EQ(Evaluate(Sandbox(), statements), EvaluateWithTheLibrary(statements)) << statements;
    }
}

TEST_F(ScriptSort, AnErrorInTheHeapSortLeavesEveryElementInTheList)
{
    // The hostile list takes the sort past its quicksort; the order raises well inside the heap sort.
    EXPECT_EQ(Evaluate(Sandbox(), HostileSortList(3000)
                                      + "local calls = 0 local ok, e = pcall(table.sort, list, function(a, b) "
                                        "calls = calls + 1 if calls == 200000 then error('raised', 0) end return a < b "
                                        "end) local seen, count = {}, 0 for i = 1, 3000 do local v = list[i] "
                                        "if v and not seen[v] then seen[v], count = true, count + 1 end end "
                                        "return ok, e, count"),
              R"(false, "raised", 3000)");
}

/// Counts its calls, and answers as `<` does. Runs no instruction, so that the sort's own work is what is counted.
std::int64_t g_iComparisons = 0;

int CountedLess(lua_State* L)
{
    ++g_iComparisons;
    lua_pushboolean(L, lua_lessthan(L, 1, 2));
    return 1;
}

TEST_F(ScriptSort, ComparesAtMostSevenNLog2NTimesWhateverTheList)
{
    // The quicksort may make four comparisons for each element and bit of the length, 68 n for these, the heap sort
    // that takes over below 2 n log2 n, 33 n: 6.1 n log2 n in all.
    constexpr double kMostPerNLog2N = 7;
    lua_State* const L = Sandbox().GetInterpreter();
    lua_register(L, "CountedLess", CountedLess);
    const std::string n = std::to_string(kHostileSortLength);
    const std::string makeList = "local list = {} for i = 1, " + n + " do list[i] = ";
    const std::string lists[] = {
        HostileSortList(),
        makeList + "i end",
        makeList + n + " - i end",
        makeList + "7 end",
        makeList
            + "0 end local seed = 3 for i = 1, #list do seed = (seed * 1103515245 + 12345) % 2147483648 "
              "list[i] = seed end",
    };
    for (const std::string& list : lists) {
        g_iComparisons = 0;
        EXPECT_EQ(Evaluate(Sandbox(), list
                                          + " table.sort(list, CountedLess) for i = 2, #list do "
                                            "if list[i] < list[i - 1] then return false end end return #list"),
                  n)
            << list.substr(0, 80);
        EXPECT_LT(g_iComparisons, kMostPerNLog2N * kHostileSortLength * std::log2(kHostileSortLength))
            << list.substr(0, 80);
    }
    Evaluate(Sandbox(), "CountedLess = nil");
}

} // namespace
