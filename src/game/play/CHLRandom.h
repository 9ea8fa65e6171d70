#pragma once

#include "foundation/random/ParkMiller.h"

/// A dancer's own random numbers, so that one seed gives one dance.
class CHLRandom {
public:
    void Seed(std::uint32_t seed)
    {
        m_uSeed = seed != 0 ? seed : 1;
        m_uDrawn = 0;
    }

    std::uint32_t Next()
    {
        ++m_uDrawn;
        return m_uSeed = ParkMillerNext(m_uSeed);
    }

    /// Leaves out `end`. An empty range gives `first`, and draws nothing.
    int Range(int first, int end)
    {
        return first >= end ? first : first + static_cast<int>(Next() % static_cast<std::uint32_t>(end - first));
    }

    std::uint32_t GetDrawnCount() const { return m_uDrawn; }

private:
    std::uint32_t m_uSeed = 1;
    std::uint32_t m_uDrawn = 0;
};
