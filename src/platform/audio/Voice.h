#pragma once

#include "platform/audio/Format.h"
#include "platform/audio/Space.h"

#include <memory>
#include <span>

namespace audio {

class Device;

/// What all sounds share: a format, a volume, a playing rate and a place. The mixer has few sources, so a voice
/// holds one only while it plays, and keeps its settings in between.
class Voice {
public:
    virtual ~Voice() = default;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// In hundredths of a decibel, kSilence to 0.
    void SetVolume(int volume);

    /// The frames played in a second, at first the format's rate.
    void SetFrequency(int frequency);
    int Frequency() const { return m_iFrequency; }

    /// Only mono sound can be placed. False, and no change, for values that are out of range or not finite.
    bool SetPlacement(const Placement& placement);
    const Placement& GetPlacement() const { return m_placement; }

    /// Whether the mixer is taking frames from it.
    bool IsPlaying() const;

protected:
    Voice(std::shared_ptr<Device> device, const Format& format);

    Device& GetDevice() const { return *m_pDevice; }
    const Format& GetFormat() const { return m_format; }

    // These need the device's lock.
    unsigned Source() const { return m_uSource; }
    bool TakeSource();
    void ReturnSource();
    /// 0 without a source.
    int QuerySource(int property) const;
    bool Upload(unsigned buffer, std::span<const std::uint8_t> pcm) const;

private:
    friend class Device;

    /// A silent device has mixed a little more.
    virtual void OnMixed() {}
    /// The device has run out of sources.
    virtual void OnSourceWanted() {}

    void ApplySettings() const;
    void ApplyPlacement() const;

    std::shared_ptr<Device> m_pDevice;
    Format m_format;
    unsigned m_uSource = 0;
    int m_iVolume = 0;
    int m_iFrequency;
    Placement m_placement{.mode = PlacementMode::Disabled};
};

} // namespace audio
