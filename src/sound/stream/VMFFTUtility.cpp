/*
 * Turns a block of real samples into the logarithms of its frequency magnitudes, by an in-place
 * radix-2 transform. Init makes the tables and fixes the size; then LoadInput, Transform and
 * GetLogMagnitudes run in that order for each block, all on the same work array.
 */
#include "sound/stream/VMFFTUtility.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

bool VMFFTUtility::Init(int size)
{
    const std::size_t count = std::bit_ceil(static_cast<std::size_t>(std::max(size, 1)));
    m_aWork.assign(count, {});

    m_aBitReversed.assign(count, 0);
    // Reverses the bits of i from the answer for i / 2: with a count of 8, 3 gives 4 / 2 + 4 = 6,
    // binary 011 to 110.
    for (std::size_t i = 1; i < count; ++i)
        m_aBitReversed[i] = m_aBitReversed[i / 2] / 2 + i % 2 * (count / 2);

    m_aTwiddles.resize(count / 2);
    for (std::size_t k = 0; k < m_aTwiddles.size(); ++k) {
        const double angle = -2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(count);
        m_aTwiddles[k] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }
    return true;
}

void VMFFTUtility::Release()
{
    *this = {};
}

void VMFFTUtility::LoadInput(std::span<const float> input)
{
    for (std::size_t i = 0; i < m_aWork.size(); ++i)
        m_aWork[i] = {input[m_aBitReversed[i]], 0};
}

void VMFFTUtility::Transform()
{
    const std::size_t count = m_aWork.size();
    for (std::size_t half = 1; half < count; half *= 2) {
        const std::size_t twiddleStride = count / (2 * half);
        for (std::size_t group = 0; group < count; group += 2 * half) {
            for (std::size_t m = 0; m < half; ++m) {
                const Complex w = m_aTwiddles[m * twiddleStride];
                Complex& even = m_aWork[group + m];
                Complex& odd = m_aWork[group + m + half];
                const Complex turned{w.re * odd.re - w.im * odd.im, w.re * odd.im + w.im * odd.re};
                // odd is written first, as both lines need the old even.
                odd = {even.re - turned.re, even.im - turned.im};
                even = {even.re + turned.re, even.im + turned.im};
            }
        }
    }
}

void VMFFTUtility::GetLogMagnitudes(std::span<float> bins) const
{
    for (std::size_t i = 0; i < std::min(bins.size(), m_aWork.size()); ++i) {
        const float magnitude = std::sqrt(m_aWork[i].re * m_aWork[i].re + m_aWork[i].im * m_aWork[i].im);
        // A magnitude of 1 or less gives 0, which also keeps silence from becoming minus infinity.
        bins[i] = magnitude > 1 ? std::log(magnitude) : 0;
    }
}
