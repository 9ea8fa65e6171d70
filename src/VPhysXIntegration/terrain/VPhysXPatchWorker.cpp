/*
 * Loads cells on a thread of its own. Request queues an index, Run loads it and puts the result in
 * the done queue, and TakeDone collects it. Each queue has its own lock, and the loader runs under
 * neither.
 */
#include "VPhysXIntegration/terrain/VPhysXPatchWorker.h"

#include <algorithm>
#include <utility>

namespace {

constexpr VPhysXCellIndex kQuitRequest{-1, -1};

} // namespace

VPhysXPatchWorker::VPhysXPatchWorker(Loader loader) : m_Loader(std::move(loader)), m_Thread([this] { Run(); }) {}

VPhysXPatchWorker::~VPhysXPatchWorker()
{
    // The quit request queues up behind the others, so those are still loaded before the thread
    // ends.
    Enqueue(kQuitRequest);
    m_Thread.join();
}

void VPhysXPatchWorker::Request(VPhysXCellIndex index)
{
    if (!IsOnItsWay(index))
        Enqueue(index);
}

std::vector<VPhysXStreamGrid::Cell> VPhysXPatchWorker::TakeDone()
{
    // An empty result can mean a busy lock as well as no cells; whatever is there stays for the
    // next call.
    const std::unique_lock lock(m_DoneLock, std::try_to_lock);
    if (!lock)
        return {};
    return std::exchange(m_aDone, {});
}

void VPhysXPatchWorker::WaitUntilIdle()
{
    std::unique_lock lock(m_RequestLock);
    // An empty request queue means that the loaded cells are already in the done queue, since Run
    // removes a request last.
    m_RequestsChanged.wait(lock, [this] { return m_aRequests.empty(); });
}

void VPhysXPatchWorker::Enqueue(VPhysXCellIndex index)
{
    const VPhysXScopedLock lock(m_RequestLock);
    m_aRequests.push_back(index);
    // The worker and WaitUntilIdle wait on the same condition for opposite things, so all are
    // woken.
    m_RequestsChanged.notify_all();
}

bool VPhysXPatchWorker::IsOnItsWay(VPhysXCellIndex index)
{
    // In the order in which a cell passes through the queues, or it could slip by between the two looks.
    if (const VPhysXScopedLock lock(m_RequestLock); std::ranges::count(m_aRequests, index) != 0)
        return true;
    const VPhysXScopedLock lock(m_DoneLock);
    return std::ranges::count(m_aDone, index, &VPhysXStreamGrid::Cell::index) != 0;
}

VPhysXCellIndex VPhysXPatchWorker::AwaitRequest()
{
    std::unique_lock lock(m_RequestLock);
    m_RequestsChanged.wait(lock, [this] { return !m_aRequests.empty(); });
    return m_aRequests.front();
}

void VPhysXPatchWorker::Run()
{
    for (VPhysXCellIndex index = AwaitRequest(); index != kQuitRequest; index = AwaitRequest()) {
        VPhysXStreamGrid::Cell cell{index, m_Loader(index)};
        {
            const VPhysXScopedLock lock(m_DoneLock);
            m_aDone.push_back(std::move(cell));
        }
        const VPhysXScopedLock lock(m_RequestLock);
        // Enqueue only appends, so the front is still the request that was just loaded.
        m_aRequests.pop_front();
        m_RequestsChanged.notify_all();
    }
}
