#pragma once

#include "engine/shader/V3DShaderProgram.h"

#include <atomic>
#include <span>

/// A program that replaces the fixed transform and lighting. Shared through `V3DShaderMan`.
class V3DVertexShader : public V3DShaderProgram {
public:
    V3DVertexShader() : V3DShaderProgram(V3DClassID::VertexShader) {}
    ~V3DVertexShader() override;

    bool Load(const char* szFile, bool bBinary, std::span<const gpu::VertexElement> declaration);
    void Release();

    bool Appear();
    /// Does nothing unless it is the current one.
    bool Disappear();
};

/// The vertex shader that is set on the device. Atomic because the last holder of a shader may be any thread.
inline std::atomic<V3DVertexShader*> g_pV3DCurVertexShader = nullptr;
