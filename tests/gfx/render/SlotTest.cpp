/*
 * Checks how elements queue themselves in slots and how the slot manager turns the queues into
 * draws. Render only registers and queues an element; its vertices are asked for later through
 * FillVertexBuffer, when the slots are drawn. Tests count the draws of a frame and look at single
 * pixels, so they see both whether elements share a draw and whether each keeps its own place. The
 * palette tests repeat this for the palette modes, each with a rig of its own.
 */
#include "support/gfx/GfxTest.h"

namespace {

constexpr GfxBlend kOpaque{gpu::Blend::One, gpu::Blend::Zero};

/// An upright band at its key point, as a strip or as its corners.
class Band : public V3DGFXElement {
public:
    // Passes itself off as a trail towards the base class; the primitive and the number of
    // vertices are free to choose.
    Band(V3DGFXEx* pOwner, GfxPrimitive primitive, int vertexCount)
        : V3DGFXElement(pOwner, GfxElementType::Trail), m_primitive(primitive), m_nVertices(vertexCount)
    {
    }

    void Fields(Record&) override {}
    std::unique_ptr<V3DGFXElement> Clone(V3DGFXEx*) const override { return nullptr; }
    int GetVertexCount() const override { return m_nVertices; }
    GfxPointSpriteParams GetPointSpriteParams() const override { return {.fSize = 0.01f}; }

    bool Render(V3DViewport*) override
    {
        // The vertex format and the primitive select the slot, so bands that agree in both can
        // share a draw. The slot has to be registered before the element can queue in it.
        RegisterSlot(GfxVertex::kFormat, m_primitive);
        QueueInSlot();
        return true;
    }

    int FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport*) override
    {
        // The vertices stay relative to the band, and the matrix stored under this index moves
        // them to the key point. Each vertex carries the index, which lets bands in different
        // places share one buffer.
        LoadPaletteMatrix(iPaletteIndex, V3DTranslate(GetCurWorldPos()));
        // Vertices come in pairs, left at x = 0 and right at 0.5, with i / 2 rounded down to the
        // row. Eight of them give rows at 0, 0.25, 0.5 and 0.75, so a band is always less than one
        // unit high.
        for (int i = 0; i < m_nVertices; ++i)
            static_cast<GfxVertex*>(pVertices)[i] = {{0.5f * (i % 2), 2.0f * (i / 2) / m_nVertices, 0},
                                                     std::uint32_t(iPaletteIndex)};
        return m_nVertices;
    }

private:
    GfxPrimitive m_primitive;
    int m_nVertices;
};

void AddBand(V3DGFXEx& effect, const V3DVECTOR3& position, int vertexCount,
             GfxPrimitive primitive = GfxPrimitive::Strip)
{
    // The effect owns the band, and the endless key point keeps it alive for as long as a test
    // runs.
    effect.AddElement(std::make_unique<Band>(&effect, primitive, vertexCount))
        ->GetKeyPointSet()
        .AddKeyPoint({{position}, V3DGFXKeyPoint::kEndless});
}

using Palette = FileLayerTest;

TEST_F(Palette, AllThreeModesGiveOnePictureInAsFewDrawsAsTheyCan)
{
    std::vector<image::Picture> pictures;
    // The first number is for the 1000 decals, the second for the bands. Without a palette every
    // element needs its own draw; with one the decals fit into 13 or 4 draws and the strips into
    // one.
    for (const auto& [mode, draws] : {std::pair{GfxPaletteMode::None, 1000 + 3},
                                      {GfxPaletteMode::VertexShader, 13 + 1},
                                      {GfxPaletteMode::IndexedBlend, 4 + 1}}) {
        GfxRig rig(m_folder, mode);
        const auto pEffect = rig.MakeEffect();
        for (int i = 0; i < 1000; ++i) {
            rig.AddElement(
                *pEffect, GfxElementType::Decal3D,
                {{i % 40 * 0.3f - 6, i / 40 * 0.2f - 5, 0}, V3DPackARGB(255, i, i / 4, 0), 0.15f, {}, i * 0.1f});
        }
        // Only three of the five bands are drawn: two vertices make no triangle, and 10241 are
        // more than the stream takes.
        for (const auto& [x, vertexCount] : {std::pair{-3.0f, 5}, {-1.0f, 2}, {1.0f, 8}, {3.0f, 4}, {5.0f, 10241}})
            AddBand(*pEffect, {x, 1, 0}, vertexCount);
        Play(*pEffect);
        pictures.push_back(rig.ShowEffects({pEffect.get()}));
        EXPECT_EQ(rig.Device().GetFrameCounts().iDraws, draws);
        // The first round compares the picture with itself, so the real checks are the later modes
        // against it. A few pixels may differ between the ways of transforming.
        EXPECT_LT(CountDifferences(pictures.back(), pictures.front()), 20);
    }
    // Pixel (470, 230) is at about (1.24, 1.24), inside the band of eight vertices at x = 1.
    EXPECT_THAT(pictures.front().At(470, 230), IsColor(kColorWhite));
    SavePng(pictures.back(), "palette");
}

