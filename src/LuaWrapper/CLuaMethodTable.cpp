#include "LuaWrapper/CLuaMethodTable.h"

#include "LuaWrapper/CLuaStateMan.h"
#include "LuaWrapper/interpreter/LuaProtect.h"
#include "platform/os/Format.h"

#include <lua.hpp>

namespace {

std::string JoinWithCommas(std::span<const char* const> names)
{
    std::string joined;
    for (const char* name : names)
        joined.append(joined.empty() ? "" : ",").append(name);
    return joined;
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
    const bool created = LuaProtect(L, 0, [&] {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setglobal(L, tableName);
        m_iReference = luaL_ref(L, LUA_REGISTRYINDEX);
        return 0;
    });
    if (!created)
        return false;

    m_pState = state->GetWeakReference();
    m_strName = tableName;
    return true;
}

void CLuaMethodTable::Release()
{
    if (const auto state = std::exchange(m_pState, {}).lock()) {
        const auto lock = state->ScopedLock();
        for (const VString& chunkName : m_aChunkNames)
            state->UnregisterScript(chunkName);
        luaL_unref(state->GetInterpreter(), LUA_REGISTRYINDEX, m_iReference);
        state->RemoveGlobal(m_strName);
    }
    m_aChunkNames.clear();
}

bool CLuaMethodTable::AddMethod(const char* methodName, std::span<const char* const> parameters, std::string_view body)
{
    const auto state = m_pState.lock();
    if (!state)
        return false;

    std::string text =
        os::Format("function %s:%s(%s)\n", m_strName.c_str(), methodName, JoinWithCommas(parameters).c_str());
    text.append(body).append("\nend");
    const VString chunkName = VString::Formatted("%s:%s", m_strName.c_str(), methodName);

    const auto lock = state->ScopedLock();
    m_aChunkNames.push_back(chunkName);
    return state->RegisterBuffer(chunkName, text) != nullptr;
}

bool CLuaMethodTable::CallMethod(const char* methodName, const vector<CScriptValue>& args,
                                 vector<CScriptValue>& results)
{
    const auto state = m_pState.lock();
    return state && state->Call(m_strName, methodName, args, results);
}
