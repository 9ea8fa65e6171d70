/*
 * Polls a function at a fixed interval on a thread of its own, until the function returns false or
 * the thread is asked to stop.
 */
#include "sound/stream/VMStreamFillThread.h"

#include "platform/audio/Device.h"

#include <condition_variable>

namespace {

constexpr std::chrono::milliseconds kPollInterval{10};

/// False as soon as the thread is asked to stop.
bool WaitForNextPoll(const std::stop_token& stop)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, kPollInterval, [] { return false; });
    return !stop.stop_requested();
}

void Run(const std::stop_token& stop, audio::Device& output, const std::function<bool()>& poll)
{
    output.FavourThisThread();
    while (WaitForNextPoll(stop)) {
        // Given up at the end of each turn, so the owner can get the lock during the wait.
        const audio::Device::Lock lock(output);
        if (!poll())
            return;
    }
}

} // namespace

VMStreamFillThread::VMStreamFillThread(audio::Device& output, std::function<bool()> poll)
    : m_thread(Run, std::ref(output), std::move(poll))
{
}
