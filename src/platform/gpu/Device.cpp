/*
 * Brings up a device on a window's context, and makes surfaces from textures of a single level.
 */
#include "platform/gpu/Device.h"

#include "platform/gpu/ScopedFault.h"
#include "platform/gpu/Window.h"
#include "platform/gpu/gl/GlDevice.h"

namespace gpu {

std::unique_ptr<Device> Device::Create(const PresentParameters& parameters)
{
    if (ScopedFault::Strikes(Operation::CreateDevice))
        return nullptr;

    std::unique_ptr<Context> context = parameters.window ? parameters.window->CreateContext() : nullptr;
    // No window, no context and a context that cannot be made current all end in the same error.
    if (!context || !context->MakeCurrent()) {
        Fail(Error::NotAvailable);
        return nullptr;
    }

    auto device = std::make_unique<GlDevice>(std::move(context));
    // When Start fails, the device is destroyed on return and the caller gets null.
    return device->Start(parameters) ? std::move(device) : nullptr;
}

Surface Device::CreateImageSurface(int width, int height, PixelFormat format)
{
    const TexturePtr texture = CreateTexture(width, height, 1, format);
    return texture ? texture->GetSurface() : Surface();
}

Surface Device::CreateDepthSurface(int width, int height, PixelFormat format)
{
    const TexturePtr texture = CreateTexture(width, height, 1, format, Usage::DepthStencil);
    return texture ? texture->GetSurface() : Surface();
}

} // namespace gpu
