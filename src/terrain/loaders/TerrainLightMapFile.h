#pragma once

#include "terrain/loaders/TerrainFile.h"

#include <memory>
#include <optional>

class V3DDevice;
class V3DTerrain2Mask;
class V3DTexture;

/// One light map for each mask area, as raw texels or as DDS images. A terrain can do without.
class TerrainLightMapFile {
public:
    /// Failures are logged in the name of `szOwner`. `count` overrides the number of maps that the file claims.
    void LoadLightMapFile(std::string_view path, const char* szOwner, std::optional<int> count = {});

    /// Gives `mask` its light map `slot` from map `index` of the file, white when there is no file, and none when
    /// the map fails to load. `buffer` is working memory.
    void LightMask(V3DTerrain2Mask& mask, int slot, V3DDevice* pDevice, int index, std::vector<std::uint8_t>& buffer);

    bool IsPresent() const { return m_bPresent; }
    TerrainFile& File() { return m_file; }

private:
    /// Null on failure.
    std::unique_ptr<V3DTexture> LoadMaskLightMap(V3DDevice* pDevice, int index, std::vector<std::uint8_t>& buffer);
    bool ReadHeader(std::optional<int> count, const char* szCaller);
    std::size_t RawSize() const { return std::size_t{3} * m_uSide * m_uSide; }

    TerrainFile m_file;
    const char* m_szOwner = "";
    bool m_bPresent = false;
    bool m_bDds = false;
    std::uint32_t m_uSide = 0;
    std::uint32_t m_uBytesPerMap = 0;
    std::vector<std::uint32_t> m_aOffsets;
};