/// A ribbon 1 high and 2 long, which lies in the space of its effect and so needs a matrix of its own.
std::unique_ptr<V3DGFXEx> MakeRibbon(const GfxRig& rig, const V3DVECTOR3& position)
{
    auto pEffect = rig.MakeEffect();
    V3DGFXElement& trail =
        *pEffect->AddElement(CreateGfxElement(pEffect->GetDevice(), pEffect.get(), GfxElementType::Trail));
    trail.SetProperty(101, g_vAxisY);
    trail.SetProperty(102, 100000);
    trail.SetProperty(103, true);
    trail.GetSettings().blend = kOpaque;
    // The two key points take the trail from x = 0 to x = 2 in 100 ms, just what the ten ticks
    // below add up to. Its full length is thus reached when the effect is returned.
    trail.GetKeyPointSet().AddKeyPoint({{}, 100, V3DGFXKeyPoint::Mode::Interpolate});
    trail.GetKeyPointSet().AddKeyPoint({{{2, 0, 0}}, V3DGFXKeyPoint::kEndless, V3DGFXKeyPoint::Mode::Interpolate});
    pEffect->SetParentMatrix(V3DTranslate(position));
    pEffect->Start();
    for (int tick = 0; tick < 10; ++tick)
        pEffect->TickAnimation(10);
    return pEffect;
}

TEST_F(Palette, TrailsOfDifferentEffectsShareADrawAndKeepTheirPlaces)
{
    std::vector<image::Picture> pictures;
    for (const auto& [mode, draws] :
         {std::pair{GfxPaletteMode::None, 2}, {GfxPaletteMode::VertexShader, 1}, {GfxPaletteMode::IndexedBlend, 1}}) {
        GfxRig rig(m_folder, mode);
        const auto pLeft = MakeRibbon(rig, {-3, 0, 0}), pRight = MakeRibbon(rig, {1, -1, 0});
        const image::Picture& picture = pictures.emplace_back(rig.ShowEffects({pLeft.get(), pRight.get()}));
        EXPECT_EQ(rig.Device().GetFrameCounts().iDraws, draws);
        // The left ribbon covers x = -3 to -1 above the middle line, the right one x = 1 to 3
        // below it. The pixel at (400, 300) lies between them and would show a triangle that
        // wrongly joined the two strips.
        EXPECT_THAT(picture.At(290, 270), IsColor(kColorWhite));
        EXPECT_THAT(picture.At(510, 330), IsColor(kColorWhite));
        EXPECT_THAT(picture.At(400, 300), IsColor(EngineRig::kBackground));
        EXPECT_LT(CountDifferences(picture, pictures.front()), 20);
    }
}

TEST_F(Palette, PointSpritesNeedOne)
{
    for (const GfxPaletteMode mode :
         {GfxPaletteMode::None, GfxPaletteMode::VertexShader, GfxPaletteMode::IndexedBlend}) {
        GfxRig rig(m_folder, mode);
        const auto pEffect = rig.MakeEffect();
        AddBand(*pEffect, {1, 0, 0}, 2, GfxPrimitive::PointSprites);
        Play(*pEffect);
        // Without a palette nothing may appear, while both palette modes have to show the sprites.
        EXPECT_EQ(CountPixels(rig.ShowEffects({pEffect.get()}), IsColor(kColorWhite)) > 0,
                  mode != GfxPaletteMode::None);
    }
}

using Slot = GfxTest;

TEST_F(Slot, AFullStreamIsDrawnAndFilledAgain)
{
    const auto pEffect = m_rig.MakeEffect();
    // Two bands take 10238 vertices and still fit, but a third would make 15357. The stream is
    // therefore drawn once when full and once more for the last band.
    for (const float x : {-2.0f, 0.0f, 2.0f})
        AddBand(*pEffect, {x, 0, 0}, 5119);
    Play(*pEffect);
    const image::Picture picture = m_rig.ShowEffects({pEffect.get()});
    EXPECT_EQ(m_rig.Device().GetFrameCounts().iDraws, 2);
    for (const int x : {300, 415, 525})
        EXPECT_THAT(picture.At(x, 280), IsColor(kColorWhite));
    // Lies between the first two bands, which share a draw, so it shows that nothing visible
    // connects them.
    EXPECT_THAT(picture.At(360, 280), IsColor(EngineRig::kBackground));
}

