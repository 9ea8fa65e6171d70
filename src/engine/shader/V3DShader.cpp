/*
 * Keeps a material's texture stages and sets them up on the device for drawing. Init ties the
 * object to the engine, Load fills it through V3DShaderParser, and Appear and Disappear bracket a
 * draw. Both walk the stages through ForEachDrawnStage, so they agree on the device stage numbers
 * as long as no stage is switched on or off in between. TickAnimation moves the stages on in time
 * and touches no device state.
 */
#include "engine/shader/V3DShader.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/shader/V3DPixelShader.h"
#include "engine/shader/V3DShaderParser.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/time/VTime.h"

namespace {

/// A missing frame loads as an empty texture, so nothing else would stop a corrupt count.
constexpr int kMaxFrames = 1000;

// ApplyPixelShader puts the two factors into these constant registers, so a pixel shader that uses
// them has to read them there.
constexpr int kTextureFactorRegister = 0;
constexpr int kSecondFactorRegister = 1;

// Accepts a slot past m_nStageCount too, since the parser fills a stage before it counts it.
bool IsStage(int iStage)
{
    return iStage >= 0 && iStage < V3DShader::kMaxStages;
}

void SetFactorConstant(V3DDevice& device, int iRegister, std::optional<V3DCOLOR> factor)
{
    // Without a factor the register keeps whatever value it had.
    if (!factor)
        return;
    const V3DCOLORVALUE value(*factor);
    device.SetPixelShaderConstants(iRegister, &value, 1);
}

} // namespace

V3DShader::V3DShader()
{
    m_bShader = true;
}

V3DShader::~V3DShader() = default;

bool V3DShader::Init(V3DEngine* pEngine)
{
    Release();
    m_pEngine = pEngine;
    m_pDevice = pEngine->GetV3DDevice();
    // On a server the shader is a dummy: Load succeeds without touching the file, and Appear and
    // Disappear do nothing.
    m_bDummy = V3DIsServer();
    m_bAlpha = false;
    m_iVersion = kCurrentVersion;
    m_nStageLimit = m_pDevice->GetCaps().maxTextureBlendStages;
    m_animationStartMs.reset();
    return true;
}

bool V3DShader::Load(VFile* pFile)
{
    Release();
    if (m_bDummy || V3DShaderParser(*this).Parse(pFile))
        return true;
    // A failed parse may leave finished stages behind. They are dropped, but general properties
    // already read stay.
    Release();
    return false;
}

bool V3DShader::Release()
{
    m_pPixelShader.reset();
    m_aStages = {};
    m_nStageCount = 0;
    return true;
}

bool V3DShader::TickAnimation()
{
    const std::uint32_t now = VGetMilliSecond32();
    if (!m_animationStartMs)
        m_animationStartMs = now;
    // The unsigned difference survives a wrap of the 32-bit clock: from 0xFFFFFF00 to 0x00000100
    // it gives 512 ms.
    for (V3DShaderStage& stage : std::span(m_aStages).first(m_nStageCount))
        stage.Tick(now - *m_animationStartMs);
    return true;
}

// Disabled stages leave no gap: if stage 1 of three is disabled, stage 2 is drawn as device stage
// 1. Stages beyond the device's limit are left out, and the result is also the number of the first
// unused device stage.
template <class Visitor>
int V3DShader::ForEachDrawnStage(Visitor visit)
{
    int iDeviceStage = 0;
    for (V3DShaderStage& stage : std::span(m_aStages).first(m_nStageCount)) {
        if (!stage.bDisabled && iDeviceStage < m_nStageLimit)
            visit(stage, iDeviceStage++);
    }
    return iDeviceStage;
}

