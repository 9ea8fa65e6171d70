/*
 * Keeps one spectrum per stream segment, taken over a sliding window of mono samples: Capture
 * shifts the newest segment in and transforms the window, and GetValue looks up a frequency's bin.
 */
#include "sound/stream/VMStreamSpectrum.h"

#include <algorithm>

namespace {

float ReadMonoFrame(const std::uint8_t* pFrame, const audio::Format& format)
{
    constexpr float kUnit8 = 1.0f / 128;
    constexpr float kUnit16 = 1.0f / 32767;
    int value = format.ReadSample(pFrame);
    // Halved before adding: 1000 and 500 make 750.
    if (format.channels == 2)
        value = value / 2 + format.ReadSample(pFrame + format.SampleBytes()) / 2;
    return static_cast<float>(value) * (format.SampleBytes() == 1 ? kUnit8 : kUnit16);
}

} // namespace

VMStreamSpectrum::VMStreamSpectrum(std::size_t segmentCount) : m_aSpectra(segmentCount)
{
    m_fft.Init(kSize);
}

void VMStreamSpectrum::Capture(std::size_t segment, std::span<const std::uint8_t> pcm, const audio::Format& format)
{
    // A segment shorter than the window leaves older sound in front of it; of a longer one only
    // the first frames count.
    const std::size_t frames = std::min(pcm.size() / format.FrameBytes(), m_window.size());
    std::shift_left(m_window.begin(), m_window.end(), static_cast<std::ptrdiff_t>(frames));
    const std::span fresh = std::span(m_window).last(frames);
    for (std::size_t i = 0; i < frames; ++i)
        fresh[i] = ReadMonoFrame(&pcm[i * format.FrameBytes()], format);

    m_fft.LoadInput(m_window);
    m_fft.Transform();
    m_fft.GetLogMagnitudes(m_aSpectra[segment]);
}

float VMStreamSpectrum::GetValue(std::size_t segment, float frequency, std::uint32_t sampleRate) const
{
    // The width is cut to whole hertz: 43 at 44100 Hz.
    const std::uint32_t binWidth = sampleRate / kSize;
    if (binWidth == 0)
        return 0;
    // Rounds to the nearest bin: 440 / 43 + 0.5 = 10.7 gives bin 10.
    const float bin = frequency / static_cast<float>(binWidth) + 0.5f;
    return m_aSpectra[segment][bin > 0 ? static_cast<std::size_t>(std::min<float>(bin, kSize - 1)) : 0];
}
