/*
 * Feeds a program's uniforms from the pipeline state. The table kRecipes joins a uniform's name to
 * the aspects it depends on and a function that loads it. The constructor keeps the recipes whose
 * uniform the program has, and Update runs those whose aspects have changed since this program was
 * last updated. Uniform values live in the program object, so the bookmark is kept per program
 * too, and the program must be in use during Update.
 */
#include "platform/gpu/gl/Uniforms.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace gpu {
namespace {

constexpr int kSide = 4;
constexpr int kVectorsPerLight = 6;

Vector4 Row(const Matrix& matrix, int row)
{
    return {matrix[row * kSide], matrix[row * kSide + 1], matrix[row * kSide + 2], matrix[row * kSide + 3]};
}

// Multiplies a row vector by a matrix, so a translation stands in the fourth row: a last component
// of 1 adds it, 0 leaves it out. PackLight relies on this for positions and directions.
Vector4 Transformed(const Vector4& vector, const Matrix& matrix)
{
    Vector4 result{};
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column)
            result[column] += vector[row] * matrix[row * kSide + column];
    }
    return result;
}

// A row of a product is the left matrix's row times the right matrix, so world comes first and
// view second. The world matrix is the first of the palette.
Matrix WorldView(const PipelineState& state)
{
    Matrix product;
    for (int row = 0; row < kSide; ++row)
        std::ranges::copy(Transformed(Row(state.palette.front(), row), state.view), &product[row * kSide]);
    return product;
}

Vector4 Pack(const Color& color, float last)
{
    return {color.r, color.g, color.b, last};
}

// A matrix for row vectors, stored by rows, is to the byte the one for column vectors that GLSL stores by columns.
void LoadMatrix(GLint location, const Matrix& matrix)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix.data());
}

void LoadVectors(GLint location, std::span<const Vector4> vectors)
{
    glUniform4fv(location, static_cast<GLsizei>(vectors.size()), vectors.front().data());
}

template <RenderState State>
void LoadColor(GLint location, const PipelineState& state)
{
    const Color color = Unpack(state.Get<PackedColor>(State));
    glUniform4f(location, color.r, color.g, color.b, color.a);
}

template <RenderState X, RenderState Y, RenderState Z>
void LoadFloats(GLint location, const PipelineState& state)
{
    glUniform3f(location, state.Get<float>(X), state.Get<float>(Y), state.Get<float>(Z));
}

// Packs the named states of a stage into one vector, in the order given; with two states, as for
// uBumpLuminances, the last two components are 0.
template <StageState... States>
void LoadStageFloats(GLint location, const PipelineState& state)
{
    std::array<Vector4, kMaxStages> vectors;
    for (int stage = 0; stage < kMaxStages; ++stage)
        vectors[stage] = {state.Get<float>(stage, States)...};
    LoadVectors(location, vectors);
}

/// The inverse transpose of the world-view matrix's upper 3 x 3: its cofactors over its determinant.
void LoadNormalMatrix(GLint location, const PipelineState& state)
{
    const Matrix worldView = WorldView(state);
    // Wrapping the indices yields cofactors with the right sign. Row 0, column 1 becomes at(1, 2)
    // * at(2, 0) - at(1, 0) * at(2, 2), which needs no alternating minus.
    const auto at = [&](int row, int column) { return worldView[row % 3 * kSide + column % 3]; };
    std::array<float, 9> cofactors;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            cofactors[row * 3 + column] =
                at(row + 1, column + 1) * at(row + 2, column + 2) - at(row + 1, column + 2) * at(row + 2, column + 1);
        }
    }
    const float determinant = at(0, 0) * cofactors[0] + at(0, 1) * cofactors[1] + at(0, 2) * cofactors[2];
    // A matrix that flattens space has no inverse; its cofactors go out undivided, as dividing by
    // 0 would spoil them. A scale by 2 along x has the diagonal cofactors 1, 2, 2 and the
    // determinant 2, hence 0.5, 1, 1.
    if (determinant != 0.0f) {
        for (float& cofactor : cofactors)
            cofactor /= determinant;
    }
    glUniformMatrix3fv(location, 1, GL_FALSE, cofactors.data());
}

void LoadViewport(GLint location, const PipelineState& state)
{
    const Viewport& viewport = state.viewport;
    // The size is at least 1, so that a shader may divide by it.
    glUniform4f(location, static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                static_cast<float>(std::max(viewport.width, 1)), static_cast<float>(std::max(viewport.height, 1)));
}

void LoadFogRange(GLint location, const PipelineState& state)
{
    constexpr float kSuddenFog = 1e9f;
    const float end = state.Get<float>(RenderState::FogEnd);
    const float length = end - state.Get<float>(RenderState::FogStart);
    // Equal start and end would divide by zero; the huge factor makes the fog set in at once
    // instead. From 10 to 50 gives 50 and 1 / 40 = 0.025.
    glUniform2f(location, end, length == 0.0f ? kSuddenFog : 1.0f / length);
}

void LoadMaterial(GLint location, const PipelineState& state)
{
    const Material& material = state.material;
    const Color ambient = Unpack(state.Get<PackedColor>(RenderState::Ambient));
    // Spare fourth components carry the alpha and the power. The last vector is the part that no
    // single light changes, summed here once: emissive 0.1, ambient 0.5 and a global ambient of
    // 0.4 give 0.1 + 0.5 * 0.4 = 0.3.
    const Vector4 vectors[] = {
        Pack(material.diffuse, material.diffuse.a),
        Pack(material.ambient, 0.0f),
        Pack(material.specular, material.power),
        {material.emissive.r + material.ambient.r * ambient.r, material.emissive.g + material.ambient.g * ambient.g,
         material.emissive.b + material.ambient.b * ambient.b, 0.0f},
    };
    LoadVectors(location, vectors);
}

