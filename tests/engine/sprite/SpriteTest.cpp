/*
 * Draws sprites and compares the pixels with the source picture, both when drawn directly and when
 * queued in the buffer of V2DSpriteTexMan. MakeSprite gives a sprite three items, Draw puts it at
 * one fixed place, and ExpectTheGradient checks the result there texel by texel. Further tests
 * cover the vertex stream, the count of living sprites, and what plants and image models release.
 */
#include "engine/sprite/V2DSprite.h"
#include "engine/sprite/V2DSpriteTexMan.h"
#include "engine/sprite/V2DSpriteTextures.h"
#include "engine/sprite/V3DImageModelMan.h"
#include "engine/sprite/V3DPlants.h"
#include "formats/engine/TgaWriter.h"
#include "support/engine/TexturingTest.h"

namespace {

const auto kIsDrawn = testing::Not(IsColor(EngineRig::kBackground));
constexpr VRect kWhole{0, 0, 16, 16};

class Sprite : public TexturingTest {
protected:
    Sprite() : TexturingTest(160, 80) {}

    V2DSpriteTexMan& Manager() { return *m_rig.engine.GetSpriteTexMan(); }

    std::unique_ptr<V3DTexture> MakeTexture(const image::Picture& picture)
    {
        const Bytes file = EncodeTga(picture);
        auto pTexture = std::make_unique<V3DTexture>();
        pTexture->LoadFromMemory(&Device(), file.data(), static_cast<int>(file.size()));
        return pTexture;
    }

    /// Item 0 is the gradient, item 1 two white halves, and item 2 lacks its texture.
    V2DSprite MakeSprite(bool bBuffered)
    {
        // There are two textures only, so index 2 in the last item points past the end, which lets
        // a draw fail on purpose.
        std::vector<std::unique_ptr<V3DTexture>> textures;
        textures.push_back(MakeTexture(m_texels));
        textures.push_back(MakeTexture({2, 2, kColorWhite}));
        V2DSprite sprite;
        EXPECT_TRUE(sprite.Init(
            &Device(), Manager().AddTextures(std::make_unique<V2DSpriteTextures>(std::move(textures), bBuffered)),
            {{kWhole, {{kWhole}}},
             {kWhole, {{.rect = {0, 0, 8, 16}, .iTexture = 1}, {.rect = {8, 0, 16, 16}, .iTexture = 1}}},
             {kWhole, {{.rect = kWhole, .iTexture = 2}}}}));
        // The centre lands on the drawing position: drawn at (100, 50), the 16 by 16 item covers
        // 92 to 107 and 42 to 57.
        sprite.SetCenter(8, 8);
        return sprite;
    }

    image::Picture Draw(V2DSprite& sprite)
    {
        return m_rig.Frame([&] { EXPECT_TRUE(sprite.DrawToBack(100, 50)); });
    }

    void ExpectTheGradient(const image::Picture& frame)
    {
        EXPECT_EQ(BoundsOfPixels(frame, kIsDrawn), (gpu::Rect{92, 42, 108, 58}));
        for (int i = 0; i < 256; ++i)
            ASSERT_THAT(frame.At(92 + i % 16, 42 + i / 16), IsColor(m_texels.texels[i])) << i;
    }

