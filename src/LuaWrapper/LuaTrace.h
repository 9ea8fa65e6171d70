#pragma once

/// Shows GBK text, as it is, to whoever develops the scripts: on standard error unless a handler is installed.
void LuaTrace(const char* text);
[[gnu::format(printf, 1, 2)]] void LuaTraceFormat(const char* format, ...);

/// Shows GBK text to the user, or to LuaTrace while the host has installed no handler.
void LuaMessageBox(const char* text);

using LuaTextFunc = void (*)(const char* text);

// Both take null for the default, and return the previous handler.
LuaTextFunc LuaSetTraceFunc(LuaTextFunc handler);
LuaTextFunc LuaSetMessageBoxFunc(LuaTextFunc handler);
