/*
 * Reads a program file into tokens and keeps the device handle, path and id of the finished
 * program. A handle of 0 stands for no program.
 */
#include "engine/shader/V3DShaderProgram.h"

#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/text/VStringFunctions.h"
#include "platform/gpu/assembly/Assembler.h"

#include <algorithm>

bool V3DShaderProgram::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    return true;
}

std::uint32_t V3DShaderProgram::MakeFileID(std::string_view file)
{
    // The detour through the full path lets different spellings of one file share an id, and case
    // makes no difference.
    return VStrCRC32NoCase(VFGetRelativePath(VFGetFullPath(file)));
}

std::vector<std::uint32_t> V3DShaderProgram::ReadTokens(std::string_view file, bool bBinary, const char* szCaller)
{
    const VString fullPath = VFGetFullPath(file);
    VFileImage image;
    if (!image.Open(fullPath, VFOPEN_READ | VFOPEN_BINARY)) {
        g_V3DErrLog.Log("%s, Cannot open file %s!", szCaller, fullPath.c_str());
        return {};
    }
    // A text file is assembled, while a binary one already holds the tokens.
    if (!bBinary)
        return gpu::AssembleShader(image.GetText()).tokens;

    // Rounds down to whole tokens: a file of 10 bytes gives 2, and its last 2 bytes are ignored.
    std::vector<std::uint32_t> tokens(image.GetFileLength() / sizeof(std::uint32_t));
    const std::span<std::byte> bytes = std::as_writable_bytes(std::span(tokens));
    std::ranges::copy(std::as_bytes(image.GetBytes()).first(bytes.size()), bytes.begin());
    return tokens;
}

gpu::Device* V3DShaderProgram::GetD3DDevice() const
{
    return m_pDevice ? m_pDevice->GetD3DDevice() : nullptr;
}

void V3DShaderProgram::SetProgram(gpu::ShaderHandle handle, std::string_view file)
{
    m_handle = handle;
    m_strFileName = VFGetRelativePath(VFGetFullPath(file));
    m_dwFileID = MakeFileID(file);
}

void V3DShaderProgram::DeleteProgram()
{
    if (m_handle != 0)
        GetD3DDevice()->DeleteShader(m_handle);
    // Makes a second call do nothing.
    m_handle = 0;
}
