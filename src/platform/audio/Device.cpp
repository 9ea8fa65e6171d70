/*
 * Opens an OpenAL device, either on the sound card or as a silent loopback that is mixed by hand,
 * and shares it among voices. Lock holds the mutex and makes the device's context current for the
 * thread. On a silent device the outermost Lock first mixes the frames that the clock says are
 * due, so its sound moves on only when somebody takes the lock. Voices enter the list with
 * TakeSource and leave it with ReturnSource.
 */
#include "platform/audio/Device.h"

#include "platform/audio/OpenAL.h"
#include "platform/audio/Voice.h"
#include "platform/os/Clock.h"

#include <atomic>
#include <dlfcn.h>
#include <pthread.h>

namespace audio {
namespace {

constexpr float kSpeedOfSound = 343.3f; ///< metres in a second
constexpr std::size_t kMixChannels = 2;

/// About 6 ms, far less than a stream keeps queued.
constexpr std::size_t kMixStepFrames = 256;

std::atomic<bool> g_bBypassSoundCard = false;

std::uint64_t FramesIn(std::uint64_t nanoseconds, std::uint64_t rate)
{
    constexpr std::uint64_t kSecond = os::kNanosecondsPerSecond;
    // Whole seconds and the rest are scaled apart, because nanoseconds times rate would overflow
    // 64 bits after about 4.8 days at 44100. So 1.5 s gives 44100 + 22050 = 66150 frames.
    return nanoseconds / kSecond * rate + nanoseconds % kSecond * rate / kSecond;
}

// OpenAL reaches the sound card through ALSA, which prints lines of its own on standard error for every card and
// plug-in that it cannot open. OpenAL's own failure, which the caller logs, says all that matters; those lines are
// dropped.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // A static local, so the handler is set just once, even with several threads; without the
    // library nothing happens.
    static const bool bQuiet = [] {
        // Loaded for good, and so the same library that OpenAL loads later.
        void* const pAlsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        const auto setHandler =
            pAlsa ? reinterpret_cast<int (*)(Handler)>(dlsym(pAlsa, "snd_lib_error_set_handler")) : nullptr;
        return setHandler && setHandler(DropAlsaMessage) == 0;
    }();
    static_cast<void>(bQuiet);
}

} // namespace

struct Device::Handles {
    Handles(ALCdevice* opened, const ALCint* attributes)
        : device(opened, alcCloseDevice),
          context(opened ? alcCreateContext(opened, attributes) : nullptr, alcDestroyContext)
    {
    }

    // Members are destroyed in reverse order, so the context goes before its device, as OpenAL
    // requires.
    std::unique_ptr<ALCdevice, ALCboolean (*)(ALCdevice*)> device;
    std::unique_ptr<ALCcontext, void (*)(ALCcontext*)> context;
};

// The thread's former context is kept and put back at the end, so locks can nest and a caller may
// have a context of its own.
Device::Lock::Lock(Device& device) : m_device(device), m_pOuterContext(alcGetThreadContext())
{
    m_device.m_mutex.lock();
    alcSetThreadContext(m_device.m_pHandles->context.get());
    // Only the outermost lock catches up: mixing calls the voices and the tap, and a Lock taken in
    // there must not start another round.
    if (++m_device.m_iLockDepth == 1 && m_device.m_bSilent)
        m_device.CatchUpWithClock();
}

Device::Lock::~Lock()
{
    --m_device.m_iLockDepth;
    alcSetThreadContext(static_cast<ALCcontext*>(m_pOuterContext));
    m_device.m_mutex.unlock();
}

std::shared_ptr<Device> Device::OpenDefault(int sampleRate)
{
    if (g_bBypassSoundCard)
        return OpenSilent(sampleRate);

    QuietAlsa();
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
    auto handles = std::make_unique<Handles>(alcOpenDevice(nullptr), attributes);
    // Without a context the handles close whatever was opened, and the caller gets null.
    return handles->context ? std::make_shared<Device>(std::move(handles), sampleRate, false) : nullptr;
}

