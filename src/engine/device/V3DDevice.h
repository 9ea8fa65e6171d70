#pragma once

#include "engine/device/V3DDEVFMT.h"
#include "engine/light/V3DLightParam.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DMatrix.h"
#include "foundation/thread/VScopedLock.h"
#include "foundation/time/VFrameBeat.h"
#include "platform/gpu/Device.h"

#include <unordered_set>

class V3DDevObject;
class V3DEngine;
class V3DRenderTarget;
class V3DViewport;

enum class V3DSkinMethod { VertexShader, IndexedVertexBlend, Software };

/// The graphics device as the whole engine sees it. It chooses the formats, brings a lost device back together with
/// everything registered with it, remembers the states that outlive a reset, and counts the frame's draws.
///
/// Setting a state to the value that it has costs next to nothing, so a renderer may set all its states for each
/// draw. On a server there is no device behind it, and every call succeeds without effect.
class V3DDevice {
public:
    /// A colour and a depth surface that are drawn into together.
    struct Planes {
        gpu::Surface color;
        gpu::Surface depth;
    };

    struct FrameCounts {
        int iVertices = 0;
        int iPrimitives = 0;
        int iDraws = 0;
    };

    V3DDevice();
    ~V3DDevice();

    /// `pFormat` gets the chosen formats; `flags` is of V3DDEV_....
    bool Init(V3DEngine* pEngine, gpu::Window* pWindow, V3DDEVFMT* pFormat, std::uint32_t flags);
    bool Release();

    /// Restores the default states, the ambient light and the fog, and turns on the fog and every light. True, without
    /// doing anything, while the device is lost for good.
    bool Reset();

    /// `flags` is of V3DSDM_....
    bool SetDisplayMode(int width, int height, gpu::PixelFormat format, bool windowed, bool vsync, std::uint32_t flags);
    bool SetDeviceWnd(gpu::Window* pWindow);

    // Without automatic resets a lost device only raises the flag, and its owner calls Reset.
    void SetAutoResetFlag(bool autoReset) { m_bAutoReset = autoReset; }
    bool GetAutoResetFlag() const { return m_bAutoReset; }
    void SetNeedResetFlag(bool needReset) { m_bNeedReset = needReset; }
    bool GetNeedResetFlag() const { return m_bNeedReset; }

    // Any thread may call these two.
    bool AddUnmanagedDevObject(V3DDevObject* pObject);
    void RemoveUnmanagedDevObject(V3DDevObject* pObject);

    // What it is

    V3DEngine* GetV3DEngine() const { return m_pEngine; }

    /// For creating resources. Null on a server.
    gpu::Device* GetD3DDevice() const { return m_pDevice.get(); }
    gpu::Window* GetDeviceWnd() const { return m_pWindow; }
    const V3DDEVFMT& GetDevFormat() const { return m_format; }
    const gpu::Adapter& GetAdapter() const { return m_adapter; }
    const gpu::Caps& GetCaps() const { return m_adapter.caps; }
    bool IsHardwareVertexProcessing() const { return m_bHardwareVertices; }
    V3DSkinMethod GetSkinMethod() const { return m_skinMethod; }
    bool TestVertexShaderVersion(int major, int minor) const;
    bool TestPixelShaderVersion(int major, int minor) const;

    // The formats for textures that suit the back buffer.
    gpu::PixelFormat GetNormalTextureFormat() const { return m_format.fmtTarget; }
    gpu::PixelFormat GetColorKeyTextureFormat() const;
    gpu::PixelFormat GetAlphaTextureFormat() const;

    /// Lists each size that the adapter has in the format, or in any for Unknown.
    void EnumDisplayModes(gpu::PixelFormat format);
    const std::vector<gpu::DisplayMode>& GetDisplayModes() const { return m_aDisplayModes; }
    static const char* GetFormatString(gpu::PixelFormat format);

    // Frames

    bool BeginScene();
    bool EndScene();

    /// A lost device is no failure.
    bool Present();

    /// With vertical sync a frame waits in Present for the screen's next refresh, which comes at the desktop's refresh
    /// rate: the milliseconds until the next frame would be shown, 0 when it would be now. Always 0 without vertical
    /// sync.
    std::uint32_t GetWaitForRefresh() const;

