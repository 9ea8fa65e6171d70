/*
 * Translates groups of the pipeline state into OpenGL calls, looking enums up in tables. The Apply
 * functions set their group without comparing it with earlier values, so the caller decides when
 * one is due. Only the set of enabled vertex inputs is remembered, in a variable the caller keeps.
 * ApplyStreams lays out the attributes and reports how many vertices the buffers can serve.
 */
#include "platform/gpu/gl/Switches.h"

#include "platform/gpu/gl/GlBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace gpu {
namespace {

// The tables are in the order of their enums.
constexpr GLenum kComparisons[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// The last two entries stand for a pair of factors. Here is the source's half; ApplyBlending puts
// in the destination's.
constexpr GLenum kBlendFactors[] = {
    GL_ZERO,
    GL_ONE,
    GL_SRC_COLOR,
    GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_DST_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA_SATURATE,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
};

constexpr GLenum kAddressModes[] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER,
                                    GL_CLAMP_TO_EDGE};

/// By mip filter (none, point, linear), then by whether the filter within a level is linear.
constexpr GLint kShrinkFilters[3][2] = {
    {GL_NEAREST, GL_LINEAR},
    {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST},
    {GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
};

struct AttributeFormat {
    GLint size;
    GLenum type;
    GLboolean normalized;
};

// GL_BGRA as the size swaps red and blue and demands normalized bytes, so 255 arrives as 1.0. The
// last format is not normalized: a byte of 3 arrives as 3.0.
constexpr AttributeFormat kAttributeFormats[] = {
    {1, GL_FLOAT, GL_FALSE},
    {2, GL_FLOAT, GL_FALSE},
    {3, GL_FLOAT, GL_FALSE},
    {4, GL_FLOAT, GL_FALSE},
    {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE},
    {4, GL_UNSIGNED_BYTE, GL_FALSE},
};

// What one step of depth bias is worth: a share of the polygon's slope over a pixel, and steps of the depth buffer.
constexpr float kBiasSlope = -0.25f;
constexpr float kBiasUnits = -8.0f;

/// For the enums that count from 1.
template <class Enum>
GLenum Translate(std::span<const GLenum> table, Enum value)
{
    return table[static_cast<std::size_t>(value) - 1];
}

void EnableInputs(unsigned wanted, unsigned& enabled)
{
    for (GLuint input = 0; input < kInputCount; ++input) {
        // A bit of the difference marks an input to switch: with 0110 wanted and 0011 enabled it
        // is 0101, so input 2 goes on, input 0 goes off and input 1 is left alone.
        if ((wanted ^ enabled) >> input & 1)
            wanted >> input & 1 ? glEnableVertexAttribArray(input) : glDisableVertexAttribArray(input);
    }
    enabled = wanted;
}

} // namespace

void SetSwitch(unsigned capability, bool on)
{
    on ? glEnable(capability) : glDisable(capability);
}

void ApplyViewport(const PipelineState& state, bool pretransformed)
{
    const Viewport& viewport = state.viewport;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // A wide point would reach out of the viewport.
    Rect area{viewport.x, viewport.y, viewport.x + viewport.width, viewport.y + viewport.height};
    if (const std::optional<Rect>& scissor = state.scissor) {
        area = {std::max(area.left, scissor->left), std::max(area.top, scissor->top),
                std::min(area.right, scissor->right), std::min(area.bottom, scissor->bottom)};
    }
    // A scissor beside the viewport gives a negative size, which OpenGL rejects: from 120 to 100
    // would be -20 and becomes 0, so nothing is drawn.
    glScissor(area.left, area.top, std::max(area.Width(), 0), std::max(area.Height(), 0));
    glEnable(GL_SCISSOR_TEST);
    // Pretransformed vertices bring their final depth, which minZ and maxZ must not scale again.
    pretransformed ? glDepthRange(0.0, 1.0) : glDepthRange(viewport.minZ, viewport.maxZ);
}

void ApplyDepth(const PipelineState& state)
{
    // With the test off OpenGL writes no depth either, whatever glDepthMask says.
    SetSwitch(GL_DEPTH_TEST, state.Get<bool>(RenderState::ZEnable));
    glDepthMask(state.Get<bool>(RenderState::ZWriteEnable));
    glDepthFunc(Translate(kComparisons, state.Get<Compare>(RenderState::ZFunc)));
}

void ApplyBlending(const PipelineState& state)
{
    const auto source = state.Get<Blend>(RenderState::SrcBlend);
    auto destination = state.Get<Blend>(RenderState::DestBlend);
    if (source == Blend::BothSrcAlpha)
        destination = Blend::InvSrcAlpha;
    if (source == Blend::BothInvSrcAlpha)
        destination = Blend::SrcAlpha;
    SetSwitch(GL_BLEND, state.Get<bool>(RenderState::AlphaBlendEnable));
    glBlendFunc(Translate(kBlendFactors, source), Translate(kBlendFactors, destination));

    const auto writes = [mask = state.Get<std::uint32_t>(RenderState::ColorWriteEnable)](std::uint32_t channel) {
        return (mask & channel) != 0;
    };
    // The mask belongs to this group, so Renderer marks Blend as pending when it opens the mask.
    glColorMask(writes(kWriteRed), writes(kWriteGreen), writes(kWriteBlue), writes(kWriteAlpha));
}

void ApplyRaster(const PipelineState& state)
{
    // OpenGL sees the picture upside down, so its front faces are the ones that look clockwise.
    const auto cull = state.Get<Cull>(RenderState::CullMode);
    SetSwitch(GL_CULL_FACE, cull != Cull::None);
    glCullFace(cull == Cull::Clockwise ? GL_FRONT : GL_BACK);

    const auto bias = static_cast<float>(state.Get<int>(RenderState::ZBias));
    SetSwitch(GL_POLYGON_OFFSET_FILL, bias != 0.0f);
    // Both factors are negative, so a higher bias gives smaller depths: a ZBias of 2 sets -0.5 and
    // -16.
    glPolygonOffset(bias * kBiasSlope, bias * kBiasUnits);
}

void ApplySampler(const PipelineState& state, int stage, unsigned sampler)
{
    const auto filter = [&](StageState which) {
        // Filters beyond Linear count as linear; without the limit the mip filter could index past
        // the third row of kShrinkFilters.
        return std::min(state.Get<TextureFilter>(stage, which), TextureFilter::Linear);
    };
    const auto address = [&](StageState which) {
        return static_cast<GLint>(Translate(kAddressModes, state.Get<TextureAddress>(stage, which)));
    };
    const auto& shrinkFilters = kShrinkFilters[static_cast<std::size_t>(filter(StageState::MipFilter))];
    // Point between levels and linear within them picks row 1, column 1: GL_LINEAR_MIPMAP_NEAREST.
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                        shrinkFilters[filter(StageState::MinFilter) == TextureFilter::Linear]);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                        filter(StageState::MagFilter) == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, address(StageState::AddressU));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, address(StageState::AddressV));
}

