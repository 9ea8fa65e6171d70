/*
 * Checks the fixed texture stages by drawing a quad or a point and reading pixels back. The first
 * tests follow colour through the stages: operations, arguments, and results handed from one stage
 * to the next. The others follow coordinates, from the set or generated vector a stage uses,
 * through its matrix, projection and address mode, to the texel and mip level it reads. Textures
 * of four coloured quarters make a wrong coordinate show up as a wrong colour. Settings persist
 * within a test, so the order of its steps matters.
 */
#include "DrawingTest.h"

namespace gpu {
namespace {

using Stages = DrawingTest;
using enum TextureArg;

TEST_F(Stages, EachOperationFollowsItsFormula)
{
    // On (200, 100, 50, alpha 64) and (40, 80, 120, alpha 192), with the factor's alpha 128.
    const struct {
        int operation, red, green, blue;
    } cases[] = {
        {1, 40, 80, 120},    {2, 200, 100, 50},  {3, 40, 80, 120},   {4, 31, 31, 24},   {5, 63, 63, 47},
        {6, 125, 125, 94},   {7, 240, 180, 170}, {8, 112, 52, 42},   {9, 225, 105, 85}, {10, 160, 20, 0},
        {11, 209, 149, 146}, {12, 160, 95, 67},  {13, 80, 85, 102},  {14, 120, 90, 85}, {15, 230, 160, 140},
        {16, 160, 95, 67},   {17, 200, 100, 50}, {18, 210, 120, 80}, {19, 95, 95, 88},  {20, 230, 160, 140},
        {21, 73, 113, 160},  {25, 71, 111, 144}, {26, 65, 86, 87},
    };
    Bind(0, kTexel);
    // Only the alpha of 128 matters, for operation 14: 200 * 0.502 + 40 * 0.498 = 120. Operations
    // 25 and 26 take a third argument, which is not set here and is the current colour, at stage 0
    // the diffuse one: 40 + 200 * 40 / 255 = 71 for operation 25.
    Set(RenderState::TextureFactor, 0x80000000);
    for (const auto& [operation, red, green, blue] : cases) {
        SetColorOp(0, static_cast<TextureOp>(operation), Texture, Diffuse);
        Fill(kDiffuse);
        EXPECT_THAT(Middle(), IsColor(red, green, blue)) << operation;
    }

    // Channels are centred on a half before they are multiplied: 4 * (0.284² + 0.108² + 0.304²) =
    // 0.74, or 189. The result goes to alpha as well, which the table above does not check.
    SetColorOp(0, TextureOp::DotProduct3, Texture, Texture);
    Fill(kDiffuse);
    EXPECT_THAT(Middle(), IsColor(189, 189, 189, 189));
}

TEST_F(Stages, ArgumentsComeFromEverySourceWithTheirModifiers)
{
    const std::pair<TextureArg, PackedColor> cases[] = {
        {Diffuse, kDiffuse},
        {Factor, 0x00112233},
        {Specular, 0x00445566},
        {Temp, kTexel},
        {Current, kDiffuse},
        {Temp | Complement, 0x00379BCD},
        {Diffuse | AlphaReplicate, 0x00C0C0C0},
        {Diffuse | AlphaReplicate | Complement, 0x003F3F3F},
    };
    Bind(0, kTexel);
    Set(RenderState::TextureFactor, 0x00112233);
    SetColorOp(0, TextureOp::SelectArg1, Texture);
    // Stage 0 puts the texel into Temp and leaves Current alone, so stage 1 can tell them apart:
    // Current still gives the diffuse colour.
    Set(0, StageState::ResultArg, Temp);
    for (const auto& [argument, color] : cases) {
        SetColorOp(1, TextureOp::SelectArg1, argument);
        Fill(kDiffuse, 0x00445566);
        EXPECT_THAT(Middle(), IsColor(color)) << static_cast<int>(argument);
    }
}

TEST_F(Stages, ResultsAreClampedAndPassedOn)
{
    Fill(kDiffuse);
    EXPECT_EQ(Middle(), kDiffuse) << "no texture";

    Bind(0, kTexel);
    Set(0, StageState::AlphaOp, TextureOp::Modulate);
    // Clamping has to happen between stages. Red is 200 + 200, held to 255, then less 40 gives
    // 215; unclamped it would end at 255. Blue falls to 100 - 120 and is held at 0.
    SetColorOp(0, TextureOp::Add, Texture, Texture);
    // Stage 1 has no texture yet, and the expected colour shows that such a read counts as white
    // and changes nothing.
    SetColorOp(1, TextureOp::Modulate, Texture);
    SetColorOp(2, TextureOp::Subtract, Current, Diffuse);
    Fill(kDiffuse);
    EXPECT_THAT(Middle(), IsColor(215, 120, 0, 48));

    // The texel is multiplied by that of the following stage, 200 * 40 / 255 = 31, although stage
    // 1 itself only passes the current colour on.
    SetColorOp(0, TextureOp::PreModulate, Texture);
    SetColorOp(1, TextureOp::SelectArg1, Current);
    Set(2, StageState::ColorOp, TextureOp::Disable);
    Bind(1, kDiffuse);
    Fill();
    EXPECT_THAT(Middle(), IsColor(31, 31, 24, 64));
}

TEST_F(Stages, ABumpMovesAndDimsTheNextRead)
{
    const TexturePtr bump = device.CreateTexture(1, 1, 1, PixelFormat::V8U8);
    // Signed bytes, u then v: 64 / 127 is about 0.5, so the offset is half a texture right and,
    // being negative in v, half a texture up.
    const std::int8_t rightAndUp[] = {64, -64};
    bump->GetSurface().Write(std::as_bytes(std::span(rightAndUp)));
    device.SetTexture(0, bump.get());
    Set(0, StageState::ColorOp, TextureOp::BumpEnvMap);
    Bind(1, FourCorners());
    SetColorOp(1, TextureOp::SelectArg1, Texture);
    Set(1, StageState::TexCoordIndex, 0);
    Set(1, StageState::AddressU, TextureAddress::Clamp);
    Set(1, StageState::AddressV, TextureAddress::Clamp);

    const std::tuple<StageState, float, PackedColor> cases[] = {{StageState::BumpEnvMat00, 1, kGreen},
                                                                {StageState::BumpEnvMat01, 1, kBlue},
                                                                {StageState::BumpEnvMat10, -1, kGreen},
                                                                {StageState::BumpEnvMat11, -1, kBlue}};
    // From (0.25, 0.25), which is red, each matrix element alone moves one axis by about 0.5. The
    // first column of the matrix feeds u and the second v; the -1 turns the negative v offset into
    // a move right or down.
    for (const auto& [element, value, color] : cases) {
        Set(0, element, value);
        EXPECT_EQ(SampleAt(0.25f, 0.25f), color) << static_cast<int>(element);
        // Left set, this element would add its move to those of the cases that follow.
        Set(0, element, 0.0f);
    }

    // The matrix is zero by now, so only brightness changes: blue is 128 / 255, times 0.5 plus
    // 0.25 is about 0.5, and red comes out at 128.
    Bind(0, 0xFF000080);
    Set(0, StageState::ColorOp, TextureOp::BumpEnvMapLuminance);
    Set(0, StageState::BumpEnvLScale, 0.5f);
    Set(0, StageState::BumpEnvLOffset, 0.25f);
    EXPECT_THAT(SampleAt(0.25f, 0.25f), IsColor(128, 0, 0));
}

TEST_F(Stages, AddressModesFoldEachAxis)
{
    image::Picture strip(4, 1);
    strip.texels = {kRed, kGreen, kBlue, kWhite};
    // Texel n covers n/4 to (n+1)/4. Wrapping takes 1.3 to 0.3, green; mirroring takes it to 0.7,
    // blue. MirrorOnce folds -1.7 to 1.7 and then clamps, which gives the last texel.
    const std::tuple<TextureAddress, float, PackedColor> cases[] = {
        {TextureAddress::Wrap, 1.3f, kGreen},        {TextureAddress::Mirror, 1.3f, kBlue},
        {TextureAddress::Clamp, 1.3f, kWhite},       {TextureAddress::Border, 1.3f, 0},
        {TextureAddress::MirrorOnce, -0.3f, kGreen}, {TextureAddress::MirrorOnce, -1.7f, kWhite},
    };
    for (const StageState axis : {StageState::AddressU, StageState::AddressV}) {
        Bind(0, strip);
        for (const auto& [mode, at, color] : cases) {
            Set(0, axis, mode);
            EXPECT_EQ(axis == StageState::AddressU ? SampleAt(at, 0.5f) : SampleAt(0.5f, at), color)
                << static_cast<int>(mode);
        }
        // Turns the row of four texels into a column, so the same table serves for the other axis.
        std::swap(strip.width, strip.height);
    }
}

TEST_F(Stages, APairIsMovedByTheThirdRowOfItsMatrix)
{
    Bind(0, FourCorners());
    Set(0, StageState::TextureTransformFlags, kTransformCount2);
    Set(TextureTransform(0), Translation(0.25f, 0, 0));
    EXPECT_EQ(SampleAt(0.3f, 0.3f), kRed);
    // A pair is extended to (u, v, 1), so a shift belongs in the third row: 0.3 + 0.25 = 0.55 is
    // green. The translation set before has it in the fourth row and moves nothing.
    Set(TextureTransform(0), {1, 0, 0, 0, 0, 1, 0, 0, 0.25f, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_EQ(SampleAt(0.3f, 0.3f), kGreen);

    Fill();
    EXPECT_EQ(Corners(), FourCorners().texels) << "pixels' coordinates are never transformed";
}

TEST_F(Stages, AStageReadsTheCoordinateSetThatItNames)
{
    using Vertex = std::array<float, 11>;
    // After the position come four pairs, equal at all corners of the quad, so set n reads quarter
    // n wherever it is sampled.
    const auto corner = [](float x, float y) { return Vertex{x, y, 0, .2f, .2f, .7f, .2f, .2f, .7f, .7f, .7f}; };
    Bind(0, FourCorners());
    device.SetVertexShader(kVertexXYZ | kVertexTex4);
    for (int set = 0; set < 4; ++set) {
        Set(0, StageState::TexCoordIndex, set);
        Submit<Vertex>({corner(-1, 1), corner(1, 1), corner(-1, -1), corner(1, -1)});
        EXPECT_EQ(Middle(), FourCorners().texels[set]) << set;
    }
}

TEST_F(Stages, ProjectedCoordinatesDivideForEachPixel)
{
    // A projector at the eye throws its picture square onto the screen, however the wall slants.
    Set(Transform::Projection, kPerspective);
    // From a position in eye space this gives (0.5x + 0.51z, -0.5y + 0.51z, z, z). As third and
    // fourth are equal, both counts divide by z. The extra 0.01 keeps the middle pixel off the
    // border between texels.
    Set(TextureTransform(0), {0.5f, 0, 0, 0, 0, -0.5f, 0, 0, 0.51f, 0.51f, 1, 1, 0, 0, 0, 0});
    Set(0, StageState::TexCoordIndex, kCoordsFromPosition);
    Bind(0, FourCorners());
    for (const std::uint32_t count : {kTransformCount3, kTransformCount4}) {
        Set(0, StageState::TextureTransformFlags, count | kTransformProjected);
        Clear();
        // The left edge is at depth 2 and the right at 30. If the division were done at the
        // vertices, u in the middle of the screen would be about 0.07 instead of 0.51, and red
        // would spread far to the right.
        Draw<ColoredVertex>({{{-2, 2, 2}}, {{30, 30, 30}}, {{-2, -2, 2}}, {{30, -30, 30}}});
        EXPECT_EQ(BoundsOf(kRed), (Rect{0, 0, 16, 16}));
        EXPECT_EQ(BoundsOf(kWhite), (Rect{16, 16, 32, 32}));
    }
}

TEST_F(Stages, NormalsAndReflectionsFindTheirPlaceOnACube)
{
    // Each face has its number in blue, and red on its right and green on its lower half.
    const TexturePtr cube = device.CreateCubeTexture(2, 1, PixelFormat::X8R8G8B8);
    for (PackedColor face = 0; face < kCubeFaceCount; ++face) {
        const PackedColor texels[] = {face * 40, face * 40 | kRed, face * 40 | kGreen, face * 40 | kRed | kGreen};
        cube->GetSurface(0, static_cast<CubeFace>(face)).Write(std::as_bytes(std::span(texels)));
    }
    device.SetTexture(0, cube.get());
    const auto look = [&](Vector3 normal) {
        Set(Transform::Projection, kPerspective);
        Draw<LitVertex>({{{0, 0, 5}, normal}}, Primitive::PointList, 1);
        return Middle();
    };

    Set(0, StageState::TexCoordIndex, kCoordsFromNormal);
    // In order of the faces. Each vector has one dominant axis and leans halfway to the upper
    // right of that face, where the texel is red without green.
    const Vector3 towardsTopRight[] = {{1, .5f, -.5f}, {-1, .5f, .5f}, {.5f, 1, -.5f},
                                       {.5f, -1, .5f}, {.5f, .5f, 1},  {-.5f, .5f, -1}};
    for (int face = 0; face < kCubeFaceCount; ++face)
        EXPECT_THAT(look(towardsTopRight[face]), IsColor(255, 0, face * 40)) << face;

    Set(0, StageState::TexCoordIndex, kCoordsFromReflection);
    // The view ray (0, 0, 1) is turned to (0, 1, 0), the centre of its face, where four texels
    // meet; so only the blue byte with the face number is compared.
    EXPECT_EQ(look({0, 0.707f, -0.707f}) & 0xFF, static_cast<PackedColor>(CubeFace::PositiveY) * 40);
}

TEST_F(Stages, TheMipFilterPicksTheLevel)
{
    // 64 texels across 32 pixels is a ratio of 2, so the matching level is 1. With no mip filter
    // set, level 0 is read regardless.
    const TexturePtr texture = device.CreateTexture(64, 64, 2, PixelFormat::A8R8G8B8);
    texture->GetSurface(0).Write(std::as_bytes(std::span<const PackedColor>(image::Picture(64, 64, kRed).texels)));
    texture->GetSurface(1).Write(std::as_bytes(std::span<const PackedColor>(image::Picture(32, 32, kGreen).texels)));
    device.SetTexture(0, texture.get());
    Fill();
    EXPECT_EQ(Middle(), kRed);
    Set(0, StageState::MipFilter, TextureFilter::Point);
    Fill();
    EXPECT_EQ(Middle(), kGreen);
}

} // namespace
} // namespace gpu
