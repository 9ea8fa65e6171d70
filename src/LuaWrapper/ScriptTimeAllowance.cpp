/*
 * Keeps a budget of nanoseconds that Left refills by the clock and Spend reduces without going
 * below zero.
 */
#include "LuaWrapper/ScriptTimeAllowance.h"

#include "platform/os/Clock.h"

#include <algorithm>

std::uint64_t ScriptTimeAllowance::Left(std::uint64_t capNs)
{
    const std::uint64_t nowNs = os::ClockNanoseconds();
    const std::uint64_t filledNs = nowNs > m_filledAtNs ? (nowNs - m_filledAtNs) / kShareDivisor : 0;
    m_filledAtNs = std::max(nowNs, m_filledAtNs);
    // One second adds 50 ms. The tests subtract because a plain sum would overflow from the
    // initial UINT64_MAX.
    m_leftNs = filledNs >= capNs || m_leftNs >= capNs - filledNs ? capNs : m_leftNs + filledNs;
    return m_leftNs;
}

void ScriptTimeAllowance::Spend(std::uint64_t ns)
{
    m_leftNs -= std::min(m_leftNs, ns);
}

void ScriptTimeAllowance::Start(std::uint64_t leftNs)
{
    m_leftNs = leftNs;
    m_filledAtNs = os::ClockNanoseconds();
}
