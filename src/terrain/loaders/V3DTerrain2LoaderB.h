#pragma once

#include "terrain/loaders/V3DTrn2SubLoaderB.h"

#include <unordered_map>

/// Reads a terrain that is split into square sub-terrains, each with files of its own.
class V3DTerrain2LoaderB : public V3DTerrain2Loader {
public:
    explicit V3DTerrain2LoaderB(V3DTerrain2& terrain) : V3DTerrain2Loader(terrain, "V3DTrn2SubLoaderB") {}

    bool Init(std::string_view path) override;
    void Update(int iDeltaTime) override;
    std::unique_ptr<V3DTerrain2Block> LoadBlock(int row, int column) override;
    void UnloadBlock(std::unique_ptr<V3DTerrain2Block> pBlock) override;
    std::unique_ptr<V3DTerrain2Mask> LoadMask(int index) override;

    /// Null until a block of that sub-terrain has been asked for.
    V3DTrn2SubLoaderB* GetSubLoader(int subTerrain) const;

private:
    V3DTrn2SubLoaderB* CreateSubLoader(int subTerrain);

    std::string m_strFolder; ///< with its separator
    std::vector<std::string> m_aNames;
    std::unordered_map<int, std::unique_ptr<V3DTrn2SubLoaderB>> m_subLoaders;
};
