/*
 * Feeds the debugger from inside an interpreter: Hook forwards its events to the link's context,
 * and the inspector turns stack levels, locals and watch expressions into trees of text. SetLevel
 * chooses the frame that both CollectLocals and EvaluateWatch use, so it must come before them.
 * AddValue and ExpandTable call each other to descend into tables, within limits on entries and
 * depth. A watch runs as real Lua code in the stopped interpreter, with the globals replaced for
 * its duration.
 */
#include "LuaWrapper/debugger/CScriptDebugInspector.h"

#include "LuaWrapper/CLuaStateMan.h"
#include "LuaWrapper/debugger/CScriptDebugLink.h"
#include "LuaWrapper/interpreter/LuaBounds.h"
#include "LuaWrapper/interpreter/LuaProtect.h"
#include "LuaWrapper/interpreter/LuaStack.h"
#include "platform/os/Format.h"

namespace {

/// Tail calls count as levels, so a loop of them has any number.
constexpr int kMaxStackLevels = 5000;

/// More than a node keeps, in any encoding; a huge text is not converted whole.
constexpr std::size_t kMaxTextBytes = 2048;

void Hook(lua_State* L, lua_Debug* event)
{
    // An interpreter has a single hook, so this one must also serve the instruction count. It does
    // so before looking for a link, so that the bounds hold with no debugger attached and in
    // coroutines, for which no link is found.
    if (event->event == LUA_HOOKCOUNT)
        return LuaCountInstructions(L);
    CScriptDebugLink* const link = g_LuaStateMan.FindActiveLink(L);
    if (!link)
        return;

    // A tail return counts as a return, which keeps the depth balanced. If f ends by tail-calling
    // g, two calls are seen, then one return and one tail return.
    if (event->event != LUA_HOOKLINE)
        link->GetContext().OnCallOrReturn(event->event == LUA_HOOKCALL);
    else if (lua_getinfo(L, "Sl", event))
        link->GetContext().OnLine(LuaChunkName(event->source), event->currentline - 1);
}

std::string AddressText(lua_State* L, int index)
{
    return os::Format("%p", lua_topointer(L, index));
}

std::string FunctionText(lua_State* L, int index, const char* nativeLabel, const char* scriptLabel)
{
    if (const lua_CFunction native = lua_tocfunction(L, index))
        return os::Format("%s:%p", nativeLabel, reinterpret_cast<void*>(native));
    return os::Format("%s:%p", scriptLabel, lua_topointer(L, index));
}

std::string VariableText(lua_State* L, int index)
{
    switch (lua_type(L, index)) {
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(L, index) ? "true" : "false";
    case LUA_TNUMBER: return os::Format("%f", lua_tonumber(L, index));
    // The view is cut before the copy, so a long string is never copied whole. The text also ends
    // at the first zero byte.
    case LUA_TSTRING: return std::string(std::string_view(lua_tostring(L, index)).substr(0, kMaxTextBytes));
    case LUA_TTABLE: return AddressText(L, index);
    case LUA_TFUNCTION: return FunctionText(L, index, "c function", "lua function");
    default: return os::Format("%s:%p", luaL_typename(L, index), lua_topointer(L, index));
    }
}

std::string EntryValueText(lua_State* L, int index)
{
    switch (lua_type(L, index)) {
    case LUA_TSTRING: return os::Format("\"%s\"", VariableText(L, index).c_str());
    case LUA_TFUNCTION: return FunctionText(L, index, "CFUNC", "FUNC");
    default: return VariableText(L, index);
    }
}

std::string EntryKeyText(lua_State* L, int index)
{
    switch (lua_type(L, index)) {
    // Read as a number, because lua_tostring would turn the key on the stack into a string and
    // lua_next would then lose its place.
    case LUA_TNUMBER: return os::Format("[%.0f]", lua_tonumber(L, index));
    case LUA_TTABLE: return os::Format("table:%p", lua_topointer(L, index));
    default: return EntryValueText(L, index);
    }
}

ScriptVarStrings Describe(lua_State* L, int index, std::string_view name, std::string_view value)
{
    return {os::Utf8ToUtf16(name), os::Utf8ToUtf16(value), os::Utf8ToUtf16(luaL_typename(L, index)),
            os::Utf8ToUtf16(AddressText(L, index))};
}

// Cuts up to the first colon followed by a space: `[string "return a.b"]:1: attempt to index`
// becomes `attempt to index`. A text without one is returned whole.
std::string_view WithoutPosition(std::string_view error)
{
    constexpr std::string_view kEndOfPosition = ": ";
    const std::size_t offset = error.find(kEndOfPosition);
    return offset == std::string_view::npos ? error : error.substr(offset + kEndOfPosition.size());
}

// While a watch runs, the locals stand in for the globals of their names. The first table on the stack is the set of
// those names, the second holds the globals' own values, some of which are nil.
constexpr int kReplacedNames = 1;
constexpr int kFormerValues = 2;

// Copies one field with raw access, so that no metamethod runs. `key` must be an absolute index,
// because the pushes move the top; one copy of the key is used up by the read and the other by the
// write.
void CopyField(lua_State* L, int key, int from, int to)
{
    lua_pushvalue(L, key);
    lua_pushvalue(L, key);
    lua_rawget(L, from);
    lua_rawset(L, to);
}

/// Once for each name: behind a shadowed local, the global already holds that local's value.
void BackUpGlobal(lua_State* L, int name)
{
    lua_pushvalue(L, name);
    lua_rawget(L, kReplacedNames);
    // A name that is not in the set reads as nil, which counts as false.
    const bool backedUp = lua_toboolean(L, -1);
    lua_pop(L, 1);
    if (backedUp)
        return;

    CopyField(L, name, LUA_GLOBALSINDEX, kFormerValues);
    lua_pushvalue(L, name);
    lua_pushboolean(L, true);
    lua_rawset(L, kReplacedNames);
}

void ExposeLocals(lua_State* L, const lua_Debug& frame)
{
    // Locals come in order of declaration, so of two with one name the inner one is written last
    // and is what the watch sees.
    for (int i = 1; const char* name = lua_getlocal(L, &frame, i); ++i) {
        lua_pushstring(L, name);
        BackUpGlobal(L, lua_gettop(L));
        // lua_getlocal pushed the value before the name, but lua_rawset wants the key below the
        // value.
        lua_insert(L, -2);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }
}

void RestoreGlobals(lua_State* L)
{
    // Walks the set of names, not the former values, because a global that was nil has no entry
    // there; copying its nil removes the global again. The loop writes only to the globals, so the
    // traversal of the set is not disturbed.
    for (lua_pushnil(L); lua_next(L, kReplacedNames); lua_pop(L, 1))
        CopyField(L, lua_gettop(L) - 1, kFormerValues, LUA_GLOBALSINDEX);
}

} // namespace

