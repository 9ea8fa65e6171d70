#include "LuaWrapper/CLuaState.h"

#include "LuaWrapper/CLuaStateMan.h"
#include "LuaWrapper/LuaFuncTable.h"
#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/debugger/CScriptDebugLink.h"
#include "LuaWrapper/interpreter/LuaCall.h"
#include "LuaWrapper/interpreter/LuaErrors.h"
#include "LuaWrapper/interpreter/LuaFileEnvironment.h"
#include "LuaWrapper/interpreter/LuaLookup.h"
#include "LuaWrapper/interpreter/LuaOutput.h"
#include "LuaWrapper/interpreter/LuaProtect.h"
#include "foundation/log/VLogOutput.h"
#include "platform/os/ScopedCLocale.h"

#include <lua.hpp>

namespace {

constexpr std::size_t kExpectedScripts = 100;

int LuaLogPrint(lua_State* L)
{
    std::size_t length = 0;
    const char* const text = luaL_checklstring(L, 1, &length);
    LuaChargeOutput(L, length);
    if (!LuaOutputIsStopped(L))
        LuaScriptTrace(L, os::Utf8ToGbk(text));
    return 0;
}

int LuaIncludeFunc(lua_State* L)
{
    std::size_t length = 0;
    const char* const path = luaL_checklstring(L, 1, &length);
    LuaChargeOutput(L, length);
    CLuaState* const state = g_LuaStateMan.FindState(L);
    // The scripts of data files could run any text file of the program folder as a script of theirs.
    if (state && (LuaIsSandboxed(L) || !state->RegisterFile(os::Utf8ToGbk(path).c_str())))
        LuaScriptLog(L, kLogError, "LuaInclude: fail to register file %s", path);
    return 0;
}

bool DefineGlobals(lua_State* L, LuaLibraries libraries)
{
    return LuaProtect(L, 0, [=] {
        LuaOpenLibraries(L, libraries);
        lua_register(L, "LogPrint", LuaLogPrint);
        lua_register(L, "LuaInclude", LuaIncludeFunc);
        lua_register(L, kLuaErrorHandlerName, LuaErrorHandler);
        if (libraries == LuaLibraries::Sandboxed) {
            LuaBoundOutput(L, kDataFileOutputBounds);
            LuaIsolateFiles(L);
        }
        return 0;
    });
}

} // namespace

CLuaState::CLuaState() : m_scripts(kExpectedScripts) {}

CLuaState::~CLuaState()
{
    Release();
}

bool CLuaState::Init(int mode, LuaLibraries libraries, const LuaBounds& bounds)
{
    Release();
    m_pL = LuaNewState(bounds);
    if (!m_pL || !DefineGlobals(m_pL, libraries)) {
        Release();
        return false;
    }

    m_iHandlerName = LuaKeepName(m_pL, kLuaErrorHandlerName);
    m_pSelf = std::shared_ptr<CLuaState>(this, [](CLuaState*) {});
    if (mode != kNoDebugger)
        ConnectDebugger(mode);
    return true;
}

void CLuaState::ConnectDebugger(int debugId)
{
    auto link = std::make_unique<CScriptDebugLink>(*this, debugId);
    if (link->Connect())
        m_pDebugLink = std::move(link);
}

void CLuaState::Release()
{
    const auto lock = ScopedLock();
    m_pSelf.reset();
    m_scripts.clear();
    m_iHandlerName = LUA_NOREF;
    // Closing runs the scripts' finalisers, which must no longer find this state.
    if (lua_State* const L = std::exchange(m_pL, nullptr)) {
        const os::ScopedCLocale locale;
        LuaUnboundOutput(L);
        LuaCloseState(L);
    }
    m_pDebugLink.reset();
}

CLuaScriptBuffer* CLuaState::RegisterFile(const char* path)
{
    if (CLuaScriptBuffer* const known = RegisterAgain(path))
        return known;

    // Entered before it runs: a script that includes itself finds itself, and the debugger finds its text.
    m_scripts[path] = std::make_unique<CLuaScriptBuffer>(this);
    CLuaScriptBuffer* script = FindScript(path);
    const bool succeeded = script->FromFile(path) && script->Run();

    // A native function that the script called may have unregistered it.
    script = FindScript(path);
    if (succeeded && script) {
        script->SetRefCount(1);
        return script;
    }
    m_scripts.erase(path);
    LuaScriptTraceFormat(m_pL, "CLuaState::RegisterFile, register %s fail\n", path);
    return nullptr;
}

CLuaScriptBuffer* CLuaState::RegisterBuffer(const char* chunkName, std::string_view text, int environment)
{
    if (CLuaScriptBuffer* const known = RegisterAgain(chunkName))
        return known;

    auto script = std::make_unique<CLuaScriptBuffer>(this);
    script->SetEnvironment(environment);
    if (script->FromBuffer(chunkName, text) && script->Run()) {
        script->SetRefCount(1);
        return (m_scripts[chunkName] = std::move(script)).get();
    }
    LuaScriptTraceFormat(m_pL, "CLuaState::RegisterBuffer, register %s fail\n", chunkName);
    return nullptr;
}

CLuaScriptBuffer* CLuaState::RegisterAgain(const char* chunkName)
{
    CLuaScriptBuffer* const script = FindScript(chunkName);
    if (script)
        script->SetRefCount(script->GetRefCount() + 1);
    return script;
}

void CLuaState::UnregisterScript(const char* chunkName, std::span<const VString> globals)
{
    CLuaScriptBuffer* const script = FindScript(chunkName);
    if (!script)
        return;
    script->SetRefCount(script->GetRefCount() - 1);
    if (script->GetRefCount() > 0)
        return;

    m_scripts.erase(chunkName);
    for (const VString& name : globals)
        RemoveGlobal(name);
}

CLuaScriptBuffer* CLuaState::FindScript(std::string_view chunkName) const
{
    const auto* const entry = m_scripts.get(chunkName);
    return entry ? entry->get() : nullptr;
}

void CLuaState::RegisterLibrary(const char* libName)
{
    if (m_pL)
        LuaRegisterLibrary(m_pL, libName);
}

void CLuaState::RemoveGlobal(const char* name)
{
    if (m_pL)
        LuaRemoveGlobal(m_pL, name);
}

bool CLuaState::Call(const char* table, const char* function, const vector<CScriptValue>& args,
                     vector<CScriptValue>& results)
{
    const auto lock = ScopedLock();
    return CallNoLock(table, function, args, results);
}

bool CLuaState::CallNoLock(const char* table, const char* function, const vector<CScriptValue>& args,
                           vector<CScriptValue>& results)
{
    return m_pL && LuaCall(m_pL, table, function, args, results, m_iHandlerName);
}

bool CLuaState::IsDebugging() const
{
    return m_pDebugLink && m_pDebugLink->IsActive();
}

void CLuaState::PollDebugger()
{
    if (!IsDebugging())
        return;
    const auto lock = ScopedLock();
    m_pDebugLink->Poll();
}
