/*
 * Writes the GLSL for the fragment half of a program from a ProgramKey. WritePixelSource puts
 * shared text and helpers first, then the coordinate and sample functions of the stages, then
 * main. The body of main either calls a translated pixel shader or runs the fixed stages, which
 * hand results on in current, temp and texel. Either way the colour ends in current, which the
 * alpha test and then the fog work on.
 */
#include "platform/gpu/pipeline/ProgramSource.h"

#include "platform/os/Format.h"

#include <iterator>

namespace gpu {
namespace {

using os::Format;

constexpr const char* kLibrary = R"(
out vec4 fColor;
uniform vec4 uFactor, uFogColor;
uniform float uAlphaRef;
uniform vec4 uBumpMatrices[8], uBumpLuminances[8];
uniform vec4 uPixelConstants[8];

vec4 Input0() { return vDiffuse; }
vec4 Input1() { return vSpecular; }
vec4 Constant(int index) { return uPixelConstants[index]; }
vec4 BumpMatrix(int stage) { return uBumpMatrices[stage]; }
vec2 BumpLuminance(int stage) { return uBumpLuminances[stage].xy; }
)";

/// By TextureOp, on the arguments a and b.
constexpr const char* kFormulas[] = {
    "current",                                   // Disable
    "a",                                         // SelectArg1
    "b",                                         // SelectArg2
    "a * b",                                     // Modulate
    "a * b * 2.0",                               // Modulate2X
    "a * b * 4.0",                               // Modulate4X
    "a + b",                                     // Add
    "a + b - 0.5",                               // AddSigned
    "(a + b - 0.5) * 2.0",                       // AddSigned2X
    "a - b",                                     // Subtract
    "a + b - a * b",                             // AddSmooth
    "mix(b, a, vDiffuse.a)",                     // BlendDiffuseAlpha
    "mix(b, a, texel.a)",                        // BlendTextureAlpha
    "mix(b, a, uFactor.a)",                      // BlendFactorAlpha
    "a + b * (1.0 - texel.a)",                   // BlendTextureAlphaPM
    "mix(b, a, current.a)",                      // BlendCurrentAlpha
    "a",                                         // PreModulate
    "a + a.a * b",                               // ModulateAlphaAddColor
    "a * b + a.a",                               // ModulateColorAddAlpha
    "a + (1.0 - a.a) * b",                       // ModulateInvAlphaAddColor
    "(1.0 - a) * b + a.a",                       // ModulateInvColorAddAlpha
    "current",                                   // BumpEnvMap
    "current",                                   // BumpEnvMapLuminance
    "vec4(4.0 * dot(a.rgb - 0.5, b.rgb - 0.5))", // DotProduct3
    "current + a * b",                           // MultiplyAdd
    "mix(b, a, current)",                        // Lerp
};
// Operations count from 1, so Lerp's number equals the row count. WriteCombiner subtracts 1 to
// find a row, and a missing row would shift those after it.
static_assert(std::size(kFormulas) == static_cast<std::size_t>(TextureOp::Lerp));

/// By TextureArg.
constexpr const char* kArguments[] = {"vDiffuse", "current", "texel", "uFactor", "vSpecular", "temp"};

/// By Compare.
constexpr const char* kAlphaTests[] = {
    "false",
    "alpha < uAlphaRef",
    "alpha == uAlphaRef",
    "alpha <= uAlphaRef",
    "alpha > uAlphaRef",
    "alpha != uAlphaRef",
    "alpha >= uAlphaRef",
};

// With a divisor of 3, a coordinate of (6, 4, 2) is looked up at (3, 2, 1), of which a flat
// texture uses the first two.
const char* LookupExpression(const StageKey& stage)
{
    switch (stage.divisor) {
    case kTransformCount2: return "vec3(c.x / c.y, 0.0, 0.0)";
    case kTransformCount3: return "c.xyz / c.z";
    case kTransformCount4: return "c.xyz / c.w";
    default: return stage.transformedCount == kTransformCount1 ? "vec3(c.x, 0.0, 0.0)" : "c.xyz";
    }
}

/// Defines CoordinateN and LookupN.
std::string WriteCoordinateAccess(const ProgramKey& key, int index)
{
    if (key.stages[index].source == CoordinateSource::Unused)
        return {};
    // The position within a point has 0 in z, so a divisor of 3 would divide by zero. Sprites
    // therefore skip LookupExpression.
    const std::string value = key.pointSprites ? "vec4(gl_PointCoord, 0.0, 1.0)" : Format("vCoordinate%d", index);
    const char* lookup = key.pointSprites ? "c.xyz" : LookupExpression(key.stages[index]);
    return Format("vec4 Coordinate%d() { return %s; }\n", index, value.c_str())
           + Format("vec3 Lookup%d() { vec4 c = Coordinate%d(); return %s; }\n", index, index, lookup);
}

/// Defines SampleN.
std::string WriteSampler(const StageKey& stage, int index)
{
    // SampleN is written even without a texture, so code that calls it still compiles and gets
    // opaque black.
    if (stage.texture == TextureKind::None)
        return Format("vec4 Sample%d(vec3 at) { return vec4(0.0, 0.0, 0.0, 1.0); }\n", index);

    const bool cube = stage.texture == TextureKind::Cube;
    // Mirroring once folds the negative side over, so -0.25 reads at 0.25. A cube map takes the
    // whole direction instead.
    const std::string flat =
        Format("vec2(%s, %s)", stage.mirrorsUOnce ? "abs(at.x)" : "at.x", stage.mirrorsVOnce ? "abs(at.y)" : "at.y");
    return Format("uniform %s uTexture%d;\n", cube ? "samplerCube" : "sampler2D", index)
           + Format("vec4 Sample%d(vec3 at) { return texture(uTexture%d, %s); }\n", index, index,
                    cube ? "at" : flat.c_str());
}

std::string Argument(TextureArg argument)
{
    std::string value = kArguments[static_cast<std::size_t>(argument & TextureArg::SelectMask)];
    // The replicate suffix must go on before the complement, so that both together give 1.0 -
    // texel.aaaa.
    if ((argument & TextureArg::AlphaReplicate) == TextureArg::AlphaReplicate)
        value += ".aaaa";
    return (argument & TextureArg::Complement) == TextureArg::Complement ? "1.0 - " + value : value;
}

std::string WriteCombiner(const Combiner& combiner, const char* channels)
{
    // Arguments go into a and b first because a complemented one is an unbracketed subtraction,
    // which would bind wrongly if pasted into a * b.
    return Format("a = %s; b = %s; result.%s = (%s).%s;\n", Argument(combiner.first).c_str(),
                  Argument(combiner.second).c_str(), channels,
                  kFormulas[static_cast<std::size_t>(combiner.operation) - 1], channels);
}

/// Reads the stage's `texel`. Until then that holds the one of the stage before, which can move and scale it.
std::string WriteTexelRead(const StageKey& before, int index)
{
    std::string body = Format("at = Lookup%d();\n", index);
    // The offset must be added before texel is overwritten, since it comes from what the stage
    // before sampled.
    if (before.color.IsBump())
        body += Format("at.xy += texel.r * BumpMatrix(%d).xy + texel.g * BumpMatrix(%d).zw;\n", index - 1, index - 1);
    if (before.color.operation == TextureOp::BumpEnvMapLuminance) {
        // The old blue is scaled by x and offset by y: 1.0 with a luminance of (0.5, 0.25) gives
        // 0.75. Alpha is multiplied by 1.0.
        body += Format(
            "texel = Sample%d(at) * vec4(Saturate(vec4(dot(vec2(texel.b, 1.0), BumpLuminance(%d)))).rgb, 1.0);\n",
            index, index - 1);
    } else {
        body += Format("texel = Sample%d(at);\n", index);
    }

    // PreModulate only selects its first argument in its own stage; the multiplication waits until
    // this stage's texel is known.
    if (before.color.operation == TextureOp::PreModulate)
        body += "current.rgb *= texel.rgb;\n";
    if (before.alpha.operation == TextureOp::PreModulate)
        body += "current.a *= texel.a;\n";
    return body;
}

std::string WriteStage(const ProgramKey& key, int index)
{
    const StageKey& stage = key.stages[index];
    std::string body;
    // Stage 0 gets a default key as its predecessor, whose Disable operations add no bump or
    // multiplication.
    if (stage.texture != TextureKind::None)
        body += WriteTexelRead(index > 0 ? key.stages[index - 1] : StageKey{}, index);
    // A bump stage leaves current alone; its texel waits for the next WriteTexelRead.
    if (stage.color.IsBump())
        return body;

    // The dot product fills all four channels, so the alpha combiner is left out.
    if (stage.color.operation == TextureOp::DotProduct3)
        body += WriteCombiner(stage.color, "rgba");
    else
        body += WriteCombiner(stage.color, "rgb") + WriteCombiner(stage.alpha, "a");
    // Both halves write to result first, so the alpha half still sees the old current.
    return body + (stage.writesTemp ? "temp" : "current") + " = Saturate(result);\n";
}

std::string WriteStages(const ProgramKey& key)
{
    std::string body = "vec4 current = vDiffuse, temp = vec4(0.0), texel = vec4(1.0), a, b, result;\nvec3 at;\n";
    for (int index = 0; index < kMaxStages && key.stages[index].color.operation != TextureOp::Disable; ++index)
        body += WriteStage(key, index);
    if (key.specular)
        body += "current.rgb = min(current.rgb + vSpecular.rgb, 1.0);\n";
    return body;
}

std::string WriteAlphaTest(Compare test)
{
    if (test == Compare::Always)
        return {};
    // Rounding to whole steps lets the equality tests match: 0.5 becomes floor(128.0), which is
    // 128. The first row, false, discards every pixel.
    return Format("float alpha = floor(current.a * 255.0 + 0.5);\nif (!(%s)) discard;\n",
                  kAlphaTests[static_cast<std::size_t>(test) - 1]);
}

std::string WriteFog(FogSource source)
{
    if (source == FogSource::None)
        return {};
    // A factor of 1 keeps the colour and 0 gives pure fog. gl_FragCoord.w holds 1 / w, so its
    // inverse gives back the clip-space w.
    return Format("current.rgb = mix(uFogColor.rgb, current.rgb, %s);\n",
                  source == FogSource::PixelDepth ? "FogAt(1.0 / gl_FragCoord.w)" : "vFog");
}

} // namespace

std::string WritePixelSource(const ProgramKey& key, const PixelShader* shader)
{
    // GLSL needs a function declared before its use, so the helpers and stage functions precede
    // the shader, and main comes last.
    std::string source = WriteSharedSource(key, "in") + kLibrary;
    for (int index = 0; index < kMaxStages; ++index)
        source += WriteCoordinateAccess(key, index) + WriteSampler(key.stages[index], index);
    if (shader)
        source += shader->glsl.source;

    source += "void main()\n{\n";
    source += shader ? "vec4 current = RunPixelShader();\n" : WriteStages(key);
    return source + WriteAlphaTest(key.alphaTest) + WriteFog(key.fog) + "fColor = current;\n}\n";
}

} // namespace gpu
