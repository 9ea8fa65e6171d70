#include "LuaWrapper/interpreter/LuaBounds.h"

#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/ScopedScriptOrigin.h"
#include "LuaWrapper/interpreter/LuaOutput.h"
#include "foundation/log/VLogOutput.h"

#include <cstdlib>
#include <lua.hpp>

namespace {

/// Instructions between two looks at the count. Once a run is over its bound every instruction is looked at, so that
/// a script that catches the error cannot go on.
constexpr int kCountPeriod = 1000;
constexpr int kCountEveryInstruction = 1;

/// Bytes allocated during a run that cost it one instruction. A native function that makes a text or a table spends
/// time in proportion to the bytes that it asks for, and a single instruction can ask for megabytes.
constexpr std::size_t kBytesPerInstruction = 16;

enum class Stop { None, Instructions, Memory };

/// Lives beside its interpreter, as the user data of its allocator.
struct Allowance {
    LuaBounds bounds;
    std::size_t bytesInUse = 0;
    std::int64_t iInstructionsLeft = 0;
    /// Bytes asked for in this run that have not yet made up a whole instruction.
    std::size_t bytesUncharged = 0;
    int iRunDepth = 0;
    Stop stop = Stop::None;

    /// Charges what a run allocates to its instructions; gives false once that takes the run past its bound.
    bool Charge(std::size_t growth)
    {
        if (iRunDepth == 0 || bounds.iInstructions == 0)
            return true;
        bytesUncharged += growth;
        iInstructionsLeft -= static_cast<std::int64_t>(bytesUncharged / kBytesPerInstruction);
        bytesUncharged %= kBytesPerInstruction;
        if (iInstructionsLeft > 0)
            return true;
        stop = Stop::Instructions;
        return false;
    }

    /// Only a script can be refused memory: outside a run the host allocates where no error may be raised. A run
    /// past its instructions gets nothing more.
    bool Refuses(std::size_t growth) const
    {
        if (iRunDepth == 0)
            return false;
        if (stop == Stop::Instructions)
            return true;
        return bounds.memoryBytes != 0 && bytesInUse + growth > bounds.memoryBytes;
    }
};

void* Allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize)
{
    Allowance& allowance = *static_cast<Allowance*>(userData);
    if (newSize == 0) {
        std::free(block);
        allowance.bytesInUse -= oldSize;
        return nullptr;
    }
    // Lua takes it that a block never fails to shrink.
    if (newSize > oldSize) {
        if (allowance.Refuses(newSize - oldSize)) {
            if (allowance.stop == Stop::None)
                allowance.stop = Stop::Memory;
            return nullptr;
        }
        // Refused as for an instruction past the bound; the count hook takes over at its next look.
        if (!allowance.Charge(newSize - oldSize))
            return nullptr;
    }
    void* const moved = std::realloc(block, newSize);
    if (moved)
        allowance.bytesInUse = allowance.bytesInUse - oldSize + newSize;
    return moved;
}

Allowance* FindAllowance(lua_State* L)
{
    void* userData = nullptr;
    return lua_getallocf(L, &userData) == Allocate ? static_cast<Allowance*>(userData) : nullptr;
}

