#include "LuaWrapper/interpreter/LuaBounds.h"

#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/ScopedPlayTime.h"
#include "LuaWrapper/ScopedScriptOrigin.h"
#include "LuaWrapper/interpreter/LuaGuard.h"
#include "LuaWrapper/interpreter/LuaOutput.h"
#include "foundation/load/LoadAccount.h"
#include "foundation/log/VLogOutput.h"
#include "platform/os/Clock.h"
#include "platform/os/Format.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <lua.hpp>
#include <utility>

namespace {

/// Instructions between two looks at the count, while the interpreter holds little. Once a run is over its bound
/// every instruction is looked at, so that a script that catches the error cannot go on.
constexpr int kCountPeriod = 1000;
constexpr int kCountEveryInstruction = 1;

/// One instruction can take time in proportion to all that the interpreter holds: comparing a text with an equal one
/// that it already holds, or a collection. So the looks come the more often the more it holds, that between two of
/// them the work grows no further than over these many bytes.
constexpr std::size_t kBytesBetweenLooks = std::size_t{256} << 20;
/// Memory asked for between two looks of the allocator, however few the requests.
constexpr std::size_t kBytesAllocatedBetweenLooks = std::size_t{256} << 10;

/// Bytes allocated during a run that cost it one instruction. A native function that makes a text or a table spends
/// time in proportion to the bytes that it asks for, and a single instruction can ask for megabytes.
constexpr std::size_t kBytesPerInstruction = 16;

/// The thread's processor clock is a system call, dearer than a short run; the machine's clock, which never runs
/// slower, stands for it until a run has gone on for this long.
constexpr std::uint64_t kFirstProcessorReadNs = os::kNanosecondsPerMillisecond;

/// A shorter bound on processor time for tests; 0 for none.
std::atomic<std::int64_t> g_iProcessorMsForTests = 0;

enum class Stop { None, Instructions, Memory, ProcessorTime };

/// Where the bound on a run's processor time came from: its own, or less, what is left of the account of the load under
/// way or of the file's time while the stage plays.
enum class TimeBound { Run, Load, Play };

/// The processor time of one run. The machine's clock is cheap and never behind the thread's processor clock, so
/// that is read only when the machine's clock says that the bound may have been reached.
class RunTime {
public:
    void Start(std::uint64_t limitNs)
    {
        m_limitNs = limitNs;
        m_usedNs = 0;
        m_bProcessorRead = false;
        m_wallAtReadNs = limitNs != 0 ? os::SystemNanoseconds() : 0;
    }

    bool PastLimit()
    {
        if (m_limitNs == 0)
            return false;
        const std::uint64_t wallNs = os::SystemNanoseconds();
        const std::uint64_t sinceReadNs = wallNs - m_wallAtReadNs;
        if (!m_bProcessorRead) {
            if (sinceReadNs < kFirstProcessorReadNs && sinceReadNs <= m_limitNs)
                return false;
            // The processor time before this is taken to be as long as the machine's: at most a look's worth more, and
            // whatever the thread waited meanwhile, for a processor or at a breakpoint.
            m_usedNs = sinceReadNs;
            m_bProcessorRead = true;
        } else {
            if (m_usedNs + sinceReadNs <= m_limitNs)
                return false;
            m_usedNs += os::ThreadProcessorNanoseconds() - m_processorAtReadNs;
        }
        m_processorAtReadNs = os::ThreadProcessorNanoseconds();
        m_wallAtReadNs = wallNs;
        return m_usedNs > m_limitNs;
    }

