/*
 * Reads typed values from a script token by token: text, numbers, flags and names that stand for
 * device settings. Names match without regard to case and take one of two paths: ReadName turns a
 * position in a list into an enumerator, while TakeNamed finds a value written beside its name.
 * The larger readers call the smaller ones, so their order of calls is the order of the tokens in
 * the script. A reader returns false when a token it needs is missing or a name it needs is
 * unknown, and tokens already taken are not put back.
 */
#include "engine/shader/V3DScriptLine.h"

#include "engine/core/V3DLog.h"
#include "foundation/file/VScriptFile.h"
#include "platform/os/Gbk.h"
#include "platform/os/Numbers.h"

#include <algorithm>

namespace {

// Each list is in the order of its enum.
constexpr std::string_view kCompareNames[] = {"CMP_NEVER",   "CMP_LESS",     "CMP_EQUAL",        "CMP_LESSEQUAL",
                                              "CMP_GREATER", "CMP_NOTEQUAL", "CMP_GREATEREQUAL", "CMP_ALWAYS"};
constexpr std::string_view kCullNames[] = {"CULL_NONE", "CULL_CW", "CULL_CCW"};
constexpr std::string_view kBlendNames[] = {
    "BLEND_ZERO",        "BLEND_ONE",          "BLEND_SRCCOLOR",       "BLEND_INVSRCCOLOR", "BLEND_SRCALPHA",
    "BLEND_INVSRCALPHA", "BLEND_DESTALPHA",    "BLEND_INVDESTALPHA",   "BLEND_DESTCOLOR",   "BLEND_INVDESTCOLOR",
    "BLEND_SRCALPHASAT", "BLEND_BOTHSRCALPHA", "BLEND_BOTHINVSRCALPHA"};
constexpr std::string_view kFilterNames[] = {"TEXF_NONE",        "TEXF_POINT",     "TEXF_LINEAR",
                                             "TEXF_ANISOTROPIC", "TEXF_FLATCUBIC", "TEXF_GAUSSIANCUBIC"};
constexpr std::string_view kAddressNames[] = {"TADDR_WRAP", "TADDR_MIRROR", "TADDR_CLAMP", "TADDR_BORDER",
                                              "TADDR_MIRRORONCE"};
constexpr std::string_view kOperationNames[] = {"TOP_DISABLE",
                                                "TOP_SELECTARG1",
                                                "TOP_SELECTARG2",
                                                "TOP_MODULATE",
                                                "TOP_MODULATE2X",
                                                "TOP_MODULATE4X",
                                                "TOP_ADD",
                                                "TOP_ADDSIGNED",
                                                "TOP_ADDSIGNED2X",
                                                "TOP_SUBTRACT",
                                                "TOP_ADDSMOOTH",
                                                "TOP_BLENDDIFFUSEALPHA",
                                                "TOP_BLENDTEXTUREALPHA",
                                                "TOP_BLENDFACTORALPHA",
                                                "TOP_BLENDTEXTUREALPHAPM",
                                                "TOP_BLENDCURRENTALPHA",
                                                "TOP_PREMODULATE",
                                                "TOP_MODULATEALPHA_ADDCOLOR",
                                                "TOP_MODULATECOLOR_ADDALPHA",
                                                "TOP_MODULATEINVALPHA_ADDCOLOR",
                                                "TOP_MODULATEINVCOLOR_ADDALPHA",
                                                "TOP_BUMPENVMAP",
                                                "TOP_BUMPENVMAPLUMINANCE",
                                                "TOP_DOTPRODUCT3",
                                                "TOP_MULTIPLYADD",
                                                "TOP_LERP"};
constexpr std::string_view kTextureKindNames[] = {"TEX_NORMAL", "TEX_LIGHTMAP",  "TEX_BUMPMAP", "TEX_PROCESS",
                                                  "TEX_DETAIL", "TEX_ANIMATION", "TEX_D3DTEX"};
constexpr std::string_view kWaveNames[] = {"W_SIN", "W_TRIANGLE", "W_SQUARE", "W_SAWTOOTH", "W_INVSAWTOOTH"};

// A name with its value written out, so unlike the lists above, a table of these may be in any
// order.
template <class Value>
struct Named {
    std::string_view name;
    Value value;
};

using enum gpu::TextureArg;

constexpr Named<gpu::TextureArg> kArgumentSources[] = {
    {"TA_DIFFUSE", Diffuse},   {"TA_CURRENT", Current}, {"TA_TEXTURE", Texture},      {"TA_TFACTOR", Factor},
    {"TA_SPECULAR", Specular}, {"TA_TEMP", Temp},       {"TA_SELECTMASK", SelectMask}};
constexpr Named<gpu::TextureArg> kArgumentModifiers[] = {{"TA_COMPLEMENT", Complement},
                                                         {"TA_ALPHAREPLICATE", AlphaReplicate}};
constexpr Named<std::uint32_t> kCoordSources[] = {{"TCI_PASSTHRU", gpu::kCoordsFromVertex},
                                                  {"TCI_CAMERASPACENORMAL", gpu::kCoordsFromNormal},
                                                  {"TCI_CAMERASPACEPOSITION", gpu::kCoordsFromPosition},
                                                  {"TCI_CAMERASPACEREFLECTIONVECTOR", gpu::kCoordsFromReflection}};

// Gives nothing both for a missing token and for an unknown name. The token is taken before it is
// compared, so an unknown one is used up.
template <class Value, std::size_t Count>
std::optional<Value> TakeNamed(VScriptFile& script, const Named<Value> (&table)[Count])
{
    if (script.GetNextToken(false)) {
        for (const auto& [name, value] : table) {
            if (os::EqualsNoCase(script.GetToken(), name))
                return value;
        }
    }
    return std::nullopt;
}

} // namespace

