/*
 * Turns the text of a script into the stages and properties of a V3DShader, in a single pass.
 * Parse takes the heading and then the body, where an opening brace starts a stage and any other
 * word is a general property. The reader for a property returns an Outcome, and FinishLine logs a
 * bad one and moves to the next line. Only Fatal or a broken structure ends the load. Since m_line
 * draws on the same m_script, the order of the read calls is the order of the values in the
 * script.
 */
#include "engine/shader/V3DShaderParser.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/shader/V3DShader.h"
#include "engine/shader/V3DShaderMan.h"
#include "foundation/math/VScalar.h"
#include "platform/os/Numbers.h"

#include <algorithm>

namespace {

/// Scripts without a version line. They name their textures within one folder.
constexpr int kFirstVersion = 1;
// From this version on, a format number follows the kind in a "texture" line.
constexpr int kFirstVersionWithFormat = 3;

constexpr std::string_view kBlockStart = "{";
constexpr std::string_view kBlockEnd = "}";
// Within a stage these words are passed over without a log entry. Three of them, "colorgen",
// "alphagen" and "alphacomp", do have an effect as general properties.
constexpr std::string_view kIgnoredStageKeywords[] = {"colorgen", "alphagen", "alphacomp", "uvgenfunc", "protexfunc"};

using ModifierKind = V3DTexCoordModifier::Kind;

constexpr std::pair<std::string_view, ModifierKind> kModifierKeywords[] = {{"tcscale", ModifierKind::Scale},
                                                                           {"tcscroll", ModifierKind::Scroll},
                                                                           {"tcrotate", ModifierKind::Rotate},
                                                                           {"tcstretch", ModifierKind::Stretch},
                                                                           {"tcturb", ModifierKind::Turbulence}};

// The caller sets modifier.kind first, as it decides which values are expected. A false result may
// leave the modifier half filled, so the caller must drop it.
bool ReadModifier(V3DScriptLine& line, V3DTexCoordModifier& modifier)
{
    V3DWave& wave = modifier.wave;
    switch (modifier.kind) {
    case ModifierKind::Scale:
    case ModifierKind::Scroll: return line.Read(modifier.fU) && line.Read(modifier.fV);
    case ModifierKind::Rotate: {
        float degreesPerSecond = 0.0f;
        const bool bRead = line.Read(degreesPerSecond);
        // Scripts give degrees: 180 is stored as about 3.1416 radians per second.
        modifier.fRadiansPerSecond = V3DDegToRad(degreesPerSecond);
        return bRead;
    }
    case ModifierKind::Stretch: return line.Read(wave);
    case ModifierKind::Turbulence:
        // The script names no function for this kind, only amplitude, phase and period, in that
        // order.
        wave.function = V3DWaveFunction::Sine;
        return line.Read(wave.fAmplitude) && line.Read(wave.fPhase) && line.Read(wave.iPeriodMs);
    }
    return false;
}

} // namespace

bool V3DShaderParser::Parse(VFile* pFile)
{
    if (!pFile || !m_script.Open(pFile))
        return V3DFail("V3DShader::Load, Failed to open script file.");
    return LoadHeading() && LoadBody();
}

bool V3DShaderParser::LoadHeading()
{
    if (!m_script.GetNextToken(true))
        return V3DFail("V3DShader::Load, Failed to read shader's version");

    // Stands unless a version line follows. A script that begins with "fire" has version 1 and the
    // name "fire", while one that begins with "version 7" has its name in the token after the
    // number.
    m_shader.m_iVersion = kFirstVersion;
    if (os::EqualsNoCase(m_script.GetToken(), "version")) {
        m_line.Read(m_shader.m_iVersion);
        if (!m_script.GetNextToken(true))
            return V3DFail("V3DShader::Load, Failed to read shader's name");
    }
    m_shader.SetName(m_script.GetToken());
    return true;
}

bool V3DShaderParser::LoadBody()
{
    if (!m_script.MatchToken(kBlockStart, true))
        return V3DFail("V3DShader::Load, Failed get shader's body");

    // The end of the file closes the body just as the brace does. Within a stage it is an error.
    while (m_script.GetNextToken(true) && m_script.GetToken() != kBlockEnd) {
        if (m_script.GetToken() != kBlockStart)
            LoadGeneralProperty();
        else if (!LoadStage())
            return V3DFail("V3DShader::Load, Failed parse %d stage", m_shader.m_nStageCount);
    }
    return true;
}

bool V3DShaderParser::LoadStage()
{
    // A ninth stage fails the whole script, and it must be caught here because GetStage accepts
    // only 0 to 7.
    if (m_shader.m_nStageCount == V3DShader::kMaxStages)
        return V3DFail("V3DShader::LoadStage, Too many stages");

    while (m_script.GetNextToken(true)) {
        if (m_script.GetToken() == kBlockEnd) {
            // Counted only at its closing brace. Until then m_nStageCount is the index of the
            // stage being filled, which LoadStageProperty and ReadTexture rely on.
            ++m_shader.m_nStageCount;
            return true;
        }
        if (!LoadStageProperty())
            break;
    }
    return false;
}

