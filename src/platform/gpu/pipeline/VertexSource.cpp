/*
 * Writes the GLSL vertex program for a ProgramKey as one string. WriteVertexSource joins the
 * shared opening, the libraries and the inputs, and adds a main that either runs a translated
 * vertex shader or does the fixed transform, lighting and texture coordinates. The fixed writers
 * add statements to one body and share its local names: WriteTransform defines position, normal
 * and toViewer, WriteColors defines diffuse and specular, and later statements use them, so their
 * order matters. Choices in the key are settled while writing, which keeps unneeded steps out of
 * the program.
 */
#include "platform/gpu/pipeline/ProgramSource.h"

#include "platform/os/Format.h"

namespace gpu {
namespace {

using os::Format;

// Pictures are drawn upside down as OpenGL sees them, so that row 0 of every target is its top row, and half a pixel
// further right and down, which puts pixel centres on whole coordinates. The shift is a hair short, so that a centre
// exactly on the border of two texels always reads the second, whichever way its coordinate was rounded.
constexpr const char* kLibrary = R"(
invariant gl_Position;
const float kShift = 0.5 - 1.0 / 1024.0;
uniform vec4 uViewport; // x, y, width, height
uniform mat4 uWorld, uWorldView, uView, uProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uTextureMatrices[8];
uniform vec4 uClipPlane;
uniform vec3 uPointSize; // the size, the least, the most
uniform vec3 uPointScale;

vec3 Unit(vec3 v) { return v * inversesqrt(max(dot(v, v), 1e-30)); }

vec4 FromClipSpace(vec4 p) { return vec4(vec2(p.x, -p.y) + 2.0 * kShift * p.w / uViewport.zw, 2.0 * p.z - p.w, p.w); }

vec4 FromPixels(vec4 p)
{
    vec3 unit = vec3((p.xy + kShift - uViewport.xy) / uViewport.zw, p.z);
    return vec4(2.0 * unit - 1.0, 1.0) / (p.w > 0.0 ? p.w : 1.0);
}

float ScalePoint(float size, float away)
{
    return uViewport.w * size * inversesqrt(max(dot(uPointScale, vec3(1.0, away, away * away)), 1e-30));
}
)";

// Everything is in camera space. The layouts of uLights and uMaterial are those that Uniforms.cpp packs.
constexpr const char* kLightingLibrary = R"(
uniform vec4 uMaterial[4];
vec4 MaterialDiffuse() { return uMaterial[0]; }
vec3 MaterialAmbient() { return uMaterial[1].rgb; }
vec3 MaterialSpecular() { return uMaterial[2].rgb; }
float MaterialPower() { return uMaterial[2].a; }
vec3 MaterialGlow() { return uMaterial[3].rgb; } // emissive, and its share of the global ambient

struct Light { vec3 diffuse, specular, ambient, position, direction, attenuation; float range, falloff; vec2 cone; };
uniform vec4 uLights[8 * 6];
Light LightAt(int slot)
{
    vec4 a = uLights[slot * 6], b = uLights[slot * 6 + 1], c = uLights[slot * 6 + 2];
    vec4 d = uLights[slot * 6 + 3], e = uLights[slot * 6 + 4], f = uLights[slot * 6 + 5];
    return Light(a.rgb, b.rgb, c.rgb, d.xyz, e.xyz, f.xyz, d.w, e.w, vec2(a.w, b.w));
}

vec3 sumAmbient = vec3(0.0), sumDiffuse = vec3(0.0), sumSpecular = vec3(0.0);

// pow is undefined at 0, and an exponent may be 0 or negative.
float Power(float base, float exponent) { return base > 0.0 ? min(pow(base, exponent), 1e6) : 0.0; }

void AddLight(Light light, bool directional, bool spot, vec3 position, vec3 normal, vec3 toViewer)
{
    vec3 toLight = -light.direction;
    float strength = 1.0;
    if (!directional) {
        float away = distance(light.position, position);
        toLight = Unit(light.position - position);
        strength = away > light.range ? 0.0 : 1.0 / max(dot(light.attenuation, vec3(1.0, away, away * away)), 1e-6);
    }
    if (spot) {
        float cosine = dot(-toLight, light.direction);
        float between = (cosine - light.cone.y) / max(light.cone.x - light.cone.y, 1e-6);
        strength *= cosine > light.cone.x ? 1.0 : Power(between, light.falloff);
    }
    float facing = dot(normal, toLight);
    sumAmbient += light.ambient * strength;
    sumDiffuse += light.diffuse * (strength * max(facing, 0.0));
    if (facing > 0.0)
        sumSpecular += light.specular * (strength * Power(dot(normal, Unit(toLight + toViewer)), MaterialPower()));
}
)";

