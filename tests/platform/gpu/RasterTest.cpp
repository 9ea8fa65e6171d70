/*
 * Draws small shapes and checks which pixels they reach and with what colour, so that coverage,
 * clipping, depth, culling and blending are pinned to the pixel. Expected bounds are half-open
 * rectangles: the right and bottom edges are not part of them. Many vertices or planes are placed
 * so that the deciding edge falls between two pixel centres, which keeps rounding out of the
 * result. States stay set from one step of a test to the next, so the order of the steps matters.
 */
#include "DrawingTest.h"

namespace gpu {
namespace {

using Raster = DrawingTest;

// The seed is fixed and the arithmetic wraps at 32 bits, so each run gets the same texels,
// starting with 1015568748. The alpha bytes vary as well.
image::Picture Noise(int width, int height)
{
    image::Picture picture(width, height);
    std::uint32_t seed = 1;
    for (std::uint32_t& texel : picture.texels)
        texel = seed = seed * 1664525 + 1013904223;
    return picture;
}

TEST_F(Raster, AQuadShiftedByHalfAPixelReproducesItsTexture)
{
    const image::Picture noise = Noise(23, 13);
    // One pixel for each texel. The reset also undoes the fixture's settings, which does no harm
    // here: the vertices are already transformed, so they are not lit, and depth 0 passes against
    // a buffer cleared to 1.
    ASSERT_TRUE(device.Reset({&window, noise.width, noise.height}));
    Bind(0, noise);
    for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Linear, TextureFilter::GaussianCubic}) {
        // Both filters are set because a scale of one to one lies on the border between them. Each
        // pixel centre meets a texel centre, pixel 0 reading u = 0.5 / 23, so linear filtering
        // gives its full weight to one texel.
        Set(0, StageState::MinFilter, filter);
        Set(0, StageState::MagFilter, filter);
        Clear();
        Draw(ScreenQuad({0, 0, noise.width, noise.height}));
        EXPECT_EQ(Shot().texels, noise.texels);
    }
}

TEST_F(Raster, WholeCoordinatesFillFromTheTopLeftAndNoPixelTwice)
{
    // Source and destination are added. A pixel on the diagonal that both triangles drew would
    // show 0x80 instead of 0x40 and be missing from the count of 100.
    Set(RenderState::AlphaBlendEnable, true);
    Set(RenderState::DestBlend, Blend::One);
    constexpr PackedColor kGrey = 0xFF404040;
    // These edges run exactly through pixel centres. The centres at 10 belong to the quad and
    // those at 20 do not, which leaves 10 x 10 pixels.
    Draw<ScreenVertex>({{10, 10, 0, 1, kGrey}, {20, 10, 0, 1, kGrey}, {10, 20, 0, 1, kGrey}, {20, 20, 0, 1, kGrey}});
    EXPECT_EQ(BoundsOf(kGrey), (Rect{10, 10, 20, 20}));
    EXPECT_EQ(CountPixels(Shot(), IsColor(kGrey)), 100);

    Draw<ScreenVertex>({{0, 0, 0, 1, kRed}}, Primitive::PointList, 1);
    EXPECT_EQ(BoundsOf(kRed), (Rect{0, 0, 1, 1}));
    // The end point is not drawn: the line covers x from 2 to 7. Blending is still on, so the row
    // must be untouched for the green to come out pure.
    Draw<ScreenVertex>({{2, 5, 0, 1, kGreen}, {8, 5, 0, 1, kGreen}}, Primitive::LineList, 1);
    EXPECT_EQ(BoundsOf(kGreen), (Rect{2, 5, 8, 6}));
}

TEST_F(Raster, PixelCentresLieOnTheEdgeOfClipSpace)
{
    // Shows the interpolated coordinates as a colour. Clip space begins at the centre of pixel 0,
    // so pixel 16 has u = 16 / 32 and red 127. Were it to begin at the pixel's edge, u would be
    // 16.5 / 32 and red about 131.
    UsePixelShader("ps.1.1\n texcoord t0\n mov r0, t0");
    Draw(Quad());
    const image::Picture shot = Shot();
    for (int i = 0; i < kSide; ++i)
        EXPECT_THAT(shot.At(i, i), IsColor(i * 255 / kSide, i * 255 / kSide, 0, {}, 1)) << i;
}

