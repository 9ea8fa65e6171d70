/*
 * Lists the settings of a particle system as named fields and works out from them what particles
 * are given: life, colour, varied values and numbers. One set of calls serves both reading and
 * writing, so a field that is added, moved or renamed changes both directions at once. The
 * calculations take settings as a file may hold them, and so guard against zero spans, missing
 * colours and numbers too large for an int.
 */
#include "legacy/particles/V3DParticleParams.h"

#include "engine/core/V3DLog.h"
#include "foundation/math/VScalar.h"
#include "foundation/random/VRandom.h"
#include "foundation/record/Record.h"

#include <algorithm>

namespace {

/// As many as 16-bit indices can draw.
constexpr std::int64_t kMaxCapacity = 16384;

/// Whatever a file holds, the result fits.
int ToFrames(float fFrames)
{
    constexpr float kMost = 1e9f;
    // Converting a float that does not fit an int is undefined, so it is clamped first. NaN would
    // pass through the clamp and is caught before it.
    return std::isnan(fFrames) ? 0 : static_cast<int>(std::clamp(fFrames, -kMost, kMost));
}

// The key becomes part of the format string, so it must not contain a percent sign.
template <class T>
void VariedFields(Record& record, const std::string& key, V3DVaried<T>& varied)
{
    record.Field(key, varied.value);
    record.Line(key + "Variation: %f%%", varied.fVariation);
}

} // namespace

template <class T>
T V3DVaried<T>::Draw() const
{
    constexpr float kPercent = 0.01f;
    // A value of 100 with a variation of 20 gives 80 to 120. For whole numbers the fraction is
    // then cut off.
    const float fDrawn = static_cast<float>(value) * (1.0f + VRandFloat(-1.0f, 1.0f) * fVariation * kPercent);
    if constexpr (std::is_integral_v<T>)
        return ToFrames(fDrawn);
    else
        return fDrawn;
}

// The body of Draw is visible only here, so each type that other files use it with has to be
// instantiated here.
template struct V3DVaried<int>;
template struct V3DVaried<float>;

void V3DParticleParams::Fields(Record& record)
{
    // The type comes first because it decides whether the list of model files follows.
    record.Field("ParticleType", eType);
    if (eType == V3DParticleType::InstancedModel)
        record.List("InstancedModelNum", aModelFiles, [&](VString& file) { record.WholeLine(file); });
    record.Field("MaxVisibleParticles", kept.iMaxVisible);
    record.Line("Position: (%f, %f, %f)", vPos);
    record.Line("Dir: (%f, %f, %f)", vDir);
    record.Line("Up: (%f, %f, %f)", vUp);
    ColorFields(record);
    EmissionFields(record);
    KindFields(record);
    SpinAndBubbleFields(record);
}

void V3DParticleParams::ColorFields(Record& record)
{
    int iExpected = 0;
    record.List("ColorNum", aColors, [&](V3DCOLOR& color) {
        // When reading, the index starts at -1, so a line that does not supply its number cannot
        // match. Colours must be numbered 0, 1, 2 and so on, in order.
        int index = record.IsWriting() ? iExpected : -1;
        record.Line("Color%d: %x", index, color);
        if (index != iExpected++)
            record.Check(V3DFail("V3DParticleSystem::Load() Parse file error!"));
    });
    // Colours beyond the fifth are still parsed and checked, and only then dropped.
    aColors.resize(std::min(aColors.size(), kMaxColors));

    record.Field("ColorMapRange", fColorMapRange);
    record.Field("ColorSpace", eColorSpace);
    record.Field("ColorMapPlane", kept.iColorMapPlane);
}

void V3DParticleParams::EmissionFields(Record& record)
{
    record.Field("bUseRate", bUseRate);
    record.Field("UseRate", iRate);
    record.Field("bUseTotal", kept.bUseTotal);
    record.Field("UseTotal", iTotal);
    record.Field("EmitStart", iEmitStart);
    record.Field("EmitEnd", iEmitEnd);
    record.Field("DisplayUntil", iDisplayUntil);
    record.Field("Life", iLife);
    record.Field("LifeVariation", iLifeVariation);
    VariedFields(record, "Speed", speed);
    record.Field("Divergence", kept.fDivergence);
    VariedFields(record, "Size", size);
    record.Field("GrowFor", iGrowFor);
    record.Field("FadeFor", iFadeFor);
    record.Line("Seed: %x", kept.uSeed);
    // Here the value itself carries a percent sign, so VariedFields does not serve.
    record.Line("InheritInfluence: %f%%", inherit.value);
    record.Line("InheritInfluenceVariation: %f%%", inherit.fVariation);
    record.Field("InheritMultiplier", fInheritMultiplier);
    record.Field("Gravity", fGravity);
}

