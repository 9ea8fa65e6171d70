/*
 * Draws, clears and copies, bringing OpenGL in line with the pipeline state just before it is
 * needed. Changes gather in m_pending; a Prepare method takes its aspect from there and applies
 * it, and what a draw does not need stays pending. The program comes first, because its key
 * decides which blocks, textures and depth range apply. Clears and copies disturb some of these
 * settings and mark them as pending again, so that the next draw restores them.
 */
#include "platform/gpu/gl/Renderer.h"

#include "platform/gpu/Error.h"
#include "platform/gpu/gl/GlBuffer.h"
#include "platform/gpu/gl/GlTexture.h"
#include "platform/gpu/gl/Switches.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace gpu {
namespace {

// A list uses up verticesEach for a primitive; a strip or fan shares vertices and needs
// verticesMore once. Four triangles take 4 * 3 + 0 = 12 vertices as a list and 4 * 1 + 2 = 6 as a
// strip. The product is 64 bits wide, so it cannot overflow.
struct Topology {
    GLenum mode;
    int verticesEach;
    int verticesMore;

    std::int64_t VertexCount(int primitives) const { return std::int64_t{primitives} * verticesEach + verticesMore; }
};

/// In the order of Primitive.
constexpr Topology kTopologies[] = {{GL_POINTS, 1, 0},    {GL_LINES, 2, 0},          {GL_LINE_STRIP, 1, 1},
                                    {GL_TRIANGLES, 3, 0}, {GL_TRIANGLE_STRIP, 1, 2}, {GL_TRIANGLE_FAN, 1, 2}};

const Topology& TopologyOf(Primitive primitive)
{
    return kTopologies[static_cast<std::size_t>(primitive) - 1];
}

/// The vertices that indices name, moved by the base vertex; none lies before the first.
GlBuffer::Range Shift(GlBuffer::Range vertices, int baseVertex)
{
    const auto move = [baseVertex](std::size_t vertex) {
        // SIZE_MAX stands for an open end, which arithmetic would turn into an ordinary vertex.
        // With a base of -5, the range 2 to 10 becomes 0 to 5.
        if (vertex == SIZE_MAX)
            return vertex;
        const auto moved = static_cast<std::int64_t>(vertex) + baseVertex;
        return moved < 0 ? std::size_t{0} : static_cast<std::size_t>(moved);
    };
    return {move(vertices.begin), move(vertices.end)};
}

GLuint CreateBlock(GLuint binding)
{
    GLuint block = 0;
    glGenBuffers(1, &block);
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, block);
    return block;
}

/// New storage each time, so that the card need not finish with the old values first.
void FillBlock(GLuint block, std::span<const std::byte> bytes)
{
    glBindBuffer(GL_UNIFORM_BUFFER, block);
    glBufferData(GL_UNIFORM_BUFFER, std::ssize(bytes), bytes.data(), GL_STREAM_DRAW);
}

void Attach(GLenum framebuffer, GLenum attachment, GLuint texture)
{
    glFramebufferTexture2D(framebuffer, attachment, GL_TEXTURE_2D, texture, 0);
}

} // namespace

Renderer::Renderer(const PipelineState& state, const ChangeLog& changes)
    : m_state(state), m_changes(changes), m_paletteBlock(CreateBlock(kPaletteBinding)),
      m_constantsBlock(CreateBlock(kConstantsBinding))
{
    // A core context draws only with a vertex array bound. One serves for all draws, so the index
    // buffer and enabled inputs it holds can be tracked in members.
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);

    for (GLuint* framebuffer : {&m_drawFramebuffer, &m_copySource, &m_copyDestination})
        glGenFramebuffers(1, framebuffer);
    glGenSamplers(kMaxStages, m_aSamplers.data());
    for (GLuint stage = 0; stage < kMaxStages; ++stage)
        glBindSampler(stage, m_aSamplers[stage]);

    // Rows lie without padding: at the default alignment of 4, a row of three one-byte pixels
    // would be taken for four bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
}

bool Renderer::Draw(Primitive primitive, int startVertex, int primitiveCount)
{
    const Topology& topology = TopologyOf(primitive);
    const std::int64_t count = topology.VertexCount(primitiveCount);
    const auto first = static_cast<std::size_t>(startVertex);
    if (!PrepareDraw(primitive, {first, first + static_cast<std::size_t>(count)}))
        return false;

    // Checked only now, because PrepareStreams sets m_nVertices when the streams have changed.
    if (static_cast<std::size_t>(startVertex + count) > m_nVertices)
        return Fail(Error::InvalidCall);
    glDrawArrays(topology.mode, startVertex, static_cast<GLsizei>(count));
    return true;
}

