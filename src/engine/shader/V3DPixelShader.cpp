/*
 * Loads a pixel shader, sets it on the device and takes it off again, with handle 0 standing for
 * no program. A global pointer records which shader is current.
 */
#include "engine/shader/V3DPixelShader.h"

#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"

V3DPixelShader::~V3DPixelShader()
{
    Release();
}

bool V3DPixelShader::Load(const char* szFile, bool bBinary)
{
    Release();
    const std::vector<std::uint32_t> tokens = ReadTokens(szFile, bBinary, "V3DPixelShader::Load");
    const gpu::ShaderHandle handle = tokens.empty() || !GetD3DDevice() ? 0 : GetD3DDevice()->CreatePixelShader(tokens);
    if (handle == 0)
        return false;
    SetProgram(handle, szFile);
    return true;
}

void V3DPixelShader::Release()
{
    V3DPixelShader* pThis = this;
    // Clears the global pointer only if it still names this shader, in one atomic step, so another
    // shader made current meanwhile is kept.
    g_pV3DCurPixelShader.compare_exchange_strong(pThis, nullptr);
    DeleteProgram();
}

bool V3DPixelShader::Appear()
{
    if (GetHandle() == 0)
        return false;
    if (!m_pDevice->SetDevicePixelShader(GetHandle()))
        return V3DFail("V3DPixelShader::Appear, Failed to apply pixel shader.");
    g_pV3DCurPixelShader = this;
    return true;
}

bool V3DPixelShader::Disappear()
{
    if (g_pV3DCurPixelShader == this)
        m_pDevice->ClearPixelShader();
    return true;
}
