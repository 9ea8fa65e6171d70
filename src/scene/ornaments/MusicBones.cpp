/*
 * Reads a music setting out of a bone's name and computes the bone's scale from it; Parse supplies
 * the band and scale that BandFrequency and Factor take.
 */
#include "scene/ornaments/MusicBones.h"

#include "platform/os/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

constexpr std::string_view kPrefix = "DSB_";
constexpr std::array<float, 3> kBandFrequencies = {80.0f, 600.0f, 2000.0f};
constexpr std::array<float, 3> kBandAmplitudes = {0.12f, 0.05f, 0.0f};
/// How fast the swelling pulses, per millisecond.
constexpr float kPulseRate = 0.21991149f;
constexpr float kPulseBase = 0.8f;
constexpr float kPulseShare = 0.125f;

std::size_t Band(int iFreq)
{
    return static_cast<std::size_t>(std::clamp(iFreq, 0, static_cast<int>(kBandFrequencies.size()) - 1));
}

} // namespace

namespace music_bones {

std::optional<Setting> Parse(std::string_view name)
{
    if (!name.starts_with(kPrefix))
        return std::nullopt;
    int iUnused = 0;
    Setting setting;
    const std::string text(name);
    // Fields that the name lacks keep their defaults: "DSB_1" leaves band and scale at 0, and
    // Factor then gives 1.
    os::Scan(text.c_str(), "DSB_%d_%d_%f", &iUnused, &setting.iFreq, &setting.fScale);
    return setting;
}

float BandFrequency(int iFreq)
{
    return kBandFrequencies[Band(iFreq)];
}

float Factor(int iFreq, float fScale, float fSpectrum, std::uint32_t dwTimeMs)
{
    const float pulse = std::sin(static_cast<float>(dwTimeMs) * kPulseRate) * kBandAmplitudes[Band(iFreq)];
    // Silence gives 1. With spectrum 1, scale 2 and the sine at 0 it is 1 * 0.8 * 2 * 0.125 + 1 =
    // 1.2.
    return fSpectrum * (pulse + kPulseBase) * fScale * kPulseShare + 1.0f;
}

} // namespace music_bones