TEST_F(Raster, PicturesStayUprightThroughTargetsAndCopies)
{
    const auto expectUprightAndCulled = [&](const Surface& target) {
        Bind(0, FourCorners());
        Draw(Quad());
        // Only the clockwise triangles may show.
        device.SetTexture(0, nullptr);
        std::vector<ColoredVertex> backwards = Quad(kBlack);
        // Swapping the two middle vertices reverses the winding of the strip. If drawing into a
        // target flipped the picture without regard to the winding, this black quad would cover
        // the colours checked next.
        std::swap(backwards[1], backwards[2]);
        Draw(backwards);
        EXPECT_EQ(ReadPicture(target).At(1, 1), kRed);
        EXPECT_EQ(ReadPicture(target).At(1, target.GetDesc().height - 2), kBlue);
    };
    const auto show = [&](const TexturePtr& texture) {
        // The back buffer becomes the target again before the texture is read, so a texture just
        // drawn into is no longer the target while it is sampled.
        device.SetRenderTarget(device.GetBackBuffer(), device.GetBackBufferDepth());
        Clear();
        device.SetTexture(0, texture.get());
        Fill();
        return Corners();
    };

    expectUprightAndCulled(device.GetBackBuffer());
    const TexturePtr copy = device.CreateTexture(kSide, kSide, 1, PixelFormat::X8R8G8B8, Usage::RenderTarget);
    ASSERT_TRUE(device.CopyRect(device.GetBackBuffer(), {}, copy->GetSurface()));
    EXPECT_EQ(show(copy), FourCorners().texels);

    // Neither square nor as large as the back buffer, so that a flip computed from the wrong
    // height would show.
    const TexturePtr target = device.CreateTexture(20, 12, 1, PixelFormat::A8R8G8B8, Usage::RenderTarget);
    ASSERT_TRUE(device.SetRenderTarget(target->GetSurface(), {}));
    // A new target resets the viewport to its full size.
    EXPECT_EQ(device.GetViewport(), (Viewport{0, 0, 20, 12}));
    expectUprightAndCulled(target->GetSurface());
    EXPECT_EQ(show(target), FourCorners().texels);

    // The quad that was visible so far winds clockwise, so now it is the one to vanish and the
    // cleared black remains.
    Set(RenderState::CullMode, Cull::Clockwise);
    Clear();
    Fill();
    EXPECT_EQ(Middle(), kBlack);
}

TEST_F(Raster, ASmallTargetTestsDepthAgainstAnyDepthBuffer)
{
    // The texture's own pointer is gone after this statement; the surface alone has to keep the
    // memory.
    const Surface target = device.CreateTexture(8, 8, 1, PixelFormat::A8R8G8B8, Usage::RenderTarget)->GetSurface();
    Set(RenderState::ZEnable, true);
    // The first depth buffer is larger than the 8 x 8 target, the second has the same size. Green
    // at 0.4 beats red at 0.6, and blue at 0.5 comes last but lies behind green, so drawing order
    // alone would give the wrong colour.
    for (const Surface& depth : {device.GetBackBufferDepth(), device.CreateDepthSurface(8, 8, PixelFormat::D16)}) {
        ASSERT_TRUE(device.SetRenderTarget(target, depth));
        Clear();
        Draw(Quad(kRed, 0.6f));
        Draw(Quad(kGreen, 0.4f));
        Draw(Quad(kBlue, 0.5f));
        EXPECT_EQ(CountPixels(ReadPicture(target), IsColor(kGreen)), 64);
    }
}

