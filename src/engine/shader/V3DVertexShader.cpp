#include "engine/shader/V3DVertexShader.h"

#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"

V3DVertexShader::~V3DVertexShader()
{
    Release();
}

bool V3DVertexShader::Load(const char* szFile, bool bBinary, std::span<const gpu::VertexElement> declaration)
{
    Release();
    const std::vector<std::uint32_t> tokens = ReadTokens(szFile, bBinary, "V3DVertexShader::Load");
    if (tokens.empty() || !GetD3DDevice())
        return false;

    const gpu::ShaderHandle handle = declaration.empty() ? 0 : GetD3DDevice()->CreateVertexShader(declaration, tokens);
    if (handle == 0)
        return V3DFail("V3DVertexShader::Load, Failed to create vertex shader.");
    SetProgram(handle, szFile);
    return true;
}

void V3DVertexShader::Release()
{
    V3DVertexShader* pThis = this;
    g_pV3DCurVertexShader.compare_exchange_strong(pThis, nullptr);
    DeleteProgram();
}

bool V3DVertexShader::Appear()
{
    if (GetHandle() == 0)
        return false;
    // The device skips a shader that is set already, and knows of format codes that were set in between.
    if (!m_pDevice->SetDeviceVertexShader(GetHandle()))
        return V3DFail("V3DVertexShader::Appear, Failed to apply vertex shader.");
    g_pV3DCurVertexShader = this;
    return true;
}

bool V3DVertexShader::Disappear()
{
    if (g_pV3DCurVertexShader == this)
        m_pDevice->ClearVertexShader();
    return true;
}