void V3DShaderParser::LoadGeneralProperty()
{
    // Copied because reading the values moves m_script on to other tokens. The log shows the
    // script's own spelling, while the lookup uses lower case.
    const std::string keyword = m_script.GetToken();
    FinishLine(ReadGeneralValues(os::ToLower(keyword)), "V3DShader::LoadGeneralProperty", "general", keyword.c_str());
}

bool V3DShaderParser::LoadStageProperty()
{
    const std::string keyword = m_script.GetToken();
    const Outcome outcome = ReadStageValues(m_shader.GetStage(m_shader.m_nStageCount), os::ToLower(keyword));
    FinishLine(outcome, "V3DShader::LoadStageProperty", "stage", keyword.c_str());
    // An unknown word or a bad value costs only its own line, and the stage goes on.
    return outcome != Outcome::Fatal;
}

// Fatal gets no message here, since LoadTCMod has already logged the reason.
void V3DShaderParser::FinishLine(Outcome outcome, const char* szCaller, const char* szScope, const char* szKeyword)
{
    const char* szName = m_shader.GetName().c_str();
    if (outcome == Outcome::UnknownKeyword)
        g_V3DErrLog.Log("%s, shader '%s': unknown %s property: '%s' was ignored", szCaller, szName, szScope, szKeyword);
    else if (outcome == Outcome::InvalidValue)
        g_V3DErrLog.Log("%s, shader '%s': invalid value for %s property '%s' ", szCaller, szName, szScope, szKeyword);
    // Runs after a good line as well, so surplus words, such as a fifth number after
    // "texturefactor", are not taken for a keyword.
    m_script.SkipLine();
}

// The comparisons are exact, so the keyword has to arrive in lower case. Properties take effect in
// script order, and a repeated one replaces the earlier value.
V3DShaderParser::Outcome V3DShaderParser::ReadGeneralValues(std::string_view keyword)
{
    V3DShaderProperties& properties = m_shader.m_properties;
    // clang-format off
    if (keyword == "depthfunc")     return TakenIf(m_line.Read(properties.depthFunction));
    if (keyword == "alphacomp")     return TakenIf(ReadAlphaTest());
    if (keyword == "zenable")       return TakenIf(m_line.Read(properties.zEnable));
    if (keyword == "zwriteenable")  return TakenIf(m_line.Read(properties.zWriteEnable));
    if (keyword == "cullmode")      return TakenIf(m_line.Read(properties.cullMode));
    if (keyword == "blend")         return TakenIf(ReadBlending());
    if (keyword == "colorgen")      return TakenIf(m_line.Read(properties.colorGenerator));
    if (keyword == "alphagen")      return TakenIf(m_line.Read(properties.alphaGenerator));
    if (keyword == "texturefactor") return TakenIf(ReadTextureFactor());
    if (keyword == "pixelshader")   return TakenIf(ReadPixelShader());
    // Writes the same flag that "blend" sets, so whichever line comes later decides.
    if (keyword == "alphatexflag")  return TakenIf(m_line.Read(m_shader.m_bAlpha));
    // clang-format on
    return Outcome::UnknownKeyword;
}

bool V3DShaderParser::ReadAlphaTest()
{
    V3DShaderProperties::AlphaTest test;
    if (!m_line.Read(test.function))
        return false;
    // The reference is optional, so a missing one does not make the line invalid.
    m_line.Read(test.iReference);
    m_shader.m_properties.alphaTest = test;
    return true;
}

bool V3DShaderParser::ReadBlending()
{
    // Filled apart from the properties, so that a line with only one valid factor changes nothing.
    V3DShaderProperties::Blending blending;
    if (!m_line.Read(blending.source) || !m_line.Read(blending.destination))
        return false;
    m_shader.m_properties.blending = blending;
    // A shader that blends also counts as one with alpha, without needing "alphatexflag".
    m_shader.m_bAlpha = true;
    return true;
}

bool V3DShaderParser::ReadTextureFactor()
{
    V3DCOLORVALUE factor;
    if (!m_line.Read(factor.r) || !m_line.Read(factor.g) || !m_line.Read(factor.b) || !m_line.Read(factor.a))
        return false;
    m_shader.m_properties.textureFactor = factor.ToRGBA();
    return true;
}

bool V3DShaderParser::ReadPixelShader()
{
    std::string file;
    if (!m_line.Read(file))
        return false;
    V3DShaderMan& manager = *m_shader.m_pEngine->GetShaderMan();
    // Hold takes over the reference from the load, and the assignment gives back that of an
    // earlier "pixelshader" line. A load that gives null still counts as taken, and the stages are
    // then drawn without a pixel shader.
    m_shader.m_pPixelShader = manager.Hold(manager.LoadPixelShader(file.c_str(), false));
    return true;
}

