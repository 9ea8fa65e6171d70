#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct lua_State;

/// What the scripts of an interpreter may write to the program's outputs (standard output, the debugger output and
/// the log), counted in bytes. The lines that the host writes about what a script did (its errors, a function not
/// found) count as the script's own; those about a marked file (a stop at the bounds, a refusal) are always written.
/// Past a bound the rest is dropped, and the log has one line that names the file that the script came from (see
/// ScopedScriptOrigin).
struct LuaOutputBounds {
    /// In one run (see LuaBounds); 0 for no bound.
    std::size_t runBytes = 0;
    /// In the whole life of the interpreter; 0 for no bound.
    std::size_t stateBytes = 0;
};

/// For the scripts inside data files. A model's script writes a few lines when something goes wrong; a run may write a
/// page of them, and all the models of a long session together a megabyte.
inline constexpr LuaOutputBounds kDataFileOutputBounds{.runBytes = 64u << 10, .stateBytes = 1u << 20};

/// Holds the interpreter's output to the bounds, and puts the print that keeps to them in the place of Lua's. Can raise
/// a Lua error. The account goes with LuaUnboundOutput, which the owner calls when it closes the interpreter.
void LuaBoundOutput(lua_State* L, const LuaOutputBounds& bounds);
void LuaUnboundOutput(lua_State* L);

/// The host's calls into an interpreter are marked by these, the outermost of them being a run.
void LuaBeginOutputRun(lua_State* L);
void LuaEndOutputRun(lua_State* L);

/// The part of the text that may still be written, which is then counted as written. All of it for an interpreter
/// without bounds.
std::string_view LuaAdmitOutput(lua_State* L, std::string_view text);

/// Logs a line of the host's about a run, such as its stop at the bounds, of scripts that have no file to mark. It
/// counts against the state's bound only: what the script wrote may have spent the run's, and the line must still be
/// told; but a host that calls such a script again and again cannot fill the log with it.
void LuaLogAfterRun(lua_State* L, int level, const std::string& line);

/// Logs a line of the host's about a file whose scripts are marked when they are stopped: the stop, the refusal of
/// the rest. It is written whatever the scripts have written: the mark lets it come once for each file loaded.
void LuaLogAboutFile(int level, const std::string& line);

/// The file whose scripts run (see ScopedScriptOrigin), as the lines about them name it.
const char* LuaScriptOrigin();

/// Whether nothing more may be written.
bool LuaOutputIsStopped(lua_State* L);

/// Charges a text that a script hands to an output to the run's instructions, as an allocation of its size is: the
/// conversions and the writing take time in proportion to it, written or not. Raises the error that stops a script over
/// its bound.
void LuaChargeOutput(lua_State* L, std::size_t bytes);

// LuaTrace and VLogOutput for lines that a script causes, held to its interpreter's bounds. A line past them is cut.
void LuaScriptTrace(lua_State* L, std::string_view text);
[[gnu::format(printf, 2, 3)]] void LuaScriptTraceFormat(lua_State* L, const char* format, ...);
[[gnu::format(printf, 3, 4)]] void LuaScriptLog(lua_State* L, int level, const char* format, ...);

/// `print` held to the bounds. Its first upvalue is the globals table in which it finds `tostring`.
int LuaBoundedPrint(lua_State* L);