std::shared_ptr<Device> Device::OpenSilent(int sampleRate)
{
    // Floats, and no limiter or head model: the mix is then the plain sum of the voices, without dither or delay.
    // clang-format off
    const ALCint attributes[] = {
        ALC_FREQUENCY, sampleRate,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        ALC_HRTF_SOFT, ALC_FALSE,
        0,
    };
    // clang-format on
    auto handles = std::make_unique<Handles>(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
    return handles->context ? std::make_shared<Device>(std::move(handles), sampleRate, true) : nullptr;
}

void Device::BypassSoundCard(bool bypass)
{
    g_bBypassSoundCard = bypass;
}

Device::Device(std::unique_ptr<Handles> handles, int sampleRate, bool silent)
    : m_pHandles(std::move(handles)), m_iSampleRate(sampleRate), m_bSilent(silent)
{
    const Lock lock(*this);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    SetListener({});
}

Device::~Device() = default;

Listener Device::GetListener()
{
    const Lock lock(*this);
    return m_listener;
}

bool Device::SetListener(const Listener& listener)
{
    // Checked before anything is stored, so a refused listener changes nothing. A distance factor
    // of 0 would be a divisor below.
    if (!AreFinite({listener.position, listener.velocity, listener.front, listener.top})
        || !AreFiniteAndNotNegative({listener.distanceFactor, listener.rolloffFactor, listener.dopplerFactor})
        || listener.distanceFactor == 0)
        return false;

    const Lock lock(*this);
    // Has to be worked out before the old listener is overwritten.
    const bool rolloffChanged = listener.rolloffFactor != m_listener.rolloffFactor;
    m_listener = listener;

    const auto front = ToRightHanded(listener.front);
    const auto top = ToRightHanded(listener.top);
    const float orientation[] = {front[0], front[1], front[2], top[0], top[1], top[2]};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerfv(AL_POSITION, ToRightHanded(listener.position).data());
    alListenerfv(AL_VELOCITY, ToRightHanded(listener.velocity).data());
    alSpeedOfSound(kSpeedOfSound / listener.distanceFactor);
    alDopplerFactor(listener.dopplerFactor);

    // OpenAL keeps the rolloff with each source.
    if (rolloffChanged)
        std::ranges::for_each(m_apVoices, &Voice::ApplyPlacement);
    return true;
}

void Device::SetTap(Tap tap)
{
    const Lock lock(*this);
    m_tap = std::move(tap);
}

void Device::FavourThisThread() const
{
    if (m_bSilent)
        return;
    sched_param parameters{};
    // Even the lowest round-robin priority goes ahead of ordinary threads; if the system refuses
    // it, the thread stays as it was.
    parameters.sched_priority = sched_get_priority_min(SCHED_RR);
    pthread_setschedparam(pthread_self(), SCHED_RR, &parameters);
}

void Device::CatchUpWithClock()
{
    const std::uint64_t now = os::ClockNanoseconds();
    const std::uint64_t due = now < m_uMixStart ? 0 : FramesIn(now - m_uMixStart, m_iSampleRate);
    // With 441 frames due, it mixes 256 and then 185. NeedsMixing is asked again before each step,
    // as the last voice may end in between.
    while (m_uFramesMixed < due && NeedsMixing())
        Mix(std::min<std::uint64_t>(due - m_uFramesMixed, kMixStepFrames));

    const bool clockWasSetBack = now < m_uMixStart || due < m_uFramesMixed;
    // Starting afresh when nothing needs mixing keeps idle time from being mixed later in one go.
    // After the clock was set back, it saves waiting for it to reach the old mark again.
    if (clockWasSetBack || !NeedsMixing()) {
        m_uMixStart = now;
        m_uFramesMixed = 0;
    }
}

void Device::Mix(std::size_t frames)
{
    // Holds one step of stereo floats, the format that OpenSilent asks for, so the caller must not
    // pass more than kMixStepFrames.
    std::array<float, kMixStepFrames * kMixChannels> mix;
    alcRenderSamplesSOFT(m_pHandles->device.get(), mix.data(), static_cast<ALCsizei>(frames));
    m_uFramesMixed += frames;
    if (m_tap)
        m_tap(std::span(mix).first(frames * kMixChannels));

    // Backwards, since a voice that ends leaves the list.
    for (std::size_t i = m_apVoices.size(); i-- > 0;)
        m_apVoices[i]->OnMixed();
}

bool Device::NeedsMixing() const
{
    return m_tap || std::ranges::any_of(m_apVoices, &Voice::IsPlaying);
}

// The caller must hold a Lock, since the source is made in the thread's current context.
unsigned Device::TakeSource(Voice& voice)
{
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0) {
        // Asks the voices once for a source and then tries again; backwards, as one that calls
        // ReturnSource leaves the list. If that fails too, the result is 0 and the voice is not
        // listed.
        for (std::size_t i = m_apVoices.size(); i-- > 0;)
            m_apVoices[i]->OnSourceWanted();
        alGenSources(1, &source);
    }
    if (source != 0)
        m_apVoices.push_back(&voice);
    return source;
}

void Device::ReturnSource(Voice& voice, unsigned source)
{
    alDeleteSources(1, &source);
    std::erase(m_apVoices, &voice);
}

} // namespace audio
