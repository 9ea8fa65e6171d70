/*
 * Checks that a GPU device can be moved from one window to another, keep its textures, and outlive
 * a window that it was showing in. A virtual display hosts the windows, and what counts is the
 * picture grabbed from it. Both tests go through one helper, which resets the device to a window,
 * draws a four-texel texture over it and compares the result.
 */
#include "filedialog/GpuWindow.h"

#include "support/filedialog/VirtualDisplay.h"
#include "support/platform/Picture.h"

#include <QTest>

namespace {

constexpr int kPatienceMs = 120'000;

// With no alpha at all, which must not show.
constexpr std::uint32_t kCorners[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};

// A failed ASSERT leaves just this helper, and the calling test goes on.
void Open(GpuWindow& window, const QRect& place)
{
    window.setGeometry(place);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatienceMs));
}

void ExpectShownIn(GpuWindow& window, gpu::Device& device, gpu::Texture& texture)
{
    const auto [width, height] = window.GetClientSize();
    ASSERT_TRUE(device.Reset({&window, width, height}));

    // Half a pixel is taken off all positions because Direct3D 9 style screen coordinates put
    // pixel centres on whole numbers. Without it the border between texels could shift by a pixel.
    const float right = width - 0.5f, bottom = height - 0.5f;
    const float quad[] = {-0.5f, -0.5f,  0, 1, 0, 0, right, -0.5f,  0, 1, 1, 0,
                          -0.5f, bottom, 0, 1, 0, 1, right, bottom, 0, 1, 1, 1};
    const gpu::BufferPtr vertices = device.CreateVertexBuffer(sizeof quad, gpu::BufferUsage::Static);
    vertices->Write(std::as_bytes(std::span(quad)));
    // Four vertices share the array, so a quarter of its size is the stride: six floats, 24 bytes,
    // for position and texture coordinates.
    device.SetStreamSource(0, vertices.get(), sizeof quad / 4);
    device.SetVertexShader(gpu::kVertexXYZRHW | gpu::kVertexTex1);
    device.SetTexture(0, &texture);
    ASSERT_TRUE(device.DrawPrimitive(gpu::Primitive::TriangleStrip, 0, 2));
    ASSERT_TRUE(device.Present());

    const image::Picture shown = VirtualDisplay::Grab(window);
    // The first texel must fill exactly the upper left quarter, in a 120 x 80 window the area from
    // (0, 0) to (60, 40).
    EXPECT_EQ(BoundsOfPixels(shown, IsColor(kCorners[0])), (gpu::Rect{0, 0, width / 2, height / 2}));
    EXPECT_EQ(CountDifferences(shown, ReadPicture(device), 0), 0);
}

TEST(GpuWindow, ADeviceMovesBetweenWindowsWithItsResources)
{
    VirtualDisplay display;
    GpuWindow first;
    // The device starts on a window that is still hidden, with a 1 x 1 size that the later Reset
    // replaces.
    const std::unique_ptr<gpu::Device> device = gpu::Device::Create({&first, 1, 1});
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->Present()) << "a hidden window is no error";
    const gpu::TexturePtr texture = device->CreateTexture(2, 2, 1, gpu::PixelFormat::A8R8G8B8);
    texture->GetSurface().Write(std::as_bytes(std::span(kCorners)));

    Open(first, {0, 0, 120, 80});
    ExpectShownIn(first, *device, *texture);
    {
        // This window is destroyed while the device still shows in it, and the next Reset must
        // bring the device back to the first one.
        GpuWindow second;
        Open(second, {200, 0, 64, 150});
        ExpectShownIn(second, *device, *texture);
    }
    ExpectShownIn(first, *device, *texture);
}

TEST(GpuWindow, AWindowThatTwoDevicesShowedInGoesWithoutLeavingEitherOnIt)
{
    VirtualDisplay display;
    GpuWindow other;
    Open(other, {200, 0, 64, 150});
    // Declared outside the block so that this device and its texture outlive the shared window.
    std::unique_ptr<gpu::Device> second;
    gpu::TexturePtr secondTexture;
    {
        GpuWindow shared;
        Open(shared, {0, 0, 120, 80});
        std::unique_ptr<gpu::Device> first = gpu::Device::Create({&shared, 1, 1});
        ASSERT_TRUE(first);
        const gpu::TexturePtr firstTexture = first->CreateTexture(2, 2, 1, gpu::PixelFormat::A8R8G8B8);
        firstTexture->GetSurface().Write(std::as_bytes(std::span(kCorners)));
        ExpectShownIn(shared, *first, *firstTexture);

        second = gpu::Device::Create({&shared, 1, 1});
        ASSERT_TRUE(second);
        secondTexture = second->CreateTexture(2, 2, 1, gpu::PixelFormat::A8R8G8B8);
        secondTexture->GetSurface().Write(std::as_bytes(std::span(kCorners)));
        ExpectShownIn(shared, *second, *secondTexture);
        // The first device goes while the second one's context is on the window, and then the window goes.
    }
    ExpectShownIn(other, *second, *secondTexture);
}

} // namespace
