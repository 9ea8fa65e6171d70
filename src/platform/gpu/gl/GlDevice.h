/*
 * Joins the state kept by StateKeeper, the renderer that draws from it and the hub that owns the
 * GL context into one device. Start has to succeed before the first Present, which uses the window
 * that Start has checked. After a loss, the status decides whether Reset may lead back to Start.
 */
#pragma once

#include "platform/gpu/gl/GlTexture.h"
#include "platform/gpu/gl/Renderer.h"
#include "platform/gpu/pipeline/StateKeeper.h"

namespace gpu {

/// The device over OpenGL: its life, its frames and its resources.
class GlDevice final : public StateKeeper {
public:
    explicit GlDevice(std::unique_ptr<Context> context);
    ~GlDevice() override;

    /// What a reset does, once there is nothing against it.
    bool Start(const PresentParameters& parameters);

    const Adapter& GetAdapter() const override { return m_adapter; }
    const PresentParameters& GetPresentParameters() const override { return m_parameters; }
    Statistics GetStatistics() const override;
    bool Reset(const PresentParameters& parameters) override;
    Error GetStatus() const override { return m_status; }
    // Sets the status and frees nothing. After Lose(false) Reset keeps failing until Lose(true) is
    // called; Present fails after either.
    void Lose(bool resettable) override { m_status = resettable ? Error::DeviceNotReset : Error::DeviceLost; }

    bool BeginScene() override;
    bool EndScene() override;
    bool Present() override;
    bool Clear(std::uint32_t planes, PackedColor color, float depth) override;

    TexturePtr CreateTexture(int width, int height, int levels, PixelFormat format, Usage usage) override;
    TexturePtr CreateCubeTexture(int edge, int levels, PixelFormat format) override;
    BufferPtr CreateVertexBuffer(std::size_t bytes, BufferUsage usage) override;
    BufferPtr CreateIndexBuffer(std::size_t bytes, IndexFormat format, BufferUsage usage) override;
    bool CopyRect(const Surface& source, const std::optional<Rect>& area, const Surface& destination, int x,
                  int y) override;

    Surface GetBackBuffer() const override { return m_backBuffer; }
    Surface GetBackBufferDepth() const override { return m_backBufferDepth; }

    bool DrawPrimitive(Primitive primitive, int startVertex, int primitiveCount) override;
    bool DrawIndexedPrimitive(Primitive primitive, int startIndex, int primitiveCount) override;

private:
    bool Owns(const Texture& texture) const override;
    bool OwnsVertices(const Buffer& buffer) const override;
    bool OwnsIndices(const Buffer& buffer) const override;

    TexturePtr MakeTexture(GlTexture::Shape shape);
    BufferPtr MakeBuffer(std::size_t bytes, BufferUsage usage, std::optional<IndexFormat> indexFormat);
    bool Draw(bool (Renderer::*draw)(Primitive, int, int), Primitive primitive, int start, int primitiveCount);
    void DeleteUnused();

    // Declared before the renderer, so it is built first and outlives it.
    const std::shared_ptr<ResourceHub> m_pHub;
    Renderer m_renderer;
    // Holds its default until Start copies the window's adapter; new textures are checked against
    // it.
    Adapter m_adapter;
    // The width and height are the clamped ones, which may differ from those asked for.
    PresentParameters m_parameters;
    Surface m_backBuffer;
    Surface m_backBufferDepth;
    Error m_status = Error::None;
    bool m_bInScene = false;
    // Counts draws that the renderer carried out, without refused or empty ones.
    std::uint64_t m_nDraws = 0;
    std::uint64_t m_nPresents = 0;
};

} // namespace gpu
