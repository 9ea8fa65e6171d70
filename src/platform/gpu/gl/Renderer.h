#pragma once

#include "platform/gpu/gl/GlBuffer.h"
#include "platform/gpu/gl/ProgramCache.h"
#include "platform/gpu/gl/ResourceHub.h"

namespace gpu {

/// Turns a device's state into OpenGL's, only as far as it has changed and a draw needs it, and draws.
/// The context must be current for every call. What it makes dies with the context.
class Renderer {
public:
    Renderer(const PipelineState& state, const ChangeLog& changes);

    bool Draw(Primitive primitive, int startVertex, int primitiveCount);
    bool DrawIndexed(Primitive primitive, int startIndex, int primitiveCount);
    void Clear(std::uint32_t planes, PackedColor color, float depth);

    /// Both are targets.
    void Copy(const Surface& source, const Rect& from, const Surface& destination, const Rect& to);

    /// Into the default framebuffer, upright and opaque.
    void PaintWindow(const Surface& backBuffer, Size windowSize);

    /// Call when OpenGL may hand out the names of deleted objects again.
    void ForgetBindings();
    void ForgetShader(ShaderHandle shader);

    std::uint64_t GetCompiledCount() const { return m_programs.GetCompiledCount(); }

private:
    /// Whether one of `aspects` waits to be applied; from now on it does not.
    bool Take(Aspect aspects);
    void CollectChanges();

    using VertexRange = GlBuffer::Range;

    bool PrepareDraw(Primitive primitive, VertexRange vertices);
    void PrepareTarget();
    bool PrepareProgram(bool drawsPoints);
    void PrepareSwitches();
    void PrepareTextures();
    void PrepareStreams(VertexRange vertices);
    void PrepareBlocks();
    void OpenAllPixels();
    void BindSource(const Surface& source);

    const PipelineState& m_state;
    const ChangeLog& m_changes;
    ChangeLog::Bookmark m_seen = 0;
    Aspect m_pending = Aspect::All;

    ProgramCache m_programs;
    ProgramKey m_key;
    Program* m_pProgram = nullptr; ///< the one of `m_key`, and in use

    unsigned m_drawFramebuffer = 0;
    unsigned m_copySource = 0;
    unsigned m_copyDestination = 0;
    unsigned m_paletteBlock = 0;
    unsigned m_constantsBlock = 0;
    std::array<unsigned, kMaxStages> m_aSamplers{};
    std::array<unsigned, kMaxStages> m_aBoundTextures{};
    unsigned m_staleSamplers = 0; ///< a bit for each stage
    unsigned m_boundIndices = 0;
    unsigned m_enabledInputs = 0;
    std::size_t m_nVertices = 0; ///< that the streams hold
};

} // namespace gpu
