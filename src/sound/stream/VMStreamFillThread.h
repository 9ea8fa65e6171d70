#pragma once

#include <functional>
#include <thread>

namespace audio {
class Device;
}

/// The thread that keeps a stream supplied. Destroying it stops it and waits for it, so that must happen on another
/// thread and without the output's lock.
class VMStreamFillThread {
public:
    /// Calls `poll` under the output's lock every 10 ms, until it returns false.
    VMStreamFillThread(audio::Device& output, std::function<bool()> poll);

private:
    std::jthread m_thread;
};
