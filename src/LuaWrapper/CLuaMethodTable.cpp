#include "LuaWrapper/CLuaMethodTable.h"

#include "LuaWrapper/CLuaStateMan.h"
#include "LuaWrapper/ScopedScriptOrigin.h"
#include "LuaWrapper/interpreter/LuaCall.h"
#include "LuaWrapper/interpreter/LuaFileEnvironment.h"
#include "LuaWrapper/interpreter/LuaOutput.h"
#include "LuaWrapper/interpreter/LuaProtect.h"
#include "foundation/log/VLogOutput.h"
#include "platform/os/Format.h"

namespace {

std::string JoinWithCommas(std::span<const char* const> names)
{
    std::string joined;
    for (const char* name : names)
        joined.append(joined.empty() ? "" : ",").append(name);
    return joined;
}

/// Makes `function Name:Method()` store the method raw: the table's global in the environment is the table again,
/// whatever a script put there, and a method not yet defined has a place, so that no `__newindex` of the table runs.
/// Gives whether the place was made.
bool PrepareMethod(lua_State* L, int environment, int table, const char* tableName, const char* methodName)
{
    bool placed = false;
    LuaProtect(L, 0, [&] {
        lua_rawgeti(L, LUA_REGISTRYINDEX, table);
        lua_rawgeti(L, LUA_REGISTRYINDEX, environment);
        lua_pushstring(L, tableName);
        lua_pushvalue(L, 1);
        lua_rawset(L, 2);
        lua_pushstring(L, methodName);
        lua_rawget(L, 1);
        if (lua_isnil(L, -1)) {
            lua_pushstring(L, methodName);
            lua_pushboolean(L, false);
            lua_rawset(L, 1);
            placed = true;
        }
        return 0;
    });
    return placed;
}

/// Takes back the place of a method whose chunk did not define it.
void DropPlace(lua_State* L, int table, const char* methodName)
{
    LuaProtect(L, 0, [&] {
        lua_rawgeti(L, LUA_REGISTRYINDEX, table);
        lua_pushstring(L, methodName);
        lua_rawget(L, 1);
        if (lua_isboolean(L, -1) && !lua_toboolean(L, -1)) {
            lua_pushstring(L, methodName);
            lua_pushnil(L);
            lua_rawset(L, 1);
        }
        return 0;
    });
}

/// A file whose script was stopped at its bounds spends them once: the rest of its runs, registrations and calls
/// alike, are refused at once, until the file is loaded anew; and so do the files that it loads as its parts. The
/// first refusal is told. A load whose account is spent runs no more scripts of its files, and its account tells of
/// that itself.
bool RefusesStoppedFile()
{
    if (!ScopedScriptOrigin::IsStopped())
        return false;
    const char* const szRefusing = ScopedScriptOrigin::TakeRefusalToTell();
    if (!szRefusing)
        return true;
    if (szRefusing == ScopedScriptOrigin::Current()) {
        LuaLogAboutFile(kLogError,
                        os::Format("The scripts of %s are not run again until the file is loaded anew: one of them "
                                   "was stopped at its bounds",
                                   szRefusing));
    } else {
        LuaLogAboutFile(kLogError,
                        os::Format("The scripts of the parts of %s are not run again until it is loaded anew: a script "
                                   "of it or of one of its parts was stopped at its bounds",
                                   szRefusing));
    }
    return true;
}

} // namespace

