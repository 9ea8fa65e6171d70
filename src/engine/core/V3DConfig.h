#pragma once

#include <string_view>

/// In this run environment nothing is drawn: there is no graphics device, and calls succeed without effect.
inline constexpr int kRunEnvServer = 4;

/// The "run_env" of the configuration; -1 until the first one is read.
inline int g_iV3DRunEnv = -1;

inline bool V3DIsServer()
{
    return g_iV3DRunEnv == kRunEnvServer;
}

/// The engine's quality switches, from "Configs\velmarin.cfg", and its debug switches, which are set while it runs.
struct V3DConfig {
    V3DConfig();

    /// A key that the file lacks keeps its value.
    bool LoadConfig(std::string_view path);

    bool m_bDetailScene = true;
    bool m_bDetailModel = true;
    bool m_bDetailTerrain = true;
    bool m_bLightMapScene = true;
    bool m_bDynamicLight = true;
    bool m_bHighQualitySky = true;
    bool m_bHighQualityTex = true;
    bool m_bTrilinear = true;
    bool m_bNoTextures = false;
    bool m_bMotionBlur = false;
    bool m_bNewBoneScale = false;
    int m_iNumT2BlockGrid = 64;
    int m_iNumVertBlendMat = 4;
    int m_iTextureQuality = -1; ///< -1 follows m_bHighQualityTex; 1 halves textures, 2 quarters them

    bool m_bShowBoundingBoxes = false;
    bool m_bShowFPS = true;
    bool m_bShowPhysicsShapes = false;
    bool m_bShowPerformance = false;
    bool m_bBuildFrameOBBs = false;
};

/// The engine's, from its Init to its Release.
inline V3DConfig* g_pV3DConfig = nullptr;
