#pragma once

#include "legacy/effect/V3DGFXMan.h"
#include "legacy/model/V3DModelMan.h"
#include "support/engine/MeshRig.h"
#include "support/sound/SoundRig.h"

#include <map>

/// A small engine with the managers of the legacy formats.
class LegacyRig : private NoSoundCard, public MeshRig {
public:
    LegacyRig();

    V3DGFXMan& Effects() const { return *engine.GetGFXMan(); }
    V3DModelMan& Models() const { return *engine.GetModelMan(); }
    int Count(V3DCounter counter) { return engine.GetStatistics().Get(counter); }

    void Tick(int ticks = 1);
    /// A frame of the running effects.
    image::Picture Show(std::uint32_t renderFlags = V3DGraphicsFX::kPlain);
};

/// The text of a particle system's record, with other values under some keys. By default it emits one white particle
/// in each frame, which stands still for 100.
std::string ParticleRecord(const std::map<std::string, std::string>& changes = {});
/// The same, followed by a spray's own lines: it sprays along z.
std::string SprayRecord(const std::map<std::string, std::string>& changes = {});

/// The text of a ".gfx" file with at most one element of each kind, each named for its kind.
struct LegacyEffectText {
    std::string spray = {};
    std::string parray = {};
    std::string decal = {};
    std::string billboard = {};
    std::string tail = {};

    std::string Text() const;
};
