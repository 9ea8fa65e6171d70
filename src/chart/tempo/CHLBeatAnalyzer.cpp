/*
 * Reduces a song to an envelope of mean loudness and derives from it a tempo and a beat's time.
 * Both Analyze overloads only supply a way to read samples; AnalyzeSamples resets the object,
 * fills the envelope and, when it is long enough, runs DetectBeat. Periods and shifts are counted
 * in envelope steps and become seconds only at the end.
 */
#include "chart/tempo/CHLBeatAnalyzer.h"

#include "chart/tempo/BeatCorrelation.h"
#include "chart/tempo/BeatPeriodSearch.h"
#include "platform/audio/Format.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// Interleaved samples for each value of the envelope.
constexpr int kWindow = 2048;

// 50 and 200 both become 100, while 90 and 180 stay. The rate must be above zero, or the first
// loop never ends.
double FoldTempo(double bpm)
{
    constexpr double kSlowest = 90;
    while (bpm < kSlowest)
        bpm *= 2;
    while (bpm > 2 * kSlowest)
        bpm /= 2;
    return bpm;
}

/// The first of `count` candidates with the highest score above 0; -1 when none has one.
template <class Score>
int FindBest(int count, Score score)
{
    int best = -1;
    double bestScore = 0;
    for (int candidate = 0; candidate < count; ++candidate) {
        // The strict comparison keeps the earliest of equal scores.
        if (const double value = score(candidate); value > bestScore) {
            best = candidate;
            bestScore = value;
        }
    }
    return best;
}

/// Lays a comb with a tooth on every beat over the envelope, and shifts it to where it gathers the most: first by
/// whole steps, then by tenths. The period and the result are in envelope steps.
double FindFirstBeat(const std::vector<int>& envelope, double period)
{
    constexpr int kFineReach = 2;
    constexpr int kFineDivisions = 10;
    constexpr int kFineCount = 2 * kFineReach * kFineDivisions + 1;

    const int coarseCount = static_cast<int>(period) + 1;
    const auto length = static_cast<double>(envelope.size());
    const auto gather = [&](double shift) {
        double sum = 0;
        // The comb stops two coarse ranges before the end, so that a larger shift does not lose
        // teeth and score lower.
        for (double beat = 0; beat < length - 2 * coarseCount; beat += period) {
            if (const double at = shift + beat; at >= 0 && at < length)
                sum += envelope[static_cast<std::size_t>(at)];
        }
        return sum;
    };

    // Index 0 stands for a shift of 1, and the -1 of a silent envelope becomes 0.
    const int coarse = 1 + FindBest(coarseCount, [&](int i) { return gather(i + 1); });
    // The fine range starts two steps earlier, so a shift below 2 first moves one period on to
    // stay above 0: with a period of 20, 1 gives 19 to 23.
    const double base = (coarse < kFineReach ? coarse + period : coarse) - kFineReach;
    const auto fineShift = [base](int i) { return base + static_cast<double>(i) / kFineDivisions; };
    const int fine = std::max(0, FindBest(kFineCount, [&](int i) { return gather(fineShift(i)); }));

    // A beat is loudest about a step after it begins.
    double offset = fineShift(fine) + period - 1;
    while (offset > period)
        offset -= period;
    return offset;
}

} // namespace

template <class SampleAt>
bool CHLBeatAnalyzer::AnalyzeSamples(std::size_t sampleCount, int channels, int sampleRate, SampleAt sampleAt)
{
    if (channels != 1 && channels != 2)
        return false;
    *this = {};
    m_iChannels = channels;
    m_iSampleRate = sampleRate;

    m_aEnvelope.reserve(sampleCount / kWindow);
    for (std::size_t start = 0; start + kWindow < sampleCount; start += kWindow) {
        // 2048 magnitudes of at most 32768 sum to 67,108,864, which an int holds.
        int sum = 0;
        for (std::size_t i = 0; i < kWindow; ++i)
            sum += std::abs(sampleAt(start + i));
        m_aEnvelope.push_back(sum / kWindow);
    }
    if (m_aEnvelope.size() > kLongestBarLag && sampleRate > 0)
        DetectBeat();
    return true;
}

bool CHLBeatAnalyzer::Analyze(const std::int16_t* pSamples, int frameCount, int channels, int sampleRate)
{
    const std::size_t sampleCount = static_cast<std::size_t>(std::max(frameCount, 0)) * channels;
    return AnalyzeSamples(sampleCount, channels, sampleRate, [pSamples](std::size_t i) -> int { return pSamples[i]; });
}

bool CHLBeatAnalyzer::Analyze(std::span<const std::uint8_t> pcm, int bitsPerSample, int channels, int sampleRate)
{
    static constexpr audio::Format k8Bit{.bitsPerSample = 8};
    static constexpr audio::Format k16Bit{.bitsPerSample = 16};
    constexpr int kWidening = 256;

    if (bitsPerSample == k8Bit.bitsPerSample) {
        return AnalyzeSamples(pcm.size(), channels, sampleRate,
                              [pcm](std::size_t i) { return k8Bit.ReadSample(&pcm[i]) * kWidening; });
    }
    return bitsPerSample == k16Bit.bitsPerSample
           && AnalyzeSamples(pcm.size() / 2, channels, sampleRate,
                             [pcm](std::size_t i) { return k16Bit.ReadSample(&pcm[2 * i]); });
}

void CHLBeatAnalyzer::Release()
{
    // Assigning a new vector gives the memory back, which clear() would not. Tempo and offset
    // stay.
    m_aEnvelope = std::vector<int>();
}

void CHLBeatAnalyzer::DetectBeat()
{
    const double stepSeconds = static_cast<double>(kWindow) / m_iChannels / m_iSampleRate;
    BeatCorrelation correlation(m_aEnvelope);
    double bpm = kNoTempo;
    // Only a found rate is folded: kNoTempo would double up to 128 and pass for a tempo.
    if (SearchBeatPeriod(correlation, stepSeconds, true, bpm))
        bpm = FoldTempo(bpm);

    m_fBPM = static_cast<float>(bpm);
    // For stereo at 44.1 kHz a step is about 0.0232 s, so 120 BPM gives a period of about 21.5
    // steps.
    m_fBeatOffset = static_cast<float>(FindFirstBeat(m_aEnvelope, kSecondsInMinute / bpm / stepSeconds) * stepSeconds);
}