std::string_view LuaChunkName(std::string_view source)
{
    // Lua marks the source of a chunk loaded from a file with a leading @, so `@a.lua` becomes
    // `a.lua`; other names pass as they are.
    return source.substr(source.starts_with('@') ? 1 : 0);
}

void CScriptDebugInspector::InstallHook()
{
    // The count of a bounded interpreter goes on.
    lua_sethook(m_pL, Hook, LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE | (lua_gethookmask(m_pL) & LUA_MASKCOUNT),
                lua_gethookcount(m_pL));
}

std::vector<ScriptStackLevel> CScriptDebugInspector::CollectCallStack() const
{
    std::vector<ScriptStackLevel> levels;
    lua_Debug frame;
    for (int level = 0; level < kMaxStackLevels && lua_getstack(m_pL, level, &frame); ++level) {
        lua_getinfo(m_pL, "nSl", &frame);
        const std::string description =
            os::Format("%.255s,%s,%s,%s\n", frame.name ? frame.name : "", frame.namewhat, frame.what, frame.short_src);
        const std::string_view script = LuaChunkName(frame.source).substr(0, kMaxTextBytes);
        // Lua counts lines from 1 and the debugger from 0. A native function has the line -1 and
        // is therefore sent as -2.
        levels.push_back({os::GbkToUtf16(script), frame.currentline - 1, os::GbkToUtf16(description)});
    }
    return levels;
}

bool CScriptDebugInspector::FindLevel(lua_Debug& frame) const
{
    return m_iLevel >= 0 && lua_getstack(m_pL, m_iLevel, &frame);
}

void CScriptDebugInspector::CollectLocals()
{
    m_locals.Clear();
    lua_Debug frame;
    if (!FindLevel(frame) || !LuaReserveStack(m_pL, 1))
        return;

    for (int i = 1; const char* name = lua_getlocal(m_pL, &frame, i); ++i) {
        // Lua gives its internal slots names such as `(*temporary)`; no identifier can start with
        // a parenthesis.
        const bool isTemporary = name[0] == '(';
        if (!isTemporary)
            AddValue(m_locals, Describe(m_pL, -1, name, VariableText(m_pL, -1)), -1, kMaxTableEntries, 0);
        lua_pop(m_pL, 1);
    }
    m_locals.Normalise();
}

