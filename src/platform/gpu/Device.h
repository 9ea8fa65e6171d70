#pragma once

#include "platform/gpu/Adapter.h"
#include "platform/gpu/Buffer.h"
#include "platform/gpu/Error.h"
#include "platform/gpu/States.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/VertexFormat.h"

#include <memory>
#include <optional>
#include <span>

namespace gpu {

class Window;

struct PresentParameters {
    Window* window = nullptr; ///< must live while the device presents or resets with it
    int width = 0;            ///< of the back buffer; below 1 counts as 1
    int height = 0;
    PixelFormat backBufferFormat = PixelFormat::A8R8G8B8;
    PixelFormat depthFormat = PixelFormat::D24X8;
    bool windowed = true; ///< only recorded, as is the next
    bool verticalSync = false;
};

/// Totals since the device was made, but for the last two.
struct Statistics {
    std::uint64_t draws = 0;
    std::uint64_t presents = 0;
    std::uint64_t compiledPrograms = 0;
    std::uint64_t uploadedBytes = 0; ///< of textures and buffers
    int liveTextures = 0;            ///< with the back buffer and its depth
    int liveBuffers = 0;
};

/// Draws with a fixed-function pipeline, either half of which a shader can replace.
///
/// The origin is the top-left corner, pixel centres lie on whole coordinates, and depth runs from 0 to 1.
/// Calls that fail give false, null or 0, and `LastError` tells why. Resources and shaders may be created and dropped
/// on any thread; everything else belongs to the thread that made the device. Setting a state to the value that it
/// has costs next to nothing.
class Device {
public:
    static std::unique_ptr<Device> Create(const PresentParameters& parameters);
    virtual ~Device() = default;

    // The device as a whole

    /// As the window's adapter was at the latest reset.
    virtual const Adapter& GetAdapter() const = 0;
    const Caps& GetCaps() const { return GetAdapter().caps; }
    virtual const PresentParameters& GetPresentParameters() const = 0;
    virtual Statistics GetStatistics() const = 0;

    /// Makes a new back buffer, perhaps for another window, and returns every state, light, transform, constant and
    /// binding to its default. Resources and shaders stay.
    virtual bool Reset(const PresentParameters& parameters) = 0;

    /// `None`, `DeviceLost` or `DeviceNotReset`. In the last two `Present` fails with `DeviceLost`.
    virtual Error GetStatus() const = 0;

    /// Loses the device, which only tests do. While it is not `resettable`, `Reset` fails too.
    virtual void Lose(bool resettable) = 0;

    // Frames

    /// Scenes do not nest. Drawing outside one works all the same.
    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;

    /// Stretches the back buffer over the window. The back buffer keeps its picture.
    virtual bool Present() = 0;

    /// Fills the whole target or its depth, whatever the viewport and the write masks. `planes` is of kClear....
    virtual bool Clear(std::uint32_t planes, PackedColor color, float depth) = 0;

    // Resources

    /// With `levels` 0 the chain goes down to 1 x 1. Targets and depth textures have one level.
    virtual TexturePtr CreateTexture(int width, int height, int levels, PixelFormat format,
                                     Usage usage = Usage::Texture) = 0;
    virtual TexturePtr CreateCubeTexture(int edge, int levels, PixelFormat format) = 0;
    Surface CreateImageSurface(int width, int height, PixelFormat format);
    Surface CreateDepthSurface(int width, int height, PixelFormat format);
    virtual BufferPtr CreateVertexBuffer(std::size_t bytes, BufferUsage usage) = 0;
    virtual BufferPtr CreateIndexBuffer(std::size_t bytes, IndexFormat format, BufferUsage usage) = 0;

    /// Copies `area` of `source`, or all of it, to (x, y) of another surface, without scaling. Between two targets
    /// (the back buffer is one) the card does it; otherwise the formats must be equal.
    virtual bool CopyRect(const Surface& source, const std::optional<Rect>& area, const Surface& destination, int x = 0,
                          int y = 0) = 0;

    // Targets

