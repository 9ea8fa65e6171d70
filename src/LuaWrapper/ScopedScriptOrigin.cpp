/*
 * Keeps a chain of the files whose scripts run on each thread, and decides from their marks
 * whether a script is refused. MarkStopped writes the marks and Refusing reads them; the other
 * queries combine its answer with the account of the load under way.
 */
#include "LuaWrapper/ScopedScriptOrigin.h"

#include "foundation/load/LoadAccount.h"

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

ScriptTimeAllowance* ScopedScriptOrigin::CurrentPlayTime()
{
    return g_pInnermost && g_pInnermost->m_pStops ? &g_pInnermost->m_pStops->m_playTime : nullptr;
}

// If A loads B and B loads C, a stop in C sets m_bStopped for C and m_bPartStopped for B and A.
// Scopes without a mark are passed over.
void ScopedScriptOrigin::MarkStopped()
{
    if (!g_pInnermost)
        return;
    if (g_pInnermost->m_pStops)
        g_pInnermost->m_pStops->m_bStopped = true;
    for (const ScopedScriptOrigin* pOuter = g_pInnermost->m_pOuter; pOuter; pOuter = pOuter->m_pOuter) {
        if (pOuter->m_pStops)
            pOuter->m_pStops->m_bPartStopped = true;
    }
}

// If A loads B and then D, a stop in B makes A refuse D, while a script run with A innermost still
// passes.
const ScopedScriptOrigin* ScopedScriptOrigin::Refusing()
{
    if (!g_pInnermost)
        return nullptr;
    if (g_pInnermost->m_pStops && g_pInnermost->m_pStops->m_bStopped)
        return g_pInnermost;
    // A file's own scripts still run after a script of its part was stopped; those of its other parts do not.
    for (const ScopedScriptOrigin* pOuter = g_pInnermost->m_pOuter; pOuter; pOuter = pOuter->m_pOuter) {
        if (pOuter->m_pStops && (pOuter->m_pStops->m_bStopped || pOuter->m_pStops->m_bPartStopped))
            return pOuter;
    }
    return nullptr;
}

bool ScopedScriptOrigin::IsStopped()
{
    const LoadAccount* const pLoad = LoadAccount::Current();
    return Refusing() != nullptr || (pLoad && !pLoad->HasLeft());
}

bool ScopedScriptOrigin::IsRefusedByItsLoad()
{
    const ScopedScriptOrigin* const pRefusing = Refusing();
    const LoadAccount* const pLoad = LoadAccount::Current();
    // The file's own mark takes precedence: when it refuses, the load's account is not asked.
    return pRefusing ? pRefusing != g_pInnermost : pLoad && !pLoad->HasLeft();
}

const char* ScopedScriptOrigin::TakeRefusalToTell()
{
    const ScopedScriptOrigin* const pRefusing = Refusing();
    // Refusing returns only scopes that have a mark, so m_pStops is not null here.
    return pRefusing && !std::exchange(pRefusing->m_pStops->m_bRefusalTold, true) ? pRefusing->m_szFile : nullptr;
}
