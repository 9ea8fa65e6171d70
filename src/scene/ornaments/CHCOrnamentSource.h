#pragma once

#include "foundation/text/VString.h"

#include <cstdint>

class VFile;

/// Where an ornament's record lies, and what the scene tells about how to read it.
struct CHCOrnamentSource {
    static constexpr std::uint32_t kFirstVersionWithRecords = 4;
    static constexpr std::uint32_t kFirstVersionWithThirdFlag = 13;
    /// From this version of the block data on, stored names keep their folders.
    static constexpr std::uint32_t kFirstBlockDataWithPaths = 12;

    VFile* pFile = nullptr; ///< at the record
    std::uint32_t uSceneVersion = 0;
    std::uint32_t uBlockDataVersion = 0;
    bool bFullPaths = false; ///< the scene's flag: stored names keep their folders
    VString strFolder;       ///< of the world's lit models
    float fOffsetX = 0;      ///< of the block
    float fOffsetZ = 0;
};
