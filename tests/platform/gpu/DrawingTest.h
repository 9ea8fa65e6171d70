/*
 * Gives the drawing tests their colours, vertex layouts and a fixture that turns short calls into
 * draws and reads the pixels back. A test sets states, textures or shaders on the device that
 * comes with the rig, submits a quad and then inspects the back buffer. Draw selects the fixed
 * format of its vertex type and passes on to Submit, while Submit by itself keeps whatever vertex
 * shader was set before.
 */
#pragma once

#include "platform/gpu/assembly/Assembler.h"
#include "support/platform/GpuRig.h"

namespace gpu {

// Packed as alpha, red, green and blue from the top byte down.
inline constexpr PackedColor kBlack = 0xFF000000;
inline constexpr PackedColor kWhite = 0xFFFFFFFF;
inline constexpr PackedColor kRed = 0xFFFF0000;
inline constexpr PackedColor kGreen = 0xFF00FF00;
inline constexpr PackedColor kBlue = 0xFF0000FF;

inline constexpr PackedColor kTexel = 0x40C86432;   ///< (200, 100, 50), alpha 64
inline constexpr PackedColor kDiffuse = 0xC0285078; ///< (40, 80, 120), alpha 192

/// 90 degrees both ways, from depth 1 to 101.
inline constexpr Matrix kPerspective{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0};

// Vectors are rows, so the offset stands in the last row.
constexpr Matrix Translation(float x, float y, float z)
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

struct ScreenVertex {
    // The flags have to describe exactly the members below and in their order, because the
    // vertices are handed over as they lie in memory, with sizeof as the stride.
    static constexpr std::uint32_t kFormat = kVertexXYZRHW | kVertexDiffuse | kVertexSpecular | kVertexTex1;

    float x, y, z, rhw;
    PackedColor diffuse = kWhite, specular = 0;
    float u = 0, v = 0;
};

struct ColoredVertex {
    static constexpr std::uint32_t kFormat = kVertexXYZ | kVertexDiffuse | kVertexSpecular | kVertexTex1;

    Vector3 position;
    PackedColor diffuse = kWhite, specular = 0;
    float u = 0, v = 0;
};

struct LitVertex {
    static constexpr std::uint32_t kFormat = kVertexXYZ | kVertexNormal;

    Vector3 position, normal;
};

/// Red and green above, blue and white below.
inline image::Picture FourCorners()
{
    image::Picture picture(2, 2);
    picture.texels = {kRed, kGreen, kBlue, kWhite};
    return picture;
}

/// A black 32 x 32 back buffer, with lighting and the depth test off. Quads are strips that wind clockwise.
class DrawingTest : public testing::Test, public GpuRig {
public:
    static constexpr int kSide = 32;

    DrawingTest() : GpuRig(kSide, kSide)
    {
        // A device reset brings the defaults back, lighting switched on among them, so a test that
        // resets must repeat whichever of these settings it relies on.
        Set(RenderState::Lighting, false);
        Set(RenderState::ZEnable, false);
        Clear();
    }

    void Set(RenderState state, StateValue value) { EXPECT_TRUE(device.SetRenderState(state, value)); }
    void Set(int stage, StageState state, StateValue value) { EXPECT_TRUE(device.SetStageState(stage, state, value)); }
    void Set(Transform transform, const Matrix& matrix) { EXPECT_TRUE(device.SetTransform(transform, matrix.data())); }
    // The TexturePtr made here dies with the statement. From then on the binding in the device is
    // what holds the texture.
    void Bind(int stage, const image::Picture& picture) { device.SetTexture(stage, MakeTexture(picture).get()); }
    void Bind(int stage, PackedColor color) { Bind(stage, image::Picture(1, 1, color)); }
    void Clear(PackedColor color = kBlack) { EXPECT_TRUE(device.Clear(kClearTarget | kClearDepth, color, 1.0f)); }

    void SetColorOp(int stage, TextureOp operation, TextureArg first, TextureArg second = TextureArg::Current)
    {
        Set(stage, StageState::ColorOp, operation);
        Set(stage, StageState::ColorArg1, first);
        Set(stage, StageState::ColorArg2, second);
    }

