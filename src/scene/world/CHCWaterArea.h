#pragma once

#include "scene/world/CHCSceneObject.h"

/// A stretch of water of the scene. Its surface lives in the terrain water, under the object's id.
class CHCWaterArea : public CHCSceneObject {
public:
    static constexpr int kInCompanion = -1;

    explicit CHCWaterArea(int iSubTerrainFile) : CHCSceneObject(Type::WaterArea), m_iSubTerrainFile(iSubTerrainFile) {}

    /// The sub-terrain file that held its record, or kInCompanion.
    int GetSubTerrainFile() const { return m_iSubTerrainFile; }

private:
    int m_iSubTerrainFile;
};
