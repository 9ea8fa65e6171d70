#pragma once

#include "engine/shader/V3DTexCoordModifier.h"
#include "engine/texture/V3DTexturePtr.h"
#include "foundation/math/V3DMatrix.h"
#include "platform/gpu/States.h"
#include "platform/image/PixelFormat.h"

#include <array>
#include <optional>
#include <vector>

class V3DDevice;
class V3DTextureProxy;

/// Only `Normal`, `Animation` and `Proxy` give a stage a texture; the others are just recorded.
enum class V3DStageTexture { None, Normal, LightMap, BumpMap, Process, Detail, Animation, Proxy };

/// One texture stage of a shader script. The states that the script does not name are left alone.
class V3DShaderStage {
public:
    static constexpr std::size_t kMaxModifiers = 4;

    struct Operation {
        std::optional<gpu::TextureOp> op; ///< without one the arguments do not count
        gpu::TextureArg arg1 = gpu::TextureArg::Texture;
        gpu::TextureArg arg2 = gpu::TextureArg::Current;
    };

    struct Transform {
        std::uint32_t flags = gpu::kTransformDisable;
        V3DMATRIX4 matrix = g_matIdentity;
    };

    /// Drops its textures and notes what kind comes next.
    void ResetTextures(V3DStageTexture newKind, image::PixelFormat newFormat);
    /// `timeMs` counts from the start of the shader's animation.
    void Tick(std::uint32_t timeMs);
    /// Under a pixel shader the operations are not touched.
    void Appear(V3DDevice& device, int iStage, bool bPixelShader);
    /// Puts back the two operations that `Appear` found, and the defaults of everything else that it set.
    void Disappear(V3DDevice& device, int iStage, bool bPixelShader) const;

    /// The one that shows now, or null.
    V3DTexture* GetTexture() const { return m_nFrame < textures.size() ? textures[m_nFrame].get() : nullptr; }

    bool bDisabled = false; ///< the next stage then takes its place; only an owner sets it
    V3DStageTexture kind = V3DStageTexture::None;
    image::PixelFormat format = image::PixelFormat::Unknown;
    std::vector<V3DTexturePtr> textures; ///< one, or the frames of an animation
    V3DTextureProxy* pProxy = nullptr;
    int iFrameIntervalMs = 0;
    std::optional<gpu::TextureFilter> filter;
    std::optional<gpu::TextureAddress> address;
    Operation color; ///< modulates when the script names none
    Operation alpha; ///< is disabled when the script names none
    std::optional<gpu::TextureArg> resultArg;
    std::optional<std::uint32_t> coordIndex;
    std::optional<Transform> transform;
    std::optional<std::array<float, 4>> bumpMatrix;
    std::optional<float> bumpScale;
    std::optional<float> bumpOffset;
    std::vector<V3DTexCoordModifier> modifiers;

private:
    void StepFrames(std::uint32_t timeMs);
    void ApplySampling(V3DDevice& device, int iStage) const;
    void ApplyCoordinates(V3DDevice& device, int iStage) const;
    void ApplyOperations(V3DDevice& device, int iStage);
    void UndoSampling(V3DDevice& device, int iStage) const;
    void UndoCoordinates(V3DDevice& device, int iStage) const;
    void UndoOperations(V3DDevice& device, int iStage) const;

    std::uint32_t m_dwTimeMs = 0;
    std::optional<std::uint32_t> m_frameStepMs; ///< when the present frame came up
    std::size_t m_nFrame = 0;
    gpu::TextureOp m_savedColorOp = gpu::TextureOp::Disable;
    gpu::TextureOp m_savedAlphaOp = gpu::TextureOp::Disable;
};
