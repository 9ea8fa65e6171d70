// The scripts of data files match patterns with our own matcher, which is held to their bounds; the game's scripts
// keep the string library's. The library gives the expected values.
#include "LuaWrapper/ScopedScriptOrigin.h"
#include "support/LuaWrapper/ScriptHostTest.h"

#include <lua.hpp>

namespace {

/// Spells every result of an expression, nil and errors too, without any pattern function of the state under test.
constexpr char kSpellResults[] = R"(
local function spell(v)
    if type(v) ~= 'string' then return tostring(v) end
    local t = {}
    for i = 1, #v do
        local b = v:byte(i)
        t[i] = (b >= 32 and b < 127) and string.char(b) or ('\\' .. b)
    end
    return '"' .. table.concat(t) .. '"'
end
local function spellAll(...)
    local t = {}
    for i = 1, select('#', ...) do t[i] = spell((select(i, ...))) end
    return table.concat(t, ', ')
end
local function each(s, p)
    local t = {}
    for a, b in string.gmatch(s, p) do t[#t + 1] = spellAll(a, b) end
    return table.concat(t, '; ')
end
return spellAll(pcall(function() return )";

// Gives the results of an expression as one string that two states can be compared by. The
// expression runs inside a pcall, so the first item says whether it worked and an error is
// compared by its message as well. ('hello'):find('()ll()') comes out as true, 3, 4, 3, 5: the
// start, the end and the two position captures.
std::string SpellBoth(CLuaState& state, std::string_view expression)
{
    // kSpellResults stops in the middle of a call, so the tail has to close it in this order: end
    // for the function, one bracket for pcall, one for spellAll. A statement instead of an
    // expression would not compile here, since the text is put after a return.
    return Evaluate(state, std::string(kSpellResults).append(expression).append("\nend))"));
}

// Lua expressions without expected values: what the library gives in the game's state is the
// measure, so a new case needs just its own line. Backslashes are doubled for those that Lua
// itself must see, as in 'a\\0b', which gives the script a text with a zero byte inside. Cases
// that use each(...) rely on the local helper of kSpellResults.
constexpr const char* kCases[] = {
    // find: plain, positions, anchors
    "('hello world'):find('o w')",
    "('hello world'):find('o', 6)",
    "('hello'):find('l', -2)",
    "('hello'):find('', 10)",
    "('hello'):find('', -10)",
    "('hello'):find('l', 0)",
    "('a.b+c'):find('.', 1, true)",
    "('a+b'):find('+b', 1, true)",
    "('a+b'):find('x', 1, true)",
    "('hello'):find('(h)(e)')",
    "('hello'):find('()ll()')",
    "('hello'):find('^h')",
    "('hello'):find('^e')",
    "('hello'):find('o$')",
    "('hello$'):find('o$')",
    "('a$b'):find('$b')",
    "('  x'):find('^%s*')",
    "string.find(12345, 34)",
    "('a\\0b'):find('a\\0b')",
    "('a\\0b'):find('\\0b')",
    "('abc'):find('c', 10)",
    "('aXb'):find('^X', 2)",
    // match: classes, sets, quantifiers
    "('key = value'):match('(%w+)%s*=%s*(%w+)')",
    "('2024-01-02'):match('(%d+)-(%d+)-(%d+)')",
    "('[[x]]'):match('%[(.-)%]')",
    "('hello'):match('.-l')",
    "('hello'):match('.*l')",
    "('hello'):match('l+')",
    "('hello'):match('x?h')",
    "('hello'):match('h.l*o')",
    "('hello'):match('^(h)(.)')",
    "('a.b'):match('a%.b')",
    "('%d'):match('%%d')",
    "('ABC def'):match('%u+')",
    "('ABC def'):match('%U+')",
    "('ABC def'):match('%l+')",
    "('AB1 c'):match('%A+')",
    "('a1 b2'):match('[%a%d]+')",
    "('a-z'):match('[a%-z]+')",
    "(']x]'):match('[]x]+')",
    "('^a'):match('[%^a]+')",
    "('b^'):match('[b^]+')",
    "('xyz'):match('[^x]+')",
    "('a-b'):match('[a-]+')",
    "('z-a'):match('[-a]+')",
    "('0x1F'):match('%x+', 3)",
    "('tab\\there'):match('%c')",
    "('a,b'):match('%p')",
    "('a b'):match('%S+%s%S')",
    "('f_1 x'):match('[%w_]+')",
    "('W5!'):match('%W')",
    "('Qz'):match('%Q')",
    "('hello world from lua'):match('^(%S+)%s+(.-)%s*$')",
    "('aaab'):match('a-b')",
    "('aaab'):match('a-$')",
    "('ab'):match('(a)(b)()')",
    "('aaa'):match('()a*()')",
    "('x'):match('()')",
    "('\\0a\\0'):match('%z(a)%z')",
    "('a\\0b'):match('[%z]')",
    "('\\200\\233a'):match('%a+')",
    "('\\200b'):match('[\\128-\\255]+')",
    "('a\\0b'):match('a\\0c')",
    "('abc'):match('b', 10)",
    "('abc'):match('', 10)",
    "('abc'):match('c', -1)",
    "('a'):match('a?a?a')",
    "('ab'):match('a?b?c?$')",
    "('abc'):match('[a-b-c]+')",
    "('a]'):match('[%]]')",
    "('ab'):match('^$')",
    "(''):match('^$')",
    "(''):match('.*')",
    "('abab'):match('(ab)%1')",
    "('abcabc'):match('(a)(b)c%1%2')",
    "('aa'):match('()%1')",
    "('xy'):match('(x)(y)%2')",
    // balance, frontier
    "('f(a(b)c)d'):match('%b()')",
    "('f(a(b'):match('%b()')",
    "('[[x]'):match('%b[]')",
    "('aab'):match('%baa')",
    "('THE (quick) fox'):find('%f[%a]%a+', 5)",
    "('THE (quick) fox'):gsub('%f[%w]%w+', 'X')",
    "('x1y'):find('%f[%d]')",
    "('abc'):find('%f[%z]')",
    "('abc'):find('%f[a]')",
    "('a b'):find('%f[^%s]', 2)",
    // gmatch
    "each('one two three', '%a+')",
    "each('k=v, a=b', '(%w+)=(%w+)')",
    "each('abc', '%a*')",
    "each('abc', '')",
    "each('^a^a', '^a')",
    "each('abc', '()')",
    "each('a1b22', '%d*')",
    "each(123, 2)",
    // gsub: text, table and function replacements, counts
    "('hello world'):gsub('o', '0')",
    "('hello world'):gsub('o', '0', 1)",
    "('hello'):gsub('', '-')",
    "('abc'):gsub('%w*', '<%0>')",
    "('hello world'):gsub('(%w+)', '%1 %1')",
    "('hello world'):gsub('(%w+) (%w+)', '%2 %1')",
    "('abc'):gsub('%w', '%%')",
    "('abc'):gsub('b', '%')",
    "('abc'):gsub('b', '%x')",
    "('abc'):gsub('b', '%1')",
    "('abc'):gsub('(b)()', '%2')",
    "('$name is $age'):gsub('%$(%w+)', {name = 'Bo', age = 3})",
    "('$name $none'):gsub('%$(%w+)', {name = false})",
    "('abc'):gsub('%w', function(c) return c:upper() .. '.' end)",
    "('abc'):gsub('(%w)()', function(c, p) return p end)",
    "('abc'):gsub('%w', function() end)",
    "('a b'):gsub('%a', function(c) return (c:gsub('.', '%0%0')) end)",
    "('abc'):gsub('^a', 'x')",
    "('aaa'):gsub('^a', 'x')",
    "('abc'):gsub('x*', '-')",
    "('hello'):gsub('l', 'L', -1)",
    "('hello'):gsub('l', 'L', 0)",
    "('abc'):gsub('.', {a = 1})",
    "string.gsub(123, 2, 9)",
    "('a b'):gsub('%s', '%%%%')",
    "('abc'):gsub('', '')",
    "('x = 1, y = 2'):gsub('(%w+) = (%w+)', '%2 = %1')",
    "#(('ab'):rep(3000)):gsub('ab', 'c')",
    "('ab'):gsub('()', {[1] = 'x', [3] = 'y'})",
    "#((('ab'):rep(5000)):match(('ab'):rep(4999) .. 'a.'))",
    // what the functions refuse
    "('a'):find('%')",
    "('a'):find('[a')",
    "('a'):find('[%')",
    "('a'):find('[^')",
    "('a'):find('(a')",
    "('a'):find('a)')",
    "('a'):match('a)')",
    "('a'):gsub('(a', 'b')",
    "('a'):match('%1')",
    "('a'):match('(a%1)')",
    "('a'):match('%0')",
    "('a'):match('%b')",
    "('a'):match('%ba')",
    "('a'):match('%fa')",
    "('a'):match('%f')",
    "('a'):gsub('a', '%2')",
    "('a'):gsub('a', true)",
    "('a'):gsub('a')",
    "('a'):gsub('a', {a = {}})",
    "('a'):gsub('a', function() return {} end)",
    "string.find(nil, 'a')",
    "('a'):match(nil)",
    "('a'):find('a', 'x')",
    "('a'):gsub('a', 'b', 'x')",
    "string.gmatch('a')",
    "(('a'):rep(40)):match(('(a)'):rep(33))",
    "(('a'):rep(40)):match(('(a)'):rep(32))",
};

/// Random patterns of pieces that meet each other in every way, over short texts of the characters that they name:
/// each line spells what the four functions give for one of them.
constexpr char kRandomPatterns[] = R"(
local seed = ...
local function pick(list)
    seed = (seed * 1103515245 + 12345) % 2147483648
    return list[math.floor(seed / 65536) % #list + 1]
end
local pieces = {'a', 'b', '.', '%a', '%d', '%A', '[ab]', '[^a]', '[a-c]', '%b()', '%f[%a]', '(', ')', '()', '%1', '%2',
                '^', '$', '-', '*', '+', '?', '%', '[', '%z', '[%a-]', ']', '%s'}
local characters = {'a', 'b', '(', ')', '1', ' ', '\0', 'c', '-'}
local lengths, starts = {0, 1, 2, 3, 5, 7, 9}, {-7, -2, -1, 0, 1, 2, 3, 6, 9}
local replacements, counts = {'<%0>', '%1', '%%', '%'}, {-1, 0, 1, 2, 100}
local function text(from) local t = {} for i = 1, pick(lengths) do t[i] = pick(from) end return table.concat(t) end
local function spell(...)
    local t = {}
    for i = 1, select('#', ...) do t[i] = string.format('%q', tostring((select(i, ...)))) end
    return table.concat(t, ',')
end
local lines = {}
for i = 1, 2000 do
    local s, p, init = text(characters), text(pieces), pick(starts)
    local each = {pcall(function()
        local t = {} for a, b in string.gmatch(s, p) do t[#t + 1] = spell(a, b) end return table.concat(t, ';')
    end)}
    lines[i] = table.concat({spell(s, p, init), spell(pcall(string.find, s, p, init)),
        spell(pcall(string.match, s, p, init)), spell(pcall(string.gsub, s, p, pick(replacements), pick(counts))),
        spell(unpack(each))}, ' | ')
end
return table.concat(lines, '\n')
)";

// Splits at line feeds and keeps empty pieces, so the count is one more than the number of line
// feeds: "a\n\nb" gives "a", "" and "b", and an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The end is found in the condition and used by both the body and the step, which goes one
    // past it so that the line feed belongs to neither piece.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // table.concat puts no line feed after the last row, so the loop leaves that row over; without
    // this line it would never be compared.
    lines.push_back(text.substr(start));
    return lines;
}

using ScriptPattern = ScriptHostTest;

// Runs each case in both states and compares the spellings, so a difference in a position, a
// capture, a count or the words of an error fails alike.
TEST_F(ScriptPattern, DataFileScriptsMatchAsTheStringLibraryDoes)
{
    // EXPECT rather than ASSERT lets the remaining cases run after a difference, and the
    // expression is printed since the two spellings alone do not tell which case they belong to.
    for (const char* expression : kCases)
        EXPECT_EQ(SpellBoth(Sandbox(), expression), SpellBoth(Game(), expression)) << expression;
    // Compares the functions themselves instead of calling them: the old name and the method found
    // through a string value must lead to the same function as the library table does, or a script
    // could get a different matcher by another spelling.
    EXPECT_EQ(SpellBoth(Sandbox(), "string.gfind == string.gmatch, ('a'):find == string.find"),
              SpellBoth(Game(), "string.gfind == string.gmatch, ('a'):find == string.find"));
}

// Compares 2000 random rows for each of four seeds, 8000 in all. The script has its own number
// generator, so both states draw the same texts and patterns without help from the host. The draws
// do not depend on what a match gave, so one differing result does not shift the rows after it.
TEST_F(ScriptPattern, DataFileScriptsMatchRandomPatternsAsTheStringLibraryDoes)
{
    // The script reads its seed from ..., so it is made the body of a vararg function that is then
    // called with the seed.
    const std::string chunk = std::string("local function run(...) ") + kRandomPatterns + " end\n";
    for (const int seed : {1, 2, 3, 4}) {
        const std::string statements = chunk + "return run(" + std::to_string(seed) + ")";
        const std::vector<std::string> ours = Lines(Evaluate(Sandbox(), statements));
        const std::vector<std::string> library = Lines(Evaluate(Game(), statements));
        // Has to come before the loop, which indexes both lists by the length of ours. It also
        // catches a run that failed as a whole in one state, since that gives one line instead of
        // 2000.
        ASSERT_EQ(ours.size(), library.size()) << seed;
        // Row by row, so that a failure shows a single pattern and not the whole text. A row opens
        // with the text, the pattern and the start, which is enough to repeat it by hand; the
        // first difference ends the test.
        for (std::size_t i = 0; i < ours.size(); ++i)
            ASSERT_EQ(ours[i], library[i]) << seed;
    }
}

// A single call of a string function is few instructions to the interpreter, so the matcher's own
// steps must count towards the bound. Four 'a-' over 300 letters can be split in about 350 million
// ways from the first start alone, and none of them reaches a 'b'.
TEST_F(ScriptPattern, APatternThatBacktracksWithoutEndIsStoppedAsALoopIs)
{
    // Built from the bound itself, so a change of its value needs no change here.
    const std::string logged = "<!> A script of Models\\hostile.hcm was stopped: it ran past "
                               + std::to_string(kDataFileScriptBounds.iInstructions) + " instructions\n";
    // The third entry can end only if the stop passes through the script's own pcall. The last two
    // do not backtrack: 20000 plain searches of a text of 1 MB add up to some 21 billion bytes, so
    // plain searching must be counted too.
    for (const char* statements :
         {"return ('a'):rep(300):find(('a-'):rep(4) .. 'b')", "return ('a'):rep(300):match(('a*'):rep(50) .. 'b')",
          "while true do pcall(string.find, ('a'):rep(300), ('a-'):rep(3) .. 'b') end",
          "for w in ('a'):rep(300):gmatch(('.-'):rep(4) .. 'b') do end",
          "return ('a'):rep(300):gsub(('(a-)'):rep(4) .. 'b', function() end)",
          "local s = ('x'):rep(2^20) for i = 1, 20000 do s:find(('x'):rep(2^10) .. 'y', 1, true) end",
          "local s = ('x'):rep(2^20) for i = 1, 20000 do s:find('y', 1, true) end"}) {
        // Cleared in every round, since the exact comparison below expects one line and no more.
        m_log.Clear();
        {
            // The origin gives the name in the logged line. Its scope ends before the check that
            // follows.
            const ScopedScriptOrigin origin("Models\\hostile.hcm");
            EXPECT_EQ(Evaluate(Sandbox(), statements), "failed") << statements;
        }
        EXPECT_EQ(m_log.Text(), logged) << statements;
        // A stop must spend nothing of the next run: the same state then answers a small search as
        // usual.
        EXPECT_EQ(Evaluate(Sandbox(), "return ('ab'):find('b')"), "2, 2") << statements;
    }
}

// Depth is bounded apart from the amount of work, as nested matching uses the native stack. Going
// too deep is an ordinary error that a script can catch with pcall, unlike the stop for running
// too long.
TEST_F(ScriptPattern, APatternDeeperThanTheMatcherMayGoIsRefused)
{
    constexpr char kDeep[] = "return pcall(string.match, ('a'):rep(1000), ('a?'):rep(1000))";
    EXPECT_EQ(Evaluate(Sandbox(), kDeep), R"(false, "pattern too complex")");
    // Well within the depth: each of the 150 'a?' takes one letter, which gives a match of length
    // 150.
    EXPECT_EQ(Evaluate(Sandbox(), "return #('a'):rep(1000):match(('a?'):rep(150))"), "150");

    // The deepest that it takes, run under the sanitizers too: each capture and each quantifier is a level.
    constexpr char kDeepest[] = "return pcall(string.find, ('a'):rep(300), ('(a*)'):rep(32) .. ('a*'):rep(104))";
    // The first 'a*' takes all 300 letters and the others match nothing. The 14 characters
    // compared are the success and the two positions; the 32 captures after them are cut off.
    EXPECT_EQ(Evaluate(Sandbox(), kDeepest).substr(0, 14), R"(true, 1, 300, )");
    constexpr char kOneTooDeep[] = "return pcall(string.find, ('a'):rep(300), ('(a*)'):rep(32) .. ('a*'):rep(105))";
    // One more 'a*' than above is refused, which pins the limit from both sides.
    EXPECT_EQ(Evaluate(Sandbox(), kOneTooDeep), R"(false, "pattern too complex")");
}

} // namespace
