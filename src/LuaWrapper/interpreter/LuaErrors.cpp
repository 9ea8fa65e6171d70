/*
 * Turns Lua errors into trace lines and passes them to the debugger link of the state, if it has
 * one. LuaErrorHandler gets the error object, finds the place on the call stack, converts the text
 * with LuaErrorToAnsi and ends in LuaReportError. LuaParseErrorLine works the other way and takes
 * the line and message out of a finished error text.
 */
#include "LuaWrapper/interpreter/LuaErrors.h"

#include "LuaWrapper/CLuaStateMan.h"
#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/debugger/CScriptDebugLink.h"
#include "LuaWrapper/interpreter/LuaOutput.h"
#include "platform/os/Gbk.h"
#include "platform/os/Numbers.h"

#include <lua.hpp>

#include <optional>

namespace {

/// Cuts the text behind the first mark, and returns what came before the mark. Nothing when there is none.
std::optional<std::string_view> TakeUntil(std::string_view& text, std::string_view mark)
{
    const std::size_t offset = text.find(mark);
    if (offset == std::string_view::npos)
        return std::nullopt;
    const std::string_view before = text.substr(0, offset);
    text.remove_prefix(offset + mark.size());
    return before;
}

std::string ScriptWordsToAnsi(std::string_view text)
{
    // Text that is not valid UTF-8 is kept byte for byte.
    return os::IsValidUtf8(text) ? os::Utf8ToGbk(text) : std::string(text);
}

} // namespace

void LuaReportError(lua_State* L, const char* title, const char* path, int line, const char* text)
{
    // The path, line and text are not read here, so they may be null.
    if (!L) {
        LuaTraceFormat("%s, error caught by c++\n", title);
        return;
    }
    if (CScriptDebugLink* const link = g_LuaStateMan.FindActiveLink(L))
        link->ReportError(path, line, text);
    LuaScriptTraceFormat(L, "%s, %s %s:%d:%s\n", title, "From Lua:", path, line, text);
}

bool LuaParseErrorLine(std::string_view text, int* line, std::string* message)
{
    for (const char* mark : {"[", "\"", "\"", ":"}) {
        if (!TakeUntil(text, mark))
            return false;
    }
    const auto number = TakeUntil(text, ":");
    if (!number)
        return false;
    *line = os::ToInt(*number);
    *message = text;
    return true;
}

std::string LuaErrorToAnsi(std::string_view text)
{
    constexpr std::string_view kNameStart = "[string \"";
    constexpr std::string_view kNameEnd = "\"]";

    std::string ansi;
    while (const auto words = TakeUntil(text, kNameStart)) {
        ansi.append(ScriptWordsToAnsi(*words)).append(kNameStart);
        // A name without its end mark stays in the text and is converted as words.
        if (const auto name = TakeUntil(text, kNameEnd))
            ansi.append(*name).append(kNameEnd);
    }
    return ansi + ScriptWordsToAnsi(text);
}

int LuaErrorHandler(lua_State* L)
{
    // Other error objects, such as tables, are handed back as they came. A number passes as a
    // text.
    if (lua_gettop(L) == 0 || !lua_isstring(L, -1))
        return lua_gettop(L);

    // Scripts can call it too, as often as they like.
    LuaChargeOutput(L, lua_objlen(L, -1));
    // Level 0 is this handler, so level 1 is the function that was running when it was called.
    lua_Debug origin;
    if (!LuaOutputIsStopped(L) && lua_getstack(L, 1, &origin) && lua_getinfo(L, "Sl", &origin))
        LuaReportError(L, "Error:", origin.source, origin.currentline, LuaErrorToAnsi(lua_tostring(L, -1)).c_str());
    // With no result, the failed call gives nil as its error value instead of the text.
    return 0;
}
