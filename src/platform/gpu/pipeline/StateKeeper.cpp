/*
 * Checks the values that callers set, keeps the accepted ones in m_state and notes in m_changes
 * which aspects they touch. A setter tests its arguments before it writes, so a refused call
 * leaves the bound state as it was. Plain fields go through Change, which stays silent when
 * nothing differs; lights, textures, streams and shaders decide for themselves what to note.
 * Shaders are found in m_shaders by handle, and the state then holds its own share of them, as it
 * does of textures and buffers.
 */
#include "platform/gpu/pipeline/StateKeeper.h"

#include "platform/gpu/ScopedFault.h"
#include "platform/gpu/pipeline/StateRules.h"

#include <cstring>

namespace gpu {
namespace {

bool IsBelow(int index, std::size_t count)
{
    // A negative index becomes a huge unsigned number, so this one comparison refuses it too: -1
    // turns into the largest size_t.
    return static_cast<std::size_t>(index) < count;
}

bool Exists(RenderState state)
{
    return static_cast<std::uint32_t>(state) < kRenderStateCount;
}

bool Exists(int stage, StageState state)
{
    return IsBelow(stage, kMaxStages) && static_cast<std::uint32_t>(state) < kStageStateCount;
}

bool Accepts(const StateRule& rule, StateValue value)
{
    return !rule.accepts || rule.accepts(value.Bits());
}

// World feeds both the palette and the world-view product. The default branch leans on the order
// of the enum: what lies above World is a palette matrix, and what remains below it is a texture
// matrix. SetTransform comes here only after FindTransform has recognised the transform.
Aspect AffectedBy(Transform transform)
{
    switch (transform) {
    case Transform::View: return Aspect::View | Aspect::WorldView;
    case Transform::Projection: return Aspect::Projection;
    case Transform::World: return Aspect::Palette | Aspect::WorldView;
    default: return transform > Transform::World ? Aspect::Palette : Aspect::TextureMatrices;
    }
}

// Gives the state its own share of ownership, so a bound resource outlives the caller's pointer.
// The resource must already be held by a shared_ptr, or shared_from_this throws.
template <class Resource>
std::shared_ptr<Resource> Share(Resource* resource)
{
    return resource ? resource->shared_from_this() : nullptr;
}

} // namespace

// Writes and notes only on a real difference, so setting the same value twice causes no update.
template <class T>
void StateKeeper::Change(T& field, const T& value, Aspect affected)
{
    if (field == value)
        return;
    field = value;
    m_changes.Note(affected);
}

// Neither surface may be a reference into m_state, because the first step overwrites it.
// BindTarget has to follow that step, or the new targets and their viewport would be wiped. The
// assignment goes past Change, so everything is noted by hand. Created shaders and cached
// declarations stay.
void StateKeeper::ResetState(const Surface& color, const Surface& depth)
{
    m_state = PipelineState();
    BindTarget(color, depth);
    m_changes.Note(Aspect::All);
}

bool StateKeeper::OwnsAs(const Surface& surface, Usage usage) const
{
    // An empty surface fails the first test, so its texture is not looked at.
    return surface && Owns(*surface.GetTexture()) && surface.GetTexture()->GetUsage() == usage;
}

bool StateKeeper::SetRenderTarget(const Surface& color, const Surface& depth)
{
    // A strike ends the call before any check, without Fail and with the old targets still bound.
    if (ScopedFault::Strikes(Operation::SetRenderTarget))
        return false;
    // The depth surface may be empty, the colour surface may not.
    if (!OwnsAs(color, Usage::RenderTarget) || (depth && !OwnsAs(depth, Usage::DepthStencil)))
        return Fail(Error::InvalidCall);
    BindTarget(color, depth);
    return true;
}

// Binding resets the viewport to the whole colour surface and removes the scissor, even when the
// same surfaces are bound again: a 640 x 480 target gives {0, 0, 640, 480}. A caller who wants
// another area must set it afterwards.
void StateKeeper::BindTarget(const Surface& color, const Surface& depth)
{
    const SurfaceDesc desc = color.GetDesc();
    Change(m_state.colorTarget, color, Aspect::Target);
    Change(m_state.depthTarget, depth, Aspect::Target);
    SetViewport({0, 0, desc.width, desc.height});
    SetScissor(std::nullopt);
}

bool StateKeeper::SetScissor(const std::optional<Rect>& area)
{
    // No area means no scissor. An area of zero size is accepted, since only negative sizes are
    // refused.
    if (area && (area->Width() < 0 || area->Height() < 0))
        return Fail(Error::InvalidCall);
    Change(m_state.scissor, area, Aspect::Viewport);
    return true;
}

bool StateKeeper::SetViewport(const Viewport& viewport)
{
    if (viewport.width < 0 || viewport.height < 0)
        return Fail(Error::InvalidCall);
    Change(m_state.viewport, viewport, Aspect::Viewport);
    return true;
}

bool StateKeeper::SetRenderState(RenderState state, StateValue value)
{
    // Exists must come first, because RuleOf indexes its table without a check.
    if (!Exists(state) || !Accepts(RuleOf(state), value))
        return Fail(Error::InvalidCall);
    Change(m_state.renderStates[static_cast<std::size_t>(state)], value, RuleOf(state).affects);
    return true;
}

StateValue StateKeeper::GetRenderState(RenderState state) const
{
    return Exists(state) ? m_state.Get<std::uint32_t>(state) : 0;
}

bool StateKeeper::SetStageState(int stage, StageState state, StateValue value)
{
    if (!Exists(stage, state) || !Accepts(RuleOf(state), value))
        return Fail(Error::InvalidCall);
    Change(m_state.stageStates[stage][static_cast<std::size_t>(state)], value, RuleOf(state).affects);
    return true;
}

StateValue StateKeeper::GetStageState(int stage, StageState state) const
{
    return Exists(stage, state) ? m_state.Get<std::uint32_t>(stage, state) : 0;
}

bool StateKeeper::SetTransform(Transform transform, const float* matrix)
{
    Matrix* kept = m_state.FindTransform(transform);
    if (!kept || !matrix)
        return Fail(Error::InvalidCall);

    // The caller's pointer must lead to sizeof(Matrix) bytes. They are copied to a local matrix
    // first, so that Change can compare it with the kept one.
    Matrix value;
    std::memcpy(value.data(), matrix, sizeof value);
    Change(*kept, value, AffectedBy(transform));
    return true;
}

Matrix StateKeeper::GetTransform(Transform transform) const
{
    const Matrix* kept = m_state.FindTransform(transform);
    return kept ? *kept : kIdentity;
}

bool StateKeeper::SetClipPlane(int index, const Vector4& plane)
{
    if (index != 0)
        return Fail(Error::InvalidCall);
    Change(m_state.clipPlane, plane, Aspect::ClipPlane);
    return true;
}

Vector4 StateKeeper::GetClipPlane(int index) const
{
    return index == 0 ? m_state.clipPlane : Vector4{};
}

void StateKeeper::SetMaterial(const Material& material)
{
    Change(m_state.material, material, Aspect::Material);
}

bool StateKeeper::SetLight(std::uint32_t index, const Light& light)
{
    if (light.type < LightType::Point || light.type > LightType::Directional)
        return Fail(Error::InvalidCall);

    // The slot is made on first use, so a light may be set before it is enabled or after.
    LightSlot& slot = m_state.lights[index];
    // A disabled light notes nothing here, since EnableLight notes it when it is switched on. A
    // new type also affects the program, whose text fixes for each light whether it is directional
    // or a spot. The old type must be compared before the slot is overwritten.
    if (slot.enabled)
        m_changes.Note(light.type == slot.light.type ? Aspect::Lights : Aspect::Lights | Aspect::ProgramChoice);
    slot.light = light;
    return true;
}

std::optional<Light> StateKeeper::GetLight(std::uint32_t index) const
{
    // Looking up with find adds no slot. A light that was enabled but not set does have one, and
    // comes back as a default Light.
    const auto found = m_state.lights.find(index);
    return found == m_state.lights.end() ? std::nullopt : std::optional(found->second.light);
}

void StateKeeper::EnableLight(std::uint32_t index, bool enable)
{
    Change(m_state.lights[index].enabled, enable, Aspect::Lights | Aspect::ProgramChoice);
}

bool StateKeeper::IsLightEnabled(std::uint32_t index) const
{
    const auto found = m_state.lights.find(index);
    return found != m_state.lights.end() && found->second.enabled;
}

bool StateKeeper::SetTexture(int stage, Texture* texture)
{
    if (!IsBelow(stage, kMaxStages) || (texture && !Owns(*texture)))
        return Fail(Error::InvalidCall);

    TexturePtr& bound = m_state.textures[stage];
    if (bound.get() == texture)
        return true;
    // Equal pointers have returned above, so at most one side is null, and the first two tests
    // guard the last. A switch between no texture, a cube and another kind affects the program; a
    // texture of the same kind is stored without a note.
    if (!bound || !texture || bound->IsCube() != texture->IsCube())
        m_changes.Note(Aspect::ProgramChoice);
    bound = Share(texture);
    return true;
}

Texture* StateKeeper::GetTexture(int stage) const
{
    return IsBelow(stage, kMaxStages) ? m_state.textures[stage].get() : nullptr;
}

bool StateKeeper::SetStreamSource(int stream, Buffer* vertices, int stride)
{
    // Without a buffer the stride is not checked, so a stream can be cleared with stride 0.
    if (!IsBelow(stream, kMaxStreams) || (vertices && (stride <= 0 || !OwnsVertices(*vertices))))
        return Fail(Error::InvalidCall);

    StreamSource& source = m_state.streams[stream];
    if (source.buffer.get() != vertices || source.stride != stride) {
        source = {Share(vertices), stride};
        m_changes.Note(Aspect::Streams);
    }
    return true;
}

bool StateKeeper::SetIndices(Buffer* indices, int baseVertex)
{
    if (baseVertex < 0 || (indices && !OwnsIndices(*indices)))
        return Fail(Error::InvalidCall);
    if (m_state.indices.get() != indices)
        m_state.indices = Share(indices);
    // The change log does not tell of the index buffer or the base vertex, so code that needs them
    // reads them from the state.
    m_state.baseVertex = baseVertex;
    return true;
}

ShaderHandle StateKeeper::CreateVertexShader(std::span<const VertexElement> declaration,
                                             std::span<const std::uint32_t> tokens)
{
    return m_shaders.AddVertexShader(declaration, tokens);
}

ShaderHandle StateKeeper::CreatePixelShader(std::span<const std::uint32_t> tokens)
{
    return m_shaders.AddPixelShader(tokens, GetCaps().pixelShaderVersion);
}

bool StateKeeper::SetVertexShader(std::uint32_t handleOrFormatCode)
{
    if (handleOrFormatCode == m_state.vertexShaderOrFormat)
        return true;

    // The number is tried as a shader handle first. If no shader turns up, it is read as a vertex
    // format, and an empty declaration then means that it is neither.
    auto shader = IsShaderHandle(handleOrFormatCode) ? m_shaders.FindVertexShader(handleOrFormatCode) : nullptr;
    const VertexDeclaration& declaration = shader ? shader->declaration : CachedDeclarationOf(handleOrFormatCode);
    if (!shader && declaration.empty())
        return Fail(Error::InvalidCall);

    m_state.vertexShaderOrFormat = handleOrFormatCode;
    // The declaration may lie inside the shader. The move hands the shader to the state, which
    // keeps it alive for the Change below.
    m_state.vertexShader = std::move(shader);
    m_changes.Note(Aspect::ProgramChoice);
    Change(m_state.declaration, declaration, Aspect::Streams);
    return true;
}

const VertexDeclaration& StateKeeper::CachedDeclarationOf(std::uint32_t formatCode)
{
    // A format is translated once, since try_emplace leaves an existing entry alone. An unusable
    // code is kept too, with its empty declaration. References stay valid as the map grows,
    // because unordered_map does not move its elements.
    const auto [entry, isNew] = m_declarationsByFormat.try_emplace(formatCode);
    if (isNew)
        entry->second = DeclarationOfFormat(formatCode);
    return entry->second;
}

bool StateKeeper::SetPixelShader(ShaderHandle handle)
{
    if (handle == m_state.pixelShaderHandle)
        return true;

    auto shader = m_shaders.FindPixelShader(handle);
    // Handle 0 unbinds the pixel shader, so finding none is an error for other handles only.
    if (handle != 0 && !shader)
        return Fail(Error::InvalidCall);
    m_state.pixelShaderHandle = handle;
    m_state.pixelShader = std::move(shader);
    m_changes.Note(Aspect::ProgramChoice);
    return true;
}

bool StateKeeper::SetConstants(std::span<Vector4> registers, int first, const void* data, int count, Aspect affected)
{
    // Subtracting from the size avoids the overflow that first + count could have. With 8
    // registers, a first of 6 leaves 2, so a count of 3 fails. A first beyond the end leaves a
    // negative rest, which refuses even a count of 0.
    if (!data || first < 0 || count < 0 || count > std::ssize(registers) - first)
        return Fail(Error::InvalidCall);
    std::memcpy(registers.data() + first, data, count * sizeof(Vector4));
    // Noted without a comparison, so equal data counts as a change as well.
    m_changes.Note(affected);
    return true;
}

bool StateKeeper::SetVertexShaderConstants(int firstRegister, const void* data, int count)
{
    return SetConstants(m_state.vertexConstants, firstRegister, data, count, Aspect::VertexConstants);
}

bool StateKeeper::SetPixelShaderConstants(int firstRegister, const void* data, int count)
{
    return SetConstants(m_state.pixelConstants, firstRegister, data, count, Aspect::PixelConstants);
}

Vector4 StateKeeper::GetVertexShaderConstant(int index) const
{
    return IsBelow(index, kVertexConstantCount) ? m_state.vertexConstants[index] : Vector4{};
}

Vector4 StateKeeper::GetPixelShaderConstant(int index) const
{
    return IsBelow(index, kPixelConstantCount) ? m_state.pixelConstants[index] : Vector4{};
}

} // namespace gpu
