#pragma once

#include <memory>

class V3DPixelShader;
class V3DShaderMan;
class V3DVertexShader;

/// Gives a vertex or pixel shader back to its manager.
struct V3DProgramReturn {
    V3DShaderMan* pManager = nullptr;

    void operator()(V3DPixelShader* pShader) const;
    void operator()(V3DVertexShader* pShader) const;
};

// One reference to a shader, from `V3DShaderMan::Hold`. It must go before the manager does.
using V3DPixelShaderPtr = std::unique_ptr<V3DPixelShader, V3DProgramReturn>;
using V3DVertexShaderPtr = std::unique_ptr<V3DVertexShader, V3DProgramReturn>;
