#pragma once

#include "platform/gpu/HeadlessWindow.h"
#include "support/platform/Picture.h"

/// An off-screen device with nothing above it. Throws when the machine has no OpenGL.
class GpuRig {
public:
    GpuRig(int width, int height);

    /// Of one level.
    gpu::TexturePtr MakeTexture(const image::Picture& picture, gpu::PixelFormat format = gpu::PixelFormat::A8R8G8B8);

    template <class Vertex>
    gpu::BufferPtr MakeVertices(const std::vector<Vertex>& vertices)
    {
        gpu::BufferPtr buffer = device.CreateVertexBuffer(vertices.size() * sizeof(Vertex), gpu::BufferUsage::Static);
        buffer->Write(std::as_bytes(std::span(vertices)));
        return buffer;
    }

    gpu::HeadlessWindow window;

private:
    std::unique_ptr<gpu::Device> m_pDevice;

public:
    gpu::Device& device;
};