bool CLuaMethodTable::Init(const char* tableName, bool firstState)
{
    Release();
    CLuaState* const state = firstState ? g_LuaStateMan.GetFirstState() : g_LuaStateMan.GetGameState();
    lua_State* const L = state ? state->GetInterpreter() : nullptr;
    if (!L)
        return false;

    const auto lock = state->ScopedLock();
    if (!LuaReserveStack(L, 1))
        return false;
    const int environment = LuaIsolatesFiles(L) ? LuaNewFileEnvironment(L) : LUA_NOREF;
    if (LuaIsolatesFiles(L) && environment == LUA_NOREF)
        return false;
    const bool created = LuaProtect(L, 0, [&] {
        lua_newtable(L);
        m_iReference = luaL_ref(L, LUA_REGISTRYINDEX);
        return 0;
    });
    if (!created) {
        luaL_unref(L, LUA_REGISTRYINDEX, environment);
        return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_iReference);
    const bool published = environment == LUA_NOREF ? LuaProtect(L, 1,
                                                                 [&] {
                                                                     lua_setglobal(L, tableName);
                                                                     return 0;
                                                                 })
                                                    : LuaSetRawField(L, environment, tableName);
    if (!published) {
        luaL_unref(L, LUA_REGISTRYINDEX, m_iReference);
        luaL_unref(L, LUA_REGISTRYINDEX, environment);
        return false;
    }

    m_pState = state->GetWeakReference();
    m_strName = tableName;
    m_iEnvironment = environment;
    return true;
}

void CLuaMethodTable::Release()
{
    if (const auto state = std::exchange(m_pState, {}).lock()) {
        const auto lock = state->ScopedLock();
        for (const VString& chunkName : m_aChunkNames)
            state->UnregisterScript(chunkName);
        luaL_unref(state->GetInterpreter(), LUA_REGISTRYINDEX, m_iReference);
        if (m_iEnvironment == LUA_NOREF)
            state->RemoveGlobal(m_strName);
        else
            luaL_unref(state->GetInterpreter(), LUA_REGISTRYINDEX, m_iEnvironment);
    }
    m_iEnvironment = LUA_NOREF;
    m_aChunkNames.clear();
}

bool CLuaMethodTable::AddMethod(const char* methodName, std::span<const char* const> parameters, std::string_view body)
{
    const auto state = m_pState.lock();
    if (!state)
        return false;
    const auto lock = state->ScopedLock();
    lua_State* const L = state->GetInterpreter();
    if (RefusesStoppedFile())
        return false;

    std::string text =
        os::Format("function %s:%s(%s)\n", m_strName.c_str(), methodName, JoinWithCommas(parameters).c_str());
    text.append(body).append("\nend");
    const VString chunkName = VString::Formatted("%s:%s", m_strName.c_str(), methodName);
    m_aChunkNames.push_back(chunkName);
    if (m_iEnvironment == LUA_NOREF)
        return state->RegisterBuffer(chunkName, text) != nullptr;

    const bool placed =
        !state->FindScript(chunkName.c_str()) && PrepareMethod(L, m_iEnvironment, m_iReference, m_strName, methodName);
    const bool registered = state->RegisterBuffer(chunkName, text, m_iEnvironment) != nullptr;
    if (placed && !registered)
        DropPlace(L, m_iReference, methodName);
    LuaRestoreCollector(L);
    return registered;
}

bool CLuaMethodTable::CallMethod(const char* methodName, const vector<CScriptValue>& args,
                                 vector<CScriptValue>& results)
{
    return Call(methodName, args, &results);
}

bool CLuaMethodTable::CallMethod(const char* methodName, const vector<CScriptValue>& args)
{
    return Call(methodName, args, nullptr);
}

bool CLuaMethodTable::Call(const char* methodName, const vector<CScriptValue>& args, vector<CScriptValue>* results)
{
    const auto state = m_pState.lock();
    if (!state)
        return false;
    const auto lock = state->ScopedLock();
    lua_State* const L = state->GetInterpreter();
    if (RefusesStoppedFile())
        return false;
    if (m_iEnvironment == LUA_NOREF) {
        // The game state's own scripts, whose results are few.
        vector<CScriptValue> dropped;
        return state->Call(m_strName, methodName, args, results ? *results : dropped);
    }

    const bool called = LuaCallMethod(L, m_iEnvironment, m_iReference, m_strName, methodName, args, results);
    LuaRestoreCollector(L);
    return called;
}