bool V3DShader::Appear(int /*iStage*/)
{
    if (!m_pDevice || m_bDummy)
        return true;

    m_properties.Appear(*m_pDevice);
    ApplyPixelShader();
    if (m_nStageCount == 0) {
        // Otherwise the texture of an earlier draw would stay bound at stage 0.
        m_pDevice->ClearTexture(0);
        return true;
    }

    const int iNextStage = ForEachDrawnStage([this](V3DShaderStage& stage, int iDeviceStage) {
        stage.Appear(*m_pDevice, iDeviceStage, m_pPixelShader != nullptr);
    });
    // Texture blending runs on until a disabled stage, so a leftover operation from an earlier
    // draw would join in. With all eight stages drawn there is none left to disable.
    if (!m_bKeepNextStage && iNextStage > 0 && iNextStage < kMaxStages)
        m_pDevice->SetTextureColorOP(iNextStage, gpu::TextureOp::Disable);
    return true;
}

void V3DShader::ApplyPixelShader()
{
    if (!m_pPixelShader)
        return;
    SetFactorConstant(*m_pDevice, kTextureFactorRegister, m_properties.textureFactor);
    SetFactorConstant(*m_pDevice, kSecondFactorRegister, m_properties.secondFactor);
    m_pPixelShader->Appear();
}

bool V3DShader::Disappear(int /*iStage*/)
{
    if (!m_pDevice || m_bDummy)
        return true;

    m_properties.Disappear(*m_pDevice);
    if (m_pPixelShader)
        m_pPixelShader->Disappear();
    ForEachDrawnStage([this](const V3DShaderStage& stage, int iDeviceStage) {
        stage.Disappear(*m_pDevice, iDeviceStage, m_pPixelShader != nullptr);
    });
    return true;
}

bool V3DShader::ChangeStageTexture(int iStage, V3DStageTexture kind, const char* szFile, gpu::PixelFormat format,
                                   int iNumFrame)
{
    if (!IsStage(iStage))
        return false;

    // The name may be that of a texture that the stage is about to drop.
    const VString file = szFile;
    V3DShaderStage& stage = GetStage(iStage);
    // Comes before the load, so a failed load does not bring the former textures back.
    stage.ResetTextures(kind, format);
    switch (kind) {
    case V3DStageTexture::Normal: return AddStageTexture(stage, file);
    case V3DStageTexture::Animation: return AddStageFrames(stage, file, iNumFrame);
    default: return false;
    }
}

bool V3DShader::AddStageTexture(V3DShaderStage& stage, const char* szFile)
{
    V3DTextureMan& manager = *m_pEngine->GetTextureMan();
    V3DTexture* pTexture = nullptr;
    const bool bLoaded = stage.format == gpu::PixelFormat::Unknown
                             ? manager.LoadTextureFromFile(szFile, &pTexture)
                             : manager.LoadTextureFromFile(szFile, 0, 0, stage.format, 0, &pTexture);
    if (!bLoaded)
        return V3DFail("V3DShader::ChangeStageTexture, failed to load map file %s", szFile);
    stage.textures.push_back(manager.Hold(pTexture));
    return true;
}

bool V3DShader::AddStageFrames(V3DShaderStage& stage, const char* szFile, int iNumFrame)
{
    const VString file = szFile;
    const int dot = file.ReverseFind('.');
    // The frame number goes in front of the extension, so a name without a dot can't be used.
    if (dot < 0 || iNumFrame > kMaxFrames)
        return V3DFail("V3DShader::ChangeStageTexture, invalid map file %s", szFile);

    const VString stem = file.Left(dot);
    for (int frame = 0; frame < iNumFrame; ++frame) {
        // For "fire.tga", dot is 4 and frame 3 gives "fire03.tga". Two digits are the least, so
        // frame 100 gives "fire100.tga".
        if (!AddStageTexture(stage, VString::Formatted("%s%02d%s", stem.c_str(), frame, szFile + dot)))
            return false;
    }
    return true;
}

bool V3DShader::SetStageTexture(int iStage, V3DTextureProxy* pProxy)
{
    if (!IsStage(iStage))
        return false;
    V3DShaderStage& stage = GetStage(iStage);
    stage.ResetTextures(V3DStageTexture::Proxy, gpu::PixelFormat::Unknown);
    stage.pProxy = pProxy;
    return true;
}
