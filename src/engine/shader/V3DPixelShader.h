#pragma once

#include "engine/shader/V3DShaderProgram.h"

#include <atomic>

/// A program that replaces the operations of the texture stages. Shared through `V3DShaderMan`.
class V3DPixelShader : public V3DShaderProgram {
public:
    V3DPixelShader() : V3DShaderProgram(V3DClassID::PixelShader) {}
    ~V3DPixelShader() override;

    bool Load(const char* szFile, bool bBinary);
    void Release();

    bool Appear();
    /// Does nothing unless it is the current one.
    bool Disappear();
};

/// The pixel shader that is set on the device. Atomic because the last holder of a shader may be any thread.
inline std::atomic<V3DPixelShader*> g_pV3DCurPixelShader = nullptr;