TEST_F(Raster, TheViewportPlacesClipSpaceButOnlyCutsPixelsAndNeverAClear)
{
    // Clip space is squeezed into x from 4 to 20, y from 8 to 20 and depth from 0.5 to 1, so the
    // red quad at z = 0 is stored with depth 0.5.
    device.SetViewport({4, 8, 16, 12, 0.5f, 1.0f});
    Set(RenderState::ZEnable, true);
    Draw(Quad(kRed, 0.0f));
    EXPECT_EQ(BoundsOf(kRed), (Rect{4, 8, 20, 20}));

    // Vertices already in screen space are neither moved nor rescaled in depth. Blue at 0.55
    // therefore loses to the stored 0.5, and green at 0.45 wins, with its rows above y = 8 cut off
    // by the viewport.
    Draw(ScreenQuad({0, 0, 10, 10}, kBlue, 0, 0.55f));
    Draw(ScreenQuad({10, 0, 14, 12}, kGreen, 0, 0.45f));
    EXPECT_EQ(BoundsOf(kBlue), Rect{});
    EXPECT_EQ(BoundsOf(kGreen), (Rect{10, 8, 14, 12}));

    Set(RenderState::ColorWriteEnable, 0);
    Fill();
    // Clearing passes over the write mask as well as the viewport. It also puts the depth back to
    // 1, so in the next Fill only the mask can hold the white back.
    Clear(kBlue);
    EXPECT_EQ(CountPixels(Shot(), IsColor(kBlue)), kSide * kSide);
    Fill();
    EXPECT_EQ(Middle(), kBlue);
}

TEST_F(Raster, DepthBelowZeroIsCut)
{
    std::vector<ColoredVertex> quad = Quad();
    // Depth is negative where x < -0.02. Pixel 15 has x = -0.0625 and goes, pixel 16 has x = 0 and
    // depth 0.01 and stays. The depth test is off, so clipping alone decides.
    for (ColoredVertex& vertex : quad)
        vertex.position.z = vertex.position.x / 2 + 0.01f;
    Draw(quad);
    EXPECT_EQ(BoundsOf(kWhite), (Rect{16, 0, kSide, kSide}));
}

TEST_F(Raster, BiasMakesACoplanarPolygonWinWhole)
{
    // Quads of different reach lie in one tilted plane but have different corners, so their
    // interpolated depths can differ by rounding. Even at reach 15 the depth runs from 5 to 35, in
    // front of the eye.
    const auto slope = [](PackedColor color, float reach) {
        std::vector<ColoredVertex> quad = Quad(color, 0, reach);
        for (ColoredVertex& vertex : quad)
            vertex.position.z = 20 + 0.7f * vertex.position.x + 0.3f * vertex.position.y;
        return quad;
    };
    Set(Transform::Projection, kPerspective);
    Draw(slope(kGreen, 7.3f));
    // Counted without a depth test, as the measure of what the biased quad must show in full. The
    // later check against 100 makes sure that this is not a comparison of next to nothing.
    const int whole = CountPixels(Shot(), IsColor(kGreen));

    Clear();
    Set(RenderState::ZEnable, true);
    Set(RenderState::ZFunc, Compare::Less);
    Draw(slope(kRed, 15));
    Set(RenderState::ZBias, 2);
    Draw(slope(kGreen, 7.3f));
    EXPECT_GT(whole, 100);
    EXPECT_EQ(CountPixels(Shot(), IsColor(kGreen)), whole);
}

TEST_F(Raster, TheClipPlaneIsInWorldSpaceOrUnderAShaderInClipSpace)
{
    // The world lies half a unit to the right of clip space.
    Set(Transform::World, Translation(0.5f, 0, 0));
    // The view undoes the shift of the world, so the quad still fills the target, and only the
    // space in which the plane is given makes a difference.
    Set(Transform::View, Translation(-0.5f, 0, 0));
    Set(RenderState::ClipPlaneEnable, 1);
    // Keeps world x from 0.72, which is 0.22 in clip space. Pixel 19 lies at 0.1875 and is cut,
    // pixel 20 lies at 0.25 and stays. Under the shader below, 0.22 itself gives the same edge.
    device.SetClipPlane(0, {1, 0, 0, -0.72f});
    Draw(Quad());
    EXPECT_EQ(BoundsOf(kWhite), (Rect{20, 0, kSide, kSide}));

    Clear();
    device.SetClipPlane(0, {1, 0, 0, -0.22f});
    UseVertexShader({{0, 0, ElementType::Float3}}, "vs.1.1\n mov oPos, v0");
    Submit(Quad());
    EXPECT_EQ(BoundsOf(kWhite), (Rect{20, 0, kSide, kSide}));

    // Vertices given in screen space are not touched by the plane, although it is still enabled.
    Fill(kRed);
    EXPECT_EQ(BoundsOf(kRed), (Rect{0, 0, kSide, kSide}));
}

