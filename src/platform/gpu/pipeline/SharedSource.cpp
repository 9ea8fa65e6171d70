/*
 * Builds the opening text that shader programs share: the version line, the fog and clamp helpers,
 * and the values passed between stages, declared in the given direction.
 */
#include "platform/gpu/pipeline/ProgramSource.h"

#include "platform/os/Format.h"

namespace gpu {
namespace {

constexpr const char* kPrologue = R"(#version 330 core
uniform vec2 uFogRange; // its end, and 1 over its length

float FogAt(float depth) { return clamp((uFogRange.x - depth) * uFogRange.y, 0.0, 1.0); }
vec4 Saturate(vec4 color) { return clamp(color, 0.0, 1.0); }
)";

} // namespace

std::string WriteSharedSource(const ProgramKey& key, const char* direction)
{
    std::string source = kPrologue;
    source += os::Format("%s vec4 vDiffuse, vSpecular;\n%s float vFog;\n", direction, direction);
    for (int stage = 0; stage < kMaxStages; ++stage) {
        // A stage without coordinates gets no variable, so code that writes vCoordinate must skip
        // the same stages.
        if (key.stages[stage].source != CoordinateSource::Unused)
            source += os::Format("%s vec4 vCoordinate%d;\n", direction, stage);
    }
    return source;
}

} // namespace gpu