    const image::Picture m_texels = Gradient(16, 16);
};

TEST_F(Sprite, ReproducesItsTexelsDirectlyAndThroughABuffer)
{
    for (const bool bBuffered : {false, true}) {
        V2DSprite sprite = MakeSprite(bBuffered);
        ExpectTheGradient(Draw(sprite));
        EXPECT_EQ(CountPixels(m_rig.Frame([] {}), kIsDrawn), 0);
        ExpectTheGradient(Draw(sprite));
    }
}

TEST_F(Sprite, CountsInTheStatisticsWhileItLives)
{
    const V3DStatistics& statistics = m_rig.engine.GetStatistics();
    const auto count = [&] { return statistics.Get(V3DCounter::Sprite); };
    {
        V2DSprite refused;
        EXPECT_FALSE(refused.Init(&Device(), nullptr, {}));
        EXPECT_EQ(count(), 0);

        V2DSprite sprite = MakeSprite(false);
        V2DSprite copy = sprite;
        EXPECT_EQ(count(), 2);
        // The count follows sprites that were set up, not objects: the move hands over the place
        // of `copy`, and assigning to a sprite that already counts adds nothing. `refused` counts
        // only once it is assigned a valid sprite.
        const V2DSprite moved = std::move(copy);
        sprite = moved;
        EXPECT_EQ(count(), 2);
        refused = moved;
        EXPECT_EQ(count(), 3);
        EXPECT_TRUE(sprite.Init(&Device(),
                                Manager().AddTextures(std::make_unique<V2DSpriteTextures>(
                                    std::vector<std::unique_ptr<V3DTexture>>(), false)),
                                {}));
        EXPECT_EQ(count(), 3) << "a sprite set up again is still one";
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(Sprite, ScalesAboutItsOriginAndTurnsAboutItsCentre)
{
    V2DSprite sprite = MakeSprite(false);
    sprite.SetRotation(90);
    // Turned by 90 degrees about (100, 50), the corner 8 left and 8 above goes to 8 right and 8
    // above.
    EXPECT_THAT(Draw(sprite).At(108, 42), IsColor(m_texels.At(0, 0)));
    sprite.SetRotation(0);
    // Scaling keeps the point (16, 0), the top right corner, in place: the left edge goes to 16 -
    // 16 * 2 = -16, on screen 92 - 16 = 76, and the height 16 * 0.5 = 8 ends at 50.
    sprite.SetScaleOrigin(16, 0);
    sprite.SetScaleX(2);
    sprite.SetScaleY(0.5f);
    EXPECT_EQ(BoundsOfPixels(Draw(sprite), kIsDrawn), (gpu::Rect{76, 42, 108, 50}));
}

TEST_F(Sprite, SelectsItemsUnlessHidden)
{
    V2DSprite sprite = MakeSprite(false);
    sprite.SetCurrentItem(-1);
    EXPECT_EQ(CountPixels(Draw(sprite), kIsDrawn), 0);
    sprite.SetCurrentItem(3);
    sprite.SetHidden(true);
    sprite.SetCurrentItem(1);
    EXPECT_EQ(CountPixels(Draw(sprite), kIsDrawn), 0);
    sprite.SetHidden(false);
    // Neither the 3 past the end nor the item 1 asked for while hidden shows up: the sprite comes
    // back with item 0.
    ExpectTheGradient(Draw(sprite));
}

TEST_F(Sprite, TheExtraTextureSpansAllPieces)
{
    V2DSprite sprite = MakeSprite(true);
    const auto pExtra = MakeTexture(m_texels);
    sprite.SetCurrentItem(1);
    sprite.SetExtraTexture(pExtra.get());
    // Item 1 is two white pieces; the gradient comes out whole only if the extra texture is laid
    // over the item and not over each piece.
    ExpectTheGradient(Draw(sprite));
    EXPECT_EQ(Device().GetTextureColorOP(1), gpu::TextureOp::Disable);
}

TEST_F(Sprite, ItsBlendsHoldOnlyWhileItDrawsEvenWhenThatFails)
{
    for (const bool bBuffered : {false, true}) {
        V2DSprite sprite = MakeSprite(bBuffered);
        sprite.SetStyle({gpu::Blend::One, gpu::Blend::One, false});
        sprite.SetColor(0xFF102030);
        sprite.SetCurrentItem(1);
        EXPECT_THAT(Draw(sprite).At(100, 50), IsColor(0xFF506070));
        sprite.SetCurrentItem(2);
        // Item 2 fails for want of its texture, and the additive blend must be undone on that way
        // out too.
        EXPECT_FALSE(sprite.DrawToBack(0, 0));
        EXPECT_EQ(Device().GetDeviceRenderState(gpu::RenderState::DestBlend), gpu::Blend::InvSrcAlpha);
    }
}

TEST_F(Sprite, ABufferCostsOneDrawForEachStreamfulAndMayGoWhileQueued)
{
    V2DSprite sprite = MakeSprite(true);
    ExpectTheGradient(m_rig.Frame([&] {
        for (int i = 0; i < 1500; ++i)
            sprite.DrawToBack(-50, -50);
        sprite.DrawToBack(100, 50);
    }));
    // 1501 sprites of six vertices are 9006, more than the 6000 the stream takes at once: 1000
    // sprites go in one draw and 501 in the next.
    EXPECT_EQ(Device().GetFrameCounts().iDraws, 2);

    m_rig.Frame([&] {
        sprite.DrawToBack(100, 50);
        Manager().ReleaseAllTextures();
    });
    EXPECT_EQ(Device().GetFrameCounts().iDraws, 0);
}

TEST_F(Sprite, TheStreamFillsFromTheFrontAndStartsAgain)
{
    V3DTLVERTEX* pVertices = nullptr;
    int first = -1;
    // A request that does not fit behind the last one starts again at 0: 6000 fill the stream, so
    // the next 6000 and the 6 both begin at 0, and the 12 follow at 6.
    for (const auto& [count, expected] : {std::pair{6000, 0}, {6000, 0}, {6, 0}, {12, 6}}) {
        ASSERT_TRUE(Manager().LockSpriteBuffer(&pVertices, count, &first) && Manager().UnlockSpriteBuffer());
        EXPECT_EQ(first, expected);
    }
    EXPECT_FALSE(Manager().LockSpriteBuffer(&pVertices, 6001, &first));
    V2DTwoLayerVertex* pTwoLayers = nullptr;
    EXPECT_FALSE(Manager().LockTwoLayerBuffer(&pTwoLayers, 7));
}

TEST_F(Sprite, PlantsAndImageModelsGiveBackWhatTheyHold)
{
    V3DPlants& plants = *m_rig.engine.GetPlants();
    V3DImageModelMan& models = *m_rig.engine.GetImageModelMan();
    int framesGivenBack = 0;
    // The deleter runs for a null pointer too, so returned frames can be counted without making
    // any.
    const auto frame = [&] { return V3DPlants::FramePtr(nullptr, [&](V3DFrame*) { ++framesGivenBack; }); };
    ASSERT_TRUE(plants.AddPlant(frame(), Textures().Acquire("leaf.tga")) && plants.AddFrame(frame()));
    V3DImageModel model;
    model.aTextures.push_back(Textures().Acquire("side.tga"));
    models.AddModel(std::move(model));

    plants.Release();
    models.Release();
    EXPECT_EQ(framesGivenBack, 2);
    EXPECT_EQ(Textures().GetSharedCount(), 0);
    // Four vertices and six indices make a quad, and the last one starts at 4 * 255 = 1020. The
    // indices are still there after Release.
    EXPECT_THAT(std::vector(models.GetIndices().end() - 6, models.GetIndices().end()),
                testing::ElementsAre(1020, 1021, 1023, 1021, 1022, 1023));
}

} // namespace
