#pragma once

#include "scene/world/CHCSceneObject.h"

/// A patch of grass of the scene: a bit map of the cells where blades grow, held by the grass type of its kind.
class CHCGrassArea : public CHCSceneObject {
public:
    static constexpr int kInCompanion = -1;

    CHCGrassArea(int iBitsMap, int iKind, int iSubTerrainFile)
        : CHCSceneObject(Type::GrassArea), m_iBitsMap(iBitsMap), m_iKind(iKind), m_iSubTerrainFile(iSubTerrainFile)
    {
    }

    /// The id that its grass type gave the bit map.
    int GetBitsMap() const { return m_iBitsMap; }
    int GetKind() const { return m_iKind; }
    /// The sub-terrain file that held its bit map, or kInCompanion.
    int GetSubTerrainFile() const { return m_iSubTerrainFile; }

private:
    int m_iBitsMap;
    int m_iKind;
    int m_iSubTerrainFile;
};
