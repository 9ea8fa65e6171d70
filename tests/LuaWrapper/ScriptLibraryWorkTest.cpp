// The library functions that a data file's script is given in our own versions, which charge their work, say what
// the stock library's say: the expected values come from the stock library, run in a state of its own.
#include "support/LuaWrapper/ScriptHostTest.h"

namespace {

/// Calls with the arguments that a script in its right mind gives, and with every kind of wrong one; places that fit
/// no whole number are the guards' (see ScriptLibraryBounds).
constexpr const char* kCalls[] = {
    "('abcdef'):sub(2, 4)",
    "('abcdef'):sub(-3)",
    "('abcdef'):sub(0)",
    "('abcdef'):sub(-100, 100)",
    "('abcdef'):sub(4, 2)",
    "('abcdef'):sub(2.7, '4')",
    "('abcdef'):sub(2, nil)",
    "string.sub(12345, 2, -2)",
    "('abc'):sub()",
    "('abc'):sub('x')",
    "('abc'):sub({})",
    "('abc'):sub(1, 'x')",
    "('abc'):sub(1, true)",
    "string.sub(nil, 'x')",
    "string.sub({}, 1)",
    "(''):sub(1, 1)",
    "('abcdef'):byte()",
    "('abcdef'):byte(2, 4)",
    "('abcdef'):byte(-2, -1)",
    "('abcdef'):byte(nil, 3)",
    "('abcdef'):byte(0)",
    "('abcdef'):byte(0, 0)",
    "('abcdef'):byte(5, 100)",
    "('abcdef'):byte(-100, -5)",
    "('abcdef'):byte(4, 2)",
    "('abc'):byte('2', '3')",
    "('\\255\\0'):byte(1, 2)",
    "(''):byte()",
    "('abc'):byte('x')",
    "('abc'):byte(1, {})",
    "string.byte()",
    "string.byte(321, -1)",
    "(('aBz\\0Z@[`{\\127\\128\\200\\233\\255'):upper()):byte(1, -1)",
    "(('AbZ\\0z@[`{\\127\\128\\192\\201\\255'):lower()):byte(1, -1)",
    "(('ab\\0\\200\\255c'):reverse()):byte(1, -1)",
    "string.upper(-12.5), string.lower(1e300), string.reverse(1234)",
    "(''):upper(), (''):lower(), (''):reverse(), ('a'):reverse()",
    "('abc'):upper(7, {})",
    "string.upper()",
    "string.lower(nil)",
    "string.reverse({})",
    "string.upper(true)",
    "({upper = string.upper}):upper()",
    // Longer than the pieces that they are made in: every byte value, at every place.
    "(function() local t = {} for i = 1, 20011 do t[i] = string.char((i + math.floor(i / 256)) % 256) end "
    "local sums = {} for _, f in ipairs({string.upper, string.lower, string.reverse}) do "
    "local r, sum = f(table.concat(t)), 0 for i = 1, #r do sum = (sum * 31 + r:byte(i)) % 1000003 end "
    "sums[#sums + 1] = #r .. ':' .. sum end return table.concat(sums, ' ') end)()",
    "('ab'):rep(3)",
    "('ab'):rep('2')",
    "('ab'):rep(0)",
    "('ab'):rep(-1)",
    "(''):rep(5)",
    "(''):rep('x')",
    "('ab'):rep()",
    "('ab'):rep('x')",
    "string.rep(nil, 2)",
    "string.rep(7, 2.9)",
    "table.concat({1, 'b', 3}, '-', 2)",
    "table.concat({1, 2.5, 'x'})",
    "table.concat({1, {}, 3})",
    "table.concat({'a', nil, 'b'}, ',', 1, 3)",
    "table.concat({'a'}, ',', 1, 3)",
    "table.concat({true})",
    "table.concat({1, 2}, {})",
    "table.concat(nil)",
    "table.concat()",
    "table.concat({}, nil, 'x')",
    "table.concat({}, ',', 'x')",
    "table.concat({'a'}, ',', 1, {})",
    "table.concat({1, 2, 3}, ',', 2.5, '3')",
    "table.concat({[0] = 'a'}, ',', 0, 0)",
    "table.concat({}, 1)",
    "table.concat({'a', 'b'}, 5)",
    "table.concat({'x'}, ',', 1, 1, 5)",
    "table.concat({}, ',', nil, nil)",
    "table.concat({}, ',', 3, 1)",
    "(function() local t = {1, 2, 3} table.insert(t, 'x') table.insert(t, 1, 'y') table.insert(t, 3, 'z') "
    "return table.concat(t, ','), #t end)()",
    "(function() local t = {1, 2} table.insert(t, 5, 'x') return t[3], t[5] end)()",
    "(function() local t = {1, 2} table.insert(t, 0, 'x') table.insert(t, -1, 'y') "
    "return t[-1], t[0], t[1], t[2], t[3], t[4] end)()",
    "(function() local t = {1, 2} table.insert(t, '2', 'x') table.insert(t, 2.7, 'y') "
    "return table.concat(t, ',') end)()",
    "table.insert({}, 'x', 'y')",
    "table.insert({}, nil, 1)",
    "table.insert({}, {}, 1)",
    "table.insert({})",
    "table.insert({}, 1, 2, 3)",
    "table.insert(nil, 1)",
    "table.insert()",
    "(function() local t = {1, 2, 3, 4, 5} "
    "return table.remove(t), table.remove(t, 1), table.remove(t, '2'), table.concat(t, ','), #t end)()",
    "(function() local t = {1, 2, 3} "
    "return table.remove(t, 0), table.remove(t, 4), table.remove(t, -1), table.remove(t, nil), #t end)()",
    "table.remove({})",
    "table.remove({1}, 'x')",
    "table.remove({1, 2}, {})",
    "table.remove(nil)",
    "table.remove()",
    "tonumber('127'), tonumber(' 0x1F '), tonumber('1e2'), tonumber('12a'), tonumber(''), tonumber('0'), "
    "tonumber('-0'), tonumber('1\\0 2')",
    "tonumber(5), tonumber(-0.5), tonumber(nil), tonumber({}), tonumber(true), tonumber('nan'), tonumber('inf')",
    "tonumber('ff', 16), tonumber('FF', '16'), tonumber(' 11 ', 2), tonumber('8', 8), tonumber('z', 36), "
    "tonumber(255, 16), tonumber('-1', 16), tonumber('1\\0 2', 16), tonumber('10', 10.9), tonumber('10', nil)",
    "tonumber('10', 1)",
    "tonumber('10', 37)",
    "tonumber('10', 'x')",
    "tonumber(nil, 16)",
    "tonumber({}, 16)",
    "tonumber()",
};

using ScriptLibraryWork = ScriptHostTest;

// No expected value is written down here: each row runs as the same text in the data file state
// and against the stock library, and the two spelled results must match to the letter. That holds
// the wording of errors and the argument numbers in them to the library's as well as the values. A
// new row needs only the call, but it must not return a table or a function, because `tostring`
// spells those with an address that differs from state to state.
TEST_F(ScriptLibraryWork, OurOwnFunctionsGiveTheResultsAndErrorsOfTheLibrarysInADataFileState)
{
    // Each row is pasted after `return`, so it must be an expression or a list of them; rows that
    // need statements wrap them in a function called on the spot. No row sets a global, so their
    // order does not matter. The row of 20011 bytes returns a length and a checksum for each
    // function instead of the text. Its bytes shift by one every 256 places, so 255 is followed by
    // 1, and the checksum depends on order, so pieces swapped or repeated would change it.
    for (const char* call : kCalls) {
        // Every result and error spelled in one text.
        const std::string statements = std::string("local function spell(...) local out = {} ")
                                       + "for i = 1, select('#', ...) do out[i] = tostring((select(i, ...))) end "
                                       + "return table.concat(out, ' ') end " + "return spell(pcall(function() return "
                                       + call + " end))";
        // `pcall` turns an error into a result: `('ab'):rep(3)` gives "true ababab", while
        // `table.concat({true})` gives "false" and the message. Counting with `select('#', ...)`
        // keeps nils, so `tonumber('12a')` spells "true nil" but `('abcdef'):byte(0)`, which
        // returns nothing, spells just "true". The inner parentheses cut `select` down to one
        // value. `spell` itself joins with `table.concat`, one of the functions compared, so a
        // change there can show in rows that never call it.
        EXPECT_EQ(Evaluate(Sandbox(), statements), EvaluateWithTheLibrary(statements)) << call;
    }
}

} // namespace