bool Renderer::DrawIndexed(Primitive primitive, int startIndex, int primitiveCount)
{
    auto& indices = static_cast<GlBuffer&>(*m_state.indices);
    const bool wide = indices.GetIndexFormat() == IndexFormat::Bits32;
    const std::size_t indexSize = wide ? sizeof(std::uint32_t) : sizeof(std::uint16_t);
    const Topology& topology = TopologyOf(primitive);
    const std::int64_t count = topology.VertexCount(primitiveCount);
    // Must precede IndexedVertices, which is given this range. Two triangles from index 6 on, at
    // 16 bits, need (6 + 6) * 2 = 24 bytes.
    if ((startIndex + count) * indexSize > indices.GetSize())
        return Fail(Error::InvalidCall);

    const auto first = static_cast<std::size_t>(startIndex);
    const auto length = static_cast<std::size_t>(count);
    if (!PrepareDraw(primitive, Shift(indices.IndexedVertices(first, length), m_state.baseVertex)))
        return false;
    // Zero means that no stream feeds an input, so there is nothing to draw from.
    if (m_nVertices == 0)
        return Fail(Error::InvalidCall);

    if (const GLuint name = indices.Prepare({first * indexSize, (first + length) * indexSize});
        name != m_boundIndices) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
        m_boundIndices = name;
    }
    glDrawElementsBaseVertex(topology.mode, static_cast<GLsizei>(count), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(startIndex * indexSize), m_state.baseVertex);
    return true;
}

