#include "chart/tempo/BeatPeriodSearch.h"

#include "chart/tempo/BeatCorrelation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int kShortestBarLag = 67;

/// How well each lag would do as the length of a bar.
class BarScores {
public:
    /// A bar repeats, and so do its halves and its quarters.
    explicit BarScores(BeatCorrelation& correlation)
    {
        for (int lag = kShortestBarLag; lag <= kLongestBarLag; ++lag)
            m_scores[lag] = correlation.GetMean(lag) + correlation.GetMean(lag / 2.0) + correlation.GetMean(lag / 4.0);

        // A slope that runs into either end of the range is no peak.
        Clear(kShortestBarLag, Descend(kShortestBarLag, +1));
        Clear(Descend(kLongestBarLag, -1), kLongestBarLag);
    }

    /// The first of equals.
    std::optional<int> Highest() const
    {
        const auto highest = std::ranges::max_element(m_scores);
        return *highest > 0 ? std::optional(static_cast<int>(highest - m_scores.begin())) : std::nullopt;
    }

    /// Removes a peak with its slopes, and tells how far it rose above the higher of its two feet.
    double TakePeak(int peak)
    {
        constexpr int kLeastHalfWidth = 5;
        const int low = Descend(peak, -1);
        const int high = Descend(peak, +1);
        const double height = m_scores[peak] - std::max(m_scores[low], m_scores[high]);
        Clear(std::min(low, peak - kLeastHalfWidth), std::max(high, peak + kLeastHalfWidth));
        return height;
    }

private:
    /// Where the way downhill ends.
    int Descend(int lag, int direction) const
    {
        const int last = direction > 0 ? kLongestBarLag : kShortestBarLag;
        while (lag != last && m_scores[lag + direction] < m_scores[lag])
            lag += direction;
        return lag;
    }

    void Clear(int first, int last)
    {
        std::fill(m_scores.begin() + first, m_scores.begin() + std::min(last, kLongestBarLag) + 1, 0.0);
    }

    std::array<double, kLongestBarLag + 1> m_scores{};
};

/// The peaks that are not much lower than the main one, highest first.
std::vector<int> TakeRivalPeaks(BarScores& scores, int mainPeak)
{
    constexpr std::size_t kMostRivals = 15;
    constexpr double kLeastRelativeHeight = 0.33;

    const double mainHeight = scores.TakePeak(mainPeak);
    std::vector<int> rivals;
    while (rivals.size() < kMostRivals) {
        const std::optional<int> peak = scores.Highest();
        if (!peak || scores.TakePeak(*peak) < kLeastRelativeHeight * mainHeight)
            break;
        rivals.push_back(*peak);
    }
    return rivals;
}

/// The period changes places with a rival of half or a quarter of its length.
int CorrectOctave(int period, std::vector<int>& rivals)
{
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        const auto rival =
            std::ranges::find_if(rivals, [=](int lag) { return lag == period / 2 || lag == period / 4; });
        if (rival == rivals.end())
            break;
        std::swap(period, *rival);
    }
    return period;
}

/// Whether the leading rivals lie on a grid that divides the period into `parts`, with several of them between the
/// period's own multiples.
bool RivalsDivideInto(int parts, int period, const std::vector<int>& rivals)
{
    constexpr int kEnoughBetween = 3;
    int between = 0;
    for (int lag : rivals) {
        int scale = 1;
        for (; lag < period; lag *= 2)
            scale *= 2;
        const int gridPoint = (period + 2 * lag * parts) / (2 * period);
        const int tolerance = std::min(gridPoint * scale, period / 3);
        if (std::abs(gridPoint * period - lag * parts) > tolerance)
            break;
        if (gridPoint % parts != 0)
            ++between;
    }
    return between >= kEnoughBetween;
}

/// A period that holds three, five or seven beats is cut to a power of two of them.
int CorrectMetre(int period, const std::vector<int>& rivals)
{
    struct Metre {
        int beats;
        int beatsToKeep;
    };
    constexpr Metre kMetres[] = {{3, 2}, {5, 4}, {7, 4}};
    constexpr std::size_t kLeastRivals = 8;

    if (rivals.size() < kLeastRivals)
        return period;
    for (const Metre& metre : kMetres) {
        if (RivalsDivideInto(metre.beats, period, rivals))
            return metre.beatsToKeep * period / metre.beats;
    }
    return period;
}

/// Each doubling finds the peak near twice the period, and so halves the relative error.
int Refine(int period, BeatCorrelation& correlation)
{
    constexpr int kLeastOverlap = 40;
    constexpr int kReach = 2;
    while (2 * period < correlation.Length() - kLeastOverlap) {
        int best = 2 * period - kReach;
        for (int lag = best + 1; lag <= 2 * period + kReach; ++lag) {
            if (correlation.Get(lag) > correlation.Get(best))
                best = lag;
        }
        if (correlation.Get(best) <= 0)
            break;
        period = best;
    }
    return period;
}

} // namespace

bool SearchBeatPeriod(BeatCorrelation& correlation, double stepSeconds, bool harmonics, double& bpm)
{
    if (correlation.Length() <= kLongestBarLag)
        return false;
    BarScores scores(correlation);
    const std::optional<int> mainPeak = scores.Highest();
    if (!mainPeak)
        return false;

    int period = *mainPeak;
    if (harmonics) {
        std::vector<int> rivals = TakeRivalPeaks(scores, period);
        period = CorrectOctave(period, rivals);
        period = CorrectMetre(period, rivals);
    }
    bpm = kSecondsInMinute / (Refine(period, correlation) * stepSeconds);
    return true;
}