    /// The processor time of the run so far; for a short one the machine's clock stands for it, at no system call.
    std::uint64_t UsedNs() const
    {
        if (m_limitNs == 0)
            return 0;
        if (!m_bProcessorRead)
            return os::SystemNanoseconds() - m_wallAtReadNs;
        return m_usedNs + (os::ThreadProcessorNanoseconds() - m_processorAtReadNs);
    }

private:
    std::uint64_t m_limitNs = 0;
    std::uint64_t m_usedNs = 0;
    bool m_bProcessorRead = false;
    std::uint64_t m_processorAtReadNs = 0;
    std::uint64_t m_wallAtReadNs = 0;
};

/// Lives beside its interpreter, as the user data of its allocator.
struct Allowance {
    LuaBounds bounds;
    std::size_t bytesInUse = 0;
    std::int64_t iInstructionsLeft = 0;
    /// Bytes asked for in this run that have not yet made up a whole instruction.
    std::size_t bytesUncharged = 0;
    int iRunDepth = 0;
    Stop stop = Stop::None;
    /// The thread that runs: the one that the host called into, or a coroutine that a script resumed. The allocator
    /// shortens its count as memory grows.
    lua_State* pRunState = nullptr;
    RunTime time = {};
    std::uint64_t processorNsOfRun = 0;
    TimeBound timeBound = TimeBound::Run;
    /// What the run's processor time is charged to, if anything.
    LoadAccount* pLoad = nullptr;
    ScriptTimeAllowance* pPlayTime = nullptr;
    /// And to the time that the file shares with the others of its stage or dancer.
    ScriptTimeAllowance* pSharedPlayTime = nullptr;
    int iAllocationsToLook = 0;
    std::size_t bytesToLook = 0;
    LuaOutputAccount* pOutputAccount = nullptr;
    /// Instructions that native work may charge before the next look at the time.
    std::int64_t iChargedToLook = 0;

    /// Instructions, or allocations, between two looks at the time.
    int LookPeriod() const
    {
        const std::size_t period = kBytesBetweenLooks / std::max<std::size_t>(bytesInUse, 1);
        return static_cast<int>(std::clamp<std::size_t>(period, kCountEveryInstruction, kCountPeriod));
    }

    /// Spends instructions of the run, and gives why it must stop: a run once stopped stays stopped.
    Stop Spend(std::int64_t iInstructions)
    {
        if (stop != Stop::None)
            return stop;
        if (bounds.iInstructions == 0)
            return Stop::None;
        iInstructionsLeft -= iInstructions;
        return iInstructionsLeft > 0 ? Stop::None : Stop::Instructions;
    }

    /// Looks at the run's processor time, and counts the native work until the next look afresh.
    Stop Look()
    {
        iChargedToLook = LookPeriod();
        return time.PastLimit() ? Stop::ProcessorTime : Stop::None;
    }

    /// Native work charged to the run looks at the time as often as the count hook does for instructions.
    Stop Charge(std::int64_t iInstructions)
    {
        const Stop why = Spend(iInstructions);
        if (why != Stop::None || bounds.iProcessorMs == 0)
            return why;
        iChargedToLook -= iInstructions;
        return iChargedToLook > 0 ? Stop::None : Look();
    }

    /// Why an allocation of the run is refused. Only a script can be refused memory: outside a run the host allocates
    /// where no error may be raised. A run that has been stopped gets nothing more; what a run allocates is charged to
    /// its instructions.
    Stop Admit(std::size_t growth)
    {
        if (iRunDepth == 0)
            return Stop::None;
        if (stop != Stop::None)
            return stop;
        if (bounds.memoryBytes != 0 && bytesInUse + growth > bounds.memoryBytes)
            return Stop::Memory;
        bytesUncharged += growth;
        const Stop why = Spend(static_cast<std::int64_t>(bytesUncharged / kBytesPerInstruction));
        bytesUncharged %= kBytesPerInstruction;
        return why != Stop::None || !PastTimeAtLook(growth) ? why : Stop::ProcessorTime;
    }

    /// A refused allocation raises Lua's memory error, which a script may catch: from then on the thread that runs
    /// is stopped at its next instruction.
    void Refuse(Stop why);

    /// A native function that allocates as it works is stopped at its next request once the run is past its time.
    bool PastTimeAtLook(std::size_t growth);