    /// Of the desktop's refresh.
    std::uint64_t GetRefreshPeriodUs() const;

    /// `planes` is of gpu::kClear....
    bool Clear(std::uint32_t planes, V3DCOLOR color, float z = 1, std::uint32_t stencil = 0);
    bool SetViewport(const gpu::Viewport& viewport);
    /// Keeps draws to `area` of the viewport; a new target lifts it.
    bool SetScissor(const std::optional<gpu::Rect>& area);
    std::unique_ptr<V3DViewport> CreateViewport(const gpu::Viewport& area, bool clearColor, bool clearDepth,
                                                V3DCOLOR color);

    /// `minIndex` and `vertexCount` only tell which vertices are used; nothing is added to the indices.
    bool DrawIndexedPrimitive(gpu::Primitive primitive, int minIndex, int vertexCount, int startIndex,
                              int primitiveCount);
    bool DrawPrimitive(gpu::Primitive primitive, int startVertex, int primitiveCount);
    const FrameCounts& GetFrameCounts() const { return m_frameCounts; }

    // Targets. In place of a plane that a render target lacks, the back buffer's is used.

    bool SetRenderTarget(const V3DRenderTarget* pTarget);

    /// Goes back to the restore planes, which are the back buffer's unless a pass has named others.
    bool RestoreRenderTarget();
    bool SetRestoreToRenderTarget(const V3DRenderTarget* pTarget);
    bool SetDefaultRestoreToRenderTarget();
    const Planes& GetRestorePlanes() const { return m_restorePlanes; }
    void SetRestorePlanes(Planes planes) { m_restorePlanes = std::move(planes); }
    gpu::Surface GetBackBuffer() const { return m_backPlanes.color; }

    bool CopyRects(const gpu::Surface& source, const std::optional<gpu::Rect>& area, const gpu::Surface& destination,
                   int x = 0, int y = 0);

    // Transforms

    bool SetWorldMatrix(const V3DMATRIX4& matrix);
    bool SetViewMatrix(const V3DMATRIX4& matrix);
    bool SetProjectionMatrix(const V3DMATRIX4& matrix);
    bool SetTextureMatrix(int stage, const V3DMATRIX4& matrix);
    bool SetIndexedVertexBlendMatrix(int index, const V3DMATRIX4& matrix);
    const V3DMATRIX4& GetWorldMatrix() const { return m_matWorld; }
    const V3DMATRIX4& GetViewMatrix() const { return m_matView; }
    const V3DMATRIX4& GetProjectionMatrix() const { return m_matProjection; }
    V3DMATRIX4 GetTextureMatrix(int stage) const;

    // Clip plane 0: in world space under the fixed pipeline, in clip space under a vertex shader.
    bool SetClipPlane(const V3DVECTOR4& plane);
    V3DVECTOR4 GetClipPlane() const;

    // Render states

    /// False only for a state number that does not exist. A value outside its enum changes nothing.
    bool SetDeviceRenderState(gpu::RenderState state, gpu::StateValue value);
    gpu::StateValue GetDeviceRenderState(gpu::RenderState state) const;

