#include "support/models/ModelTest.h"

#include "formats/engine/TgaWriter.h"
#include "formats/gfx/EffectWriter.h"
#include "gfx/elements/V3DGFXDecal.h"
#include "gfx/resources/GfxResMan.h"

ModelRig::ModelRig(const TempProgramFolder& folder, const Options& options)
    : SkinRig(folder, V3DSkinMethod::VertexShader, options)
{
    folder.InstallContent("Shaders/vs/gfx_pallete_vs.txt");
    if (!GetGfxResMan()->Init(&Device()))
        throw std::runtime_error("The effects did not start: " + Log());
}

ModelRig::~ModelRig()
{
    GetGfxResMan()->Release();
}

void ModelRig::DrawAllQueued()
{
    DrawQueued();
    GetGfxResMan()->Render3DGfx(&viewport);
    GetGfxResMan()->Render2DGfx(true);
    GetGfxResMan()->Render2DGfx(false);
}

image::Picture ModelRig::Show(CHCModel& model)
{
    return Frame([&] {
        model.Render(&viewport);
        DrawAllQueued();
    });
}

void PlainEffect::Write(const TempProgramFolder& folder, const std::string& name) const
{
    constexpr float kHalfSize = 10;
    const bool flat = type == GfxElementType::Decal2D;

    V3DGFXEx effect;
    effect.Init(GetGfxResMan()->GetDevice());
    effect.SetSettings({.vMins = {}, .vMaxs = {}, .bUseAABB = false, .b2DRender = flat});

    V3DGFXElement& element = *effect.AddElement(CreateGfxElement(effect.GetDevice(), &effect, type));
    element.SetName("e");
    element.GetSettings().strTexFile = "white.tga";
    element.GetKeyPointSet().AddKeyPoint({{}, lengthMs.value_or(V3DGFXKeyPoint::kEndless)});
    for (const int param : enabledParams)
        element.EnableParam(param, true);
    if (flat) {
        element.SetProperty(V3DGFXDecal::kWidth, kHalfSize);
        element.SetProperty(V3DGFXDecal::kHeight, kHalfSize);
    }

    folder.Write("Gfx\\Textures\\white.tga", EncodeTga(image::Picture(4, 4, kColorWhite)));
    folder.Write("Gfx\\" + name, EncodeEffect(effect));
}

std::unique_ptr<CHCModel> ModelTest::Load(const HcmDesc& desc, const char* path)
{
    m_folder.Write(path, EncodeHcm(desc));
    auto model = std::make_unique<CHCModel>();
    if (!model->Load(path))
        throw std::runtime_error("The model did not load: " + EngineRig::Log());
    return model;
}

std::unique_ptr<CHCModel> ModelTest::Play(const HcmDesc& desc, const char* action)
{
    auto model = Load(desc);
    if (!model->PlayActionByName(action))
        throw std::runtime_error("The model has no such action");
    return model;
}

void ModelTest::Pass(CHCModel& model, int milliseconds)
{
    for (int time = 0; time < milliseconds; time += kStepMs) {
        m_clock.Advance(kStepMs);
        GetGfxResMan()->Tick(kStepMs);
        model.Tick(kStepMs);
    }
}

CHCCombineActPlayer& ModelTest::Player(CHCModel& model)
{
    if (!model.IsPlaying())
        throw std::runtime_error("Nothing plays");
    return *model.GetChannel(0).GetSlots().front().pPlayer;
}
