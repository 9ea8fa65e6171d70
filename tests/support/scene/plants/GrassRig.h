#pragma once

#include "formats/engine/FrameWriter.h"
#include "formats/terrain/TerrainWriter.h"
#include "scene/plants/CHLGrassBitsMap.h"
#include "scene/plants/CHLGrassLand.h"
#include "scene/plants/CHLGrassType.h"
#include "support/engine/EngineRig.h"

class TempProgramFolder;
class VLogFile;

/// An engine that can show terrain, with a grass land on none yet, looking down at the origin from kEye. The blade
/// model kBlade is a green strip one unit wide and kBladeHeight high; with `shaders` the grass programs are installed.
class GrassRig : public EngineRig {
public:
    static constexpr int kSide = 128;
    static constexpr const char* kBlade = "grasses\\blade.mox";
    static constexpr float kBladeHeight = 1;
    static constexpr V3DCOLOR kBladeColor = 0xFF00FF00;
    static constexpr V3DVECTOR3 kEye{0, 30, -0.01f};

    /// The land logs to `pLog`, unless it is null.
    GrassRig(const TempProgramFolder& folder, bool shaders, VLogFile* pLog = nullptr);

    void WriteModel(const char* szPath, const FrameData& frame) const;
    void Look(const V3DVECTOR3& eye, const V3DVECTOR3& target);

    /// A type of the blade model, or null.
    CHLGrassType* AddType(const CHLGrassTypeParams& params, const char* szModel = kBlade);
    /// A map of `width` x `height` cells around the origin, the bits set where `grows` says.
    CHLGrassBitsMap* AddMap(CHLGrassType& type, int width, int height, float cellSize,
                            const std::function<bool(int column, int row)>& grows);

    /// Writes the terrain, loads it around the origin and starts the land again on it. Null on failure.
    std::unique_ptr<V3DTerrain2> PlantOnTerrain(const TerrainDesc& desc);

    /// Ticks the land with the camera's position.
    void Tick(int dt = 30) { land.Tick(camera.GetPos(), dt); }
    image::Picture Show();

    CHLGrassLand land;

private:
    const TempProgramFolder& m_folder;
    VLogFile* m_pLog = nullptr;
    int m_iNextType = 0;
};
