/*
 * Starts an engine with the terrain module, fills the program folder with shaders and plain
 * textures, and offers the steps of a terrain test: Write encodes a description to files, Load
 * reads them back, Show renders a frame and ColorAt picks a pixel by its place in the world. Write
 * must come before Load, which takes its data from those files.
 */
#include "support/terrain/TerrainRig.h"

#include "formats/engine/DdsWriter.h"
#include "support/foundation/TempProgramFolder.h"
#include "terrain/land/V3DTerrain2Env.h"

TerrainRig::TerrainRig(const TempProgramFolder& folder, const std::function<void(gpu::Caps&)>& lower)
    : EngineRig({kSide, kSide,
                 [&](V3DEngine& starting, gpu::Adapter& adapter) {
                     // `lower` is held by reference, so this callback may run only while the
                     // constructor does.
                     starting.AddModule(std::make_unique<V3DTerrain2Module>());
                     if (lower)
                         lower(adapter.caps);
                 }}),
      m_folder(folder)
{
    folder.InstallContent("Configs/terrain2_shaders.cfg");
    folder.InstallContent("Shaders");
    const std::pair<const char*, V3DCOLOR> textures[] = {{"red.dds", 0xFFFF0000},
                                                         {"green.dds", 0xFF00FF00},
                                                         {"blue.dds", 0xFF0000FF},
                                                         {"yellow.dds", 0xFFFFFF00},
                                                         {"white.dds", kColorWhite}};
    for (const auto& [szName, color] : textures)
        folder.Write(szName, EncodeDds(image::Picture(4, 4, color), image::PixelFormat::X8R8G8B8));
    Look({0, 50, -1}, g_vOrigin);
}

void TerrainRig::Write(const TerrainDesc& desc) const
{
    for (const auto& [name, bytes] : EncodeTerrain(desc, "land"))
        m_folder.Write("Maps\\" + name, bytes);
}

std::unique_ptr<V3DTerrain2> TerrainRig::Load(float radius, bool bVertexLit)
{
    auto pTerrain = std::make_unique<V3DTerrain2>();
    const bool loaded = pTerrain->Init(&engine, radius, radius, false, bVertexLit) && pTerrain->Load(kPath, 0, 0)
                        && pTerrain->Update(0, &camera, g_vOrigin);
    return loaded ? std::move(pTerrain) : nullptr;
}

void TerrainRig::Look(const V3DVECTOR3& eye, const V3DVECTOR3& target)
{
    const V3DVECTOR3 direction = V3DNormalize(target - eye);
    camera.SetPos(eye);
    // Crossing the y axis with the direction gives the sideways axis, and crossing the direction
    // with that gives up. Looking straight down would make the first product zero, so the eye must
    // stand off the vertical, as {0, 50, -1} does.
    camera.SetDirAndUp(direction, V3DNormalize(V3DCrossProduct(direction, V3DCrossProduct(g_vAxisY, direction))));
}

image::Picture TerrainRig::Show(V3DTerrain2& terrain)
{
    return Frame([&] {
        Device().SetAlphaBlendEnable(true);
        terrain.Render(&viewport);
    });
}

std::uint32_t TerrainRig::ColorAt(const image::Picture& picture, const V3DVECTOR3& point) const
{
    V3DVECTOR3 pixel;
    // A nonzero result of Transform gives 0 instead of a pixel of the picture.
    return viewport.Transform(point, pixel) ? 0 : picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}