    /// Gives a thread that is about to run again the pace that the state needs now. Its count was set when it last
    /// ran, and the state may have grown since, or the run been stopped.
    void Pace(lua_State* thread) const;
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
        if (const Stop why = allowance.Admit(newSize - oldSize); why != Stop::None) {
            allowance.Refuse(why);
            return nullptr;
        }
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

bool Allowance::PastTimeAtLook(std::size_t growth)
{
    if (iRunDepth == 0 || bounds.iProcessorMs == 0)
        return false;
    if (--iAllocationsToLook > 0 && bytesToLook > growth) {
        bytesToLook -= growth;
        return false;
    }
    const int period = LookPeriod();
    iAllocationsToLook = period;
    bytesToLook = kBytesAllocatedBetweenLooks;
    // What was allocated may be what the next instructions work over, without allocating again.
    if (pRunState && lua_gethookcount(pRunState) > period)
        SetCountPeriod(pRunState, period);
    if (!time.PastLimit())
        return false;
    stop = Stop::ProcessorTime;
    return true;
}

void Allowance::Refuse(Stop why)
{
    if (stop == Stop::None)
        stop = why;
    if (pRunState && lua_gethook(pRunState))
        SetCountPeriod(pRunState, kCountEveryInstruction);
}

void Allowance::Pace(lua_State* thread) const
{
    if (iRunDepth == 0 || !lua_gethook(thread))
        return;
    const int period = stop != Stop::None ? kCountEveryInstruction : LookPeriod();
    // Setting the count starts it again: left alone when it is short enough, so that a coroutine resumed again and
    // again keeps counting towards its next look.
    if (lua_gethookcount(thread) > period)
        SetCountPeriod(thread, period);
}

/// While a script's coroutine runs, it is the thread that the allocator paces; the one that resumed it is paced again
/// when it goes on, by all that the coroutine allocated.
class ScopedRunningThread {
public:
    ScopedRunningThread(Allowance& allowance, lua_State* thread)
        : m_allowance(allowance), m_pOuter(std::exchange(allowance.pRunState, thread))
    {
        m_allowance.Pace(thread);
    }

    ~ScopedRunningThread()
    {
        m_allowance.pRunState = m_pOuter;
        if (m_pOuter)
            m_allowance.Pace(m_pOuter);
    }

