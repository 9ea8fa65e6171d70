/*
 * Builds the stage's terrain from repeatable value noise. Noise blends hashed values at the
 * corners of a grid cell, PondDepth uses it to make the shore uneven, and GroundHeight layers it
 * into hills and ripples, then subtracts the pond. Nothing is stored between calls, so a point
 * gives the same height in whatever order points are asked for.
 */
#include "content/stage/StageLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace stage {

namespace {

float SmoothStep(float from, float to, float value)
{
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Lattice(int x, int z)
{
    // Unsigned arithmetic wraps on overflow, so negative cells hash as well as positive ones.
    auto hash = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(z) * 0xD8163841u;
    hash ^= hash >> 13;
    hash *= 0x5BD1E995u;
    hash ^= hash >> 15;
    return static_cast<float>(hash & 0xFFFF) / 0xFFFF;
}

} // namespace

float Noise(float x, float z, int period)
{
    // The second remainder brings negative cells into range: with period 4, cell -1 gives -1, then
    // 3, then 3.
    const auto wrap = [period](int cell) { return period > 0 ? ((cell % period) + period) % period : cell; };
    const float cellX = std::floor(x);
    const float cellZ = std::floor(z);
    const int ix = static_cast<int>(cellX);
    const int iz = static_cast<int>(cellZ);
    const float u = SmoothStep(0, 1, x - cellX);
    const float v = SmoothStep(0, 1, z - cellZ);
    const auto at = [&](int column, int row) { return Lattice(wrap(column), wrap(row)); };
    const float near = at(ix, iz) + (at(ix + 1, iz) - at(ix, iz)) * u;
    const float far = at(ix, iz + 1) + (at(ix + 1, iz + 1) - at(ix, iz + 1)) * u;
    return near + (far - near) * v;
}

float PondDepth(float x, float z)
{
    const float distance = std::hypot(x - kPond.x, z - kPond.z);
    const float wobble = 0.8f * (Noise(x * 0.4f, z * 0.4f) - 0.5f);
    // 1 at the centre, 0 from the wobbling shore outwards, which lies 6.6 to 7.4 units away.
    const float inside = 1 - SmoothStep(0, kPondRadius + wobble, distance);
    // Steep banks and a flat bottom, so that most of the water is deep enough to be clear of the shore's fade.
    return (kGround - kPondBottom) * std::pow(inside, 0.3f);
}

float GroundHeight(float x, float z)
{
    const float distance = std::hypot(x, z * 0.8f);
    const float rise = SmoothStep(kFlatRadius, kSide / 2, distance);
    const float hills = 0.6f * Noise(x / 24, z / 24) + 0.3f * Noise(x / 9 + 7, z / 9 + 3) + 0.1f * Noise(x / 3, z / 3);
    // Fades in between 7 and 20 units, so no ripple reaches the dance floor.
    const float ripple = 0.25f * Noise(x / 5 + 11, z / 5 - 4) * SmoothStep(kFloorHalf + 1, kFlatRadius, distance);
    const float height = kGround + ripple + rise * (4 + 30 * hills * rise) - PondDepth(x, z);
    return std::max(height, 0.0f);
}

} // namespace stage
