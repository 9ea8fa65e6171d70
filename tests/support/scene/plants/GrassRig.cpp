/*
 * Sets up an engine with a grass land that a test fills with types and maps, and then ticks and
 * shows. The blade model and its texture are on disk before the first type can ask for them. The
 * land starts without a terrain; PlantOnTerrain starts it a second time on one.
 */
#include "support/scene/plants/GrassRig.h"

#include "formats/engine/DdsWriter.h"
#include "formats/scene/plants/GrassBits.h"
#include "formats/scene/plants/GrassBlade.h"
#include "support/foundation/TempProgramFolder.h"
#include "terrain/land/V3DTerrain2Env.h"

#include <stdexcept>

GrassRig::GrassRig(const TempProgramFolder& folder, bool shaders, VLogFile* pLog)
    : EngineRig(
        {kSide, kSide,
         [](V3DEngine& starting, gpu::Adapter&) { starting.AddModule(std::make_unique<V3DTerrain2Module>()); }}),
      m_folder(folder), m_pLog(pLog)
{
    if (shaders)
        folder.InstallContent("Shaders");
    folder.Write("grasses\\Textures\\green.dds",
                 EncodeDds(image::Picture(4, 4, kBladeColor), image::PixelFormat::A8R8G8B8));
    WriteModel(kBlade, GrassBladeFrame(1, kBladeHeight, 2, "green.dds"));
    Look(kEye, g_vOrigin);
    if (!land.Init(&Device(), nullptr, pLog))
        throw std::runtime_error("the grass land did not start");
}

void GrassRig::WriteModel(const char* szPath, const FrameData& frame) const
{
    m_folder.Write(szPath, EncodeFrame(frame));
}

void GrassRig::Look(const V3DVECTOR3& eye, const V3DVECTOR3& target)
{
    const V3DVECTOR3 direction = V3DNormalize(target - eye);
    camera.SetPos(eye);
    // The up vector is the part of the y axis at right angles to the view. It vanishes when the
    // view is exactly vertical, which is why kEye stands 0.01 off the axis: up is then +z.
    camera.SetDirAndUp(direction, V3DNormalize(V3DCrossProduct(direction, V3DCrossProduct(g_vAxisY, direction))));
}

CHLGrassType* GrassRig::AddType(const CHLGrassTypeParams& params, const char* szModel)
{
    CHLGrassType* pType = nullptr;
    // The number is used up even when the type is refused, and the count runs on when the land is
    // started again.
    return land.AddGrassType(m_iNextType++, &params, 10000, szModel, &pType) ? pType : nullptr;
}

CHLGrassBitsMap* GrassRig::AddMap(CHLGrassType& type, int width, int height, float cellSize,
                                  const std::function<bool(int column, int row)>& grows)
{
    const std::vector<std::uint8_t> bits = PackGrassBits(width, height, grows);
    int id = -1;
    if (!type.AddGrassBitsMap(bits.data(), g_vOrigin, cellSize, width, height, &id))
        return nullptr;
    return type.FindBitsMap(id);
}

std::unique_ptr<V3DTerrain2> GrassRig::PlantOnTerrain(const TerrainDesc& desc)
{
    m_folder.InstallContent("Configs/terrain2_shaders.cfg");
    // The name given here becomes that of the files, and must match the "land.trn2" loaded below.
    for (const auto& [name, bytes] : EncodeTerrain(desc, "land"))
        m_folder.Write("Maps\\" + name, bytes);
    constexpr float kRadius = 1000;
    auto pTerrain = std::make_unique<V3DTerrain2>();
    // The first step that fails ends the chain, and the land is then still as it was, since it is
    // released only afterwards.
    if (!pTerrain->Init(&engine, kRadius, kRadius, false, false) || !pTerrain->Load("Maps\\land.trn2", 0, 0)
        || !pTerrain->Update(0, &camera, g_vOrigin))
        return nullptr;
    land.Release();
    // The land gets a bare pointer, so the caller must keep the returned terrain for as long as
    // the land uses it.
    return land.Init(&Device(), pTerrain.get(), m_pLog) ? std::move(pTerrain) : nullptr;
}

image::Picture GrassRig::Show()
{
    return Frame([&] { land.Render(&viewport, false); });
}
