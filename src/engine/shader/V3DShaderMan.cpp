/*
 * Creates shader objects from files and shares the vertex and pixel shaders among their users.
 * Each script load makes a new V3DShader, while programs go through AcquireProgram to a cache for
 * their kind. A reference comes back through a release method, or through the deleter of a pointer
 * made by Hold, which calls the same method. The manager must therefore outlive such pointers, and
 * Init must run before a load, because new objects receive the engine or device stored there.
 */
#include "engine/shader/V3DShaderMan.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/shader/V3DShader.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/record/LoadScopes.h"

namespace {

constexpr std::string_view kScriptFolder = "Shaders";

/// `loadArguments` follow the file name in the program's `Load`.
template <class Program, class... Arguments>
Program* AcquireProgram(V3DProgramCache<Program>& cache, V3DDevice* pDevice, const char* szCaller, const char* szFile,
                        Arguments... loadArguments)
{
    if (!szFile || !*szFile) {
        g_V3DErrLog.Log("%s, invalid file name", szCaller);
        return nullptr;
    }
    // Only the file name makes the key. The load arguments matter just when the cache calls this
    // function to build a program.
    return cache.Acquire(Program::MakeFileID(szFile), [&] {
        auto pProgram = std::make_unique<Program>();
        // A program that fails either step is destroyed here, and the cache receives null.
        if (!pProgram->Init(pDevice) || !pProgram->Load(szFile, loadArguments...))
            pProgram.reset();
        return pProgram;
    });
}

} // namespace

void V3DProgramReturn::operator()(V3DPixelShader* pShader) const
{
    // The release clears only this parameter, a copy of the holder's pointer.
    pManager->ReleasePixelShader(pShader);
}

void V3DProgramReturn::operator()(V3DVertexShader* pShader) const
{
    pManager->ReleaseVertexShader(pShader);
}

bool V3DShaderMan::Init(V3DEngine* pEngine)
{
    m_pEngine = pEngine;
    m_pDevice = pEngine->GetV3DDevice();
    return true;
}

void V3DShaderMan::Release()
{
    m_pixelShaders.Clear();
    m_vertexShaders.Clear();
}

std::unique_ptr<V3DShader> V3DShaderMan::LoadShaderFile(const char* szFile)
{
    auto pShader = std::make_unique<V3DShader>();
    if (!pShader->Init(m_pEngine)) {
        g_V3DErrLog.Log("V3DShaderMan::LoadShaderFile, failed to initialize shader object");
        return nullptr;
    }

    // The folder in szFile plays no part, as the script is looked up by title in kScriptFolder.
    const VString title = VFGetFileTitle(szFile);
    VFileImage file;
    if (!file.Open(kScriptFolder, title, VFOPEN_READ | VFOPEN_BINARY)) {
        g_V3DErrLog.Log("V3DShaderMan::LoadShaderFile, [%s] can not be found", title.c_str());
        // The shader has been initialized by now, so it can be drawn: it has no stages, and Appear
        // merely clears texture 0.
        return pShader;
    }

    // The visit lasts until the function returns, so it spans the whole parse and the loads that
    // the script sets off. If it is refused, Load isn't called.
    const ScopedFileVisit visit(file.GetFullName());
    if (!visit || !pShader->Load(&file)) {
        g_V3DErrLog.Log("V3DShaderMan::LoadShaderFile, failed to load shader %s", title.c_str());
        return nullptr;
    }
    return pShader;
}

void V3DShaderMan::ReleaseShader(std::unique_ptr<V3DShader>& pShader)
{
    pShader.reset();
}

V3DPixelShader* V3DShaderMan::LoadPixelShader(const char* szFile, bool bBinary)
{
    return AcquireProgram(m_pixelShaders, m_pDevice, "V3DShaderMan::LoadPixelShader", szFile, bBinary);
}

V3DVertexShader* V3DShaderMan::LoadVertexShader(const char* szFile, bool bBinary,
                                                std::span<const gpu::VertexElement> declaration)
{
    return AcquireProgram(m_vertexShaders, m_pDevice, "V3DShaderMan::LoadVertexShader", szFile, bBinary, declaration);
}

V3DVertexShader* V3DShaderMan::LoadVertexShaderByVertexType(const char* szFile, bool bBinary, V3DVertexType vertexType,
                                                            int iStream)
{
    return LoadVertexShader(szFile, bBinary, V3DMakeVertexShaderDecl(vertexType, iStream));
}

V3DVertexShader* V3DShaderMan::LoadSkinMeshVertexShader(const char* szFile, bool bBinary, int iNumStream, bool bBlended)
{
    const V3DVertexType vertexType = bBlended ? V3DVT_BLEND3_NORMAL_TEX1 : V3DVT_POS_NORMAL_TEX1;
    return LoadVertexShader(szFile, bBinary, V3DMakeVertexShaderDeclStreams(vertexType, iNumStream));
}

void V3DShaderMan::ReleasePixelShader(V3DPixelShader*& pShader)
{
    m_pixelShaders.Release(pShader);
}

void V3DShaderMan::ReleaseVertexShader(V3DVertexShader*& pShader)
{
    m_vertexShaders.Release(pShader);
}