void Renderer::Clear(std::uint32_t planes, PackedColor color, float depth)
{
    CollectChanges();
    // The target must be attached first, or the previous one would be cleared. glClear also obeys
    // the scissor and the write masks, so those are lifted.
    PrepareTarget();
    OpenAllPixels();

    const Color unpacked = Unpack(color);
    glClearColor(unpacked.r, unpacked.g, unpacked.b, unpacked.a);
    glClearDepth(depth);
    glClear((planes & kClearTarget ? GL_COLOR_BUFFER_BIT : 0) | (planes & kClearDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

void Renderer::Copy(const Surface& source, const Rect& from, const Surface& destination, const Rect& to)
{
    BindSource(source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_copyDestination);
    Attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GlTexture::Of(destination).PrepareForDrawing());
    glBlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, to.top, to.right, to.bottom,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Renderer::PaintWindow(const Surface& backBuffer, Size windowSize)
{
    const SurfaceDesc desc = backBuffer.GetDesc();
    const bool stretches = windowSize != Size{desc.width, desc.height};
    BindSource(backBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The destination's top and bottom are swapped, which turns the picture upright: row 0 of the
    // back buffer lands at windowSize.height, the upper edge in OpenGL's terms. When the sizes
    // agree, nearest filtering keeps the pixels exact.
    glBlitFramebuffer(0, 0, desc.width, desc.height, 0, windowSize.height, windowSize.width, 0, GL_COLOR_BUFFER_BIT,
                      stretches ? GL_LINEAR : GL_NEAREST);

    // A compositor would let the desktop shine through the back buffer's alpha.
    GLint alphaBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
    if (alphaBits > 0) {
        // Only alpha is written, so the picture stays. The mask may remain like this, because
        // BindSource has marked Blend as pending.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void Renderer::ForgetBindings()
{
    // No object is named 0, so the next draw binds again. Otherwise a new object with the name of
    // a deleted one would pass for bound, though the deletion had unbound it.
    m_aBoundTextures.fill(0);
    m_boundIndices = 0;
}

void Renderer::ForgetShader(ShaderHandle shader)
{
    m_programs.Forget(shader);
    // Forget may have erased the program this points to. Null makes PrepareProgram look it up
    // again even when the key is the same.
    m_pProgram = nullptr;
}

bool Renderer::Take(Aspect aspects)
{
    const bool pending = HasAny(m_pending, aspects);
    m_pending = Without(m_pending, aspects);
    return pending;
}

void Renderer::CollectChanges()
{
    // Added to what still waits, since an aspect can stay pending over many draws, such as the
    // palette while no matrices are blended.
    m_pending = m_pending | m_changes.CatchUp(m_seen);
}

bool Renderer::PrepareDraw(Primitive primitive, VertexRange vertices)
{
    CollectChanges();
    // Puts the program in use, which the uniforms loaded next are written to, and sets m_key,
    // which later steps read.
    if (!PrepareProgram(primitive == Primitive::PointList))
        return Fail(Error::DriverFault);

    m_pProgram->uniforms.Update(m_state, m_changes);
    PrepareBlocks();
    PrepareTarget();
    PrepareSwitches();
    PrepareTextures();
    PrepareStreams(vertices);
    return true;
}

void Renderer::PrepareTarget()
{
    const GLuint color = GlTexture::Of(m_state.colorTarget).PrepareForDrawing();
    if (!Take(Aspect::Target))
        return;

    // Name 0 detaches the depth texture of the previous target.
    const GLuint depth = m_state.depthTarget ? GlTexture::Of(m_state.depthTarget).Prepare() : 0;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_drawFramebuffer);
    Attach(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, color);
    Attach(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depth);
}

bool Renderer::PrepareProgram(bool drawsPoints)
{
    // Take stands first so that the aspect is cleared whichever way the test goes. Points are
    // compared apart, as they come from the draw and not from the state.
    if (!Take(Aspect::ProgramChoice) && m_pProgram && drawsPoints == m_key.points)
        return true;

    const ProgramKey key = ProgramKey::From(m_state, drawsPoints);
    // A change can lead to the same key. A null m_pProgram, after ForgetShader or a refusal, goes
    // on to Find all the same.
    if (m_pProgram && key == m_key)
        return true;

    // ApplyViewport chooses the depth range by this.
    if (key.IsPretransformed() != m_key.IsPretransformed())
        m_pending = m_pending | Aspect::Viewport;
    if (key.clips != m_key.clips)
        SetSwitch(GL_CLIP_DISTANCE0, key.clips);
    if (key.points != m_key.points)
        SetSwitch(GL_PROGRAM_POINT_SIZE, key.points);
    // Stored even if Find fails, to stay in step with the switches just set.
    m_key = key;
    m_pProgram = m_programs.Find(key, m_state);
    if (m_pProgram)
        glUseProgram(m_pProgram->name);
    return m_pProgram != nullptr;
}

void Renderer::PrepareSwitches()
{
    if (Take(Aspect::Viewport))
        ApplyViewport(m_state, m_key.IsPretransformed());
    if (Take(Aspect::Depth))
        ApplyDepth(m_state);
    if (Take(Aspect::Blend))
        ApplyBlending(m_state);
    if (Take(Aspect::Raster))
        ApplyRaster(m_state);
}

void Renderer::PrepareTextures()
{
    if (Take(Aspect::Samplers))
        m_staleSamplers = ~0u;

    for (int stage = 0; stage < kMaxStages; ++stage) {
        // A stage left out keeps its stale sampler bit and catches up when a program next uses it.
        if (m_key.stages[stage].texture == TextureKind::None)
            continue;

        auto& texture = static_cast<GlTexture&>(*m_state.textures[stage]);
        if (const GLuint name = texture.Prepare(); name != m_aBoundTextures[stage]) {
            glActiveTexture(GL_TEXTURE0 + stage);
            glBindTexture(texture.GetBindingTarget(), name);
            m_aBoundTextures[stage] = name;
        }
        if (m_staleSamplers >> stage & 1) {
            ApplySampler(m_state, stage, m_aSamplers[stage]);
            m_staleSamplers &= ~(1u << stage);
        }
    }
}

void Renderer::PrepareStreams(VertexRange vertices)
{
    if (Take(Aspect::Streams))
        m_nVertices = ApplyStreams(m_state, m_enabledInputs);
    for (const VertexElement& element : m_state.declaration) {
        const StreamSource& stream = m_state.streams[element.stream];
        if (!stream.buffer || stream.stride <= 0)
            continue;
        const auto stride = static_cast<std::size_t>(stream.stride);
        const std::size_t size = stream.buffer->GetSize();
        // Held to the buffer's end by dividing, as the product could overflow for an open range.
        // With 100 bytes and a stride of 32, vertex 3 begins at 96 and vertex 4 gives 100.
        const auto byteAt = [&](std::size_t vertex) { return vertex > size / stride ? size : vertex * stride; };
        static_cast<GlBuffer&>(*stream.buffer).Prepare({byteAt(vertices.begin), byteAt(vertices.end)});
    }
}

void Renderer::PrepareBlocks()
{
    // The key is asked before Take, so a block that is not in use stays pending instead of losing
    // its change.
    if (m_key.blendedMatrices > 0 && Take(Aspect::Palette))
        FillBlock(m_paletteBlock, std::as_bytes(std::span(m_state.palette)));
    if (m_key.HasVertexShader() && Take(Aspect::VertexConstants))
        FillBlock(m_constantsBlock, std::as_bytes(std::span(m_state.vertexConstants)));
}

/// Lifts the scissor and the write masks until the next draw.
void Renderer::OpenAllPixels()
{
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // These aspects own the settings just changed: ApplyViewport, ApplyBlending and ApplyDepth set
    // them again.
    m_pending = m_pending | Aspect::Viewport | Aspect::Blend | Aspect::Depth;
}

/// Begins a copy, which takes the place of the target until the next draw.
void Renderer::BindSource(const Surface& source)
{
    OpenAllPixels();
    m_pending = m_pending | Aspect::Target;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_copySource);
    Attach(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GlTexture::Of(source).Prepare());
}

} // namespace gpu