std::array<Vector4, kVectorsPerLight> PackLight(const Light& light, const Matrix& view)
{
    const Vector4 position = Transformed({light.position.x, light.position.y, light.position.z, 1.0f}, view);
    const Vector4 direction = Transformed({light.direction.x, light.direction.y, light.direction.z, 0.0f}, view);
    // The view matrix may scale, so the length is taken after it. A direction of zero stays zero
    // instead of being divided by its length.
    const float length = std::hypot(direction[0], direction[1], direction[2]);
    const float toUnit = length > 0.0f ? 1.0f / length : 0.0f;
    // Half of a cone's full angle is what lies between its axis and its edge, and its cosine can
    // be compared with a dot product: 60 degrees gives cos 30, about 0.866.
    return {{
        Pack(light.diffuse, std::cos(light.theta / 2.0f)),
        Pack(light.specular, std::cos(light.phi / 2.0f)),
        Pack(light.ambient, 0.0f),
        {position[0], position[1], position[2], light.range},
        {direction[0] * toUnit, direction[1] * toUnit, direction[2] * toUnit, light.falloff},
        {light.attenuation0, light.attenuation1, light.attenuation2, 0.0f},
    }};
}

void LoadLights(GLint location, const PipelineState& state)
{
    // Starts as zeros, so slots without a light are black when the whole array is loaded. Slot 2
    // begins at vector 2 * 6 = 12.
    std::array<Vector4, kMaxActiveLights * kVectorsPerLight> vectors{};
    state.ForEachActiveLight([&](int slot, const Light& light) {
        std::ranges::copy(PackLight(light, state.view), &vectors[slot * kVectorsPerLight]);
    });
    LoadVectors(location, vectors);
}

// The source must cover whatever the load function reads, or the uniform keeps an old value:
// uLights also names View, because PackLight moves lights into view space.
struct Recipe {
    const char* name;
    Aspect source;
    void (*load)(GLint location, const PipelineState& state);
};

using State = const PipelineState&;

constexpr Recipe kRecipes[] = {
    {"uViewport", Aspect::Viewport, LoadViewport},
    {"uWorld", Aspect::WorldView, [](GLint at, State state) { LoadMatrix(at, state.palette.front()); }},
    {"uWorldView", Aspect::WorldView, [](GLint at, State state) { LoadMatrix(at, WorldView(state)); }},
    {"uNormalMatrix", Aspect::WorldView, LoadNormalMatrix},
    {"uView", Aspect::View, [](GLint at, State state) { LoadMatrix(at, state.view); }},
    {"uProjection", Aspect::Projection, [](GLint at, State state) { LoadMatrix(at, state.projection); }},
    {"uTextureMatrices", Aspect::TextureMatrices,
     [](GLint at, State state) { glUniformMatrix4fv(at, kMaxStages, GL_FALSE, state.textureMatrices.front().data()); }},
    {"uClipPlane", Aspect::ClipPlane, [](GLint at, State state) { glUniform4fv(at, 1, state.clipPlane.data()); }},
    {"uPointSize", Aspect::Points,
     LoadFloats<RenderState::PointSize, RenderState::PointSizeMin, RenderState::PointSizeMax>},
    {"uPointScale", Aspect::Points,
     LoadFloats<RenderState::PointScaleA, RenderState::PointScaleB, RenderState::PointScaleC>},
    {"uMaterial", Aspect::Material, LoadMaterial},
    {"uLights", Aspect::Lights | Aspect::View, LoadLights},
    {"uFogRange", Aspect::Fog, LoadFogRange},
    {"uFogColor", Aspect::Fog, LoadColor<RenderState::FogColor>},
    {"uFactor", Aspect::Factor, LoadColor<RenderState::TextureFactor>},
    {"uAlphaRef", Aspect::AlphaRef,
     [](GLint at, State state) { glUniform1f(at, state.Get<std::uint8_t>(RenderState::AlphaRef)); }},
    {"uBumpMatrices", Aspect::Bump,
     LoadStageFloats<StageState::BumpEnvMat00, StageState::BumpEnvMat01, StageState::BumpEnvMat10,
                     StageState::BumpEnvMat11>},
    {"uBumpLuminances", Aspect::Bump, LoadStageFloats<StageState::BumpEnvLScale, StageState::BumpEnvLOffset>},
    {"uPixelConstants", Aspect::PixelConstants, [](GLint at, State state) { LoadVectors(at, state.pixelConstants); }},
};

} // namespace

Uniforms::Uniforms(unsigned program)
{
    for (const Recipe& recipe : kRecipes) {
        // A location of -1 means that the linked program has no such uniform or makes no use of
        // it.
        if (const GLint location = glGetUniformLocation(program, recipe.name); location >= 0)
            m_aFeeds.push_back({location, recipe.source, recipe.load});
    }
}

void Uniforms::Update(const PipelineState& state, const ChangeLog& changes)
{
    const Aspect changed = changes.CatchUp(m_seen);
    for (const Feed& feed : m_aFeeds) {
        if (HasAny(changed, feed.source))
            feed.load(feed.location, state);
    }
}

} // namespace gpu
