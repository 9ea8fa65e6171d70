/*
 * Runs short Lua texts in the game's state and in the sandbox of data files, and checks the values
 * that come back, the traced and logged lines and the level of the stack. ScriptState and
 * MethodTable are two names for one fixture, which sort the tests into those on the states and
 * those on tables of methods that data files define. Taking the trace also empties it, so a test
 * takes it after a step to compare the next step's text alone. Scripts and globals stay in a state
 * between the steps of a test, and many later steps depend on that.
 */
#include "LuaWrapper/CLuaMethodTable.h"
#include "LuaWrapper/LuaFuncTable.h"
#include "LuaWrapper/interpreter/LuaDump.h"
#include "LuaWrapper/values/LuaValues.h"
#include "foundation/file/VFilePackage.h"
#include "support/LuaWrapper/ScriptHostTest.h"
#include "support/foundation/DecimalCommaLocale.h"

#include <gmock/gmock.h>
#include <lua.hpp>

#include <atomic>
#include <thread>

using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

namespace {

using ScriptState = ScriptHostTest;
using MethodTable = ScriptHostTest;

// A native function as scripts call it: it reads its arguments from the stack, pushes the sum and
// returns how many values it pushed. It must be given two numbers.
int Sum(lua_State* L)
{
    vector<CScriptValue> args;
    LuaGetResults(L, args, 1);
    LuaPushValues(L, ScriptValues(args[0].GetNumber() + args[1].GetNumber()));
    return 1;
}

// Follows a script from a folder through a package into a run. Files added from Source are found
// under script\, after the package's name, and main.lua includes its neighbour first, so that
// Three is 3 by the time Run adds 2 to it.
TEST_F(ScriptState, APackedScriptIncludesAnotherAndCallsBack)
{
    m_folder.Write("Source\\main.lua",
                   "LuaInclude('script\\\\工具.lua')\n"
                   "function Run(text) return Api.Sum(2, Three), text == '舞蹈', {a = {7}}, text end");
    m_folder.Write(Gbk("Source\\工具.lua"), "Three = 3 LogPrint('你好')");
    VFilePackage package;
    // The package has to be closed after writing before it can be opened for reading below.
    ASSERT_TRUE(package.Open("script.pck", VFilePackage::Mode::Create, true) && package.AddFolder("Source")
                && package.Close());
    ASSERT_TRUE(g_VFilePackMan.OpenFilePackage("script.pck", false, true));
    // Adding a name twice keeps the later function: this one returns no value, so the 5 expected
    // from Run shows that Sum took its place.
    LuaAddFunction("Api", "Sum", [](lua_State*) { return 0; });
    LuaAddFunction("Api", "Sum", Sum);
    Game().RegisterLibrary("Api");
    // No function was ever added under this name, so no global may come of it, which the last line
    // checks.
    Game().RegisterLibrary("Unknown");

    const CLuaScriptBuffer* const script = Game().RegisterFile("script\\main.lua");
    ASSERT_NE(script, nullptr) << m_trace.Take();
    const char* const dance = "\xCE\xE8\xB5\xB8";
    vector<CScriptValue> results;
    // The text goes in as GBK bytes, equals the literal in the script and comes back as the same
    // bytes. A null table name means a global function.
    ASSERT_TRUE(script->GetState()->CallNoLock(nullptr, "Run", ScriptValues(CScriptValue::FromAnsi(dance)), results));
    EXPECT_EQ(Spell(results), R"(5, true, {["a"]={[1]=7}}, "舞蹈")");
    EXPECT_EQ(results[3].GetString().GetAnsi(), dance);
    EXPECT_EQ(m_trace.Take(), "\xC4\xE3\xBA\xC3");
    EXPECT_EQ(Evaluate(Game(), "return Unknown == nil"), "true");
}

// One of the nine calls in a round succeeds, T.Good, and one of the four texts. A single slot left
// behind by any of the failing paths would add up to 50 by the end.
TEST_F(ScriptState, TheStackStaysLevelThroughGoodAndFailingWork)
{
    Evaluate(Game(), "T = {Good = function() return 1, 2, {} end, Bad = function() error('no') end}");
    for (int round = 0; round < 50; ++round) {
        // The cast gives the list one element type; a bare nullptr beside the literals would not
        // compile.
        for (const char* table : {"T", "Missing", static_cast<const char*>(nullptr)}) {
            for (const char* function : {"Good", "Bad", "Missing"})
                CallAndSpell(Game(), table, function, ScriptValues(1, CScriptValue::FromAnsi("two")));
        }
        for (const char* text : {"return 1, 2, 3", "syntax error", "error('no')", "error({})"}) {
            Game().RegisterBuffer("chunk", text);
            // Frees the name, so that the next text is registered anew and run.
            Game().UnregisterScript("chunk");
        }
    }
    EXPECT_EQ(lua_gettop(Game().GetInterpreter()), 0);
}

TEST_F(ScriptState, AFaultyFileIsReportedAndTriedAgain)
{
    const char* const path = "script\\a.lua";
    const std::string failure = "CLuaState::RegisterFile, register script\\a.lua fail\n";
    EXPECT_EQ(Game().RegisterFile(path), nullptr);
    EXPECT_EQ(m_trace.Take(), "FromFile: can not open script script\\a.lua\n" + failure);

    m_folder.Write(path, "a = 1\r\nb = 2\r\nc = = 3");
    EXPECT_EQ(Game().RegisterFile(path), nullptr);
    EXPECT_EQ(m_trace.Take(), "DoBuffer compiling, From Lua: script\\a.lua:3: unexpected symbol near '='\n" + failure);

    m_folder.Write(path, "c = 3");
    EXPECT_NE(Game().RegisterFile(path), nullptr);
}

// Registrations are counted and the script runs at the first. The file includes itself, which
// neither runs it again nor adds to the count, and a missing include is logged without ending the
// script, so Last is still set.
TEST_F(ScriptState, AScriptRunsOnceAndGoesWithItsLastRegistration)
{
    m_folder.Write("a.lua", "Runs = (Runs or 0) + 1 Listed = true LuaInclude('a.lua') LuaInclude('none.lua') Last = 1");
    CLuaScriptBuffer* const script = Game().RegisterFile("a.lua");
    EXPECT_EQ(Game().RegisterFile("a.lua"), script);
    // Script names are told apart by case.
    EXPECT_EQ(Game().FindScript("A.lua"), nullptr);
    EXPECT_TRUE(m_log.Contains("<!> LuaInclude: fail to register file none.lua"));

    const VString globals[] = {"Listed"};
    // One registration is still left, so the listed global stays. The second call takes the last
    // one away and Listed with it, while Runs, which is not listed, keeps its value.
    Game().UnregisterScript("a.lua", globals);
    EXPECT_EQ(Evaluate(Game(), "return Runs, Listed, Last"), "1, true, 1");
    Game().UnregisterScript("a.lua", globals);
    EXPECT_EQ(Evaluate(Game(), "return Runs, Listed == nil"), "1, true");
    EXPECT_EQ(Game().FindScript("a.lua"), nullptr);
}

// Registering runs the text once and the clone runs it again, which makes 2, although the original
// is gone by then. The script pointer must not be used after the script is unregistered.
TEST_F(ScriptState, ACloneRunsByItselfWithoutTheBreakpoints)
{
    CLuaScriptBuffer* const script = Game().RegisterBuffer("count", "Runs = (Runs or 0) + 1");
    script->SetBreakpoint(true, 0);
    const auto clone = script->Clone();
    Game().UnregisterScript("count");
    EXPECT_TRUE(clone->Run());
    EXPECT_FALSE(clone->IsBreakpoint(0));
    EXPECT_EQ(Evaluate(Game(), "return Runs"), "2");
}

// The line is put together from the script's name and Lua's own message, which quotes a field
// name. Converting it as a whole gives readable text only if every part is GBK.
TEST_F(ScriptState, ErrorLinesAreGbkThroughout)
{
    Game().RegisterBuffer(Gbk("舞.lua"), "\nlocal t = {} t['步'].x = 1");
    EXPECT_THAT(os::GbkToUtf8(m_trace.Take()),
                StartsWith("Error:, From Lua: 舞.lua:2:[string \"舞.lua\"]:2: attempt to index field '步'"));

    // An error value that is a table has no text, so the call fails without a trace.
    EXPECT_EQ(Evaluate(Game(), "error({})"), "failed");
    EXPECT_EQ(m_trace.Take(), "");

    // Starts with the mark of a precompiled chunk and ends there, so the loader runs out of data;
    // with no line to name, the trace says 0.
    Game().RegisterBuffer("damaged", "\033Lua");
    EXPECT_THAT(m_trace.Take(), StartsWith("DoBuffer compiling, From Lua: damaged:0:damaged: unexpected end"));
}

TEST_F(ScriptState, RaisingMetamethodsAndFinalisersFailOnlyTheOperation)
{
    LuaAddFunction("Api", "Sum", Sum);
    // Echo is defined before _G gets its metatable, because creating a global raises from then on.
    Evaluate(Game(), "local function raise() error('trap') end\n"
                     "T = setmetatable({}, {__index = raise})\n"
                     "function Echo(...) return ... end\n"
                     "setmetatable(_G, {__index = raise, __newindex = raise})");
    // Each operation reads or writes a name that is absent, which is what calls the metamethods.
    // The error must end in a failed result and a trace and not leave the host's call.
    const std::function<void()> operations[] = {
        [] { EXPECT_EQ(CallAndSpell(Game(), "T", "Any"), "failed"); },
        [] { EXPECT_EQ(CallAndSpell(Game(), "Missing", "Any"), "failed"); },
        [] { EXPECT_EQ(CallAndSpell(Game(), nullptr, "Missing"), "failed"); },
        [] { EXPECT_FALSE(CLuaMethodTable().Init("New", false)); },
        [] { Game().RemoveGlobal("Missing"); },
        [] { Game().RegisterLibrary("Api"); },
    };
    for (const auto& operation : operations) {
        operation();
        EXPECT_THAT(m_trace.Take(), HasSubstr("trap"));
    }

    // Pushing a long text is what makes the collector run.
    Evaluate(Game(), "collectgarbage() getmetatable(newproxy(true)).__gc = function() error('finaliser') end");
    int failures = 0;
    for (int i = 0; i < 100; ++i) {
        // The length differs each time, so each text is a new string that the interpreter must
        // store, and the collector has work to do.
        const auto text = CScriptValue::FromAnsi(std::string(100'000 + i, 'x'));
        failures += CallAndSpell(Game(), nullptr, "Echo", ScriptValues(text)) == "failed";
    }
    // There is one object with a finaliser and it is finalised once, so its error falls on exactly
    // one of the 100 calls, whichever the collector runs in.
    EXPECT_EQ(failures, 1);
    EXPECT_THAT(m_trace.Take(), HasSubstr("finaliser"));

    EXPECT_EQ(Evaluate(Game(), "_ERRORMESSAGE = nil return 1"), "1");
    // Without the handler even an empty chunk is not registered, yet the stack must still be
    // level.
    EXPECT_EQ(Game().RegisterBuffer("without handler", "return"), nullptr);
    EXPECT_EQ(lua_gettop(Game().GetInterpreter()), 0);
}

// Three ways to go too deep: Lua calls that are no tail calls, a callback that enters gsub again,
// and a pattern of 300000 optional items.
TEST_F(ScriptState, RunawayRecursionIsAnError)
{
    for (const char* statements :
         {"local function f() return 1 + f() end f()", "local function f() ('a'):gsub('a', f) end f()",
          "return ('a'):rep(300000):find(('.?'):rep(300000))"}) {
        EXPECT_EQ(Evaluate(Sandbox(), statements), "failed") << statements;
    }
    // The same state still works afterwards. A plain search takes its 3000 question marks as text,
    // so their number adds no depth.
    EXPECT_EQ(Evaluate(Sandbox(), "local s = '' for w in ('a b'):gmatch('%a') do s = s .. w end "
                                  "return s, ('?'):rep(3000):find(('?'):rep(3000), 1, true)"),
              R"("ab", 1, 3000)");
}

// luaL_error does not return, so the copy held by the function is released only if the error
// unwinds the frame as an exception does. A jump past the destructor would leave the count at 2.
TEST_F(ScriptState, AnErrorUnwindsNativeFrames)
{
    static auto token = std::make_shared<int>();
    lua_register(Game().GetInterpreter(), "Raise", [](lua_State* L) {
        const auto held = token;
        return luaL_error(L, "raised");
    });
    EXPECT_EQ(CallAndSpell(Game(), nullptr, "Raise"), "failed");
    EXPECT_EQ(token.use_count(), 1);
}

// The locale must stay in place during the run. Numbers are turned into text, read from text and
// formatted, since each of these could pick up the comma.
TEST_F(ScriptState, NumbersIgnoreTheLocale)
{
    const DecimalCommaLocale locale;
    EXPECT_EQ(Evaluate(Game(), "return tostring(1.5), tonumber('2.5'), ('%.1f'):format(3.5)"), R"("1.5", 2.5, "3.5")");
}

// Kept holds the object until the states are released, so its finaliser runs while the state
// closes. Both includes must do nothing: the trace has the finaliser's own line and no 'included'.
TEST_F(ScriptState, FinalisersAndCoroutinesCannotInclude)
{
    // The sandbox has neither finalisers nor LuaInclude.
    m_folder.Write("a.lua", "LogPrint('included')");
    Evaluate(Game(), "coroutine.wrap(function() LuaInclude('a.lua') end)() Kept = newproxy(true)\n"
                     "getmetatable(Kept).__gc = function() LuaInclude('a.lua') LogPrint('closed ') end");
    g_LuaStateMan.Release();
    EXPECT_EQ(m_trace.Take(), "closed ");
}

TEST_F(ScriptState, DumpsGoFromTheTopAndListEachTableOnce)
{
    lua_State* const L = Game().GetInterpreter();
    // Leaves nil, 'a', the table and true at positions 1 to 4. The table holds a table that holds
    // it again, so a dump that followed every reference would not end; the second mention gives
    // its address without its contents.
    ASSERT_EQ(luaL_dostring(L, "local t = {} t[1] = {t} return nil, 'a', t, true"), 0);
    LuaDumpStack(L, "f.cpp", 7, "title", 3);
    EXPECT_THAT(m_trace.Take(), MatchesRegex("======f.cpp:7 title stack 4 print 3======\n"
                                             " 4 boolean 1\n"
                                             " 3 table 0x[0-9a-f]+\n"
                                             "\t val -1 table 0x[0-9a-f]+\n"
                                             "\t\t val val -1 table 0x[0-9a-f]+\n"
                                             "\t\t val key -2 number 1.000000\n"
                                             "\t key -2 number 1.000000\n"
                                             " 2 string a\n"));
    // Position 5 is one past the top of four.
    LuaDumpValue(L, 5, "past");
    EXPECT_EQ(m_trace.Take(), "past 5 no value\n");
}

// Two tables have a method of the same name, registered as HCM1:Mix and HCM2:Mix. A text that
// fails to compile does not take the name, but once one is in, a later AddMethod reports success
// and keeps the first body.
TEST_F(MethodTable, KeepsMethodsApartUntilReleased)
{
    CLuaMethodTable first;
    CLuaMethodTable second;
    ASSERT_TRUE(first.Init("HCM1", true) && second.Init("HCM2", true));
    EXPECT_FALSE(first.AddMethod("Mix", {}, "not Lua"));
    EXPECT_THAT(m_trace.Take(), EndsWith("CLuaState::RegisterBuffer, register HCM1:Mix fail\n"));
    EXPECT_TRUE(first.AddMethod("Mix", {{"a", "b"}}, "return a + b"));
    EXPECT_TRUE(first.AddMethod("Mix", {}, "return 'too late'"));
    // The body ends in a comment, so the end of the function has to be put on a line of its own,
    // or the comment would swallow it.
    EXPECT_TRUE(second.AddMethod("Mix", {{"a", "b"}}, "return a * b, self == HCM2 -- no line feed"));
    EXPECT_EQ(Sandbox().FindScript("HCM1:Mix")->GetText(), "function HCM1:Mix(a,b)\nreturn a + b\nend");

    vector<CScriptValue> results;
    EXPECT_TRUE(first.CallMethod("Mix", ScriptValues(2, 3), results));
    EXPECT_EQ(Spell(results), "5");
    EXPECT_TRUE(second.CallMethod("Mix", ScriptValues(2, 3), results));

    first.Release();
    // A failed call leaves the results untouched: they are still the 6 and true of the second
    // table.
    EXPECT_FALSE(first.CallMethod("Mix", ScriptValues(2, 3), results));
    EXPECT_EQ(Spell(results), "6, true");
    EXPECT_EQ(Evaluate(Sandbox(), "return HCM1 == nil"), "true");
    EXPECT_EQ(Sandbox().FindScript("HCM1:Mix"), nullptr);
}

TEST_F(MethodTable, IsQuietOnceItsStateIsGone)
{
    CLuaMethodTable table;
    ASSERT_TRUE(table.Init("T", true) && table.AddMethod("F", {}, ""));
    // Makes the states anew while the table still belongs to the old ones. The new sandbox gets a
    // T with an F of its own, which a table that went by name alone would call, and remove on
    // release.
    ASSERT_TRUE(g_LuaStateMan.Init(false));
    Evaluate(Sandbox(), "T = {F = function() end}");

    vector<CScriptValue> results;
    EXPECT_FALSE(table.CallMethod("F", {}, results) || table.AddMethod("G", {}, "") || table.IsReady());
    table.Release();
    EXPECT_EQ(Evaluate(Sandbox(), "return T ~= nil"), "true");

    g_LuaStateMan.Release();
    EXPECT_FALSE(table.Init("T", true));
    EXPECT_EQ(m_trace.Take(), "");
}

// 400 calls add up to 400, so each returned 1: a global that one table's method sets does not
// reach the next table, nor the other thread, which works in the same sandbox at the same time.
TEST_F(MethodTable, ServesSeveralThreads)
{
    std::atomic<int> count = 0;
    const auto countUp = [&](const char* name) {
        vector<CScriptValue> results;
        for (int i = 0; i < 200; ++i) {
            CLuaMethodTable table;
            EXPECT_TRUE(table.Init(name, true) && table.AddMethod("Up", {}, "Count = (Count or 0) + 1 return Count")
                        && table.CallMethod("Up", {}, results));
            count += static_cast<int>(results[0].GetNumber());
        }
    };
    std::jthread other(countUp, "A");
    countUp("B");
    // Joined by hand, since the count is read before the thread's destructor would do it.
    other.join();
    EXPECT_EQ(count, 400);
}

TEST_F(MethodTable, CannotReachOutOfTheSandbox)
{
    CLuaMethodTable table;
    ASSERT_TRUE(table.Init("T", true));
    // Names that are absent leave no entry in the list, so next finds nothing; a single one that
    // is present would be found wherever it stands.
    ASSERT_TRUE(table.AddMethod("Probe", {},
                                "return next({os.execute, os.remove, os.rename, os.exit, io, package, require, "
                                "module, dofile, loadfile, debug, os.getenv, newproxy}) == nil"));
    vector<CScriptValue> results;
    ASSERT_TRUE(table.CallMethod("Probe", {}, results));
    EXPECT_EQ(Spell(results), "true");

    EXPECT_EQ(Evaluate(Game(), "return #{os.execute, io.open, package.loadlib, require, dofile, debug.sethook, "
                               "coroutine.wrap, math.sin, table.sort, string.rep}"),
              "10");
}

TEST_F(ScriptState, OnlyTheGameStateTakesPrecompiledChunks)
{
    // The dumped function sets Ran, so that global tells whether the chunk was run and not merely
    // read.
    Evaluate(Game(), "function Dump() return string.dump(function() Ran = true end) end");
    vector<CScriptValue> dumped;
    ASSERT_TRUE(Game().Call(nullptr, "Dump", {}, dumped));
    const std::string& chunk = dumped[0].GetString().GetUtf8();
    m_folder.Write("a.luac", chunk);

    // Tries a chunk as a whole string and through a reader that hands over one byte at a time,
    // where the empty text after the last byte ends the input. The last text has the escape byte
    // inside a literal, not at its start, so it is source and must load in both states.
    const char* const loadEveryWay = R"(
        local function loads(text)
            local at = 0
            local function nextByte() at = at + 1 return text:sub(at, at) end
            return loadstring(text) ~= nil, load(nextByte) ~= nil
        end
        LuaInclude('a.luac')
        return Ran == true, {loads(string.dump(loads))}, {loads('return "\27"')})";
    EXPECT_EQ(Evaluate(Sandbox(), loadEveryWay), "false, {[1]=false, [2]=false}, {[1]=true, [2]=true}");
    EXPECT_EQ(Evaluate(Game(), loadEveryWay), "true, {[1]=true, [2]=true}, {[1]=true, [2]=true}");
    // The host's own way in follows the same rule: the sandbox refuses the chunk that the game's
    // state takes.
    EXPECT_EQ(Sandbox().RegisterBuffer("chunk", chunk), nullptr);
    EXPECT_NE(Game().RegisterBuffer("chunk", chunk), nullptr);
}

} // namespace