int Panic(lua_State* L)
{
    LuaTraceFormat("PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(L, -1));
    return 0;
}

void CountHook(lua_State* L, lua_Debug* event)
{
    if (event->event == LUA_HOOKCOUNT)
        LuaCountInstructions(L);
}

void SetCountPeriod(lua_State* L, int period)
{
    lua_Hook hook = lua_gethook(L);
    lua_sethook(L, hook ? hook : CountHook, lua_gethookmask(L) | LUA_MASKCOUNT, period);
}

/// What the stopped script held is garbage now, or will be once the model that holds it goes; and a script may have
/// stopped the collector. Left lying, it would count against the memory of the next script, whatever stopped this one.
int CollectGarbage(lua_State* L)
{
    lua_gc(L, LUA_GCRESTART, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

void ReportStop(const Allowance& allowance)
{
    const char* const origin = ScopedScriptOrigin::Current();
    const char* const file = origin ? origin : "an unnamed file";
    if (allowance.stop == Stop::Instructions)
        VLogOutput(kLogError, "A script of %s was stopped: it ran past %lld instructions", file,
                   static_cast<long long>(allowance.bounds.iInstructions));
    else
        VLogOutput(kLogError, "A script of %s was stopped: it asked for more than %zu bytes", file,
                   allowance.bounds.memoryBytes);
}

/// Raised as a memory error, which reaches no message handler: one raised in a hook would run the handler with the
/// count switched off, and the script's own handler could loop there.
void StopForInstructions(lua_State* L, Allowance& allowance)
{
    allowance.stop = Stop::Instructions;
    SetCountPeriod(L, kCountEveryInstruction);
    lua_newuserdata(L, 1);
}

} // namespace

lua_State* LuaNewState(const LuaBounds& bounds)
{
    auto* const allowance = new Allowance{.bounds = bounds};
    lua_State* const L = lua_newstate(Allocate, allowance);
    if (!L) {
        delete allowance;
        return nullptr;
    }
    lua_atpanic(L, Panic);
    if (bounds.iInstructions != 0)
        lua_sethook(L, CountHook, LUA_MASKCOUNT, kCountPeriod);
    return L;
}

void LuaCloseState(lua_State* L)
{
    Allowance* const allowance = FindAllowance(L);
    lua_close(L);
    delete allowance;
}

std::size_t LuaBytesInUse(lua_State* L)
{
    const Allowance* const allowance = FindAllowance(L);
    return allowance ? allowance->bytesInUse : 0;
}

void LuaCountInstructions(lua_State* L)
{
    Allowance* const allowance = FindAllowance(L);
    if (!allowance || allowance->bounds.iInstructions == 0 || allowance->iRunDepth == 0)
        return;

    allowance->iInstructionsLeft -= lua_gethookcount(L);
    if (allowance->iInstructionsLeft <= 0)
        return StopForInstructions(L, *allowance);
    // A coroutine that was stopped in an earlier run may be resumed in this one.
    if (lua_gethookcount(L) != kCountPeriod)
        SetCountPeriod(L, kCountPeriod);
}

void LuaChargeInstructions(lua_State* L, std::int64_t iInstructions)
{
    Allowance* const allowance = FindAllowance(L);
    if (!allowance || allowance->bounds.iInstructions == 0 || allowance->iRunDepth == 0)
        return;

    allowance->iInstructionsLeft -= iInstructions;
    if (allowance->iInstructionsLeft <= 0)
        StopForInstructions(L, *allowance);
}

bool LuaBoundsInstructions(lua_State* L)
{
    const Allowance* const allowance = FindAllowance(L);
    return allowance && allowance->bounds.iInstructions != 0;
}

void LuaBeginRun(lua_State* L)
{
    Allowance* const allowance = FindAllowance(L);
    if (!allowance || allowance->iRunDepth++ > 0)
        return;

    allowance->stop = Stop::None;
    allowance->iInstructionsLeft = allowance->bounds.iInstructions;
    allowance->bytesUncharged = 0;
    if (allowance->bounds.iInstructions != 0 && lua_gethookcount(L) != kCountPeriod)
        SetCountPeriod(L, kCountPeriod);
}

void LuaEndRun(lua_State* L)
{
    Allowance* const allowance = FindAllowance(L);
    if (!allowance || --allowance->iRunDepth > 0 || allowance->stop == Stop::None)
        return;

    // A host that calls a stopped script again and again would fill the log with these.
    constexpr std::string_view kStopLine = "A script of an unnamed file was stopped: it ran past 20000000 instructions";
    if (!LuaAdmitOutput(L, kStopLine).empty())
        ReportStop(*allowance);
    lua_cpcall(L, CollectGarbage, nullptr);
    allowance->stop = Stop::None;
}