void CScriptDebugInspector::AddValue(CScriptVarTree& parent, ScriptVarStrings strings, int index, int maxEntries,
                                     int depth)
{
    CScriptVarTree* node = nullptr;
    // Only a node that was newly added is expanded, one level deeper than its parent.
    if (parent.Add(std::move(strings), &node) == CScriptVarTree::AddResult::Added && lua_istable(m_pL, index))
        ExpandTable(index, maxEntries, *node, depth + 1);
}

void CScriptDebugInspector::ExpandTable(int index, int maxEntries, CScriptVarTree& node, int depth)
{
    // lua_next needs room for a key and a value. Each level of the recursion reserves its own.
    if (node.IsOverfull() || !lua_checkstack(m_pL, 2))
        return;

    // Callers pass -1, which would mean another value as soon as the first key is pushed.
    const int table = LuaAbsoluteIndex(m_pL, index);
    // The early return in the loop leaves a key and a value on the stack, and the callers rely on
    // an unchanged top.
    const LuaStackScope stack(m_pL);
    int entriesLeft = depth <= kLuaMaxTableDepth ? maxEntries : 0;
    for (lua_pushnil(m_pL); lua_next(m_pL, table); lua_pop(m_pL, 1)) {
        // With a limit of 3, a table of 5 shows three entries and a row of dots, and a table of 3
        // shows no dots. Beyond the depth limit the count starts at 0, so any table that is not
        // empty shows just the dots.
        if (entriesLeft-- == 0) {
            node.Add({u"...", u"...", u"..."});
            return;
        }
        AddValue(node, Describe(m_pL, -1, EntryKeyText(m_pL, -2), EntryValueText(m_pL, -1)), -1, maxEntries, depth);
    }
}

bool CScriptDebugInspector::EvaluateWatch(std::string_view expression)
{
    // Found first, because each protected call below is one more level.
    lua_Debug frame;
    const bool hasLocals = FindLevel(frame);

    bool compiled = false;
    // Two protected calls are nested so that an error in the inner one, which exposes the locals
    // and runs the watch, still lets the outer one restore the globals.
    LuaProtect(m_pL, 0, [&] {
        lua_newtable(m_pL);
        lua_newtable(m_pL);
        // The copies become the arguments of the inner call, where they are again at 1 and 2, the
        // fixed indices that the helpers use. Both calls work on the same two tables.
        lua_pushvalue(m_pL, kReplacedNames);
        lua_pushvalue(m_pL, kFormerValues);
        LuaProtect(m_pL, 2, [&] {
            if (hasLocals)
                ExposeLocals(m_pL, frame);
            compiled = RunWatch(expression);
            return 0;
        });
        RestoreGlobals(m_pL);
        return 0;
    });
    return compiled;
}

// The result tells only whether the expression compiled: a watch that fails as it runs gives true,
// with the error shown as its value.
bool CScriptDebugInspector::RunWatch(std::string_view expression)
{
    const auto addError = [&](std::string_view error) {
        m_watches.Add({os::Utf8ToUtf16(expression), os::Utf8ToUtf16(error)});
    };

    // The call consumes the chunk that the load pushes, so anything above this top afterwards is a
    // result.
    const int top = lua_gettop(m_pL);
    const std::string text = std::string("return ").append(expression);
    if (luaL_loadbuffer(m_pL, text.data(), text.size(), text.c_str()) != 0) {
        addError(LuaToText(m_pL, -1));
        return false;
    }
    if (!LuaProtectedCall(m_pL, 0, LUA_MULTRET, 0)) {
        addError(WithoutPosition(LuaToText(m_pL, -1)));
        return true;
    }
    // A call to a function that returns nothing leaves no value, and is shown as nil.
    if (lua_gettop(m_pL) == top)
        lua_pushnil(m_pL);
    // Of several results the last is shown: `1, 2` gives 2.000000.
    DescribeWatch(-1, expression);
    return true;
}

void CScriptDebugInspector::DescribeWatch(int index, std::string_view name)
{
    ScriptVarStrings strings = Describe(m_pL, index, name, VariableText(m_pL, index));
    if (m_locals.FindTable(strings)) {
        m_watches.Add(std::move(strings));
        return;
    }
    // The value of a table is its address, which Describe has already stored as the last of the
    // strings.
    if (lua_istable(m_pL, index))
        strings.value.clear();
    AddValue(m_watches, std::move(strings), index, kMaxTableEntries, 0);
}