/// An input that the vertices do not feed reads as (0, 0, 0, 1).
std::string DeclareInputs()
{
    std::string source;
    for (int input = 0; input < kInputCount; ++input) {
        // Other writers read an input through its function and not by its attribute name, so the
        // spelling here must match that of Input.
        source += Format("layout(location = %d) in vec4 aInput%d;\nvec4 Input%d() { return aInput%d; }\n", input, input,
                         input, input);
    }
    return source;
}

std::string Input(int input)
{
    return Format("Input%d()", input);
}

// The size is a GLSL expression, not a number. With scalesPoints the text refers to position, so
// the body before it must have defined that name, as WriteTransform does.
std::string WritePointSize(const ProgramKey& key, std::string size)
{
    if (!key.points)
        return {};
    if (key.scalesPoints)
        size = "ScalePoint(" + size + ", length(position.xyz))";
    // The upper limit is applied first and the lower one last, so the lower one wins if they
    // contradict each other.
    return "gl_PointSize = max(min(" + size + ", uPointSize.z), uPointSize.y);\n";
}

std::string WriteShaderMain(const ProgramKey& key, const assembly::VertexShaderGlsl& shader)
{
    // RunVertexShader comes from the translated source and fills the o registers, so it must run
    // before they are read. Colours and fog are clamped here because a shader may write values
    // outside 0 to 1.
    std::string body = R"(RunVertexShader();
gl_Position = FromClipSpace(oPos);
vDiffuse = Saturate(oD0);
vSpecular = Saturate(oD1);
vFog = clamp(oFog.x, 0.0, 1.0);
)";
    for (int stage = 0; stage < kMaxStages; ++stage) {
        // Must skip the same stages as WriteSharedSource, which declares no vCoordinate for them.
        if (key.stages[stage].source != CoordinateSource::Unused)
            body += Format("vCoordinate%d = oT%d;\n", stage, stage);
    }
    // The plane is applied to oPos as the shader wrote it, before FromClipSpace flips it.
    // WriteTransform applies it to the world position instead, so uClipPlane must be given in the
    // space that fits the kind of program.
    if (key.clips)
        body += "gl_ClipDistance[0] = dot(oPos, uClipPlane);\n";
    return body + WritePointSize(key, shader.writesPointSize ? "oPts.x" : "uPointSize.x");
}

/// Defines `world`, `worldView` and `normalMatrix`. The last matrix takes what the weights leave.
std::string WriteMatrices(const ProgramKey& key)
{
    // Without blending the products are ready as uniforms, and no vertex has to invert a matrix.
    if (key.blendedMatrices == 0)
        return "mat4 world = uWorld, worldView = uWorldView;\nmat3 normalMatrix = uNormalMatrix;\n";

    // With n matrices the vertex supplies n - 1 weights, and rest starts at 1 and loses each of
    // them. For three matrices and weights 0.5 and 0.3, the last one gets 0.2.
    std::string body = "mat4 world = mat4(0.0);\nmat3 turn = mat3(0.0);\nfloat rest = 1.0;\n";
    for (int i = 0; i < key.blendedMatrices; ++i) {
        // Indexed blending takes the palette entry from the vertex, otherwise entry i is used.
        // Component i of a vec4 is read, so i must stay below 4.
        const std::string index =
            key.indexedBlending ? Format("int(Input%d()[%d])", kInputBlendIndices, i) : Format("%d", i);
        const std::string weight =
            i + 1 < key.blendedMatrices ? Format("Input%d()[%d]", kInputBlendWeights, i) : "rest";
        const std::string matrix = "uPalette[" + index + "]";
        body += "world += " + matrix + " * " + weight + ";\n";
        // Each matrix turns the normal by itself. One without weight may have no inverse.
        body += "if (" + weight + " != 0.0) turn += transpose(inverse(mat3(" + matrix + "))) * " + weight + ";\n";
        body += "rest -= " + weight + ";\n";
    }
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling. That
    // of a product is the product of the two, so the view's part can be applied once, after the
    // sum.
    return body + "mat4 worldView = uView * world;\nmat3 normalMatrix = transpose(inverse(mat3(uView))) * turn;\n";
}

