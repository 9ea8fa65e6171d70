/*
 * Fills the engine's switches from the "v3d" section of an ini file, with the current values as
 * fallbacks.
 */
#include "engine/core/V3DConfig.h"

#include "foundation/file/VIniFile.h"

V3DConfig::V3DConfig()
{
    // Replaces the unread mark even if the file is absent; a run environment set earlier survives.
    if (g_iV3DRunEnv == -1)
        g_iV3DRunEnv = 0;
    // A failure is ignored, which leaves the defaults from the header.
    LoadConfig("Configs\\velmarin.cfg");
}

bool V3DConfig::LoadConfig(std::string_view path)
{
    VIniFile file;
    if (!file.Open(path))
        return false;

    // The current value is the default, and a nonzero number turns a bool on.
    const auto read = [&](std::string_view key, auto& value) { value = file.GetValueAsInt("v3d", key, value); };
    read("run_env", g_iV3DRunEnv);
    read("detail_scene", m_bDetailScene);
    read("detail_model", m_bDetailModel);
    read("detail_terrain", m_bDetailTerrain);
    read("lightmap_scene", m_bLightMapScene);
    read("dynamic_light", m_bDynamicLight);
    read("high_quality_sky", m_bHighQualitySky);
    read("high_quality_tex", m_bHighQualityTex);
    read("trilinear", m_bTrilinear);
    read("no_textures", m_bNoTextures);
    read("motion_blur", m_bMotionBlur);
    read("new_bone_scale", m_bNewBoneScale);
    read("num_vert_blend_mat", m_iNumVertBlendMat);
    read("num_t2_block_grid", m_iNumT2BlockGrid);
    read("texture_quality", m_iTextureQuality);
    return true;
}
