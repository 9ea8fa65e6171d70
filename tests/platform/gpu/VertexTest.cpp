/*
 * Covers what happens to vertices before pixels are filled: lighting, fog, blending by a matrix
 * palette, point sprites and indexed drawing. The lighting and fog fixtures set up a perspective
 * scene in their constructors, and their helpers draw one point or one quad and return the middle
 * pixel. Tests then change a light, material or render state and draw again, building on what is
 * already set. Expected colours and rectangles follow from the formulas of the fixed pipeline.
 */
#include "DrawingTest.h"

#include <cmath>
#include <numbers>

namespace gpu {
namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180;
constexpr Color kFull{1, 1, 1, 1};
constexpr Vector3 kToEye{0, 0, -1};

class Lighting : public DrawingTest {
public:
    Lighting()
    {
        Set(RenderState::Lighting, true);
        Set(Transform::Projection, kPerspective);
        // The world's origin lies straight ahead.
        Set(Transform::View, Translation(0, 0, 10));
        // The order is diffuse, ambient, specular, emissive and the power of the highlight. White
        // everywhere lets the light's own strength be read from the pixel.
        device.SetMaterial({kFull, kFull, kFull, {}, 8});
    }

    // Setting the same index again replaces that light, while another index adds one. The default
    // of 1000 also shows that indices need not be small or contiguous.
    void Switch(const Light& light, std::uint32_t index = 1000)
    {
        device.SetLight(index, light);
        device.EnableLight(index, true);
    }

    // Lights a single point at the world's origin, which the view puts in the middle of the
    // picture. The default normal faces the eye.
    PackedColor Shade(Vector3 normal = kToEye)
    {
        Draw<LitVertex>({{{}, normal}}, Primitive::PointList, 1);
        return Middle();
    }
};

TEST_F(Lighting, SumsEmissiveAmbientAndDiffuse)
{
    constexpr Color kHalf{0.5f, 0.5f, 0.5f, 0.25f};
    Light sun;
    sun.diffuse = {0.8f, 0.8f, 0.9f, 1};
    sun.direction = {0, -0.7f, 1};
    Switch(sun);
    Set(RenderState::Ambient, 0xFF9696B4);
    device.SetMaterial({kHalf, kHalf, {}, {}});
    // The render state's ambient gives 150 / 2 = 75. The sun's direction has length 1.22, so the
    // cosine is 0.82 and red gains 0.8 * 0.5 * 0.82 * 255 = 84. Alpha is that of the diffuse
    // material, 0.25, and not a sum.
    EXPECT_THAT(Shade(), IsColor(159, 159, 184, 64));
    EXPECT_THAT(Shade({0, 0, 1}), IsColor(75, 75, 90));

    sun.ambient = {0, 0.2f, 0, 0};
    Switch(sun);
    device.SetMaterial({kHalf, kHalf, {}, {0.2f, 0, 0, 0}});
    // Turned away, the point still gets ambient and emissive light: 0.2 * 255 = 51 more red from
    // the material, and 0.2 * 0.5 * 255 = 25 more green from the sun.
    EXPECT_THAT(Shade({0, 0, 1}), IsColor(126, 100, 90));

    device.EnableLight(1000, false);
    EXPECT_THAT(Shade(), IsColor(126, 75, 90));
}

TEST_F(Lighting, AVertexColourReplacesTheMaterials)
{
    struct Vertex {
        Vector3 position, normal;
        PackedColor diffuse;
    };
    Switch({});
    device.SetVertexShader(kVertexXYZ | kVertexNormal | kVertexDiffuse);
    Submit<Vertex>({{{}, kToEye, kDiffuse}}, Primitive::PointList, 1);
    EXPECT_THAT(Middle(), IsColor(40, 80, 120, 192));
}

TEST_F(Lighting, LampsFadeWithDistanceAndAngle)
{
    Light lamp;
    lamp.type = LightType::Point;
    lamp.position = {0, 0, -2};
    lamp.range = 3;
    lamp.attenuation0 = 1;
    lamp.attenuation1 = 0.5f;
    lamp.attenuation2 = 0.25f;
    Switch(lamp);
    // At distance 2 the divisor is 1 + 0.5 * 2 + 0.25 * 4 = 3, and 255 / 3 = 85.
    EXPECT_THAT(Shade(), IsColor(85, 85, 85));

    // Copied before the range is cut to 1.9, so the spot still reaches the point. The lamp stays
    // on but adds nothing from there.
    Light spot = lamp;
    lamp.range = 1.9f;
    Switch(lamp);
    EXPECT_THAT(Shade(), IsColor(0, 0, 0));

    spot.type = LightType::Spot;
    spot.attenuation1 = spot.attenuation2 = 0;
    spot.theta = 20 * kDegree;
    spot.phi = 60 * kDegree;
    spot.falloff = 1;
    // theta and phi are whole angles, so light is full within 10 degrees of the axis and gone
    // beyond 30. At 20 degrees the share is (cos 20 - cos 30) / (cos 10 - cos 30) = 0.62, or 158.
    for (const auto& [degrees, level] : {std::pair{5.0f, 255}, {20.0f, 158}, {31.0f, 0}}) {
        spot.direction = {std::sin(degrees * kDegree), 0, std::cos(degrees * kDegree)};
        Switch(spot, 7);
        EXPECT_THAT(Shade(), IsColor(level, level, level)) << degrees;
    }
}

TEST_F(Lighting, TheHighlightIsAddedAfterTheStagesOnly)
{
    const Vector3 tilted{std::sin(30 * kDegree), 0, -std::cos(30 * kDegree)};
    Light sun;
    sun.specular = kFull;
    Switch(sun);
    // The black texture wipes out what passes through the stages, so any light left in the pixel
    // was added after them.
    Bind(0, kBlack);
    EXPECT_THAT(Shade(tilted), IsColor(0, 0, 0));
    Set(RenderState::SpecularEnable, true);
    // Light and eye lie in the same direction, so the halfway vector is 30 degrees from the
    // normal: cos 30 to the power of 8 is 0.316, or 81.
    EXPECT_THAT(Shade(tilted), IsColor(81, 81, 81));

    // Without a positive power the highlight does not fade with the angle. A point facing away
    // from the light must still get none.
    for (const float power : {0.0f, -3.0f}) {
        device.SetMaterial({kFull, kFull, kFull, {}, power});
        EXPECT_THAT(Shade(tilted), IsColor(kWhite));
        EXPECT_THAT(Shade({0, 0, 1}), IsColor(kBlack));
    }

    // The highlight is still enabled, but a pixel shader replaces the fixed addition and this one
    // does not read the specular colour.
    UsePixelShader("ps.1.1\n tex t0\n mov r0, t0");
    EXPECT_THAT(Shade(tilted), IsColor(0, 0, 0));
}

TEST_F(Lighting, NormalsTurnAndShrinkWithTheWorld)
{
    // Twice the size, and +x turned towards the eye.
    Set(Transform::World, {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1});
    // Normals go through the inverse transpose, so doubling the size halves their length: the
    // light arrives at 0.5, or 128, until normalizing restores it.
    Switch({});
    EXPECT_THAT(Shade({1, 0, 0}), IsColor(128, 128, 128));
    Set(RenderState::NormalizeNormals, true);
    EXPECT_THAT(Shade({1, 0, 0}), IsColor(kWhite));
}

class Fog : public DrawingTest {
public:
    Fog()
    {
        Set(Transform::Projection, kPerspective);
        Set(RenderState::FogEnable, true);
        Set(RenderState::FogColor, kBlue);
        Set(RenderState::FogStart, 10.0f);
        Set(RenderState::FogEnd, 30.0f);
    }

