#pragma once

#include <span>
#include <vector>

/// A radix-2 fast Fourier transform of real input, with its tables made once.
class VMFFTUtility {
public:
    /// The size is rounded up to a power of two.
    bool Init(int size);
    void Release();
    int GetSize() const { return static_cast<int>(m_aWork.size()); }

    /// Takes GetSize() values.
    void LoadInput(std::span<const float> input);
    void Transform();
    /// The natural logarithms of the first bins' magnitudes, none below 0.
    void GetLogMagnitudes(std::span<float> bins) const;

private:
    struct Complex {
        float re = 0;
        float im = 0;
    };

    std::vector<std::size_t> m_aBitReversed;
    std::vector<Complex> m_aTwiddles; ///< those of the last stage; each earlier stage takes every second of the next
    std::vector<Complex> m_aWork;
};
