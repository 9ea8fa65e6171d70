#pragma once

#include "engine/shader/V3DProgramPtr.h"
#include "engine/shader/V3DShaderProperties.h"
#include "engine/shader/V3DShaderStage.h"
#include "engine/texture/V3DTexture.h"

class V3DEngine;
class VFile;

/// A material of one pass and up to eight texture stages, read from a script (see docs/shader-scripts.md). It stands
/// wherever a texture does.
class V3DShader : public V3DTexture {
public:
    static constexpr int kMaxStages = 8;
    static constexpr int kCurrentVersion = 7;

    V3DShader();
    ~V3DShader() override;

    using V3DTexture::Init;
    virtual bool Init(V3DEngine* pEngine);
    /// A second load replaces the stages and the pixel shader, and adds to the general properties.
    bool Load(VFile* pFile);
    bool Release() override;

    /// Follows the clock from the first call on.
    bool TickAnimation() override;
    // A script always begins at stage 0, whatever is passed.
    bool Appear(int iStage = 0) override;
    bool Disappear(int iStage = 0) override;

    /// An animation of "fire.tga" loads fire00.tga, fire01.tga and so on. False for a kind that has no file.
    bool ChangeStageTexture(int iStage, V3DStageTexture kind, const char* szFile,
                            gpu::PixelFormat format = gpu::PixelFormat::Unknown, int iNumFrame = 1);
    /// The proxy is not owned, and is read at each `Appear`.
    bool SetStageTexture(int iStage, V3DTextureProxy* pProxy);
    /// Keeps `Appear` from disabling the stage after its last one, for an owner that uses that stage itself.
    void SetKeepNextStage(bool bKeep) { m_bKeepNextStage = bKeep; }

    int GetVersion() const { return m_iVersion; }
    int GetStageCount() const { return m_nStageCount; }
    V3DShaderStage& GetStage(int iStage) { return m_aStages.at(static_cast<std::size_t>(iStage)); }
    V3DShaderProperties& GetProperties() { return m_properties; }
    V3DPixelShader* GetPixelShader() const { return m_pPixelShader.get(); }

private:
    friend class V3DShaderParser;

    /// Calls `visit` with each stage that draws and its number on the device, and gives their count.
    template <class Visitor>
    int ForEachDrawnStage(Visitor visit);
    bool AddStageTexture(V3DShaderStage& stage, const char* szFile);
    bool AddStageFrames(V3DShaderStage& stage, const char* szFile, int iNumFrame);
    void ApplyPixelShader();

    V3DEngine* m_pEngine = nullptr;
    int m_iVersion = kCurrentVersion;
    V3DShaderProperties m_properties;
    V3DPixelShaderPtr m_pPixelShader;
    std::array<V3DShaderStage, kMaxStages> m_aStages;
    int m_nStageCount = 0;
    int m_nStageLimit = 0;
    std::optional<std::uint32_t> m_animationStartMs;
    bool m_bKeepNextStage = false;
};