    ScopedRunningThread(const ScopedRunningThread&) = delete;
    ScopedRunningThread& operator=(const ScopedRunningThread&) = delete;

private:
    Allowance& m_allowance;
    lua_State* m_pOuter;
};

/// `coroutine.resume(co, ...)`.
int GuardResume(lua_State* L)
{
    Allowance* const allowance = FindAllowance(L);
    lua_State* const thread = lua_tothread(L, 1);
    if (!allowance || !thread || allowance->iRunDepth == 0)
        return LuaCallGuarded(L);
    const ScopedRunningThread running(*allowance, thread);
    return LuaCallGuarded(L);
}

/// The function that `coroutine.wrap` makes. Its upvalues are the coroutine, where the library's function finds it,
/// and that function, which runs in this frame.
constexpr int kWrappedThread = 1;
constexpr int kWrappedFunction = 2;

int ResumeWrapped(lua_State* L)
{
    const lua_CFunction resume = lua_tocfunction(L, lua_upvalueindex(kWrappedFunction));
    Allowance* const allowance = FindAllowance(L);
    lua_State* const thread = lua_tothread(L, lua_upvalueindex(kWrappedThread));
    if (!allowance || !thread || allowance->iRunDepth == 0)
        return resume(L);
    const ScopedRunningThread running(*allowance, thread);
    return resume(L);
}

/// `coroutine.wrap(f)`.
int GuardWrap(lua_State* L)
{
    LuaCallGuarded(L);
    // The library's function keeps the coroutine as its only upvalue.
    if (!lua_iscfunction(L, -1) || !lua_getupvalue(L, -1, kWrappedThread))
        return 1;
    if (!lua_isthread(L, -1)) {
        lua_pop(L, 1);
        return 1;
    }
    lua_insert(L, -2);
    lua_pushcclosure(L, ResumeWrapped, 2);
    return 1;
}

/// What the stopped script held is garbage now, or will be once the model that holds it goes; and a script may have
/// stopped the collector. Left lying, it would count against the memory of the next script, whatever stopped this one.
int CollectGarbage(lua_State* L)
{
    lua_gc(L, LUA_GCRESTART, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

std::string StopLine(const Allowance& allowance)
{
    const char* const origin = ScopedScriptOrigin::Current();
    const char* const file = origin ? origin : "an unnamed file";
    switch (allowance.stop) {
    case Stop::Instructions:
        return os::Format("A script of %s was stopped: it ran past %lld instructions", file,
                          static_cast<long long>(allowance.bounds.iInstructions));
    case Stop::Memory:
        return os::Format("A script of %s was stopped: it asked for more than %zu bytes", file,
                          allowance.bounds.memoryBytes);
    case Stop::ProcessorTime: {
        const auto iMs = static_cast<long long>((allowance.processorNsOfRun + os::kNanosecondsPerMillisecond - 1)
                                                / os::kNanosecondsPerMillisecond);
        if (allowance.timeBound == TimeBound::Load) {
            return os::Format("A script of %s was stopped: it ran past the %lld ms of processor time that its load "
                              "had left",
                              file, iMs);
        }
        return os::Format("A script of %s was stopped: it ran past %lld ms of processor time", file, iMs);
    }
    case Stop::None: break;
    }
    return {};
}

/// Raised as a memory error, which reaches no message handler: one raised in a hook would run the handler with the
/// count switched off, and the script's own handler could loop there.
void StopRun(lua_State* L, Allowance& allowance, Stop why)
{
    if (allowance.stop == Stop::None)
        allowance.stop = why;
    SetCountPeriod(L, kCountEveryInstruction);
    lua_newuserdata(L, 1);
}

std::int64_t ProcessorMsOfRun(const LuaBounds& bounds)
{
    const std::int64_t forTests = g_iProcessorMsForTests;
    return bounds.iProcessorMs != 0 && forTests != 0 ? std::min(bounds.iProcessorMs, forTests) : bounds.iProcessorMs;
}

/// The bound on the processor time of a run of a file's scripts that starts: its own, and at most what the load under
/// way has left, or, with no load under way, what the file's scripts have left of their time and what its stage or
/// dancer has left of the time that its files share. Other runs are the host's own work, and so are those of a load
/// whose account is spent, which runs none of its files' scripts: they are held to their own bound.
std::uint64_t StartTimeBound(Allowance& allowance)
{
    const std::uint64_t ownNs =
        static_cast<std::uint64_t>(ProcessorMsOfRun(allowance.bounds)) * os::kNanosecondsPerMillisecond;
    allowance.timeBound = TimeBound::Run;
    allowance.pLoad = nullptr;
    allowance.pPlayTime = nullptr;
    allowance.pSharedPlayTime = nullptr;
    ScriptTimeAllowance* const pPlayTime = ownNs != 0 ? ScopedScriptOrigin::CurrentPlayTime() : nullptr;
    if (!pPlayTime)
        return ownNs;
    std::uint64_t leftNs = ownNs;
    TimeBound from = TimeBound::Load;
    if (LoadAccount* const pLoad = LoadAccount::Current()) {
        if (!pLoad->HasLeft())
            return ownNs;
        allowance.pLoad = pLoad;
        leftNs = pLoad->ProcessorNsLeft();
    } else {
        allowance.pPlayTime = pPlayTime;
        leftNs = pPlayTime->Left(ownNs);
        if (ScriptTimeAllowance* const pShared = ScopedPlayTime::Current()) {
            allowance.pSharedPlayTime = pShared;
            leftNs = std::min(leftNs, pShared->Left(ownNs));
        }
        from = TimeBound::Play;
    }
    if (leftNs >= ownNs)
        return ownNs;
    allowance.timeBound = from;
    // Nothing left is a bound too: 0 would be none.
    return std::max<std::uint64_t>(leftNs, 1);
}

/// Charges the run's processor time to what bounded it. Work of a load that charges all that the thread does takes the
/// run's time with it.
void ChargeTime(Allowance& allowance)
{
    if (!allowance.pLoad && !allowance.pPlayTime)
        return;
    const std::uint64_t usedNs = allowance.time.UsedNs();
    const char* const file = ScopedScriptOrigin::Current();
    if (LoadAccount* const pLoad = std::exchange(allowance.pLoad, nullptr)) {
        if (!ScopedLoadWork::IsUnderWay())
            pLoad->ChargeProcessorNs(usedNs, file);
        if (allowance.stop == Stop::ProcessorTime && allowance.timeBound == TimeBound::Load)
            pLoad->Spend(file);
    }
    if (ScriptTimeAllowance* const pPlayTime = std::exchange(allowance.pPlayTime, nullptr))
        pPlayTime->Spend(usedNs);
    if (ScriptTimeAllowance* const pShared = std::exchange(allowance.pSharedPlayTime, nullptr))
        pShared->Spend(usedNs);
}

} // namespace

ScopedProcessorTimeBound::ScopedProcessorTimeBound(std::int64_t iProcessorMs)
    : m_iOuterMs(g_iProcessorMsForTests.exchange(iProcessorMs))
{
}

ScopedProcessorTimeBound::~ScopedProcessorTimeBound()
{
    g_iProcessorMsForTests = m_iOuterMs;
}

void LuaPaceCoroutines(lua_State* L)
{
    const Allowance* const allowance = FindAllowance(L);
    if (!allowance || (allowance->bounds.iInstructions == 0 && allowance->bounds.iProcessorMs == 0))
        return;
    LuaGuard(L, LUA_COLIBNAME, {"resume"}, GuardResume);
    LuaGuard(L, LUA_COLIBNAME, {"wrap"}, GuardWrap);
}

lua_State* LuaNewState(const LuaBounds& bounds)
{
    auto* const allowance = new Allowance{.bounds = bounds};
    lua_State* const L = lua_newstate(Allocate, allowance);
    if (!L) {
        delete allowance;
        return nullptr;
    }
    lua_atpanic(L, Panic);
    if (bounds.iInstructions != 0 || bounds.iProcessorMs != 0)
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
    if (!allowance || allowance->iRunDepth == 0)
        return;
    Stop why = allowance->Spend(lua_gethookcount(L));
    if (why == Stop::None)
        why = allowance->Look();
    if (why != Stop::None)
        return StopRun(L, *allowance, why);
    // A coroutine that was stopped in an earlier run may be resumed in this one, and the state may have grown.
    if (const int period = allowance->LookPeriod(); lua_gethookcount(L) != period)
        SetCountPeriod(L, period);
}

void LuaChargeInstructions(lua_State* L, std::int64_t iInstructions)
{
    Allowance* const allowance = FindAllowance(L);
    if (!allowance || allowance->iRunDepth == 0)
        return;
    if (const Stop why = allowance->Charge(iInstructions); why != Stop::None)
        StopRun(L, *allowance, why);
}

void LuaChargeHeldBytes(lua_State* L, std::size_t bytes)
{
    Allowance* const allowance = FindAllowance(L);
    if (!allowance || allowance->iRunDepth == 0 || allowance->bounds.memoryBytes == 0)
        return;
    if (allowance->stop != Stop::None || allowance->bytesInUse + bytes > allowance->bounds.memoryBytes)
        StopRun(L, *allowance, Stop::Memory);
}

bool LuaBoundsInstructions(lua_State* L)
{
    const Allowance* const allowance = FindAllowance(L);
    return allowance && allowance->bounds.iInstructions != 0;
}

bool LuaHasBounds(lua_State* L)
{
    const Allowance* const allowance = FindAllowance(L);
    return allowance
           && (allowance->bounds.iInstructions != 0 || allowance->bounds.memoryBytes != 0
               || allowance->bounds.iProcessorMs != 0);
}

void LuaBeginRun(lua_State* L)
{
    Allowance* const allowance = FindAllowance(L);
    if (!allowance || allowance->iRunDepth++ > 0)
        return;

    allowance->stop = Stop::None;
    allowance->iInstructionsLeft = allowance->bounds.iInstructions;
    allowance->bytesUncharged = 0;
    allowance->pRunState = L;
    allowance->processorNsOfRun = StartTimeBound(*allowance);
    allowance->time.Start(allowance->processorNsOfRun);
    const int period = allowance->LookPeriod();
    allowance->iAllocationsToLook = period;
    allowance->bytesToLook = kBytesAllocatedBetweenLooks;
    allowance->iChargedToLook = period;
    if ((allowance->bounds.iInstructions != 0 || allowance->bounds.iProcessorMs != 0) && lua_gethookcount(L) != period)
        SetCountPeriod(L, period);
}

void LuaEndRun(lua_State* L)
{
    Allowance* const allowance = FindAllowance(L);
    if (!allowance || --allowance->iRunDepth > 0)
        return;
    allowance->pRunState = nullptr;
    if (allowance->stop == Stop::None)
        return ChargeTime(*allowance);

    if (ScopedScriptOrigin::IsMarked())
        LuaLogAboutFile(kLogError, StopLine(*allowance));
    else
        LuaLogAfterRun(L, kLogError, StopLine(*allowance));
    ChargeTime(*allowance);
    // A script stopped where its load ran out is not its file's fault: the load's other scripts are refused, and the
    // file's own are owed to the next load.
    if (allowance->stop != Stop::ProcessorTime || allowance->timeBound != TimeBound::Load)
        ScopedScriptOrigin::MarkStopped();
    lua_cpcall(L, CollectGarbage, nullptr);
    allowance->stop = Stop::None;
}

LuaOutputAccount* LuaGetOutputAccount(lua_State* L)
{
    const Allowance* const allowance = FindAllowance(L);
    return allowance ? allowance->pOutputAccount : nullptr;
}

bool LuaSetOutputAccount(lua_State* L, LuaOutputAccount* account)
{
    Allowance* const allowance = FindAllowance(L);
    if (allowance)
        allowance->pOutputAccount = account;
    return allowance != nullptr;
}
