/*
 * Runs the legacy effect and model managers on a small engine and writes the text of their effect
 * files. A record starts from default lines, in which Changed replaces single values;
 * LegacyEffectText then wraps each record in its section.
 */
#include "support/legacy/LegacyRig.h"

#include "legacy/LegacyModules.h"
#include "platform/os/Gbk.h"

namespace {

constexpr char kParticleLines[] =
    "ParticleType: 0|MaxVisibleParticles: 256|Position: (0, 0, 0)|Dir: (0, 0, 1)|Up: (0, 1, 0)|ColorNum: 0|"
    "ColorMapRange: 100|ColorSpace: 0|ColorMapPlane: 1|bUseRate: 1|UseRate: 1|bUseTotal: 0|UseTotal: 100|EmitStart: 0|"
    "EmitEnd: -1|DisplayUntil: -1|Life: 100|LifeVariation: 0|Speed: 0|SpeedVariation: 0%|Divergence: 0|Size: 2|"
    "SizeVariation: 0%|GrowFor: 0|FadeFor: 0|Seed: bc614e|InheritInfluence: 0%|InheritInfluenceVariation: 0%|"
    "InheritMultiplier: 1|Gravity: 0|StandardParticleType: 3|TextureMap: |MetaParticleTension: 0|"
    "MetaParticleTensionVariation: 0%|FragmentThickness: 0.4|ObjectFragmentType: 0|ObjectFragmentMinimum: 100|"
    "ObjectFragmentSmoothAngle: 0|SpawnType: 0|Spawns: 0|SpawnAffects: 0|SpawnMultiplier: 0|SpawnVariation: 0|"
    "SpinTime: 0|SpinTimeVariation: 0%|SpinPhase: 0|SpinPhaseVariation: 0%|SpinAxis: 0|SpinDefinedAxis: (0, 0, 0)|"
    "SpinAxisVariation: 0|BubbleAmplitude: 0|BubbleAmplitudeVariation: 0%|BubblePeriod: 0|BubblePeriodVariation: 0%|"
    "BubblePhase: 0|BubblePhaseVariation: 0%";

// Compares whole keys up to the colon, so a change of "Life" to 30 gives "Life: 30" and leaves
// LifeVariation alone. A key that is not among the lines is ignored without an error.
std::string Changed(std::string_view lines, const std::map<std::string, std::string>& changes)
{
    std::string text;
    for (const std::string_view line : os::Split(lines, "|")) {
        const auto change = changes.find(std::string(line.substr(0, line.find(':'))));
        text += (change == changes.end() ? std::string(line) : change->first + ": " + change->second) + "\n";
    }
    return text;
}

// An empty record still gets its count, as in "PARRAYCOUNT: 0". Any other record must end with a
// line break, because the closing brace follows it directly.
std::string Section(const std::string& key, const std::string& record)
{
    return key + (record.empty() ? "COUNT: 0\n" : "COUNT: 1\n" + key + ": " + key + "\n{\n" + record + "}\n");
}

} // namespace

// NoSoundCard is the first base, so it is in place before MeshRig starts the engine.
LegacyRig::LegacyRig() : MeshRig([](V3DEngine& starting, gpu::Adapter&) { AddLegacyModules(starting); }) {}

void LegacyRig::Tick(int ticks)
{
    for (int tick = 0; tick < ticks; ++tick)
        engine.TickAnimation();
}

image::Picture LegacyRig::Show(std::uint32_t renderFlags)
{
    return Frame([&] { engine.RenderGFX(&viewport, renderFlags); });
}

std::string ParticleRecord(const std::map<std::string, std::string>& changes)
{
    return Changed(kParticleLines, changes);
}

std::string SprayRecord(const std::map<std::string, std::string>& changes)
{
    // Both parts get the same changes, and each takes the keys it has.
    return ParticleRecord(changes) + Changed("OffAxis: 0|OffAxisSpread: 0|OffPlane: 0|OffPlaneSpread: 180", changes);
}

std::string LegacyEffectText::Text() const
{
    return "MOXTGRAPHICSFX: effect\n" + Section("SUPERSPRAY", spray) + Section("PARRAY", parray)
           + Section("SUPERDECAL", decal) + Section("BILLBOARD", billboard) + tail;
}
