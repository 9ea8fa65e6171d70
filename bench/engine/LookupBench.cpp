/*
 * Measures how long it takes to acquire a texture or a pixel shader that is already loaded. Both
 * benchmarks go through one template, which acquires each name once, keeps the results, and then
 * times further acquires that go round the same names.
 */
#include "engine/shader/V3DShaderMan.h"
#include "engine/texture/V3DTextureMan.h"
#include "support/engine/EngineRig.h"
#include "support/foundation/TempProgramFolder.h"

#include <benchmark/benchmark.h>

namespace {

/// Takes and drops one more reference, with `state.range(0)` files loaded. The time must not grow with their number.
template <class Acquire>
void Lookup(benchmark::State& state, std::string_view content, Acquire acquire)
{
    const TempProgramFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < state.range(0); ++i) {
        names.push_back("Files\\" + std::to_string(10000 + i) + ".tga");
        // With empty content no file is written, so the textures are asked for by name alone.
        if (!content.empty())
            folder.Write(names.back(), content);
    }

    EngineRig rig;
    // Declared after the rig, so these references are dropped before the engine is destroyed.
    std::vector<decltype(acquire(rig.engine, ""))> held;
    for (const std::string& name : names)
        held.push_back(acquire(rig.engine, name.c_str()));

    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(acquire(rig.engine, names[next++ % names.size()].c_str()));
}

void TextureLookup(benchmark::State& state)
{
    Lookup(state, "", [](V3DEngine& engine, const char* name) { return engine.GetTextureMan()->Acquire(name); });
}

void PixelShaderLookup(benchmark::State& state)
{
    Lookup(state, "ps.1.1\nmov r0, v0\n", [](V3DEngine& engine, const char* name) {
        V3DShaderMan& shaders = *engine.GetShaderMan();
        return shaders.Hold(shaders.LoadPixelShader(name));
    });
}

BENCHMARK(TextureLookup)->Arg(10)->Arg(5000);
BENCHMARK(PixelShaderLookup)->Arg(10)->Arg(5000)->Iterations(500000);

} // namespace