    virtual Surface GetBackBuffer() const = 0;
    virtual Surface GetBackBufferDepth() const = 0;
    virtual Surface GetRenderTarget() const = 0;
    virtual Surface GetDepthSurface() const = 0;

    /// Also sets the viewport to all of `color`. `depth` may be empty, or any size; what it does not cover is not
    /// drawn.
    virtual bool SetRenderTarget(const Surface& color, const Surface& depth) = 0;

    virtual bool SetViewport(const Viewport& viewport) = 0;
    virtual Viewport GetViewport() const = 0;

    /// Draws change only the pixels of `area` that lie in the viewport, until it is lifted or the target changes.
    /// Clears ignore it.
    virtual bool SetScissor(const std::optional<Rect>& area) = 0;

    // States. A value outside its enum is refused and leaves the state as it was.

    virtual bool SetRenderState(RenderState state, StateValue value) = 0;
    virtual StateValue GetRenderState(RenderState state) const = 0;
    virtual bool SetStageState(int stage, StageState state, StateValue value) = 0;
    virtual StateValue GetStageState(int stage, StageState state) const = 0;

    /// `matrix` points at 16 floats.
    virtual bool SetTransform(Transform transform, const float* matrix) = 0;
    virtual Matrix GetTransform(Transform transform) const = 0;

    /// Keeps the points where ax + by + cz + d >= 0: in world space under the fixed pipeline, in clip space under a
    /// vertex shader. Only plane 0 exists.
    virtual bool SetClipPlane(int index, const Vector4& plane) = 0;
    virtual Vector4 GetClipPlane(int index) const = 0;

    virtual void SetMaterial(const Material& material) = 0;
    virtual Material GetMaterial() const = 0;

    /// Any index will do. Of the enabled lights, the `kMaxActiveLights` with the lowest indices shine.
    virtual bool SetLight(std::uint32_t index, const Light& light) = 0;
    virtual std::optional<Light> GetLight(std::uint32_t index) const = 0;
    virtual void EnableLight(std::uint32_t index, bool enable) = 0;
    virtual bool IsLightEnabled(std::uint32_t index) const = 0;

    // Bindings. Null unbinds; the device keeps what is bound alive.

    virtual bool SetTexture(int stage, Texture* texture) = 0;
    virtual Texture* GetTexture(int stage) const = 0;
    virtual bool SetStreamSource(int stream, Buffer* vertices, int stride) = 0;

    /// `baseVertex` is added to every index.
    virtual bool SetIndices(Buffer* indices, int baseVertex = 0) = 0;

    // Shaders, from the token streams that "platform/gpu/assembly/Assembler.h" makes of their text

    virtual ShaderHandle CreateVertexShader(std::span<const VertexElement> declaration,
                                            std::span<const std::uint32_t> tokens) = 0;
    virtual ShaderHandle CreatePixelShader(std::span<const std::uint32_t> tokens) = 0;

    /// Of either kind. One that is set stays in force until another is. Handles are never used again.
    virtual bool DeleteShader(ShaderHandle shader) = 0;

    /// A format code selects the fixed vertex pipeline.
    virtual bool SetVertexShader(std::uint32_t handleOrFormatCode) = 0;
    virtual std::uint32_t GetVertexShader() const = 0;

    /// 0 selects the texture stages.
    virtual bool SetPixelShader(ShaderHandle shader) = 0;
    virtual ShaderHandle GetPixelShader() const = 0;

    /// `data` points at four floats for each of `count` registers.
    virtual bool SetVertexShaderConstants(int firstRegister, const void* data, int count) = 0;
    virtual bool SetPixelShaderConstants(int firstRegister, const void* data, int count) = 0;
    virtual Vector4 GetVertexShaderConstant(int index) const = 0;
    virtual Vector4 GetPixelShaderConstant(int index) const = 0;

    // Drawing. A draw that would run past the end of its buffer fails.

    virtual bool DrawPrimitive(Primitive primitive, int startVertex, int primitiveCount) = 0;
    virtual bool DrawIndexedPrimitive(Primitive primitive, int startIndex, int primitiveCount) = 0;
};

} // namespace gpu
