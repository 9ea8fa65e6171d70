/*
 * Draws one textured quad over the whole target, so that a test can compare the frame with the
 * texture's texels. Show wraps the drawing in a frame of the rig and binds the texture only for
 * its duration.
 */
#include "support/engine/TexturingTest.h"

#include "engine/stream/V3DStream.h"
#include "formats/engine/TgaWriter.h"

void TexturingTest::WritePlainImage(std::string_view path, V3DCOLOR color)
{
    m_folder.Write(path, EncodeTga(image::Picture(4, 4, color)));
}

void TexturingTest::DrawQuad(V3DCOLOR diffuse)
{
    // Half a pixel up and to the left, so that texels meet pixels.
    const auto corner = [diffuse](float u, float v) {
        // The target spans 2 units over kSide pixels, so a pixel is 2/64 wide and half of one is
        // 1/64.
        constexpr float kShift = 1.0f / kSide;
        return V3DLVERTEX{{2 * u - 1 - kShift, 1 - 2 * v + kShift, 0.5f}, diffuse, kColorBlack, u, v};
    };
    const V3DLVERTEX corners[] = {corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)};
    V3DStream stream;
    ASSERT_TRUE(stream.Init(&Device(), V3DVT_POS_COLOR_TEX1, 4, 0, V3DSTRM_STATIC, 0) && stream.SetVerts(corners, 4));

    // With all three matrices at identity, the corners' positions are already clip coordinates.
    Device().SetWorldMatrix(g_matIdentity);
    Device().SetViewMatrix(g_matIdentity);
    Device().SetProjectionMatrix(g_matIdentity);
    Device().SetLightingEnable(false);
    stream.Appear(0, !gpu::IsShaderHandle(Device().GetD3DDevice()->GetVertexShader()));
    EXPECT_TRUE(Device().DrawPrimitive(gpu::Primitive::TriangleStrip, 0, 2));
}

image::Picture TexturingTest::Show(V3DTexture& texture, V3DCOLOR diffuse)
{
    return m_rig.Frame([&] {
        texture.Appear(0);
        DrawQuad(diffuse);
        texture.Disappear(0);
    });
}

image::Picture Gradient(int width, int height)
{
    image::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        // At a width of 64 red climbs 0, 4, 8 up to 252. Texels stay distinct while neither side
        // exceeds 256.
        for (int x = 0; x < width; ++x)
            picture.At(x, y) = V3DPackARGB(255, x * 256 / width, y * 256 / height, 200);
    }
    return picture;
}
