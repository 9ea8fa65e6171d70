#pragma once

#include "VPhysXIntegration/base/VPhysXMutex.h"
#include "VPhysXIntegration/terrain/VPhysXStreamGrid.h"

#include <condition_variable>
#include <deque>
#include <functional>

/// The thread that loads a terrain's patches, between a request queue and a done queue. Its owner's thread calls it.
class VPhysXPatchWorker {
public:
    using Loader = std::function<std::unique_ptr<VPhysXCellContent>(VPhysXCellIndex)>;

    explicit VPhysXPatchWorker(Loader loader);
    /// Waits for the requests so far; patches that nobody took are destroyed.
    ~VPhysXPatchWorker();

    /// Does nothing for a cell that is on its way already.
    void Request(VPhysXCellIndex index);
    /// Never blocks: gives nothing while the worker is at the done queue.
    std::vector<VPhysXStreamGrid::Cell> TakeDone();
    void WaitUntilIdle();

private:
    void Run();
    VPhysXCellIndex AwaitRequest();
    void Enqueue(VPhysXCellIndex index);
    bool IsOnItsWay(VPhysXCellIndex index);

    Loader m_Loader;

    VPhysXMutex m_RequestLock;
    std::condition_variable_any m_RequestsChanged;
    /// A request stays at the front until its cell is done, so that the cell is always in one of the two queues.
    std::deque<VPhysXCellIndex> m_aRequests;

    VPhysXMutex m_DoneLock;
    std::vector<VPhysXStreamGrid::Cell> m_aDone;

    std::thread m_Thread;
};