    bool SetZTestEnable(bool enable) { return SetDeviceRenderState(Render::ZEnable, enable); }
    bool SetZWriteEnable(bool enable) { return SetDeviceRenderState(Render::ZWriteEnable, enable); }
    bool SetZBias(int bias) { return SetDeviceRenderState(Render::ZBias, bias); }
    bool SetZFunc(gpu::Compare compare) { return SetDeviceRenderState(Render::ZFunc, compare); }
    bool SetAlphaBlendEnable(bool enable) { return SetDeviceRenderState(Render::AlphaBlendEnable, enable); }
    bool SetSrcBlend(gpu::Blend blend) { return SetDeviceRenderState(Render::SrcBlend, blend); }
    bool SetDestBlend(gpu::Blend blend) { return SetDeviceRenderState(Render::DestBlend, blend); }
    bool SetBlend(gpu::Blend source, gpu::Blend destination)
    {
        return SetSrcBlend(source) && SetDestBlend(destination);
    }
    bool SetDefaultBlend() { return SetBlend(gpu::Blend::SrcAlpha, gpu::Blend::InvSrcAlpha); }
    bool SetAlphaTestEnable(bool enable) { return SetDeviceRenderState(Render::AlphaTestEnable, enable); }
    bool SetAlphaFunction(gpu::Compare compare) { return SetDeviceRenderState(Render::AlphaFunc, compare); }
    bool SetAlphaRef(int reference) { return SetDeviceRenderState(Render::AlphaRef, reference); }
    bool SetLightingEnable(bool enable) { return SetDeviceRenderState(Render::Lighting, enable); }
    bool SetSpecularEnable(bool enable) { return SetDeviceRenderState(Render::SpecularEnable, enable); }
    bool SetDitherEnable(bool enable) { return SetDeviceRenderState(Render::DitherEnable, enable); }
    bool SetPointSize(float size) { return SetDeviceRenderState(Render::PointSize, size); }
    bool SetTextureFactor(V3DCOLOR color) { return SetDeviceRenderState(Render::TextureFactor, color); }
    bool SetVertexBlendFlag(gpu::VertexBlend blend) { return SetDeviceRenderState(Render::VertexBlend, blend); }
    bool SetIndexedVertexBlendEnable(bool on) { return SetDeviceRenderState(Render::IndexedVertexBlendEnable, on); }
    bool SetColorWriteMask(std::uint32_t mask) { return SetDeviceRenderState(Render::ColorWriteEnable, mask); }
    bool GetAlphaTestEnable() const { return GetDeviceRenderState(Render::AlphaTestEnable).As<bool>(); }
    int GetAlphaRef() const { return GetDeviceRenderState(Render::AlphaRef).As<int>(); }

    /// The mode is remembered; a two-sided material overrides it without changing it.
    bool SetFaceCull(gpu::Cull mode);
    gpu::Cull GetFaceCull() const { return m_cull; }

    // Light and fog

    bool SetAmbient(V3DCOLOR color);
    V3DCOLOR GetAmbientColor() const { return m_clAmbient; }
    V3DCOLORVALUE GetAmbientValue() const { return V3DCOLORVALUE(m_clAmbient); }
    bool SetLight(int index, const V3DLIGHTPARAM& light);
    bool LightEnable(int index, bool enable);
    bool SetMaterial(const gpu::Material& material, bool twoSided = false);

    bool SetFogEnable(bool enable);

    /// Fog for each pixel where the card has it; otherwise, and when off, for each vertex.
    bool SetFogTableEnable(bool enable);
    bool SetFogVertEnable(bool enable);
    bool SetFogColor(V3DCOLOR color) { return SetDeviceRenderState(Render::FogColor, m_fog.color = color); }
    bool SetFogStart(float depth) { return SetDeviceRenderState(Render::FogStart, m_fog.fStart = depth); }
    bool SetFogEnd(float depth) { return SetDeviceRenderState(Render::FogEnd, m_fog.fEnd = depth); }
    bool SetFogDensity(float density) { return SetDeviceRenderState(Render::FogDensity, m_fog.fDensity = density); }
    bool GetFogEnable() const { return m_fog.bEnabled; }
    bool GetFogTableEnable() const { return m_fog.bTable; }
    V3DCOLOR GetFogColor() const { return m_fog.color; }
    float GetFogStart() const { return m_fog.fStart; }
    float GetFogEnd() const { return m_fog.fEnd; }
    float GetFogDensity() const { return m_fog.fDensity; }

    // Texture stages

    bool SetDeviceTextureStageState(int stage, gpu::StageState state, gpu::StateValue value);
    gpu::StateValue GetDeviceTextureStageState(int stage, gpu::StageState state) const;

    bool SetTexture(int stage, gpu::Texture* pTexture);
    bool ClearTexture(int stage);
    bool SetTextureColorOP(int stage, gpu::TextureOp op);
    bool SetTextureColorArgs(int stage, gpu::TextureArg first, gpu::TextureArg second);
    bool SetTextureAlphaOP(int stage, gpu::TextureOp op);
    bool SetTextureAlphaArgs(int stage, gpu::TextureArg first, gpu::TextureArg second);
    bool SetTextureResultArg(int stage, gpu::TextureArg result);
    bool SetTextureAddress(int stage, gpu::TextureAddress u, gpu::TextureAddress v);
    bool SetTextureBumpMat(int stage, float m00, float m01, float m10, float m11);
    bool SetTextureBumpScale(int stage, float scale);
    bool SetTextureBumpOffset(int stage, float offset);
    bool SetTextureTransformFlags(int stage, std::uint32_t flags);
    bool SetTextureCoordIndex(int stage, std::uint32_t index);