TEST_F(Slot, AnElementRemovedWhileQueuedLeavesItsQueueAndIsNotDrawn)
{
    const auto pEffect = m_rig.MakeEffect();
    for (const float x : {-2.0f, 2.0f})
        AddBand(*pEffect, {x, 0, 0}, 8);
    Play(*pEffect);
    // Works inside the frame by hand, because the element has to go after Render has queued it and
    // before the slot manager draws. A queue that still held it would reach for a removed element.
    const image::Picture picture = m_rig.Frame([&] {
        pEffect->Render(&m_rig.viewport);
        pEffect->RemoveElement(pEffect->GetElement(1));
        Manager().GetSlotMan().Render(&m_rig.viewport);
    });
    EXPECT_THAT(picture.At(300, 280), IsColor(kColorWhite));
    EXPECT_THAT(picture.At(525, 280), IsColor(EngineRig::kBackground));
}

TEST_F(Slot, LayersLieOverEachOtherInTheirOrder)
{
    // Odd layers lie below layer 0, the highest at the very bottom, and even ones above it. The
    // index in this list is the rank of a layer from the bottom.
    const int bottomToTop[] = {9, 7, 5, 3, 1, 0, 2, 4, 6, 8};
    const auto pEffect = m_rig.MakeEffect();
    // The topmost patch is added first, so the order of adding would give the opposite picture.
    // Patches shrink towards the top, which leaves a rim of each one visible.
    for (int rank = 9; rank >= 0; --rank) {
        V3DGFXElement& patch = m_rig.AddElement(*pEffect, GfxElementType::Decal3D,
                                                {.color = V3DPackARGB(255, 20 * rank, 0, 0), .fScale = 10.0f - rank});
        patch.GetSettings().blend = kOpaque;
        patch.GetSettings().iRenderLayer = bottomToTop[rank];
    }
    Play(*pEffect);
    const image::Picture picture = m_rig.ShowEffects({pEffect.get()});
    // Half a patch is about 28 pixels per unit of scale. The pixel lies 10 inside the edge of its
    // own patch and about 18 outside the next higher one: rank 9 is read at 418, rank 8 at 446.
    for (int rank = 0; rank < 10; ++rank)
        EXPECT_THAT(picture.At(400 + (10 - rank) * 28 - 10, 300), IsColor(20 * rank, 0, 0)) << rank;
}

TEST_F(Slot, A2DEffectKeepsItsPixelsThroughAResizeAndLiesOverTheBackLayer)
{
    const auto make = [&](bool bBackLayer, V3DCOLOR color, float size) {
        auto pEffect = m_rig.MakeEffect();
        pEffect->SetSettings(
            {.vMins = V3DVECTOR3(-1), .vMaxs = V3DVECTOR3(1), .b2DRender = true, .b2DBackLayer = bBackLayer});
        m_rig.AddElement(*pEffect, GfxElementType::Decal2D, {.color = color, .fScale = size}).GetSettings().blend =
            kOpaque;
        Play(*pEffect);
        return pEffect;
    };
    // The larger blue patch is in the back layer and shows as a rim around the red one. The front
    // effect is passed first below, so it is the layer and not the order of the list that puts it
    // on top.
    const auto pFront = make(false, 0xFFFF0000, 21), pBack = make(true, 0xFF0000FF, 41);
    for (const auto& [width, height] : {std::pair{800, 600}, {500, 700}}) {
        m_rig.window.Resize(width, height);
        ASSERT_TRUE(m_rig.engine.SetDisplayMode(width, height, {}, true, false, V3DSDM_WIDTH | V3DSDM_HEIGHT));
        // The manager is told only after the window and the display mode have their new size.
        Manager().OnResize();
        const image::Picture picture = m_rig.ShowEffects({pFront.get(), pBack.get()});
        // The decals are centred on the top left corner of the screen, so only a quarter of each
        // is visible: 21 / 2 rounds up to 11 pixels and 41 / 2 to 21, whatever the size of the
        // window.
        EXPECT_EQ(BoundsOfPixels(picture, IsColor(0xFFFF0000)), (gpu::Rect{0, 0, 11, 11}));
        EXPECT_EQ(BoundsOfPixels(picture, IsColor(0xFF0000FF)), (gpu::Rect{0, 0, 21, 21}));
        EXPECT_EQ(m_rig.engine.GetActiveViewport(), &m_rig.viewport);
    }
}

} // namespace
