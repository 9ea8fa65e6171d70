#pragma once

#include "formats/terrain/TerrainWriter.h"
#include "support/engine/EngineRig.h"
#include "terrain/land/V3DTerrain2.h"

class TempProgramFolder;

/// An engine that can show terrain, with the programs installed and plain textures named for their colours:
/// "red.dds", "green.dds", "blue.dds", "yellow.dds" and "white.dds".
class TerrainRig : public EngineRig {
public:
    static constexpr int kSide = 128;
    static constexpr const char* kPath = "Maps\\land.trn2";

    /// `lower` may make the adapter a lesser one.
    explicit TerrainRig(const TempProgramFolder& folder, const std::function<void(gpu::Caps&)>& lower = {});

    void Write(const TerrainDesc& desc) const;
    /// What was written, with the blocks around the origin loaded. Null on failure.
    std::unique_ptr<V3DTerrain2> Load(float radius = 1000, bool bVertexLit = false);

    void Look(const V3DVECTOR3& eye, const V3DVECTOR3& target);
    image::Picture Show(V3DTerrain2& terrain);
    std::uint32_t ColorAt(const image::Picture& picture, const V3DVECTOR3& point) const;

private:
    const TempProgramFolder& m_folder;
};
