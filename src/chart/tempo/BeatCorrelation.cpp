#include "chart/tempo/BeatCorrelation.h"

#include <cmath>
#include <cstdint>
#include <numeric>

double BeatCorrelation::Get(int lag)
{
    lag = std::abs(lag);
    if (lag >= Length())
        return 0;

    const auto [sum, isNew] = m_sums.try_emplace(lag);
    if (isNew) {
        // A value is at most 32768, so a product fits an int and the sum is exact.
        sum->second = static_cast<double>(
            std::inner_product(m_envelope.begin() + lag, m_envelope.end(), m_envelope.begin(), std::int64_t{0}));
    }
    return sum->second;
}

double BeatCorrelation::GetMean(double lag)
{
    const auto meanAt = [this](int whole) { return Get(whole) / (Length() - whole); };
    const int below = static_cast<int>(lag);
    return lag == below ? meanAt(below) : std::lerp(meanAt(below), meanAt(below + 1), lag - below);
}
