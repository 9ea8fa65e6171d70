#pragma once

#include "LuaWrapper/LuaTrace.h"

#include <string>
#include <utility>

/// Collects what LuaTrace is given while it lives.
class TraceCapture {
public:
    TraceCapture() : m_pOuter(std::exchange(s_pCurrent, this)), m_pfnPrevious(LuaSetTraceFunc(Collect)) {}
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    ~TraceCapture()
    {
        LuaSetTraceFunc(m_pfnPrevious);
        s_pCurrent = m_pOuter;
    }

    /// What was traced since the last call.
    std::string Take() { return std::exchange(m_strText, {}); }

private:
    static void Collect(const char* text) { s_pCurrent->m_strText += text; }

    static inline TraceCapture* s_pCurrent = nullptr;

    TraceCapture* m_pOuter;
    LuaTextFunc m_pfnPrevious;
    std::string m_strText;
};