void V3DParticleParams::KindFields(Record& record)
{
    record.Field("StandardParticleType", eShape);
    record.Line("TextureMap: %r", strTexture);
    OptionalBlendFields(record, blend);
    VariedFields(record, "MetaParticleTension", kept.metaTension);
    record.Field("FragmentThickness", fFragmentThickness);
    record.Field("ObjectFragmentType", kept.iFragmentType);
    record.Field("ObjectFragmentMinimum", kept.iFragmentMinimum);
    record.Field("ObjectFragmentSmoothAngle", kept.fFragmentSmoothAngle);
    record.Field("SpawnType", kept.iSpawnType);
    record.Field("Spawns", kept.iSpawns);
    record.Field("SpawnAffects", kept.fSpawnAffects);
    record.Field("SpawnMultiplier", kept.iSpawnMultiplier);
    record.Field("SpawnVariation", kept.fSpawnVariation);
}

void V3DParticleParams::SpinAndBubbleFields(Record& record)
{
    VariedFields(record, "SpinTime", spinTime);
    VariedFields(record, "SpinPhase", spinPhase);
    record.Field("SpinAxis", eSpinAxis);
    record.Line("SpinDefinedAxis: (%f, %f, %f)", vSpinAxis);
    record.Field("SpinAxisVariation", fSpinAxisVariation);
    VariedFields(record, "BubbleAmplitude", bubbleAmplitude);
    VariedFields(record, "BubblePeriod", bubblePeriod);
    VariedFields(record, "BubblePhase", bubblePhase);
}

// The age is spread over the gaps between the colours. With five colours and a range of 100, age
// 30 is at place 1.2: a fifth of the way from colour 1 to colour 2. Without colours the result is
// white.
V3DCOLOR V3DParticleParams::ColorAt(int iAge) const
{
    if (aColors.empty())
        return kColorWhite;
    const auto fLast = static_cast<float>(aColors.size() - 1);
    const float fPlace = fColorMapRange > 0 ? static_cast<float>(std::abs(iAge)) / fColorMapRange * fLast : fLast;
    // Below this test there is always a colour at index + 1 to blend with. Being negated, it also
    // sends NaN to the last colour, and a single colour ends here as well.
    if (!(fPlace < fLast))
        return aColors.back();

    const auto index = static_cast<std::size_t>(fPlace);
    const float t = fPlace - static_cast<float>(index);
    if (eColorSpace == ColorSpace::HSV)
        return V3DHSVToRGB(V3DLerp(V3DRGBToHSV(aColors[index]), V3DRGBToHSV(aColors[index + 1]), t));
    return LerpColorBytes(aColors[index], aColors[index + 1], t);
}

// A life of 0 is not varied. A variation larger than the life can draw zero or less, and such a
// particle is removed at its first update.
int V3DParticleParams::DrawLife() const
{
    return iLife == 0
               ? 0
               : ToFrames(static_cast<float>(iLife) + VRandFloat(-1.0f, 1.0f) * static_cast<float>(iLifeVariation));
}

int V3DParticleParams::GetEmitCount() const
{
    // Both ends count, so frames 0 to 24 are 25, and a total of 100 gives 4 a frame. The division
    // drops the remainder: over 30 frames the same total gives 3 a frame, 90 in all. With no end
    // and a start of 0, the span is 0 and nothing is emitted.
    const std::int64_t iSpan = std::int64_t{iEmitEnd} - iEmitStart + 1;
    return static_cast<int>(std::min(bUseRate ? iRate : iSpan > 0 ? iTotal / iSpan : 0, kMaxCapacity));
}

int V3DParticleParams::GetCapacity() const
{
    // The longest that a particle can live, cut below to the time of emission and of display where
    // these have an end. A rate of 2, a life of 100 and a variation of 10 make 2 * 111 = 222; if
    // emission runs from frame 0 to 9, it is 2 * 11 = 22.
    std::int64_t iSpan = iLife == 0 ? 0 : std::int64_t{iLife} + iLifeVariation;
    if (iEmitEnd != kNever)
        iSpan = std::min(iSpan, std::int64_t{iEmitEnd} - iEmitStart + 1);
    if (iDisplayUntil != kNever)
        iSpan = std::min<std::int64_t>(iSpan, iDisplayUntil);

    const auto bounded = [](std::int64_t iCount) { return std::clamp<std::int64_t>(iCount, 0, kMaxCapacity); };
    // The span is bounded before it is multiplied, which keeps the product well inside 64 bits.
    return static_cast<int>(bounded(bUseRate ? iRate * bounded(iSpan + 1) : iTotal));
}