/// Places the vertex, and defines `position`, `normal` and `toViewer` in camera space.
std::string WriteTransform(const ProgramKey& key)
{
    std::string body = WriteMatrices(key);
    body += "vec4 position = worldView * " + Input(kInputPosition) + ";\n";
    // FromClipSpace also stretches depth from the range 0 to w into OpenGL's -w to w by 2z - w:
    // depth 0 becomes -w, and w stays w.
    body += "gl_Position = FromClipSpace(uProjection * position);\n";
    body += "vec3 normal = normalMatrix * " + Input(kInputNormal) + ".xyz;\n";
    // Without this step a scaled normal keeps its length, and lighting gets brighter or darker
    // with it.
    if (key.normalizes)
        body += "normal = Unit(normal);\n";
    // In camera space the eye is at the origin and looks along +z. A local viewer is therefore at
    // -position from the vertex, while a distant one lies towards -z for every vertex.
    body += key.localViewer ? "vec3 toViewer = Unit(-position.xyz);\n" : "vec3 toViewer = vec3(0.0, 0.0, -1.0);\n";
    // OpenGL cuts away what has a negative distance, so the side of the plane with a positive
    // product stays.
    if (key.clips)
        body += "gl_ClipDistance[0] = dot(world * " + Input(kInputPosition) + ", uClipPlane);\n";
    return body;
}

// Needs position, normal and toViewer from WriteTransform, and diffuse and specular declared by
// WriteColors. The array uLights has room for eight lights of six vectors, so lightCount may not
// exceed 8.
std::string WriteLighting(const ProgramKey& key)
{
    std::string body;
    for (int slot = 0; slot < key.lightCount; ++slot) {
        // Bit number slot of each mask tells the kind of that light: a directionalLights of 5,
        // binary 101, makes slots 0 and 2 directional. The flags are written as constants, so the
        // branches in AddLight are settled for each call.
        body += Format("AddLight(LightAt(%d), bool(%d), bool(%d), position.xyz, normal, toViewer);\n", slot,
                       key.directionalLights >> slot & 1, key.spotLights >> slot & 1);
    }
    if (!key.FormatHas(kVertexDiffuse))
        body += "diffuse = MaterialDiffuse();\n";
    // The vertex colour, if there is one, takes the place of the material's diffuse colour. Only
    // rgb is replaced, so alpha still comes from that colour. The sum may pass 1 and is clamped
    // later in WriteColors.
    body += "diffuse.rgb = MaterialGlow() + MaterialAmbient() * sumAmbient + diffuse.rgb * sumDiffuse;\n";
    // Alpha is left alone here as well, because WriteColors may use it as the fog value. If
    // key.specular is off, the vertex's specular colour passes through unlit.
    if (key.specular && key.FormatHas(kVertexSpecular))
        body += "specular.rgb *= sumSpecular;\n";
    else if (key.specular)
        body += "specular.rgb = MaterialSpecular() * sumSpecular;\n";
    return body;
}

