#pragma once

#include "engine/shader/V3DScriptLine.h"
#include "foundation/file/VScriptFile.h"

#include <string_view>

class V3DShader;
class V3DShaderStage;

/// Reads one script into a shader. A line that it does not understand is logged and skipped.
class V3DShaderParser {
public:
    explicit V3DShaderParser(V3DShader& shader) : m_shader(shader), m_line(m_script) {}

    bool Parse(VFile* pFile);

private:
    enum class Outcome { Taken, UnknownKeyword, InvalidValue, Fatal };

    static Outcome TakenIf(bool bValid) { return bValid ? Outcome::Taken : Outcome::InvalidValue; }

    bool LoadHeading();
    bool LoadBody();
    bool LoadStage();
    void LoadGeneralProperty();
    bool LoadStageProperty();
    /// Logs what was wrong with a property of that scope, and goes to the next line.
    void FinishLine(Outcome outcome, const char* szCaller, const char* szScope, const char* szKeyword);

    Outcome ReadGeneralValues(std::string_view keyword);
    bool ReadAlphaTest();
    bool ReadBlending();
    bool ReadTextureFactor();
    bool ReadPixelShader();

    Outcome ReadStageValues(V3DShaderStage& stage, std::string_view keyword);
    bool ReadTexture(V3DShaderStage& stage);
    Outcome LoadTCMod(V3DShaderStage& stage, std::string_view keyword);

    V3DShader& m_shader;
    VScriptFile m_script;
    V3DScriptLine m_line;
};
