#pragma once

#include "platform/gpu/pipeline/PipelineState.h"

// The states that OpenGL has too, each group put into its terms.
namespace gpu {

void ApplyViewport(const PipelineState& state, bool pretransformed);
void ApplyDepth(const PipelineState& state);
void ApplyBlending(const PipelineState& state);
void ApplyRaster(const PipelineState& state);
void ApplySampler(const PipelineState& state, int stage, unsigned sampler);

/// Points the vertex attributes at the streams. Returns how many vertices all the streams in use hold.
std::size_t ApplyStreams(const PipelineState& state, unsigned& enabledInputs);

void SetSwitch(unsigned capability, bool on);

} // namespace gpu
