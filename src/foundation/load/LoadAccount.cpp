/*
 * Keeps a running total of what one load spends and refuses further work once a bound is passed.
 * ScopedLoadAccount sets the thread's current account, ScopedLoadWork measures processor time and
 * charges it there, and other work is charged directly. Every overrun ends in Overrun, which sets
 * the one flag that all charges then answer to. Accounts and work depth belong to a thread; only
 * the budget for tests is shared, under a lock.
 */
#include "foundation/load/LoadAccount.h"

#include "foundation/log/VLogOutput.h"
#include "platform/os/Clock.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

thread_local LoadAccount* g_pCurrent = nullptr;
thread_local int g_iWorkDepth = 0;

std::mutex g_budgetForTestsLock;
std::optional<LoadAccount::Budget> g_budgetForTests;

LoadAccount::Budget BudgetToUse(const LoadAccount::Budget& budget)
{
    const std::scoped_lock lock(g_budgetForTestsLock);
    return g_budgetForTests.value_or(budget);
}

/// Adds to a tally and tells whether it stays within its bound.
template <class Count>
bool Add(Count& used, Count amount, Count bound)
{
    // The amount is compared with what remains, and an overrun is stored as bound + 1. With a
    // bound of 100 and 70 used, 40 more exceeds the 30 left, so the tally becomes 101 and stays
    // there.
    used = amount > bound - std::min(used, bound) ? bound + 1 : used + amount;
    return used <= bound;
}

} // namespace

LoadAccount::LoadAccount(const char* szLoad, const Budget& budget) : m_strLoad(szLoad ? szLoad : ""), m_budget(budget)
{
}

LoadAccount* LoadAccount::Current()
{
    return g_pCurrent;
}

std::uint64_t LoadAccount::ProcessorNsLeft() const
{
    // The tally can stand one above its bound, so the comparison also keeps the unsigned
    // subtraction from wrapping.
    return m_bSpent || m_used.processorNs >= m_budget.processorNs ? 0 : m_budget.processorNs - m_used.processorNs;
}

bool LoadAccount::ChargeProcessorNs(std::uint64_t ns, const char* szFile)
{
    // A charge within its own bound still returns false when another kind of work has spent the
    // account, hence HasLeft.
    return Add(m_used.processorNs, ns, m_budget.processorNs) ? HasLeft() : Overrun(szFile, "processor time");
}

bool LoadAccount::ChargeBytes(std::size_t bytes, const char* szFile)
{
    return Add(m_used.bytes, bytes, m_budget.bytes) ? HasLeft() : Overrun(szFile, "memory");
}

bool LoadAccount::ChargeModel(const char* szFile)
{
    return Add(m_used.models, std::size_t{1}, m_budget.models) ? HasLeft() : Overrun(szFile, "models");
}

void LoadAccount::Spend(const char* szFile)
{
    Overrun(szFile, "processor time");
}

bool LoadAccount::Overrun(const char* szFile, const char* szWhat)
{
    // Only the first overrun gets past this line, so the file named and the log entry are never
    // replaced by a later one.
    if (std::exchange(m_bSpent, true))
        return false;
    m_strSpentBy = szFile ? szFile : "an unnamed file";
    // Straight to the log, past every bound on what scripts may write: a user must learn why the stage came up bare.
    VLogOutput(kLogError, "Loading %s spent its %s at %s: the rest of it loads without what its files still ask for",
               m_strLoad.c_str(), szWhat, m_strSpentBy.c_str());
    return false;
}

ScopedLoadAccount::ScopedLoadAccount(const char* szLoad, const LoadAccount::Budget& budget)
{
    // An inner scope joins the outer account and ignores its own name and budget. m_own stays
    // empty, which tells the destructor to leave the current account in place.
    if (g_pCurrent) {
        m_pAccount = g_pCurrent;
        return;
    }
    m_pAccount = &m_own.emplace(szLoad, BudgetToUse(budget));
    g_pCurrent = m_pAccount;
}

ScopedLoadAccount::~ScopedLoadAccount()
{
    if (m_own)
        g_pCurrent = nullptr;
}

ScopedLoadWork::ScopedLoadWork(const char* szFile) : m_pAccount(g_pCurrent), m_szFile(szFile)
{
    if (!m_pAccount)
        return;
    // Only the outermost scope reads the clock. Its span already includes the nested ones, so
    // charging those too would count their time twice.
    m_bOutermost = g_iWorkDepth++ == 0;
    if (m_bOutermost)
        m_startNs = os::ThreadProcessorNanoseconds();
}

bool ScopedLoadWork::IsUnderWay()
{
    return g_iWorkDepth > 0;
}

ScopedLoadWork::~ScopedLoadWork()
{
    if (!m_pAccount)
        return;
    --g_iWorkDepth;
    // The charge goes to the account found at construction, which must therefore outlive this
    // scope.
    if (m_bOutermost)
        m_pAccount->ChargeProcessorNs(os::ThreadProcessorNanoseconds() - m_startNs, m_szFile);
}

ScopedLoadBudgetForTests::ScopedLoadBudgetForTests(const LoadAccount::Budget& budget)
{
    const std::scoped_lock lock(g_budgetForTestsLock);
    // The budget replaced is kept for the destructor, so these scopes can nest if they end in
    // reverse order. Accounts already open keep the budget they were given.
    m_outer = std::exchange(g_budgetForTests, budget);
}

ScopedLoadBudgetForTests::~ScopedLoadBudgetForTests()
{
    const std::scoped_lock lock(g_budgetForTestsLock);
    g_budgetForTests = m_outer;
}
