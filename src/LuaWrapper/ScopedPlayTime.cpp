/*
 * Keeps the current allowance of each thread; each scope restores the one it replaced, so scopes
 * must end in reverse order.
 */
#include "LuaWrapper/ScopedPlayTime.h"

#include <utility>

namespace {

thread_local ScriptTimeAllowance* g_pInnermost = nullptr;

} // namespace

ScopedPlayTime::ScopedPlayTime(ScriptTimeAllowance& shared) : m_pOuter(std::exchange(g_pInnermost, &shared)) {}

ScopedPlayTime::~ScopedPlayTime()
{
    g_pInnermost = m_pOuter;
}

ScriptTimeAllowance* ScopedPlayTime::Current()
{
    return g_pInnermost;
}
