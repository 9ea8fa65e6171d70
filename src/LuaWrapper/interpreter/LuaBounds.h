#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

/// What the scripts of an interpreter may spend. A run starts when the host calls into the interpreter and ends when
/// that call returns; calls that the scripts make back into the host belong to the same run. A script over a bound is
/// stopped with Lua's memory error, which reaches no message handler, and from then on every allocation of the run
/// fails, every instruction, and every charge of native work, so that catching the error gains nothing. When the run
/// ends, a log line names the file that the script came from (see ScopedScriptOrigin).
struct LuaBounds {
    /// Lua instructions in one run; 0 for no bound. Native functions charge their work to it in instructions (see
    /// LuaChargeInstructions), and every allocation of the run its size.
    std::int64_t iInstructions = 0;
    /// Bytes that the whole interpreter holds while a run is under way; 0 for no bound.
    std::size_t memoryBytes = 0;
    /// Processor time of one run, in milliseconds; 0 for no bound. It holds what the count of instructions misses:
    /// an instruction or a native function whose work grows with the texts and tables that it is given. It is looked
    /// at where instructions are counted or charged and as memory is asked for, the more often the more the
    /// interpreter holds.
    std::int64_t iProcessorMs = 0;
};

/// For the scripts inside data files. The event scripts of a model run a few hundred instructions and hold a few
/// kilobytes; these stop a script that loops in a fraction of a second, and one that hoards long before it matters.
/// A model's event script takes under 0.2 ms a call, and the largest call of any real script (registering the game's
/// own player script) under 6 ms: the bound on time is far above both.
inline constexpr LuaBounds kDataFileScriptBounds{
    .iInstructions = 20'000'000, .memoryBytes = 64u << 20, .iProcessorMs = 2'000};

/// While it lasts, every run of an interpreter with a bound on processor time gets at most this one, for tests, which
/// cannot wait for the real bound.
class ScopedProcessorTimeBound {
public:
    explicit ScopedProcessorTimeBound(std::int64_t iProcessorMs);
    ~ScopedProcessorTimeBound();
    ScopedProcessorTimeBound(const ScopedProcessorTimeBound&) = delete;
    ScopedProcessorTimeBound& operator=(const ScopedProcessorTimeBound&) = delete;

private:
    std::int64_t m_iOuterMs;
};

/// An interpreter held to the bounds, or null. Close it with LuaCloseState.
lua_State* LuaNewState(const LuaBounds& bounds);
void LuaCloseState(lua_State* L);

/// The bytes that an interpreter from LuaNewState holds; 0 for one from elsewhere.
std::size_t LuaBytesInUse(lua_State* L);

/// Called by any hook that takes the place of ours, for count events: it keeps the count going, and raises the error
/// that stops a script over its bound. Such a hook keeps the count mask and the count that it found.
void LuaCountInstructions(lua_State* L);

/// The one door through which native work is charged to the run, in instructions: every loop that a script drives
/// pays for its steps here as it goes. Raises the error that stops a script over its bound, and that of a run stopped
/// before, whatever caught it; looks at the processor time as often as the count hook does.
void LuaChargeInstructions(lua_State* L, std::int64_t iInstructions);

/// Sets bytes that the host makes for the run from what a script gave it (the copies of its results) against the bound
/// on memory, beside what the interpreter holds: they are as much the script's as what it allocates. Raises the error
/// that stops a script over its bound. Their making is charged as native work, through LuaStepCharge.
void LuaChargeHeldBytes(lua_State* L, std::size_t bytes);

/// What one instruction's worth of native work is: bytes gone through one at a time, and bytes copied or compared
/// whole, as the C library does it.
inline constexpr std::size_t kBytesWalkedPerInstruction = 16;
inline constexpr std::size_t kBytesCopiedPerInstruction = 64;

/// The steps of a native loop, charged through LuaChargeInstructions in lots, so that a short step costs no call.
/// Bytes are charged as they add up to instructions. Settle before the loop hands back its results; what is not
/// settled is not charged.
class LuaStepCharge {
public:
    explicit LuaStepCharge(lua_State* L) : m_pL(L) {}

    void Steps(std::int64_t iSteps)
    {
        m_iSteps += iSteps;
        if (m_iSteps >= kStepsPerCharge)
            Settle();
    }

    void Walked(std::size_t bytes) { Bytes(bytes * (kBytesCopiedPerInstruction / kBytesWalkedPerInstruction)); }
    void Copied(std::size_t bytes) { Bytes(bytes); }

    void Settle()
    {
        const std::int64_t iSteps = m_iSteps;
        m_iSteps = 0;
        LuaChargeInstructions(m_pL, iSteps);
    }

private:
    /// As many as the count hook lets run between two looks.
    static constexpr std::int64_t kStepsPerCharge = 1000;

    /// In bytes copied.
    void Bytes(std::size_t bytes)
    {
        m_bytes += bytes;
        const auto iSteps = static_cast<std::int64_t>(m_bytes / kBytesCopiedPerInstruction);
        m_bytes %= kBytesCopiedPerInstruction;
        if (iSteps > 0)
            Steps(iSteps);
    }

    lua_State* m_pL;
    std::int64_t m_iSteps = 0;
    std::size_t m_bytes = 0;
};

/// Puts guards in front of `coroutine.resume` and of the functions that `coroutine.wrap` makes, so that a coroutine
/// looks at the bounds as often as the interpreter needs while it runs, however long ago it last ran. For an
/// interpreter with a bound on instructions or time; call once its libraries are open.
void LuaPaceCoroutines(lua_State* L);

/// Whether an interpreter from LuaNewState has a bound on instructions.
bool LuaBoundsInstructions(lua_State* L);
/// Whether an interpreter from LuaNewState has any bound: on instructions, memory or processor time.
bool LuaHasBounds(lua_State* L);

/// The host's calls into an interpreter are marked by these, the outermost of them being a run.
void LuaBeginRun(lua_State* L);
void LuaEndRun(lua_State* L);

/// The account of what the scripts of an interpreter from LuaNewState write (see LuaOutput.h), kept beside its bounds,
/// where finding it takes no lock. Null until it is set, and for an interpreter from elsewhere, which cannot keep one.
/// The setter owns it.
struct LuaOutputAccount;
LuaOutputAccount* LuaGetOutputAccount(lua_State* L);
bool LuaSetOutputAccount(lua_State* L, LuaOutputAccount* account);