    /// Between mip levels too, when the configuration asks for trilinear filtering.
    bool SetTextureFilterType(int stage, gpu::TextureFilter filter);
    gpu::TextureOp GetTextureColorOP(int stage) const { return GetOperation(stage, gpu::StageState::ColorOp); }
    gpu::TextureOp GetTextureAlphaOP(int stage) const { return GetOperation(stage, gpu::StageState::AlphaOp); }
    std::uint32_t GetTextureCoordIndex(int stage) const;

    // Shaders and streams

    bool SetDeviceVertexShader(std::uint32_t handleOrFormatCode);
    bool SetDevicePixelShader(gpu::ShaderHandle shader);

    // Back to the fixed pipeline, the first with the format of V3DVERTEX.
    bool ClearVertexShader();
    bool ClearPixelShader();

    // `pData` points at four floats for each of `count` registers.
    bool SetVertexShaderConstants(int firstRegister, const void* pData, int count);
    bool SetPixelShaderConstants(int firstRegister, const void* pData, int count);
    bool ClearStreamSource(int stream);

private:
    using Render = gpu::RenderState;

    struct Fog {
        bool bEnabled = true;
        bool bTable = true;
        V3DCOLOR color = kColorWhite;
        float fStart = 500;
        float fEnd = 800;
        float fDensity = 1;
    };

    /// A back-buffer format and the display format that goes with it.
    struct ColorFormats {
        gpu::PixelFormat display = gpu::PixelFormat::Unknown;
        gpu::PixelFormat target = gpu::PixelFormat::Unknown;
    };

    bool FindColorFormats();
    void ChooseFormats(V3DDEVFMT& format, bool want32Bits) const;
    bool CreateDevice(V3DDEVFMT& format);
    gpu::PresentParameters ParametersFor(const V3DDEVFMT& format) const;
    bool ResetWithObjects();
    bool TakeBackPlanes(const char* szCaller);
    void SetDefaultStates();
    void ChooseSkinMethod();
    void RestoreAmbientAndFog();
    void WaitForRefresh();
    Planes PlanesOf(const V3DRenderTarget* pTarget) const;
    bool SetTransform(gpu::Transform transform, const V3DMATRIX4& matrix);
    gpu::TextureOp GetOperation(int stage, gpu::StageState state) const;
    void PrepareStagesForVertexShader();
    void CountDraw(int vertices, int primitives);

    V3DEngine* m_pEngine = nullptr;
    gpu::Window* m_pWindow = nullptr;
    std::unique_ptr<gpu::Device> m_pDevice;
    gpu::Adapter m_adapter;
    std::uint32_t m_uFlags = 0;
    V3DDEVFMT m_format;
    ColorFormats m_formats16;
    ColorFormats m_formats32;
    std::vector<gpu::DisplayMode> m_aDisplayModes;
    bool m_bHardwareVertices = false;
    V3DSkinMethod m_skinMethod = V3DSkinMethod::Software;
    bool m_bAutoReset = true;
    bool m_bNeedReset = false;
    VFrameBeat m_refresh; ///< of the frames presented with vertical sync

    Planes m_backPlanes;
    Planes m_restorePlanes;
    V3DMATRIX4 m_matWorld = g_matIdentity;
    V3DMATRIX4 m_matView = g_matIdentity;
    V3DMATRIX4 m_matProjection = g_matIdentity;
    gpu::Cull m_cull = gpu::Cull::CounterClockwise;
    V3DCOLOR m_clAmbient = 0;
    Fog m_fog;
    FrameCounts m_frameCounts;

    VCriticalSection m_csObjects;
    std::unordered_set<V3DDevObject*> m_unmanagedObjects;
};

constexpr gpu::Color ToGpuColor(const V3DCOLORVALUE& color)
{
    return {color.r, color.g, color.b, color.a};
}
