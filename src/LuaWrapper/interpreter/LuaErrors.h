#pragma once

#include <string>
#include <string_view>

struct lua_State;

/// The global that holds the message handler of the host's calls. A script may replace it.
inline constexpr char kLuaErrorHandlerName[] = "_ERRORMESSAGE";

/// Traces an error, and tells the debugger when the interpreter's state has one. Without an interpreter the error is
/// the program's own, and only the title is shown. The texts are GBK.
void LuaReportError(lua_State* L, const char* title, const char* path, int line, const char* text);

/// Splits `[string "name"]:line:message`. False, with the outputs unchanged, for a text of another form.
bool LuaParseErrorLine(std::string_view text, int* line, std::string* message);

/// An error text mixes chunk names, which are GBK, with words quoted from the scripts, which are UTF-8.
std::string LuaErrorToAnsi(std::string_view text);

/// The message handler that every state starts with: it reports an error whose object is a text.
int LuaErrorHandler(lua_State* L);