// The names must match consecutive enumerators that begin at `first`. For example, "CULL_CCW" is
// at index 2 of its list, so it gives the value of Cull::None plus 2. On failure `value` stays as
// it was.
template <class Value, std::size_t Count>
bool V3DScriptLine::ReadName(const std::string_view (&names)[Count], Value first, Value& value)
{
    if (!m_script.GetNextToken(false))
        return false;
    const auto found = std::ranges::find_if(
        names, [this](std::string_view name) { return os::EqualsNoCase(m_script.GetToken(), name); });
    if (found == std::end(names))
        return false;
    value = static_cast<Value>(static_cast<int>(first) + (found - names));
    return true;
}

bool V3DScriptLine::Read(std::string& text)
{
    if (!m_script.GetNextToken(false))
        return false;
    text = m_script.GetToken();
    return true;
}

// Only a missing token fails; whether its text is a number is not checked here.
bool V3DScriptLine::Read(int& number)
{
    if (!m_script.GetNextToken(false))
        return false;
    number = os::ToInt(m_script.GetToken());
    return true;
}

bool V3DScriptLine::Read(float& number)
{
    if (!m_script.GetNextToken(false))
        return false;
    number = os::ToFloat(m_script.GetToken());
    return true;
}

// Flags are written as numbers, and any but 0 is true: both 1 and 2 set it. Without a token the
// flag keeps its value.
bool V3DScriptLine::Read(bool& flag)
{
    int number = 0;
    if (!Read(number))
        return false;
    flag = number != 0;
    return true;
}

// Stops at the first missing number. Those before it have been stored by then, so after a failure
// the span may be partly new. An empty span succeeds without taking a token.
bool V3DScriptLine::Read(std::span<float> numbers)
{
    return std::ranges::all_of(numbers, [this](float& number) { return Read(number); });
}

bool V3DScriptLine::Read(gpu::Compare& function)
{
    return ReadName(kCompareNames, gpu::Compare::Never, function);
}

