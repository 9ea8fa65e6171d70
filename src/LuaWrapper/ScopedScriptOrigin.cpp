#include "LuaWrapper/ScopedScriptOrigin.h"

#include <utility>

namespace {

thread_local const char* g_szOrigin = nullptr;

} // namespace

ScopedScriptOrigin::ScopedScriptOrigin(const char* szFile) : m_szOuter(std::exchange(g_szOrigin, szFile)) {}

ScopedScriptOrigin::~ScopedScriptOrigin()
{
    g_szOrigin = m_szOuter;
}

const char* ScopedScriptOrigin::Current()
{
    return g_szOrigin;
}
