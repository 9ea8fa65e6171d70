#include "LuaWrapper/interpreter/LuaOutput.h"

#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/ScopedScriptOrigin.h"
#include "LuaWrapper/interpreter/LuaBounds.h"
#include "foundation/log/VLogOutput.h"
#include "platform/os/Format.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

/// Lives beside the interpreter's bounds; its coroutines share it, and no script can reach it.
struct LuaOutputAccount {
    LuaOutputBounds bounds;
    std::size_t runWritten = 0;
    std::size_t stateWritten = 0;
    int iRunDepth = 0;
    bool bRunStopped = false;
    bool bStateStopped = false;

    std::size_t Room() const
    {
        if (bStateStopped || (iRunDepth > 0 && bRunStopped))
            return 0;
        std::size_t room = bounds.stateBytes == 0 ? SIZE_MAX : bounds.stateBytes - stateWritten;
        if (iRunDepth > 0 && bounds.runBytes != 0)
            room = std::min(room, bounds.runBytes - runWritten);
        return room;
    }

    void Count(std::size_t bytes)
    {
        stateWritten += bytes;
        if (iRunDepth > 0)
            runWritten += bytes;
    }
};

namespace {

/// As for what a run allocates: writing a text takes time in proportion to its length.
constexpr std::size_t kBytesPerInstruction = 16;
/// What one write costs beside its bytes: a look at the account, a call into the output.
constexpr std::int64_t kInstructionsPerWrite = 16;

LuaOutputAccount* FindAccount(lua_State* L)
{
    return L ? LuaGetOutputAccount(L) : nullptr;
}

/// The log cuts a message that long, and frames it as "<!> message\n": what it writes is counted.
constexpr std::size_t kLoggedBytes = 1018;
constexpr std::string_view kFrame = "<!> \n";

std::size_t LoggedSize(std::size_t length)
{
    return std::min(length, kLoggedBytes) + kFrame.size();
}

std::size_t StateRoom(const LuaOutputAccount& account)
{
    return account.bounds.stateBytes == 0 ? SIZE_MAX : account.bounds.stateBytes - account.stateWritten;
}

/// The last line that the scripts of the interpreter cause.
void StopForGood(LuaOutputAccount& account)
{
    account.bStateStopped = true;
    VLogOutput(kLogError, "A script of %s took the output of scripts past %zu bytes: nothing more of theirs is written",
               LuaScriptOrigin(), account.bounds.stateBytes);
}

/// A line of the host's about a script, counted against the state's bound only; once that is spent, the last line.
void LogAgainstState(LuaOutputAccount& account, int level, const std::string& line)
{
    if (account.bStateStopped)
        return;
    const std::size_t logged = LoggedSize(line.size());
    if (logged >= StateRoom(account))
        return StopForGood(account);
    account.stateWritten += logged;
    if (account.iRunDepth > 0)
        account.runWritten += logged;
    VLogOutput(level, "%s", line.c_str());
}

/// The one line that tells of the bound. A line for the run counts against the state's bound, so that the host's calls
/// cannot fill the log with them either; once that is spent, a last line says so, and nothing more is written.
void Stop(LuaOutputAccount& account)
{
    if (account.iRunDepth > 0 && !account.bStateStopped) {
        account.bRunStopped = true;
        return LogAgainstState(account, kLogError,
                               os::Format("A script of %s wrote more than %zu bytes in one run: the rest of its "
                                          "output is dropped",
                                          LuaScriptOrigin(), account.bounds.runBytes));
    }
    StopForGood(account);
}

/// Nothing once the output is stopped: a line that no one will read is not made.
[[gnu::format(printf, 2, 0)]] std::string FormatUnlessStopped(lua_State* L, const char* format, std::va_list arguments)
{
    return LuaOutputIsStopped(L) ? std::string() : os::FormatV(format, arguments);
}

/// Lua's print writes each text up to its first zero byte.
void WriteOut(lua_State* L, const char* text)
{
    const std::string_view admitted = LuaAdmitOutput(L, text);
    if (!admitted.empty())
        std::fwrite(admitted.data(), 1, admitted.size(), stdout);
}

} // namespace