bool V3DScriptLine::Read(gpu::Cull& mode)
{
    return ReadName(kCullNames, gpu::Cull::None, mode);
}

bool V3DScriptLine::Read(gpu::Blend& factor)
{
    return ReadName(kBlendNames, gpu::Blend::Zero, factor);
}

bool V3DScriptLine::Read(gpu::TextureFilter& filter)
{
    return ReadName(kFilterNames, gpu::TextureFilter::None, filter);
}

bool V3DScriptLine::Read(gpu::TextureAddress& address)
{
    return ReadName(kAddressNames, gpu::TextureAddress::Wrap, address);
}

bool V3DScriptLine::Read(gpu::TextureOp& op)
{
    return ReadName(kOperationNames, gpu::TextureOp::Disable, op);
}

bool V3DScriptLine::Read(V3DStageTexture& kind)
{
    return ReadName(kTextureKindNames, V3DStageTexture::Normal, kind);
}

bool V3DScriptLine::Read(V3DWave& wave)
{
    // Looking ahead parts the two failures: a line without a wave just returns false, while a name
    // that is not in the list is also logged.
    if (!m_script.PeekNextToken(false))
        return false;
    // ReadName has already taken the token, so GetToken still gives the unknown name for the
    // message.
    if (!ReadName(kWaveNames, V3DWaveFunction::Sine, wave.function))
        return V3DFail("V3DShader::LoadWave, unknown wave function: %s", m_script.GetToken());
    // The && runs from left to right and stops at the first failure, which fixes the order of the
    // numbers: base, amplitude, phase, period. The fields read before a failure keep their new
    // values.
    return Read(wave.fBase) && Read(wave.fAmplitude) && Read(wave.fPhase) && Read(wave.iPeriodMs);
}

// Takes the flags and then sixteen matrix elements, row by row. A line that ends early leaves the
// flags and the first elements changed.
bool V3DScriptLine::Read(V3DShaderStage::Transform& transform)
{
    int flags = 0;
    if (!Read(flags))
        return false;
    // The flags are parsed as a signed number, so -1 becomes a value with all 32 bits set.
    transform.flags = static_cast<std::uint32_t>(flags);
    for (int row = 0; row < V3DMATRIX4::kSize; ++row) {
        for (int column = 0; column < V3DMATRIX4::kSize; ++column) {
            if (!Read(transform.matrix(row, column)))
                return false;
        }
    }
    return true;
}

bool V3DScriptLine::Read(gpu::TextureArg& argument)
{
    const auto source = TakeNamed(m_script, kArgumentSources);
    if (!source)
        return false;
    // The modifier is optional, and one at most is read. "TA_TEXTURE TA_COMPLEMENT" gives Texture
    // | Complement, and "TA_TEXTURE" alone gives Texture.
    const auto modifier = TakeNamed(m_script, kArgumentModifiers);
    argument = modifier ? *source | *modifier : *source;
    return true;
}

bool V3DScriptLine::ReadResultArg(std::optional<gpu::TextureArg>& argument)
{
    const auto target = TakeNamed(m_script, kArgumentSources);
    // Only Current and Temp can receive a stage's result. An empty optional differs from both, so
    // a missing or unknown name is refused by the same test, and `argument` is left alone.
    if (target != Current && target != Temp)
        return false;
    argument = target;
    return true;
}

bool V3DScriptLine::ReadCoordIndex(std::optional<std::uint32_t>& index)
{
    int set = 0;
    if (!Read(set))
        return false;
    // The set number and the source of the coordinates share one value: "1 TCI_CAMERASPACENORMAL"
    // gives 1 | kCoordsFromNormal. With no source named, the coordinates come from the vertex.
    index = static_cast<std::uint32_t>(set) | TakeNamed(m_script, kCoordSources).value_or(gpu::kCoordsFromVertex);
    return true;
}
