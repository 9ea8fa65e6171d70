#include "LuaWrapper/ScopedScriptOrigin.h"

#include <utility>

namespace {

thread_local const ScopedScriptOrigin* g_pInnermost = nullptr;

} // namespace

ScopedScriptOrigin::ScopedScriptOrigin(const char* szFile, ScriptStopMark* pStops)
    : m_szFile(szFile), m_pStops(pStops), m_pOuter(std::exchange(g_pInnermost, this))
{
}

ScopedScriptOrigin::~ScopedScriptOrigin()
{
    g_pInnermost = m_pOuter;
}

const char* ScopedScriptOrigin::Current()
{
    return g_pInnermost ? g_pInnermost->m_szFile : nullptr;
}

void ScopedScriptOrigin::MarkStopped()
{
    if (g_pInnermost && g_pInnermost->m_pStops)
        g_pInnermost->m_pStops->m_bStopped = true;
}

bool ScopedScriptOrigin::IsStopped()
{
    return g_pInnermost && g_pInnermost->m_pStops && g_pInnermost->m_pStops->m_bStopped;
}

bool ScopedScriptOrigin::TakeRefusalToTell()
{
    return IsStopped() && !std::exchange(g_pInnermost->m_pStops->m_bRefusalTold, true);
}
