/*
 * Moves the glow's two levels and its colour fade through time and hands them to the pixel shaders
 * as constants. A channel stands still until FadeTo sets it going, and Tick has to run for it to
 * move; only the second pass reads the channels.
 */
#include "game/passes/CHCGlowFader.h"

#include "engine/device/V3DDevice.h"

namespace {

constexpr int kColourFadeMs = 1000;

/// What is darker does not glow.
constexpr float kThreshold = 0.3f;

enum Register { kWeights = 0, kLevels = 1, kTint = 3 };

void SetConstant(V3DDevice& device, Register reg, const V3DVECTOR4& value)
{
    device.SetPixelShaderConstants(reg, &value, 1);
}

} // namespace

void CHCGlowFader::Channel::FadeTo(float fTarget, int iDurationMs, float fStart)
{
    // Without a duration the value jumps to the target. A negative start keeps the present value,
    // so a fade turned round midway goes on without a jump.
    if (iDurationMs <= 0)
        m_fValue = fTarget;
    else if (fStart >= 0)
        m_fValue = fStart;
    m_fTarget = fTarget;
    m_iRemaining = iDurationMs;
    m_fStep = iDurationMs > 0 ? (fTarget - m_fValue) / static_cast<float>(iDurationMs) : 0;
}

void CHCGlowFader::Channel::Tick(int iDeltaTime)
{
    if (m_iRemaining <= 0)
        return;
    m_iRemaining -= iDeltaTime;
    // The last step takes the target itself, so neither rounding nor a long frame leaves an error.
    m_fValue = m_iRemaining > 0 ? m_fValue + m_fStep * static_cast<float>(iDeltaTime) : m_fTarget;
}

void CHCGlowFader::Tick(int iDeltaTime)
{
    for (Channel* pChannel : {&m_levelA, &m_levelB, &m_colourFade})
        pChannel->Tick(iDeltaTime);
}

void CHCGlowFader::FadeColour(bool bOn)
{
    // The channel holds darkness: at 0.25 the tint keeps 0.75 of its colour.
    m_colourFade.FadeTo(bOn ? 0.0f : 1.0f, kColourFadeMs);
}

void CHCGlowFader::ApplyFirstPass(V3DDevice& device, const V3DVECTOR3& vWeights)
{
    SetConstant(device, kWeights, {vWeights, 0});
    SetConstant(device, kLevels, {0, 0, 0, kThreshold});
}

void CHCGlowFader::ApplySecondPass(V3DDevice& device, V3DCOLOR color, const V3DVECTOR3& vWeights) const
{
    const V3DCOLORVALUE tint = V3DCOLORVALUE(color) * (1 - m_colourFade.GetValue());
    SetConstant(device, kWeights, {vWeights, 0});
    SetConstant(device, kLevels, {0, m_levelB.GetValue(), m_levelA.GetValue(), 0});
    SetConstant(device, kTint, {tint.r, tint.g, tint.b, 1});
}
