#pragma once

#include "platform/audio/Space.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace audio {

class Voice;

/// An output with its listener and its mixer. Any thread may use it and its voices, which keep it alive.
///
/// A *silent* device has no sound card behind it. It mixes by the program's clock, whenever somebody looks at it, and
/// lets the streams refill as it goes: however far the clock has moved, every sound is exactly where it should be.
class Device {
    struct Handles;

public:
    /// Receives the mix of a silent device, as pairs of left and right samples.
    using Tap = std::function<void(std::span<const float>)>;

    /// Sole use of the device and its voices; it may be nested. The outermost brings a silent device up to date.
    class Lock {
    public:
        explicit Lock(Device& device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        Device& m_device;
        void* m_pOuterContext;
    };

    /// The machine's default output. Null when it has none.
    static std::shared_ptr<Device> OpenDefault(int sampleRate);
    static std::shared_ptr<Device> OpenSilent(int sampleRate);

    /// While this is on, OpenDefault gives a silent device too, so that tests run alike with and without a card.
    static void BypassSoundCard(bool bypass);

    Device(std::unique_ptr<Handles> handles, int sampleRate, bool silent);
    ~Device();

    bool IsSilent() const { return m_bSilent; }
    int SampleRate() const { return m_iSampleRate; }

    Listener GetListener();
    /// False for values that are out of range or not finite.
    bool SetListener(const Listener& listener);

    void SetTap(Tap tap);

    /// Puts the calling thread ahead of others, if the user is allowed to and there is somebody to hear a gap.
    void FavourThisThread() const;

private:
    friend class Voice;

    void CatchUpWithClock();
    void Mix(std::size_t frames);
    bool NeedsMixing() const;

    /// 0 when every source is sounding.
    unsigned TakeSource(Voice& voice);
    void ReturnSource(Voice& voice, unsigned source);

    std::unique_ptr<Handles> m_pHandles;
    const int m_iSampleRate;
    const bool m_bSilent;

    std::recursive_mutex m_mutex;
    int m_iLockDepth = 0;
    Listener m_listener;
    std::vector<Voice*> m_apVoices; ///< those that hold a source

    Tap m_tap;
    std::uint64_t m_uMixStart = 0; ///< the clock's reading from which m_uFramesMixed counts
    std::uint64_t m_uFramesMixed = 0;
};

} // namespace audio
