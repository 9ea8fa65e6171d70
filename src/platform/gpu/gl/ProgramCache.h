#pragma once

#include "platform/gpu/gl/Uniforms.h"
#include "platform/gpu/pipeline/ProgramKey.h"

#include <unordered_map>

namespace gpu {

// The binding points of the two uniform blocks, which all programs share.
inline constexpr unsigned kPaletteBinding = 0;
inline constexpr unsigned kConstantsBinding = 1;

struct Program {
    unsigned name = 0;
    Uniforms uniforms;
};

/// The programs that have been needed so far. They die with the context.
class ProgramCache {
public:
    /// Compiles it the first time, which may change the program in use. Null when the driver refuses it.
    Program* Find(const ProgramKey& key, const PipelineState& state);

    /// Drops the programs made with a shader.
    void Forget(ShaderHandle shader);

    std::uint64_t GetCompiledCount() const { return m_nCompiled; }

private:
    std::unordered_map<ProgramKey, std::optional<Program>, ProgramKey::Hash> m_programs;
    std::uint64_t m_nCompiled = 0;
};

} // namespace gpu
