/*
 * Starts an engine with the skin managers on a device whose abilities are cut down to the wanted
 * skinning method, and loads and draws skinned models on it. Models queue their skins when they
 * render, and DrawQueued then draws the queue in two passes.
 */
#include "support/skin/SkinRig.h"

#include "engine/device/DeviceScopes.h"
#include "formats/skin/SkinPrograms.h"
#include "skin/model/V3DSkinModelMan.h"
#include "skin/render/V3DSkinRender.h"
#include "support/foundation/TempProgramFolder.h"

#include <stdexcept>

namespace {

EngineRig::Options WithSkinManagers(EngineRig::Options options, V3DSkinMethod method)
{
    // The capture copies the caller's function before the assignment replaces it, so the wrapper
    // calls that one and not itself.
    options.prepare = [method, prepare = options.prepare](V3DEngine& engine, gpu::Adapter& adapter) {
        engine.AddModule(std::make_unique<V3DSkinMan>());
        engine.AddModule(std::make_unique<V3DSkinModelMan>());
        // The cuts add up: VertexShader leaves the device as it is, Software loses both vertex
        // shaders and indexed blending, and a method between them loses the shaders alone.
        if (method != V3DSkinMethod::VertexShader)
            adapter.caps.vertexShaderVersion = {0, 0};
        if (method == V3DSkinMethod::Software)
            adapter.caps.maxVertexBlendMatrixIndex = 0;
        if (prepare)
            prepare(engine, adapter);
    };
    return options;
}

} // namespace

void InstallSkinPrograms(const TempProgramFolder& folder)
{
    folder.InstallContent("Configs/skinmodelvs.cfg");
    folder.InstallContent("Shaders/vs/skin.variants");
    // The source is read from the program folder and expanded into one file for each program.
    for (const SkinProgram& program : ExpandSkinPrograms(folder.ReadText(kSkinProgramSource)))
        folder.Write(program.path, program.text);
}

SkinRig::SkinRig(const TempProgramFolder& folder, V3DSkinMethod method, const Options& options)
    : EngineRig(WithSkinManagers(options, method))
{
    // The program list and the programs must be in the folder before the manager loads them.
    InstallSkinPrograms(folder);
    if (!SkinMan().LoadSkinModelVertexShaders(kProgramList))
        throw std::runtime_error("the skin programs did not load:\n" + Log());
    SkinMan().SetDirLight(light.get());
}

std::unique_ptr<V3DSkinModel> SkinRig::LoadModel(std::string_view path)
{
    auto pModel = std::make_unique<V3DSkinModel>();
    if (!pModel->Init(&engine) || !pModel->Load(path))
        return nullptr;

    // With white ambient and no directional light, the texture's colours do not depend on how a
    // surface is turned.
    constexpr V3DCOLORVALUE kBlack{0, 0, 0, 1};
    pModel->SetLightInfo({.colAmbient = {1, 1, 1, 1}, .colDirDiff = kBlack, .colDirSpec = kBlack});
    pModel->Update(0);
    return pModel;
}

void SkinRig::DrawQueued()
{
    // Holds for both passes, and the former state comes back at the end of the scope.
    const ScopedRenderState blend(Device(), gpu::RenderState::AlphaBlendEnable, true);
    V3DSkinRender& renderer = *SkinMan().GetCurSkinRender();
    renderer.Render(&viewport, false);
    // Each pass has its own reset: false belongs to Render, true to RenderAlpha.
    renderer.ResetRenderInfo(false);
    renderer.RenderAlpha(&viewport);
    renderer.ResetRenderInfo(true);
}

image::Picture SkinRig::Show(std::initializer_list<V3DSkinModel*> models)
{
    return Frame([&] {
        for (V3DSkinModel* pModel : models)
            pModel->Render(&viewport, false);
        DrawQueued();
    });
}