V3DShaderParser::Outcome V3DShaderParser::ReadStageValues(V3DShaderStage& stage, std::string_view keyword)
{
    // clang-format off
    if (keyword == "texture")   return TakenIf(ReadTexture(stage));
    if (keyword == "filter")    return TakenIf(m_line.Read(stage.filter));
    if (keyword == "address")   return TakenIf(m_line.Read(stage.address));
    if (keyword == "colorop")   return TakenIf(m_line.Read(stage.color.op));
    if (keyword == "colorarg1") return TakenIf(m_line.Read(stage.color.arg1));
    if (keyword == "colorarg2") return TakenIf(m_line.Read(stage.color.arg2));
    if (keyword == "alphaop")   return TakenIf(m_line.Read(stage.alpha.op));
    if (keyword == "alphaarg1") return TakenIf(m_line.Read(stage.alpha.arg1));
    if (keyword == "alphaarg2") return TakenIf(m_line.Read(stage.alpha.arg2));
    if (keyword == "bumpmat")   return TakenIf(m_line.Read(stage.bumpMatrix));
    if (keyword == "bumpscale") return TakenIf(m_line.Read(stage.bumpScale));
    if (keyword == "bumpoff")   return TakenIf(m_line.Read(stage.bumpOffset));
    if (keyword == "resultarg") return TakenIf(m_line.ReadResultArg(stage.resultArg));
    if (keyword == "textrans")  return TakenIf(m_line.Read(stage.transform));
    if (keyword == "texcoord")  return TakenIf(m_line.ReadCoordIndex(stage.coordIndex));
    // clang-format on
    if (std::ranges::count(kIgnoredStageKeywords, keyword) != 0)
        return Outcome::Taken;
    // What is left can only be a coordinate modifier, and LoadTCMod reports the word as unknown if
    // it isn't.
    return LoadTCMod(stage, keyword);
}

bool V3DShaderParser::ReadTexture(V3DShaderStage& stage)
{
    V3DStageTexture kind = V3DStageTexture::None;
    int formatNumber = 0;
    // In versions 1 and 2 no format is read and the number stays 0.
    if (!m_line.Read(kind) || (m_shader.m_iVersion >= kFirstVersionWithFormat && !m_line.Read(formatNumber)))
        return false;

    const auto format = static_cast<gpu::PixelFormat>(formatNumber);
    // The other kinds name no file, so the line ends here for them.
    if (kind != V3DStageTexture::Normal && kind != V3DStageTexture::Animation) {
        stage.ResetTextures(kind, format);
        return true;
    }

    int frameCount = 1;
    // An animation has its frame count and then its interval in front of the file name. A normal
    // texture has neither and keeps a count of 1.
    if (kind == V3DStageTexture::Animation && !(m_line.Read(frameCount) && m_line.Read(stage.iFrameIntervalMs)))
        return false;
    std::string file;
    if (!m_line.Read(file))
        return false;
    // In version 1 "fire.tga" becomes "Shaders\Textures\fire.tga". Later versions give the path
    // themselves.
    const VString path = m_shader.m_iVersion == kFirstVersion
                             ? VString::Formatted("Shaders\\Textures\\%s", file.c_str())
                             : VString(file);
    // A texture that fails to load makes the line invalid, but not the script.
    return m_shader.ChangeStageTexture(m_shader.m_nStageCount, kind, path, format, frameCount);
}

V3DShaderParser::Outcome V3DShaderParser::LoadTCMod(V3DShaderStage& stage, std::string_view keyword)
{
    const auto named = std::ranges::find(kModifierKeywords, keyword, &std::pair<std::string_view, ModifierKind>::first);
    if (named == std::end(kModifierKeywords))
        return Outcome::UnknownKeyword;

    V3DTexCoordModifier modifier;
    modifier.kind = named->second;
    if (!ReadModifier(m_line, modifier))
        return Outcome::InvalidValue;

    // A stage holds one modifier of each kind. After "tcscale", "tcscroll" and another "tcscale"
    // the list has two entries, with the new scale still in first place.
    const auto present = std::ranges::find(stage.modifiers, modifier.kind, &V3DTexCoordModifier::kind);
    if (present != stage.modifiers.end()) {
        g_V3DErrLog.Log("V3DShader::LoadTCMod, shader '%s': tc modifier overwrite.", m_shader.GetName().c_str());
        *present = modifier;
    } else if (stage.modifiers.size() < V3DShaderStage::kMaxModifiers) {
        stage.modifiers.push_back(modifier);
    } else {
        g_V3DErrLog.Log("V3DShader::LoadTCMod, shader '%s': too much tcmods.", m_shader.GetName().c_str());
        // Only a further kind gets here, as a repeated one needs no room. The result ends the
        // stage and with it the whole load.
        return Outcome::Fatal;
    }
    return Outcome::Taken;
}
