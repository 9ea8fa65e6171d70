/*
 * Exercises textures, buffers and the device that owns them: format decoding, upload costs, locks,
 * copies, reset and loss, injected faults, and use from a second thread. Most checks go through
 * the pixels, since a draw shows whether the right bytes arrived. Where the cost matters, running
 * totals from GetStatistics are taken before and after and subtracted. Refused calls are checked
 * next to accepted ones, with limits chosen one step past what is allowed.
 */
#include "DrawingTest.h"

#include "platform/gpu/ScopedFault.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>

namespace gpu {
namespace {

using Resources = DrawingTest;
using DeviceLife = DrawingTest;
using WorkerThread = DrawingTest;

TEST_F(Resources, EveryFormatDrawsItsTexels)
{
    const struct {
        PixelFormat format;
        // Multi-byte texels are given low byte first: 0x00, 0x84 is 0x8400, so red is 16 of 31, or
        // 132, and green 32 of 63, or 130. The DXT1 block has red and blue as end colours and
        // picks the mix of two thirds and one third throughout, hence (170, 0, 85).
        std::vector<std::uint8_t> unit; ///< a texel, or a block
        testing::Matcher<PackedColor> color;
    } cases[] = {
        {PixelFormat::A8R8G8B8, {50, 100, 200, 64}, IsColor(200, 100, 50, 64)},
        {PixelFormat::X8R8G8B8, {50, 100, 200, 64}, IsColor(200, 100, 50, 255)},
        {PixelFormat::R5G6B5, {0x00, 0x84}, IsColor(132, 130, 0, 255)},
        {PixelFormat::X1R5G5B5, {0x1F, 0x40}, IsColor(132, 0, 255, 255)},
        {PixelFormat::A1R5G5B5, {0x1F, 0x40}, IsColor(132, 0, 255, 0)},
        {PixelFormat::A4R4G4B4, {0x10, 0x8F}, IsColor(255, 17, 0, 136)},
        {PixelFormat::A8, {77}, IsColor(0, 0, 0, 77)},
        {PixelFormat::DXT1, {0x00, 0xF8, 0x1F, 0x00, 0xAA, 0xAA, 0xAA, 0xAA}, IsColor(170, 0, 85, 255)},
        {PixelFormat::DXT3,
         {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x00, 0xF8, 0, 0, 0, 0, 0, 0},
         IsColor(255, 0, 0, 136)},
        {PixelFormat::DXT5, {99, 0, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0, 0, 0, 0, 0, 0}, IsColor(255, 0, 0, 99)},
    };
    for (const auto& [format, unit, color] : cases) {
        // A level count of 0 asks for the full chain: 7 x 5, 3 x 2 and 1 x 1. The odd size also
        // makes the block formats round up, to 2 x 2 blocks.
        const TexturePtr texture = device.CreateTexture(7, 5, 0, format);
        ASSERT_EQ(texture->GetLevelCount(), 3);
        // Only the top level is filled. The quad enlarges the texture, so the smaller levels are
        // not sampled.
        std::vector<std::uint8_t> level(texture->GetLevelDesc(0)->byteSize);
        for (std::size_t i = 0; i < level.size(); ++i)
            level[i] = unit[i % unit.size()];
        ASSERT_TRUE(texture->GetSurface().Write(std::as_bytes(std::span(level))));
        device.SetTexture(0, texture.get());
        Fill();
        EXPECT_EQ(CountPixels(Shot(), color), kSide * kSide)
            << static_cast<int>(format) << ": " << std::hex << Middle();
    }
    EXPECT_FALSE(device.CreateTexture(4, 4, 1, PixelFormat::R8G8B8));
    EXPECT_FALSE(device.CreateTexture(0, 4, 1, PixelFormat::A8R8G8B8));
}

TEST_F(Resources, AWarmFrameCompilesNothingAndUploadsOnlyWhatWasLockedAndIsDrawn)
{
    const TexturePtr texture = device.CreateTexture(kSide, kSide, 1, PixelFormat::X8R8G8B8);
    const BufferPtr vertices = device.CreateVertexBuffer(4096, BufferUsage::Dynamic);
    const std::vector<ScreenVertex> quad = ScreenQuad({0, 0, kSide, kSide});
    vertices->Write(std::as_bytes(std::span(quad)));
    device.SetVertexShader(ScreenVertex::kFormat);
    device.SetStreamSource(0, vertices.get(), sizeof(ScreenVertex));
    // Draws once without a texture and once with it, so the cold frame prepares the programs for
    // both cases. The totals returned run on from the start and have to be subtracted to give the
    // cost of a frame.
    const auto frame = [&] {
        for (Texture* bound : {static_cast<Texture*>(nullptr), texture.get()}) {
            device.SetTexture(0, bound);
            device.DrawPrimitive(Primitive::TriangleStrip, 0, 2);
        }
        return device.GetStatistics();
    };
    const Statistics cold = frame();
    // The texture has not been written yet and reads as black over the white of the first draw.
    EXPECT_EQ(Middle(), kBlack);

    // The rows handed out begin at the left edge of the locked rectangle, so filling 3 texels from
    // the start of 2 rows colours just x from 5 to 7 and y from 6 to 7.
    const std::optional<LockedRect> locked = texture->GetSurface().Lock(Rect{5, 6, 8, 8});
    for (int y = 0; y < 2; ++y)
        std::fill_n(locked->Row<PackedColor>(y), 3, kRed);
    texture->GetSurface().Unlock();
    // A read between the lock and the draw must neither swallow the pending upload nor add to it.
    ReadPicture(texture->GetSurface());
    // The same bytes again inside the quad, and bytes that no draw reads.
    vertices->Write(std::as_bytes(std::span(quad)).subspan(8, 10), 8);
    // The quad takes up the first 4 x 32 = 128 bytes, so bytes from 1000 on are not needed by the
    // draw and must not be sent.
    vertices->Write(std::vector<std::byte>(100), 1000);

    const Statistics warm = frame();
    EXPECT_EQ(BoundsOf(kRed), (Rect{5, 6, 8, 8}));
    EXPECT_EQ(warm.compiledPrograms, cold.compiledPrograms);
    // 3 x 2 texels of 4 bytes are 24, and the ten rewritten vertex bytes make 34. That those ten
    // are unchanged does not save them.
    EXPECT_EQ(warm.uploadedBytes - cold.uploadedBytes, 3 * 2 * 4 + 10u);
    EXPECT_EQ(warm.draws - cold.draws, 2u);
}

TEST_F(Resources, AStreamRewrittenWholeSendsEachDrawOnlyTheVerticesAndIndicesThatItReads)
{
    constexpr Rect kLeft{0, 0, 8, 8};
    constexpr Rect kRight{8, 8, 16, 16};
    const auto twoQuads = [&](PackedColor left, PackedColor right) {
        std::vector<ScreenVertex> both = ScreenQuad(kLeft, left);
        std::ranges::copy(ScreenQuad(kRight, right), std::back_inserter(both));
        return both;
    };
    // Six indices for each quad. The second half refers to vertices 4 to 7, so a draw from index 6
    // reads nothing of the first quad.
    const std::uint16_t aIndices[] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
    const BufferPtr vertices = device.CreateVertexBuffer(8 * sizeof(ScreenVertex), BufferUsage::Dynamic);
    const BufferPtr indices = device.CreateIndexBuffer(sizeof aIndices, IndexFormat::Bits16, BufferUsage::Dynamic);
    device.SetVertexShader(ScreenVertex::kFormat);
    device.SetStreamSource(0, vertices.get(), sizeof(ScreenVertex));
    device.SetIndices(indices.get());
    const auto sentBy = [&](int startIndex) {
        const std::uint64_t before = device.GetStatistics().uploadedBytes;
        EXPECT_TRUE(device.DrawIndexedPrimitive(Primitive::TriangleList, startIndex, 2));
        return device.GetStatistics().uploadedBytes - before;
    };

    // 4 x 32 + 6 x 2 = 140 bytes: half the vertices and half the indices.
    constexpr std::uint64_t kOneQuad = 4 * sizeof(ScreenVertex) + 6 * sizeof(std::uint16_t);
    for (const PackedColor color : {kRed, kBlue}) {
        const std::vector<ScreenVertex> both = twoQuads(color, color);
        vertices->Write(std::as_bytes(std::span(both)));
        indices->Write(std::as_bytes(std::span(aIndices)));
        // The later half goes first, so what is sent cannot simply be everything up to the last
        // byte read. Each draw then pays for its own half, and a repeat pays nothing.
        EXPECT_EQ(sentBy(6), kOneQuad);
        EXPECT_EQ(sentBy(0), kOneQuad);
        EXPECT_EQ(sentBy(0), 0u);
        EXPECT_EQ(BoundsOf(color), (Rect{0, 0, 16, 16}));
        EXPECT_EQ(CountPixels(Shot(), IsColor(color)), 2 * 8 * 8);
    }

    // A base vertex moves what the indices read.
    const std::vector<ScreenVertex> moved = twoQuads(kGreen, kWhite);
    vertices->Write(std::as_bytes(std::span(moved)));
    // With a base of 4 the indices 0 to 3 read the vertices 4 to 7, the white quad. Only vertices
    // were rewritten, and these indices have been sent before, so no index bytes are added.
    device.SetIndices(indices.get(), 4);
    EXPECT_EQ(sentBy(0), 4 * sizeof(ScreenVertex));
    EXPECT_EQ(BoundsOf(kWhite), kRight);
}

TEST_F(Resources, AScissorKeepsDrawsInsideTheViewportButNotClearsAndANewTargetLiftsIt)
{
    ASSERT_TRUE(device.SetViewport({.x = 2, .y = 2, .width = 12, .height = 12}));
    // The viewport spans 2 to 14 both ways and the scissor 0 to 10 by 5 to 20. What they share is
    // 2 to 10 by 5 to 14.
    ASSERT_TRUE(device.SetScissor(Rect{0, 5, 10, 20}));
    Fill(kRed);
    EXPECT_EQ(BoundsOf(kRed), (Rect{2, 5, 10, 14}));

    Clear(kGreen);
    EXPECT_EQ(CountPixels(Shot(), IsColor(kGreen)), kSide * kSide);
    // Refused because the right edge lies left of the left one.
    EXPECT_FALSE(device.SetScissor(Rect{4, 4, 3, 8}));

    // Setting the same target again is enough to lift both the scissor and the viewport.
    ASSERT_TRUE(device.SetRenderTarget(device.GetBackBuffer(), device.GetBackBufferDepth()));
    Fill(kBlue);
    EXPECT_EQ(CountPixels(Shot(), IsColor(kBlue)), kSide * kSide);
}

TEST_F(Resources, DrawsAlreadyIssuedKeepTheOldBytes)
{
    const BufferPtr vertices = device.CreateVertexBuffer(4 * sizeof(ScreenVertex), BufferUsage::Dynamic);
    device.SetVertexShader(ScreenVertex::kFormat);
    device.SetStreamSource(0, vertices.get(), sizeof(ScreenVertex));
    for (const auto& quad : {ScreenQuad({0, 0, 8, 8}, kRed), ScreenQuad({8, 8, 16, 16}, kGreen)}) {
        // The second pass overwrites the vertices of the first draw with no read-back in between,
        // so that draw may still be waiting. It has to keep the red quad all the same.
        vertices->Write(std::as_bytes(std::span(quad)));
        device.DrawPrimitive(Primitive::TriangleStrip, 0, 2);
    }
    EXPECT_EQ(BoundsOf(kRed), (Rect{0, 0, 8, 8}));
    EXPECT_EQ(BoundsOf(kGreen), (Rect{8, 8, 16, 16}));
}

TEST_F(Resources, LocksStayInside)
{
    const BufferPtr buffer = device.CreateVertexBuffer(100, BufferUsage::Static);
    // A size of 0 means up to the end, which from offset 100 leaves nothing to lock.
    EXPECT_TRUE(buffer->Lock(100, 0).empty());
    EXPECT_TRUE(buffer->Lock(50, 51).empty());
    // 50 + SIZE_MAX wraps around to 49, so a check of the plain sum against 100 would let this
    // through.
    EXPECT_TRUE(buffer->Lock(50, SIZE_MAX).empty());
    // The refused locks must not leave the buffer locked.
    EXPECT_FALSE(buffer->Unlock());
    EXPECT_EQ(buffer->Lock(40, 0).size(), 60u);

    const TexturePtr texture = device.CreateTexture(16, 8, 2, PixelFormat::DXT1);
    // DXT1 takes 8 bytes for each 4 x 4 block: 16 x 8 is 4 x 2 blocks, or 64 bytes, and the next
    // level, 8 x 4, is 2 x 1 blocks, or 16.
    EXPECT_EQ(texture->GetByteSize(), 64 + 16u);
    // Level 2 does not exist in a chain of two, and a flat texture has no second face. Level 1 is
    // only 8 wide, and a left edge of 2 would split a block.
    EXPECT_FALSE(texture->GetSurface(2).Lock());
    EXPECT_FALSE(texture->GetSurface(0, CubeFace::NegativeZ));
    EXPECT_FALSE(texture->GetSurface(1).Lock(Rect{0, 0, 12, 4}));
    EXPECT_FALSE(texture->GetSurface(0).Lock(Rect{2, 0, 8, 4}));
    EXPECT_FALSE(device.GetBackBufferDepth().Lock());

    const Surface top = texture->GetSurface();
    const std::byte* first = top.Lock()->bits;
    // A surface takes one lock at a time; the next one works after Unlock.
    EXPECT_FALSE(top.Lock());
    top.Unlock();
    // Texel (4, 4) begins the second block of the second block row: one row of 4 x 8 = 32 bytes,
    // then one block of 8.
    EXPECT_EQ(top.Lock(Rect{4, 4, 8, 8})->bits - first, 32 + 8);
}

TEST_F(Resources, RectanglesAreCopiedExactly)
{
    const Surface corners = MakeTexture(FourCorners())->GetSurface();
    const Surface plain = device.CreateImageSurface(8, 8, PixelFormat::A8R8G8B8);
    const Surface target = device.CreateTexture(8, 8, 1, PixelFormat::A8R8G8B8, Usage::RenderTarget)->GetSurface();
    // Takes the right column, green over white, to (20, 10) and (20, 11).
    ASSERT_TRUE(device.CopyRect(corners, Rect{1, 0, 2, 2}, device.GetBackBuffer(), 20, 10));
    // The 3 x 3 piece starts one pixel up and left of the green one, so green lands at (4 + 1, 1 +
    // 1) and white below it. The black around them has full alpha and so counts as non-zero in the
    // bounds.
    ASSERT_TRUE(device.CopyRect(device.GetBackBuffer(), Rect{19, 9, 22, 12}, target, 4, 1));
    ASSERT_TRUE(device.CopyRect(target, {}, plain));

    const image::Picture result = ReadPicture(plain);
    EXPECT_EQ(BoundsOfPixels(result, testing::Ne(0u)), (Rect{4, 1, 7, 4}));
    EXPECT_EQ(result.At(5, 2), kGreen);
    EXPECT_EQ(result.At(5, 3), kWhite);

    // Two pixels from x = 7 would pass the right edge at 8. After it come a source rectangle wider
    // than its surface, a different format, and no source at all.
    EXPECT_FALSE(device.CopyRect(corners, {}, plain, 7, 0));
    EXPECT_FALSE(device.CopyRect(corners, Rect{0, 0, 3, 1}, plain));
    EXPECT_FALSE(device.CopyRect(corners, {}, device.CreateImageSurface(8, 8, PixelFormat::R5G6B5)));
    EXPECT_FALSE(device.CopyRect({}, {}, plain));
}

TEST_F(Resources, ATargetWithoutAlphaBlendsAsOpaque)
{
    ASSERT_TRUE(device.Reset({&window, kSide, kSide, PixelFormat::X8R8G8B8}));
    EXPECT_EQ(device.GetBackBuffer().GetDesc().format, PixelFormat::X8R8G8B8);
    // Clears with alpha 0 as well. Were that value used by the blend, the quad would be multiplied
    // away; a target without alpha has to count as 1, which leaves the quad's colour as it is.
    Clear(0);
    Set(RenderState::AlphaBlendEnable, true);
    Set(RenderState::SrcBlend, Blend::DestAlpha);
    Fill(kDiffuse);
    EXPECT_THAT(Middle(), IsColor(kDiffuse));
}

TEST_F(DeviceLife, AResetRestoresTheDefaultsAndKeepsResources)
{
    const TexturePtr texture = MakeTexture(FourCorners());
    device.SetTexture(0, texture.get());
    // Each setting here would spoil or move a later picture if it survived: the mask alone would
    // leave nothing but red.
    Set(RenderState::ColorWriteEnable, kWriteRed);
    Set(0, StageState::ColorOp, TextureOp::Add);
    Set(Transform::View, Translation(5, 0, 0));
    device.EnableLight(3, true);
    Fill();

    // Sizes of 0 and below come out as 1.
    ASSERT_TRUE(device.Reset({&window, 0, -4}));
    EXPECT_EQ(device.GetViewport(), (Viewport{0, 0, 1, 1}));
    ASSERT_TRUE(device.Reset({&window, kSide, kSide}));
    EXPECT_EQ(device.GetRenderState(RenderState::Lighting), true);
    EXPECT_EQ(device.GetTransform(Transform::View), kIdentity);
    EXPECT_FALSE(device.IsLightEnabled(3));
    EXPECT_EQ(device.GetTexture(0), nullptr);
    // The vertex format and stream from the earlier Fill are gone too, so there is nothing to draw
    // from.
    EXPECT_FALSE(device.DrawPrimitive(Primitive::TriangleStrip, 0, 2));

    // The texture made before both resets must still hold its texels.
    device.SetTexture(0, texture.get());
    Fill();
    EXPECT_EQ(Corners(), FourCorners().texels);
    EXPECT_EQ(device.GetStatistics().liveTextures, 3);
}

TEST_F(DeviceLife, AValueOutsideItsEnumChangesNothing)
{
    for (const RenderState state : {RenderState::SrcBlend, RenderState::CullMode, RenderState::ZFunc,
                                    RenderState::FogTableMode, RenderState::VertexBlend}) {
        const StateValue before = device.GetRenderState(state);
        // 14 is one past the highest blend value, 13, and lies outside the other enums as well.
        // Reading the state back shows that a refused value was not stored either.
        EXPECT_FALSE(device.SetRenderState(state, 14));
        EXPECT_EQ(device.GetRenderState(state), before);
    }
    for (const StageState state :
         {StageState::ColorOp, StageState::AlphaArg2, StageState::AddressV, StageState::MipFilter,
          StageState::TexCoordIndex, StageState::TextureTransformFlags}) {
        const StateValue before = device.GetStageState(0, state);
        EXPECT_FALSE(device.SetStageState(0, state, 31));
        EXPECT_EQ(device.GetStageState(0, state), before);
    }
    EXPECT_FALSE(device.SetRenderState(RenderState{256}, 0));
    EXPECT_FALSE(device.SetStageState(-1, StageState::ColorOp, 2));
    EXPECT_FALSE(device.SetTransform(BlendTransform(256), kIdentity.data()));
    // Three registers from 254 on would include 256.
    EXPECT_FALSE(device.SetVertexShaderConstants(254, kIdentity.data(), 3));
    // A vertex format needs a position; a normal alone is refused.
    EXPECT_FALSE(device.SetVertexShader(kVertexNormal));
}

TEST_F(DeviceLife, ALostDeviceComesBackByAReset)
{
    // While the loss lasts, even Reset is refused. Only after the second call, which reports
    // DeviceNotReset, may the device be brought back, and drawing can go on once Reset has
    // succeeded.
    device.Lose(false);
    EXPECT_FALSE(device.Present());
    EXPECT_EQ(LastError(), Error::DeviceLost);
    EXPECT_FALSE(device.Reset(device.GetPresentParameters()));

    device.Lose(true);
    EXPECT_EQ(device.GetStatus(), Error::DeviceNotReset);
    EXPECT_TRUE(device.Reset(device.GetPresentParameters()));
    EXPECT_TRUE(device.Present());
}

TEST_F(DeviceLife, ALesserAdapterRefusesWhatItLacks)
{
    window.GetAdapter().caps.pixelShaderVersion = {1, 1};
    window.GetAdapter().caps.maxVertexIndex = 0xFFFF;
    // With D24X8 refused, the reset with default formats fails. The one after it names formats
    // that the adapter still has.
    window.GetAdapter().refusedFormats = {PixelFormat::DXT1, PixelFormat::D24X8};
    EXPECT_FALSE(device.Reset({&window, kSide, kSide}));
    ASSERT_TRUE(device.Reset({&window, kSide, kSide, PixelFormat::R5G6B5, PixelFormat::D16}));

    // The text assembles, so the refusal comes from the device: version 1.4 is above the 1.1 of
    // the adapter. A handle of 0 means that no shader was made.
    EXPECT_EQ(device.CreatePixelShader(AssembleShader("ps.1.4\n mov r0, v0").tokens), 0u);
    // Indices of 32 bits make no sense where the highest vertex index is 0xFFFF.
    EXPECT_FALSE(device.CreateIndexBuffer(12, IndexFormat::Bits32, BufferUsage::Static));
    EXPECT_FALSE(device.CreateTexture(4, 4, 1, PixelFormat::DXT1));
    // Full green converts to R5G6B5 and back without loss, so an exact comparison holds.
    Fill(kGreen);
    EXPECT_EQ(Middle(), kGreen);
}

TEST_F(DeviceLife, AFaultStrikesTheCallsThatItNames)
{
    // Lets one CreateBuffer call pass, strikes one and then lets them pass again, for as long as
    // this object lives.
    const ScopedFault fault(Operation::CreateBuffer, Error::OutOfVideoMemory, 1, 1);
    EXPECT_TRUE(device.CreateVertexBuffer(4, BufferUsage::Static));
    EXPECT_FALSE(device.CreateVertexBuffer(4, BufferUsage::Static));
    EXPECT_EQ(LastError(), Error::OutOfVideoMemory);
    EXPECT_TRUE(device.CreateVertexBuffer(4, BufferUsage::Static));
}

TEST_F(DeviceLife, TwoDevicesKeepApartAndResourcesOutliveThem)
{
    TexturePtr survivor;
    {
        GpuRig other(4, 4);
        survivor = other.MakeTexture(FourCorners());
        // Clearing one device and drawing on the other in turn would mix the pictures if they
        // shared a current target or state.
        other.device.Clear(kClearTarget, kBlue, 1);
        Fill(kRed);
        // A texture can be bound only on the device that made it.
        EXPECT_FALSE(device.SetTexture(0, survivor.get()));
        EXPECT_EQ(ReadPicture(other.device).At(0, 0), kBlue);
    }
    EXPECT_EQ(Middle(), kRed);
    // The second device was destroyed with the block, yet its texture must still be readable.
    EXPECT_EQ(ReadPicture(survivor->GetSurface()).texels, FourCorners().texels);
}

TEST_F(WorkerThread, CreatesFillsAndDropsResourcesWhileFramesAreDrawn)
{
    const int texturesBefore = device.GetStatistics().liveTextures;
    TexturePtr shared = MakeTexture(image::Picture(2, 2, kBlack));
    TexturePtr drawnWith = MakeTexture(image::Picture(2, 2, kBlue));
    device.SetTexture(0, drawnWith.get());
    Fill();
    // Unbinds drawnWith, so the worker's reset lets go of the last pointer the test holds, perhaps
    // while the draw above is still pending.
    device.SetTexture(0, shared.get());

    std::atomic<bool> done = false;
    std::thread worker([&] {
        // Until the join, drawnWith is touched by the worker alone.
        drawnWith.reset();
        for (int round = 0; round < 200; ++round) {
            // The last round, 199, is odd, so the shared texture ends up with the four corners.
            const image::Picture picture = round % 2 ? FourCorners() : image::Picture(2, 2, kRed);
            device.CopyRect(MakeTexture(picture)->GetSurface(), {}, shared->GetSurface());
            // The buffer is dropped as soon as it is made, so creation and release both run beside
            // the drawing.
            MakeVertices(Quad());
        }
        done = true;
    });
    // Runs at least once, even if the worker is already done.
    do {
        device.BeginScene();
        Fill();
        device.EndScene();
        device.Present();
    } while (!done);
    // Joined before the final picture is drawn, so that picture cannot catch a copy halfway.
    worker.join();

    Fill();
    EXPECT_EQ(Corners(), FourCorners().texels);

    // Nor does a worker need the drawing thread, which here waits for it.
    std::thread([&] { shared = MakeTexture(image::Picture(1, 1, kGreen)); }).join();
    device.SetTexture(0, shared.get());
    // From here on only the binding keeps the texture alive, and the green must still appear.
    shared.reset();
    Fill();
    EXPECT_EQ(Middle(), kGreen);
    device.SetTexture(0, nullptr);
    // With the binding gone as well, the count is back where it began, so none of the worker's
    // textures has been left behind.
    EXPECT_EQ(device.GetStatistics().liveTextures, texturesBefore);
}

} // namespace
} // namespace gpu