    // The size grows with the depth, so under the perspective the quad covers the same part of the
    // screen wherever it stands.
    PackedColor RedAt(float depth)
    {
        Draw(Quad(0x80FF0000, depth, depth));
        return Middle();
    }
};

TEST_F(Fog, KeepsAShareOfTheColourAndAllOfAlpha)
{
    for (const RenderState mode : {RenderState::FogVertexMode, RenderState::FogTableMode}) {
        Set(mode, FogMode::Linear);
        // The colour keeps (30 - 15) / (30 - 10) = 0.75 of itself: 191 red, and 64 of the blue
        // fog. Alpha stays at 128.
        EXPECT_THAT(RedAt(15), IsColor(191, 0, 64, 128));
    }
    UsePixelShader("ps.1.1\n mov r0, v0");
    EXPECT_THAT(RedAt(15), IsColor(191, 0, 64, 128));

    // Start and end are now equal, which leaves no span to divide by; fog has to become a step at
    // 30.
    Set(RenderState::FogStart, 30.0f);
    EXPECT_THAT(RedAt(29.9f), IsColor(kRed));
    EXPECT_THAT(RedAt(30.1f), IsColor(kBlue));
}

TEST_F(Fog, WithoutTheTableTheVertexBringsItsOwnFactor)
{
    Set(RenderState::FogVertexMode, FogMode::Linear);
    // These vertices do not pass through the transform that would compute fog, so the factor is
    // the specular alpha: 64 / 255 of red remains.
    Fill(kRed, 0x40000000);
    EXPECT_THAT(Middle(), IsColor(64, 0, 191));

    UseVertexShader({{0, 0, ElementType::Float3}, {0, 1, ElementType::Color}},
                    "vs.1.1\n mov oPos, v0\n mov oD0, v1\n mov oFog, v0.z");
    // A vertex shader supplies the factor through oFog, here its depth of 0.75.
    Submit(Quad(kRed, 0.75f));
    EXPECT_THAT(Middle(), IsColor(191, 0, 64));
}

using Vertices = DrawingTest;

TEST_F(Vertices, ThePaletteBlendsByWeightAndIndex)
{
    // One unit is one pixel, from the left edge.
    Set(Transform::Projection, {2.0f / kSide, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1});
    // Entries far apart and out of order, 0 and 255 included, show that an index addresses the
    // full palette.
    for (const auto& [index, x] : {std::pair{3, 8.0f}, {200, 16.0f}, {0, 40.0f}, {255, 80.0f}})
        Set(BlendTransform(index), Translation(x, 0, 0));
    Set(RenderState::IndexedVertexBlendEnable, true);

    struct Weighted {
        Vector3 position;
        float weights[3];
        std::uint8_t indices[4];
    };
    // Three weights are stored and the fourth is what they lack to 1. The four index bytes take
    // the place of the last blend value in the format.
    Set(RenderState::VertexBlend, VertexBlend::Weights3);
    device.SetVertexShader(kVertexXYZB4 | kVertexBlendIndices);
    Submit<Weighted>({{{0, 0, 0.5f}, {0.5f, 0.25f, 0.125f}, {3, 200, 0, 255}}}, Primitive::PointList, 1);
    // 0.5 * 8 + 0.25 * 16 + 0.125 * 40 + 0.125 * 80 = 23, with the last weight being 1 - 0.875.
    EXPECT_EQ(BoundsOf(kWhite), (Rect{23, 16, 24, 17}));

    struct Indexed {
        Vector3 position;
        std::uint8_t indices[4];
    };
    Clear();
    // With no weights the first index alone moves the vertex: -70 + 80 = 10. The other three bytes
    // are ignored.
    Set(RenderState::VertexBlend, VertexBlend::Weights0);
    device.SetVertexShader(kVertexXYZB1 | kVertexBlendIndices);
    Submit<Indexed>({{{-70, 0, 0.5f}, {255, 3, 3, 3}}}, Primitive::PointList, 1);
    EXPECT_EQ(BoundsOf(kWhite), (Rect{10, 16, 11, 17}));
}

TEST_F(Vertices, ASpriteIsScaledByItsDistanceAndStandsUpright)
{
    // A tall, narrow target tells height from width: sizes scale with the height, 600 * 0.5 / 10 =
    // 30 pixels, where the width would give 5.
    ASSERT_TRUE(device.Reset({&window, 100, 600}));
    Clear();
    Bind(0, FourCorners());
    Set(Transform::Projection, kPerspective);
    Set(RenderState::Lighting, false);
    Set(RenderState::PointSpriteEnable, true);
    Set(RenderState::PointScaleEnable, true);
    Set(RenderState::PointSize, 0.5f);
    Set(RenderState::PointScaleA, 0.0f);
    Set(RenderState::PointScaleC, 1.0f);
    // Half a pixel up and left of the middle, so that no edge lies on a pixel's centre.
    Draw<ColoredVertex>({{{-0.1f, 1.0f / 60, 10}}}, Primitive::PointList, 1);
    // The centre falls on (49.5, 299.5), so the sprite spans 34.5 to 64.5 across and covers pixels
    // 35 to 64. The quarters show that the picture is neither turned nor mirrored.
    EXPECT_EQ(BoundsOf(kRed), (Rect{35, 285, 50, 300}));
    EXPECT_EQ(BoundsOf(kGreen), (Rect{50, 285, 65, 300}));
    EXPECT_EQ(BoundsOf(kWhite), (Rect{50, 300, 65, 315}));
}

TEST_F(Vertices, IndicesOfBothWidthsCountFromTheBaseVertex)
{
    std::vector<ColoredVertex> vertices = Quad(kRed);
    for (const ColoredVertex& vertex : Quad(kGreen))
        vertices.push_back(vertex);
    device.SetVertexShader(ColoredVertex::kFormat);
    device.SetStreamSource(0, MakeVertices(vertices).get(), sizeof(ColoredVertex));

    // The first argument only carries the index type. Each call draws the same indices, so the
    // base vertex alone decides between the red quad and the green one.
    const auto draw = [&]<class Index>(Index, IndexFormat format, int baseVertex) {
        // The first three indices form an empty triangle that the start index skips. Six are
        // needed for two triangles: from 3 they end exactly at 9, from 4 they would run past the
        // end.
        const Index indices[] = {0, 0, 0, 0, 1, 2, 2, 1, 3};
        const BufferPtr buffer = device.CreateIndexBuffer(sizeof indices, format, BufferUsage::Static);
        buffer->Write(std::as_bytes(std::span(indices)));
        device.SetIndices(buffer.get(), baseVertex);
        EXPECT_TRUE(device.DrawIndexedPrimitive(Primitive::TriangleList, 3, 2));
        EXPECT_FALSE(device.DrawIndexedPrimitive(Primitive::TriangleList, 4, 2));
    };
    draw(std::uint16_t{}, IndexFormat::Bits16, 0);
    EXPECT_EQ(CountPixels(Shot(), IsColor(kRed)), kSide * kSide);
    draw(std::uint32_t{}, IndexFormat::Bits32, 4);
    EXPECT_EQ(CountPixels(Shot(), IsColor(kGreen)), kSide * kSide);

    // Eight vertices are bound and a strip of two triangles takes four, so 4 is the last valid
    // start. The base vertex of 4 is still set but does not count here, or this draw would be
    // refused too.
    EXPECT_TRUE(device.DrawPrimitive(Primitive::TriangleStrip, 4, 2));
    EXPECT_FALSE(device.DrawPrimitive(Primitive::TriangleStrip, 5, 2));
}

} // namespace
} // namespace gpu
