/*
 * Checks how image files become surfaces, how textures are cut out of surfaces, and how a render
 * target is drawn into and then shown as a texture. The tests write small images into the test
 * folder, load them through the engine's surface manager or build objects on the rig's device, and
 * read texels back to compare them with known colours. Refusals are provoked with unusable files,
 * a rectangle that is too large or a scoped fault, and most are recognised by their log text.
 */
#include "engine/texture/V3DRenderTarget.h"
#include "engine/texture/V3DSurfaceMan.h"
#include "formats/engine/DdsWriter.h"
#include "formats/engine/TgaWriter.h"
#include "platform/gpu/ScopedFault.h"
#include "support/engine/TexturingTest.h"

namespace {

class Surface : public TexturingTest {
protected:
    // Gives null when the file is refused, because the manager's result is dropped and pSurface
    // stays empty. A width and height of 0 keep the image's own size.
    std::unique_ptr<V3DSurface> Load(const char* name, V3DCOLOR key = 0, int width = 0, int height = 0)
    {
        std::unique_ptr<V3DSurface> pSurface;
        m_rig.engine.GetSurfaceMan()->LoadSurfaceFromFile(width, height, name, key, &pSurface);
        return pSurface;
    }
};

TEST_F(Surface, TakesTheImagesSizeOrIsStretched)
{
    WritePlainImage("Surfaces\\a.tga", kRed);
    EXPECT_EQ(Load("a.tga")->GetWidth(), 4);
    // (63, 31) is the last texel of 64 x 32, so the 4 x 4 image must have been stretched over the
    // whole surface.
    EXPECT_EQ(ReadPicture(Load("a.tga", 0, 64, 32)->GetD3DSurface()).At(63, 31), kRed);
}

TEST_F(Surface, ColorKeyClearsTexelsExceptInDdsFiles)
{
    WritePlainImage("Surfaces\\a.tga", kRed);
    m_folder.Write("Surfaces\\a.dds", EncodeDds(image::Picture(4, 4, kRed), gpu::PixelFormat::DXT1));
    EXPECT_EQ(ReadPicture(Load("a.tga", kRed)->GetD3DSurface()).At(0, 0), 0u);
    EXPECT_EQ(ReadPicture(Load("a.dds", kRed)->GetD3DSurface()).At(0, 0), kRed);
    EXPECT_EQ(Load("a.dds")->GetFormat(), gpu::PixelFormat::DXT1);
}

TEST_F(Surface, RefusesWhatItCannotRead)
{
    WritePlainImage("Surfaces\\abc", kRed);
    m_folder.Write("Surfaces\\bad.tga", "no image");
    // The file abc exists, so it is refused for its name, while bad.tga has a usable name and
    // fails on its content.
    for (const auto& [name, message] : {std::pair{"none.tga", "Can not locate [none.tga]"},
                                        {"abc", "Filename [abc] not valid"},
                                        {"bad.tga", "failed to get file information [bad.tga]"}}) {
        EXPECT_FALSE(Load(name));
        EXPECT_TRUE(m_log.Contains(message)) << m_log.Text();
    }
}

TEST_F(Surface, ATextureIsCutFromItWithSidesRoundedUp)
{
    const image::Picture picture = Gradient(3010, 20);
    m_folder.Write("Surfaces\\a.tga", EncodeTga(picture));
    const auto pSurface = Load("a.tga");
    // The first rectangle is 100 x 3 and grows to 128 x 4. The second is 3000 x 16 and keeps its
    // width instead of growing to 4096.
    for (const auto& [rect, size] :
         {std::pair{VRect{700, 5, 800, 8}, gpu::Size{128, 4}}, {{10, 4, 3010, 20}, {3000, 16}}}) {
        V3DTexture texture;
        gpu::Size made;
        ASSERT_TRUE(texture.CreateFromSurface(&Device(), pSurface.get(), &rect, &made.width, &made.height));
        EXPECT_EQ(made, size);
        EXPECT_EQ(ReadPicture(texture.GetD3DTexture()->GetSurface()).At(0, 0), picture.At(rect.left, rect.top));
    }
    // The surface is 20 rows high, so a bottom of 21 is one row too far.
    const VRect outside{0, 0, 8, 21};
    EXPECT_FALSE(V3DTexture().CreateFromSurface(&Device(), pSurface.get(), &outside));
}

using RenderTarget = TexturingTest;

TEST_F(RenderTarget, IsDrawnIntoAndShownBeforeAndAfterAReset)
{
    V3DRenderTarget target;
    ASSERT_TRUE(target.Init(&Device(), Device().GetDevFormat(), true, false));
    // The second pass runs after the Reset that ends the first. Its other colour shows that the
    // target was drawn anew, and the mark set before the Reset must be gone.
    for (const V3DCOLOR color : {kRed, kBlue}) {
        EXPECT_FALSE(target.IsMarked());
        EXPECT_FALSE(target.GetDepthSurface());
        const image::Picture frame = m_rig.Frame([&] {
            ASSERT_TRUE(Device().SetRenderTarget(&target));
            DrawQuad(color);
            Device().RestoreRenderTarget();
            target.AppearAsTexture(0);
            DrawQuad();
            Device().ClearTexture(0);
        });
        EXPECT_EQ(CountPixels(frame, IsColor(color)), kSide * kSide);
        target.SetMark(true);
        ASSERT_TRUE(Device().Reset());
    }
}

TEST_F(RenderTarget, ReportsThePlaneThatFailed)
{
    V3DRenderTarget target;
    for (const auto& [spared, message] :
         {std::pair{0, "CreateTexture[64x64x21] Fail, error=8876017c!"}, {1, "CreateDepth Fail error=8876017c!"}}) {
        // The spared count lets that many creations succeed first: with 0 the colour texture
        // fails, with 1 the depth plane does. The fault ends with the pass, so the Init after the
        // loop succeeds on the same object.
        const gpu::ScopedFault fault(gpu::Operation::CreateTexture, gpu::Error::OutOfVideoMemory, spared);
        EXPECT_FALSE(target.Init(&Device(), Device().GetDevFormat(), true, true));
        EXPECT_TRUE(m_log.Contains(message)) << m_log.Text();
    }
    ASSERT_TRUE(target.Init(&Device(), Device().GetDevFormat(), true, true));
    EXPECT_EQ(target.GetDepthSurface().GetDesc().width, kSide);
}

} // namespace
