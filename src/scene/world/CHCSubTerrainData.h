#pragma once

#include "foundation/file/VFileImage.h"
#include "foundation/text/VString.h"

#include <memory>
#include <vector>

/// A file beside the scene that holds water areas and grass bit maps, opened on first use and shared by the objects
/// whose records lie in it.
struct CHCSubTerrainData {
    static constexpr std::uint32_t kLastVersion = 2;
    static constexpr std::uint32_t kFirstVersionWithCompression = 2;

    VString strName; ///< relative to the world's folder
    std::unique_ptr<VFileImage> pFile;
    int iUsers = 0;
    std::vector<std::uint32_t> aOffsets; ///< of the entries
    std::uint32_t uVersion = 0;
    bool bCompressed = false;
};
