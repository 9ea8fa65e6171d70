#pragma once

#include <map>
#include <span>

/// The autocorrelation of a loudness envelope. No lag is summed twice.
class BeatCorrelation {
public:
    /// The envelope must outlive it.
    explicit BeatCorrelation(std::span<const int> envelope) : m_envelope(envelope) {}

    int Length() const { return static_cast<int>(m_envelope.size()); }

    /// The sum of the products of all values that lie `lag` apart, in either direction.
    double Get(int lag);
    /// Their mean, interpolated between whole lags. The lag must be from 0 to Length() - 1.
    double GetMean(double lag);

private:
    std::span<const int> m_envelope;
    std::map<int, double> m_sums;
};
