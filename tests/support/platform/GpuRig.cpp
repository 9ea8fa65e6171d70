#include "support/platform/GpuRig.h"

#include "platform/image/Convert.h"

namespace {

std::unique_ptr<gpu::Device> CreateDevice(gpu::Window& window)
{
    const gpu::Size size = window.GetClientSize();
    std::unique_ptr<gpu::Device> device = gpu::Device::Create({&window, size.width, size.height});
    if (!device)
        throw std::runtime_error(std::string("no off-screen device: ") + gpu::ErrorText(gpu::LastError()));
    return device;
}

} // namespace

GpuRig::GpuRig(int width, int height) : window(width, height), m_pDevice(CreateDevice(window)), device(*m_pDevice) {}

gpu::TexturePtr GpuRig::MakeTexture(const image::Picture& picture, gpu::PixelFormat format)
{
    gpu::TexturePtr texture = device.CreateTexture(picture.width, picture.height, 1, format);
    const std::vector<std::uint8_t> bytes = image::Encode(picture, format);
    texture->GetSurface().Write(std::as_bytes(std::span(bytes)));
    return texture;
}