const char* LuaScriptOrigin()
{
    const char* const origin = ScopedScriptOrigin::Current();
    return origin ? origin : "an unnamed file";
}

void LuaBoundOutput(lua_State* L, const LuaOutputBounds& bounds)
{
    delete LuaGetOutputAccount(L);
    auto account = std::make_unique<LuaOutputAccount>(LuaOutputAccount{.bounds = bounds});
    if (LuaSetOutputAccount(L, account.get()))
        account.release();
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushcclosure(L, LuaBoundedPrint, 1);
    lua_setglobal(L, "print");
}

void LuaUnboundOutput(lua_State* L)
{
    delete LuaGetOutputAccount(L);
    LuaSetOutputAccount(L, nullptr);
}

void LuaBeginOutputRun(lua_State* L)
{
    LuaOutputAccount* const account = FindAccount(L);
    if (!account || account->iRunDepth++ > 0)
        return;
    account->runWritten = 0;
    account->bRunStopped = false;
}

void LuaEndOutputRun(lua_State* L)
{
    // The run that made the account did not begin with it.
    if (LuaOutputAccount* const account = FindAccount(L); account && account->iRunDepth > 0)
        --account->iRunDepth;
}

std::string_view LuaAdmitOutput(lua_State* L, std::string_view text)
{
    LuaOutputAccount* const account = FindAccount(L);
    if (!account)
        return text;
    const std::size_t room = account->Room();
    if (text.size() <= room) {
        account->Count(text.size());
        return text;
    }
    if (account->bStateStopped || (account->iRunDepth > 0 && account->bRunStopped))
        return {};
    account->Count(room);
    Stop(*account);
    return text.substr(0, room);
}

void LuaLogAfterRun(lua_State* L, int level, const std::string& line)
{
    if (LuaOutputAccount* const account = FindAccount(L))
        LogAgainstState(*account, level, line);
    else
        VLogOutput(level, "%s", line.c_str());
}

void LuaLogAboutFile(int level, const std::string& line)
{
    // What the scripts wrote may have spent every bound, and a user must still learn which file was stopped or
    // refused.
    VLogOutput(level, "%s", line.c_str());
}

bool LuaOutputIsStopped(lua_State* L)
{
    const LuaOutputAccount* const account = FindAccount(L);
    return account && account->Room() == 0;
}

void LuaChargeOutput(lua_State* L, std::size_t bytes)
{
    if (FindAccount(L))
        LuaChargeInstructions(L, kInstructionsPerWrite + static_cast<std::int64_t>(bytes / kBytesPerInstruction));
}

void LuaScriptTrace(lua_State* L, std::string_view text)
{
    const std::string_view admitted = LuaAdmitOutput(L, text);
    if (!admitted.empty())
        LuaTrace(std::string(admitted).c_str());
}

void LuaScriptTraceFormat(lua_State* L, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatUnlessStopped(L, format, arguments);
    va_end(arguments);
    LuaScriptTrace(L, text);
}

void LuaScriptLog(lua_State* L, int level, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatUnlessStopped(L, format, arguments);
    va_end(arguments);
    if (text.empty())
        return;
    const std::size_t length = std::min(text.size(), kLoggedBytes);
    const std::size_t admitted = LuaAdmitOutput(L, std::string(length + kFrame.size(), ' ')).size();
    if (admitted > kFrame.size() - 1)
        VLogOutput(level, "%s", text.substr(0, std::min(length, admitted - (kFrame.size() - 1))).c_str());
}

int LuaBoundedPrint(lua_State* L)
{
    const int count = lua_gettop(L);
    lua_getfield(L, lua_upvalueindex(1), "tostring");
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        std::size_t length = 0;
        const char* const text = lua_tolstring(L, -1, &length);
        if (!text)
            return luaL_error(L, LUA_QL("tostring") " must return a string to " LUA_QL("print"));
        LuaChargeOutput(L, length);
        if (i > 1)
            WriteOut(L, "\t");
        WriteOut(L, text);
        lua_pop(L, 1);
    }
    WriteOut(L, "\n");
    return 0;
}
