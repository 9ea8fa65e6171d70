#pragma once

#include "engine/device/V3DDevObject.h"
#include "platform/gpu/VertexFormat.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gpu {
class Device;
}

class V3DDevice;

/// What vertex and pixel shaders have in common: a program on the device, made from a file of assembly text or of
/// tokens.
class V3DShaderProgram : public V3DDevObject {
public:
    bool Init(V3DDevice* pDevice);

    /// 0 until it is loaded.
    gpu::ShaderHandle GetHandle() const { return m_handle; }
    /// Relative to the base directory.
    const VString& GetFileName() const { return m_strFileName; }
    /// The case-blind CRC of the file name.
    std::uint32_t GetFileID() const { return m_dwFileID; }
    /// The id that the program of that file has.
    static std::uint32_t MakeFileID(std::string_view file);

protected:
    explicit V3DShaderProgram(V3DClassID classID) : V3DDevObject(classID) {}

    /// Empty when the file is missing, which is logged in the name of `szCaller`, or does not assemble.
    static std::vector<std::uint32_t> ReadTokens(std::string_view file, bool bBinary, const char* szCaller);
    /// Null when the engine runs without drawing.
    gpu::Device* GetD3DDevice() const;
    void SetProgram(gpu::ShaderHandle handle, std::string_view file);
    void DeleteProgram();

    V3DDevice* m_pDevice = nullptr;

private:
    gpu::ShaderHandle m_handle = 0;
    VString m_strFileName;
    std::uint32_t m_dwFileID = 0;
};