TEST_F(Raster, BlendFactorsFollowTheirFormulas)
{
    const Color s = Unpack(kTexel), d = Unpack(kDiffuse);
    // Blend values count from 1, hence the index less one. The last entry, for colours, is the
    // smaller of source alpha and what is left of destination alpha: here min(64, 63) / 255.
    const auto factor = [&](int blend, float source, float destination, bool isAlpha) {
        const float saturated = isAlpha ? 1 : std::min(s.a, 1 - d.a);
        return std::array{0.0f, 1.0f,    source,      1 - source,      s.a,      1 - s.a,
                          d.a,  1 - d.a, destination, 1 - destination, saturated}[blend - 1];
    };
    const auto blended = [&](int source, int destination) {
        Clear(kDiffuse);
        Set(RenderState::SrcBlend, source);
        Set(RenderState::DestBlend, destination);
        Fill(kTexel);
        return Middle();
    };

    Set(RenderState::AlphaBlendEnable, true);
    for (int source = 1; source <= 11; ++source) {
        // Pairs 1 with 2 and so on up to 9 with 10, then 10 with 1 and 11 with 2. All eleven
        // values serve as source and the first ten as destination.
        const int destination = source % 10 + 1;
        const auto channel = [&](float over, float under, bool isAlpha = false) {
            const float sum =
                over * factor(source, over, under, isAlpha) + under * factor(destination, over, under, isAlpha);
            return static_cast<int>(std::min(sum, 1.0f) * 255 + 0.5f);
        };
        EXPECT_THAT(blended(source, destination),
                    IsColor(channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), channel(s.a, d.a, true)))
            << source;
    }
    // Worked out apart from the table above, so a mistake shared by table and device would still
    // show. Red here is 200 x 64 / 255 + 40 = 90.
    EXPECT_THAT(blended(5, 2), IsColor(90, 105, 133));
    EXPECT_THAT(blended(2, 4), IsColor(209, 149, 146));
    EXPECT_THAT(blended(3, 2), IsColor(197, 119, 130));
    // Value 12 sets both factors, source alpha and its inverse, and overrides the destination
    // given: red is 200 x 64 / 255 + 40 x 191 / 255 = 80. Value 13 is the same pair swapped.
    EXPECT_THAT(blended(12, 1), IsColor(80, 85, 102, 160));
    EXPECT_EQ(blended(13, 1), blended(6, 5));
}

TEST_F(Raster, TheAlphaTestComparesWholeLevels)
{
    const struct {
        Compare test;
        int reference;
        PackedColor alpha;
        bool passes;
    } cases[] = {
        {Compare::GreaterEqual, 255, 255, true}, {Compare::Greater, 84, 84, false},  {Compare::Greater, 84, 85, true},
        {Compare::Equal, 84, 84, true},          {Compare::NotEqual, 84, 84, false}, {Compare::Less, 84, 84, false},
        {Compare::LessEqual, 84, 84, true},      {Compare::Never, 0, 255, false},
    };
    Set(RenderState::AlphaTestEnable, true);
    for (const auto& [test, reference, alpha, passes] : cases) {
        Clear();
        Set(RenderState::AlphaFunc, test);
        Set(RenderState::AlphaRef, reference);
        Fill(alpha << 24 | 0xFF0000);
        EXPECT_EQ(CountPixels(Shot(), IsColor(kRed)), passes ? kSide * kSide : 0) << static_cast<int>(test);
    }
}

TEST_F(Raster, AnAlphaMaskLeavesTheColours)
{
    Clear(kDiffuse);
    Set(RenderState::ColorWriteEnable, kWriteAlpha);
    Fill(kTexel);
    // The alpha byte comes from the quad, 0x40, and the other three from the clear.
    EXPECT_EQ(Middle(), 0x40285078u);
}

} // namespace
} // namespace gpu
