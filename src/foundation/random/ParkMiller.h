#pragma once

#include <cstdint>

inline constexpr std::uint32_t kParkMillerModulus = 2147483647;

/// One step of Park and Miller's minimal standard generator. A state of 0 stays 0.
constexpr std::uint32_t ParkMillerNext(std::uint32_t state)
{
    constexpr std::uint64_t kMultiplier = 16807;
    return static_cast<std::uint32_t>(state * kMultiplier % kParkMillerModulus);
}
