#pragma once

#include "platform/gpu/Buffer.h"
#include "platform/gpu/States.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/pipeline/Shader.h"

#include <map>
#include <optional>

namespace gpu {

struct LightSlot {
    Light light;
    bool enabled = false;
};

struct StreamSource {
    BufferPtr buffer;
    int stride = 0;
};

/// Everything that callers set on a device, and that a reset returns to what a new one of these holds.
struct PipelineState {
    PipelineState();

    template <class T>
    T Get(RenderState state) const
    {
        return renderStates[static_cast<std::size_t>(state)].As<T>();
    }

    template <class T>
    T Get(int stage, StageState state) const
    {
        return stageStates[stage][static_cast<std::size_t>(state)].As<T>();
    }

    /// Null for a number that names no transform.
    const Matrix* FindTransform(Transform transform) const;
    Matrix* FindTransform(Transform transform);

    /// Calls `visit(slot, light)` for the lights that shine, with slots counted from 0.
    template <class Visit>
    void ForEachActiveLight(Visit visit) const
    {
        int slot = 0;
        for (const auto& [index, entry] : lights) {
            if (entry.enabled && slot < kMaxActiveLights)
                visit(slot++, entry.light);
        }
    }

    std::array<StateValue, kRenderStateCount> renderStates;
    std::array<std::array<StateValue, kStageStateCount>, kMaxStages> stageStates;

    Surface colorTarget;
    Surface depthTarget;
    Viewport viewport;
    std::optional<Rect> scissor; ///< within the viewport

    Matrix view = kIdentity;
    Matrix projection = kIdentity;
    std::array<Matrix, kMaxBlendMatrices> palette; ///< the first is the world matrix
    std::array<Matrix, kMaxStages> textureMatrices;
    Vector4 clipPlane{};

    Material material;
    std::map<std::uint32_t, LightSlot> lights;

    std::array<TexturePtr, kMaxStages> textures;
    std::array<StreamSource, kMaxStreams> streams;
    BufferPtr indices;
    int baseVertex = 0;

    std::uint32_t vertexShaderOrFormat = 0;
    std::shared_ptr<const VertexShader> vertexShader; ///< null under a format code
    VertexDeclaration declaration;                    ///< of either
    ShaderHandle pixelShaderHandle = 0;
    std::shared_ptr<const PixelShader> pixelShader;
    std::array<Vector4, kVertexConstantCount> vertexConstants{};
    std::array<Vector4, kPixelConstantCount> pixelConstants{};
};

} // namespace gpu
