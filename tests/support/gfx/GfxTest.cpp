/*
 * Starts an engine whose device supports just the wanted palette mode, and builds, plays and draws
 * effects on it. A test makes an effect, adds elements, calls Play and then ShowEffects.
 */
#include "support/gfx/GfxTest.h"

#include "legacy/model/V3DMoxMan.h"

#include <stdexcept>

namespace {

EngineRig::Options OptionsFor(GfxPaletteMode mode, int width, int height)
{
    return {width, height, [mode](V3DEngine& engine, gpu::Adapter& adapter) {
                engine.AddModule(std::make_unique<V3DMoxMan>());
                // Each step takes away one ability: without indexed blending the shader palette is
                // left, and without vertex shaders no palette at all.
                if (mode != GfxPaletteMode::IndexedBlend)
                    adapter.caps.maxVertexBlendMatrixIndex = 0;
                if (mode == GfxPaletteMode::None)
                    adapter.caps.vertexShaderVersion = {};
            }};
}

} // namespace

GfxRig::GfxRig(const TempProgramFolder& folder, GfxPaletteMode mode, int width, int height)
    : SkinRig(folder, V3DSkinMethod::VertexShader, OptionsFor(mode, width, height))
{
    folder.InstallContent("Shaders/vs/gfx_pallete_vs.txt");
    // A manager that chose another mode is an error too, or a test would pass without having run
    // the mode it names.
    if (!GetGfxResMan()->Init(&Device()) || GetGfxResMan()->GetSlotMan().GetPalette().GetMode() != mode)
        throw std::runtime_error("the effect manager did not start:\n" + Log());
}

GfxRig::~GfxRig()
{
    GetGfxResMan()->Release();
}

std::unique_ptr<V3DGFXEx> GfxRig::MakeEffect() const
{
    auto pEffect = std::make_unique<V3DGFXEx>();
    pEffect->Init(&Device());
    GfxEffectSettings settings;
    // Without the bounding box the effect is not culled.
    settings.bUseAABB = false;
    pEffect->SetSettings(settings);
    return pEffect;
}

V3DGFXElement& GfxRig::AddElement(V3DGFXEx& effect, GfxElementType type, const GFX_KEY_POINT& value,
                                  std::uint32_t timeSpanMs) const
{
    std::unique_ptr<V3DGFXElement> pElement = CreateGfxElement(&Device(), &effect, type);
    if (!pElement)
        throw std::runtime_error("there is no element of this type");
    pElement->GetKeyPointSet().AddKeyPoint({value, timeSpanMs});
    // The effect owns the element from here on, so the reference is good only as long as the
    // effect keeps it.
    return *effect.AddElement(std::move(pElement));
}

image::Picture GfxRig::ShowEffects(std::initializer_list<V3DGFXEx*> effects)
{
    return Frame([&] {
        GfxResMan& manager = *GetGfxResMan();
        // All effects are queued before the lists are prepared, since the render calls draw from
        // those lists.
        for (V3DGFXEx* pEffect : effects)
            manager.QueueGfx(*pEffect);
        manager.PrepareRenderLists();
        manager.Render3DGfx(&viewport);
        manager.Render2DGfx(true);
        manager.Render2DGfx(false);
    });
}

void Play(V3DGFXEx& effect)
{
    effect.Start();
    effect.TickAnimation(0);
}
