/*
 * Makes chosen operations fail on demand. The constructor fills in the operation's plan, each
 * query counts it down, and the destructor disarms it. There is one plan for an operation, so a
 * later fault replaces an earlier one.
 */
#include "platform/gpu/ScopedFault.h"

#include <array>
#include <atomic>
#include <mutex>

namespace gpu {
namespace {

struct Plan {
    std::atomic<bool> armed = false; ///< spares every ordinary call the lock
    Error error = Error::None;
    int spared = 0;
    int failures = 0;
};

std::mutex g_mutex;
std::array<Plan, static_cast<std::size_t>(Operation::Count)> g_plans;

Plan& PlanOf(Operation operation)
{
    return g_plans[static_cast<std::size_t>(operation)];
}

} // namespace

ScopedFault::ScopedFault(Operation operation, Error error, int spared, int failures) : m_operation(operation)
{
    const std::lock_guard lock(g_mutex);
    Plan& plan = PlanOf(operation);
    plan.error = error;
    plan.spared = spared;
    plan.failures = failures;
    plan.armed = true;
}

ScopedFault::~ScopedFault()
{
    PlanOf(m_operation).armed = false;
}

bool ScopedFault::Strikes(Operation operation)
{
    Plan& plan = PlanOf(operation);
    if (!plan.armed)
        return false;

    const std::lock_guard lock(g_mutex);
    // With 2 spared and 1 failure, the first two calls pass, the third fails and the rest pass.
    if (plan.spared > 0) {
        --plan.spared;
        return false;
    }
    if (plan.failures == 0)
        return false;
    // kAlways is not counted down, so it lasts until disarmed.
    if (plan.failures != kAlways)
        --plan.failures;
    Fail(plan.error);
    return true;
}

} // namespace gpu
