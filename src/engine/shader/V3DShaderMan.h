#pragma once

#include "engine/shader/V3DPixelShader.h"
#include "engine/shader/V3DProgramCache.h"
#include "engine/shader/V3DProgramPtr.h"
#include "engine/shader/V3DVertexShader.h"
#include "engine/stream/V3DVertexType.h"

class V3DEngine;
class V3DShader;

/// Loads shader scripts, and shares vertex and pixel shaders by file name. Any thread may load and release.
class V3DShaderMan {
public:
    bool Init(V3DEngine* pEngine);
    /// Frees every vertex and pixel shader, whoever still holds it.
    void Release();

    /// Reads the script of that title from the folder "Shaders". A missing one gives an empty shader, a faulty one
    /// null. Scripts are shared through the texture manager, not here.
    std::unique_ptr<V3DShader> LoadShaderFile(const char* szFile);
    void ReleaseShader(std::unique_ptr<V3DShader>& pShader);

    // Each of these gives one more reference, or null. A file keeps the declaration of its first load.
    V3DPixelShader* LoadPixelShader(const char* szFile, bool bBinary = false);
    V3DVertexShader* LoadVertexShader(const char* szFile, bool bBinary,
                                      std::span<const gpu::VertexElement> declaration);
    V3DVertexShader* LoadVertexShaderByVertexType(const char* szFile, bool bBinary, V3DVertexType vertexType,
                                                  int iStream = 0);
    /// For plain or blended vertices, with a position and a normal from each of `iNumStream` further streams.
    V3DVertexShader* LoadSkinMeshVertexShader(const char* szFile, bool bBinary, int iNumStream, bool bBlended);

    // These drop one reference and clear the pointer.
    void ReleasePixelShader(V3DPixelShader*& pShader);
    void ReleaseVertexShader(V3DVertexShader*& pShader);

    // These take over the reference that a load gave.
    V3DPixelShaderPtr Hold(V3DPixelShader* pShader) { return {pShader, {this}}; }
    V3DVertexShaderPtr Hold(V3DVertexShader* pShader) { return {pShader, {this}}; }

    int GetPixelShaderCount() const { return m_pixelShaders.GetCount(); }
    int GetVertexShaderCount() const { return m_vertexShaders.GetCount(); }

private:
    V3DEngine* m_pEngine = nullptr;
    V3DDevice* m_pDevice = nullptr;
    V3DProgramCache<V3DPixelShader> m_pixelShaders;
    V3DProgramCache<V3DVertexShader> m_vertexShaders;
};