    void UseVertexShader(const VertexDeclaration& declaration, const std::string& text)
    {
        const AssembledShader shader = AssembleShader(text);
        // ASSERT_TRUE leaves this helper only. The calling test records the failure and runs on.
        ASSERT_TRUE(shader) << shader.error << " in\n" << text;
        ASSERT_TRUE(device.SetVertexShader(device.CreateVertexShader(declaration, shader.tokens)));
    }

    void UsePixelShader(const std::string& text)
    {
        const AssembledShader shader = AssembleShader(text);
        ASSERT_TRUE(shader) << shader.error << " in\n" << text;
        ASSERT_TRUE(device.SetPixelShader(device.CreatePixelShader(shader.tokens)));
    }

    /// With the vertex shader or format that is set. A strip, unless `count` tells otherwise.
    template <class Vertex>
    void Submit(const std::vector<Vertex>& vertices, Primitive primitive = Primitive::TriangleStrip, int count = 2)
    {
        device.SetStreamSource(0, MakeVertices(vertices).get(), sizeof(Vertex));
        EXPECT_TRUE(device.DrawPrimitive(primitive, 0, count));
    }

    template <class Vertex>
    void Draw(const std::vector<Vertex>& vertices, Primitive primitive = Primitive::TriangleStrip, int count = 2)
    {
        // Replaces a shader set by UseVertexShader, so tests of such a shader call Submit instead.
        // A pixel shader stays in force.
        device.SetVertexShader(Vertex::kFormat);
        Submit(vertices, primitive, count);
    }

    /// Covers exactly the pixels of `area`, with one whole texture.
    static std::vector<ScreenVertex> ScreenQuad(const Rect& area, PackedColor color = kWhite, PackedColor specular = 0,
                                                float z = 0)
    {
        // Pixel centres lie on whole coordinates. For an area from 0 to 8 the edges land at -0.5
        // and 7.5, which takes in the centres 0 to 7, and pixel 0 reads u = 0.5 / 8, the centre of
        // the first of eight texels.
        const auto corner = [&](int x, int y, float u, float v) {
            return ScreenVertex{x - 0.5f, y - 0.5f, z, 1, color, specular, u, v};
        };
        return {corner(area.left, area.top, 0, 0), corner(area.right, area.top, 1, 0),
                corner(area.left, area.bottom, 0, 1), corner(area.right, area.bottom, 1, 1)};
    }

    /// From -reach to reach, facing the eye.
    static std::vector<ColoredVertex> Quad(PackedColor color = kWhite, float z = 0.5f, float reach = 1)
    {
        // In clip space y points up while v runs down the texture, so the top edge has y = reach
        // and v = 0.
        return {{{-reach, reach, z}, color, 0, 0, 0},
                {{reach, reach, z}, color, 0, 1, 0},
                {{-reach, -reach, z}, color, 0, 0, 1},
                {{reach, -reach, z}, color, 0, 1, 1}};
    }

    void Fill(PackedColor color = kWhite, PackedColor specular = 0)
    {
        Draw(ScreenQuad({0, 0, kSide, kSide}, color, specular));
    }

    /// Fills the back buffer from one place of the textures, and gives the colour.
    PackedColor SampleAt(float u, float v)
    {
        std::vector<ColoredVertex> quad = Quad();
        // With the same u and v at all four corners nothing varies across the quad, so any pixel
        // of it holds the sample.
        for (ColoredVertex& vertex : quad) {
            vertex.u = u;
            vertex.v = v;
        }
        Draw(quad);
        return Middle();
    }

    image::Picture Shot() { return ReadPicture(device); }
    // Looks at pixel (16, 16), so the back buffer must reach beyond that.
    PackedColor Middle() { return Shot().At(kSide / 2, kSide / 2); }
    Rect BoundsOf(PackedColor color) { return BoundsOfPixels(Shot(), IsColor(color)); }

    /// The back buffer's, in the order of FourCorners.
    std::vector<PackedColor> Corners()
    {
        // Kept in a local, since each Shot reads the whole back buffer. The positions assume that
        // it still measures kSide both ways.
        const image::Picture shot = Shot();
        return {shot.At(0, 0), shot.At(kSide - 1, 0), shot.At(0, kSide - 1), shot.At(kSide - 1, kSide - 1)};
    }
};

} // namespace gpu