std::string WriteColors(const ProgramKey& key)
{
    std::string body;
    // Both names must be declared before WriteLighting, which assigns to them.
    body += "vec4 diffuse = " + (key.FormatHas(kVertexDiffuse) ? Input(kInputDiffuse) : "vec4(1.0)") + ";\n";
    body += "vec4 specular = " + (key.FormatHas(kVertexSpecular) ? Input(kInputSpecular) : "vec4(0.0)") + ";\n";
    if (key.lit)
        body += WriteLighting(key);
    body += "vDiffuse = Saturate(diffuse);\nvSpecular = Saturate(specular);\n";
    // FogAt gives 1 up to the start of the fog and 0 from its end: with an end of 100 and a length
    // of 50, depth 75 gives 0.5. The other branch takes the factor from the vertex's specular
    // alpha.
    return body + (key.fog == FogSource::VertexDepth ? "vFog = FogAt(abs(position.z));\n" : "vFog = specular.a;\n");
}

std::string SourceCoordinates(const StageKey& stage)
{
    switch (stage.source) {
    case CoordinateSource::Normal: return "vec4(normal, 1.0)";
    case CoordinateSource::Position: return "vec4(position.xyz, 1.0)";
    // The vector from the eye to the vertex is mirrored at the normal, all in camera space.
    case CoordinateSource::Reflection: return "vec4(reflect(-toViewer, normal), 1.0)";
    default: break;
    }
    // A pair is moved by the third row of its matrix.
    const std::string input = Input(kInputTexCoord0 + stage.coordinateSet);
    // The pair (0.25, 0.5) goes in as (0.25, 0.5, 1, 0), so the 1 picks up the translation.
    // Without a transform all four components pass through unchanged.
    return stage.transformedCount > 0 ? "vec4(" + input + ".xy, 1.0, 0.0)" : input;
}

std::string WriteCoordinates(const ProgramKey& key)
{
    std::string body;
    for (int index = 0; index < kMaxStages; ++index) {
        const StageKey& stage = key.stages[index];
        if (stage.source == CoordinateSource::Unused)
            continue;
        // The matrix belongs to the stage, while the input follows its coordinate set: stage 1
        // reading set 0 still uses uTextureMatrices[1].
        const std::string matrix = stage.transformedCount > 0 ? Format("uTextureMatrices[%d] * ", index) : "";
        body += Format("vCoordinate%d = ", index) + matrix + SourceCoordinates(stage) + ";\n";
    }
    return body;
}

std::string WriteFixedMain(const ProgramKey& key)
{
    // Pretransformed vertices are already in pixels, and their w is the reciprocal that FromPixels
    // divides by: 0.5 gives a gl_Position.w of 2, which keeps interpolation correct in
    // perspective. This branch defines no position, normal or toViewer, so such a key must not ask
    // for lighting, depth fog or generated coordinates.
    const std::string placement =
        key.IsPretransformed() ? "gl_Position = FromPixels(" + Input(kInputPosition) + ");\n" : WriteTransform(key);
    const std::string size = key.FormatHas(kVertexPointSize) ? Input(kInputPointSize) + ".x" : "uPointSize.x";
    return placement + WriteColors(key) + WriteCoordinates(key) + WritePointSize(key, size);
}

} // namespace

std::string WriteVertexSource(const ProgramKey& key, const VertexShader* shader)
{
    // The shared source goes first because GLSL wants the version line before everything else. The
    // lighting library uses Unit from kLibrary and so has to come after it.
    std::string source = WriteSharedSource(key, "out") + kLibrary + DeclareInputs();
    if (key.lit)
        source += kLightingLibrary;
    if (key.blendedMatrices > 0)
        source += Format("layout(std140) uniform Palette { mat4 uPalette[%d]; };\n", kMaxBlendMatrices);
    if (shader) {
        source += Format("layout(std140) uniform Constants { vec4 uConstants[%d]; };\n", kVertexConstantCount);
        // GLSL needs a function declared before its use, so Constant stands ahead of the
        // translated source.
        source += "vec4 Constant(int index) { return uConstants[index]; }\n" + shader->glsl.source;
    }
    return source + "void main()\n{\n" + (shader ? WriteShaderMain(key, shader->glsl) : WriteFixedMain(key)) + "}\n";
}

} // namespace gpu