std::size_t ApplyStreams(const PipelineState& state, unsigned& enabledInputs)
{
    std::array<std::size_t, kMaxStreams> offsets{};
    std::size_t vertexCount = SIZE_MAX;
    unsigned fedInputs = 0;
    for (const VertexElement& element : state.declaration) {
        const StreamSource& stream = state.streams[element.stream];
        const std::size_t offset = offsets[element.stream];
        // The elements of a stream follow one another without gaps, so the offset must advance
        // even for one that is then skipped.
        const std::size_t end = offsets[element.stream] += SizeOf(element.type);
        // Vertices shorter than their format, like a stream without a buffer, leave their inputs unfed.
        if (!stream.buffer || end > static_cast<std::size_t>(stream.stride))
            continue;

        const AttributeFormat& format = kAttributeFormats[static_cast<std::size_t>(element.type)];
        // The bytes follow at the draw, which knows which vertices it reads.
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GlBuffer&>(*stream.buffer).Prepare({}));
        glVertexAttribPointer(element.input, format.size, format.type, format.normalized, stream.stride,
                              reinterpret_cast<const void*>(offset));
        fedInputs |= 1u << element.input;
        // The last vertex need only reach the end of this element, not the full stride: 60 bytes
        // with a stride of 24 and an end of 12 hold (60 + 24 - 12) / 24 = 3. The test above has
        // kept out a stride of 0.
        vertexCount = std::min(vertexCount, (stream.buffer->GetSize() + stream.stride - end) / stream.stride);
    }
    EnableInputs(fedInputs, enabledInputs);
    // Without a fed input vertexCount is still SIZE_MAX, which would let a draw through.
    return fedInputs == 0 ? 0 : vertexCount;
}

} // namespace gpu
