#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DVector.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

using SceneBytes = std::vector<std::uint8_t>;

/// The lists of a block, in the order in which they lie in the file.
enum class SceneList {
    Trees,
    WaterAreas,
    Ornaments,
    BoxAreas,
    GrassAreas,
    Effects,
    Models,
    CritterGroups,
    Routes,
    Sounds,
    ScriptEffects,
    SpotCtrls,
};
inline constexpr int kSceneListCount = 12;

/// One square of the scene's grid.
struct SceneBlockDesc {
    /// An object that lies in the companion is named by its id and the index of its record there. Other lists
    /// hold their records as they lie in the scene file.
    struct Entry {
        std::uint32_t dwID = 0;
        std::size_t object = 0;
        SceneBytes record = {};
    };

    std::array<std::vector<Entry>, kSceneListCount> aLists;

    std::vector<Entry>& List(SceneList list) { return aLists[static_cast<int>(list)]; }
    const std::vector<Entry>& List(SceneList list) const { return aLists[static_cast<int>(list)]; }
};

struct SceneGrassKindDesc {
    std::uint8_t byPassFlag = 0;
    std::uint32_t dwAlphaRef = 84;
    float fSize = 1;
    float fSizeVariation = 0.2f;
    float fSwayScale = 1;
    float fVisibleDistance = 60;
    std::string strModel = "grasses\\blade.mox";
};

/// A sub-terrain data file: a version, then its entries, then the table of their offsets.
struct SubTerrainDesc {
    std::string strName;
    std::uint32_t uVersion = 2;
    bool bCompressed = false;
    std::vector<SceneBytes> aEntries;
};

/// A scene file and its companion, with the sub-terrain files that the companion names.
struct SceneDesc {
    std::uint32_t uVersion = 15;
    std::uint32_t uCompanionVersion = 15;
    float fWidth = 1024;
    float fLength = 1024;
    float fBlockSize = 512;
    std::uint32_t uRows = 2;
    std::uint32_t uColumns = 2;
    bool bOrnamentPaths = false;

    std::vector<std::array<std::string, 2>> aTreeKinds;
    std::vector<SceneGrassKindDesc> aGrassKinds;
    /// Row by row from the largest z, each row from the smallest x. Missing ones are empty.
    std::vector<SceneBlockDesc> aBlocks;
    /// The records of the companion, which blocks name by index.
    std::vector<SceneBytes> aObjects;
    /// Named by the companion from its version 7 on.
    std::vector<SubTerrainDesc> aSubTerrains;
};

struct SceneFiles {
    SceneBytes scene;
    SceneBytes companion;
    /// By their names, which are relative to the world's folder.
    std::map<std::string, SceneBytes> subTerrains;
};

SceneFiles EncodeScene(const SceneDesc& desc);

/// Where a companion of version 7 or more points to a water area's record or to a grass bit map.
SceneBytes EncodeSubTerrainPointer(std::uint32_t uFile, std::uint32_t uEntry);

struct GrassAreaDesc {
    std::uint32_t uKind = 0;
    V3DVECTOR3 vCentre = {};
    float fCellSize = 1;
    std::uint32_t uWidth = 8;
    std::uint32_t uHeight = 8;
    std::uint32_t uFile = 0; ///< from companion version 7 on
    std::uint32_t uEntry = 0;
    std::vector<std::uint8_t> aBits; ///< (width x height) / 8 bytes
};

/// The record in the companion; up to version 6 the bit map follows it.
SceneBytes EncodeGrassArea(const GrassAreaDesc& desc, std::uint32_t uCompanionVersion);
/// The bit map as an entry of a sub-terrain file; the stored size may be made to differ.
SceneBytes EncodeGrassBits(const std::vector<std::uint8_t>& aBits, std::uint32_t uFileVersion, bool bCompressed,
                           std::optional<std::uint32_t> uBitMapSize = std::nullopt);

/// An effect that a block places.
struct GfxObjectDesc {
    std::uint32_t dwID = 1;
    float fScale = 1;
    V3DVECTOR3 vPos = {};
    V3DVECTOR3 vDir = {0, 0, 1};
    V3DVECTOR3 vUp = {0, 1, 0};
    float fPlaySpeed = 1;   ///< from scene version 6
    std::int32_t iMode = 2; ///< from version 8: 0 by day, 1 by night, 2 always
    float fAlpha = 1;       ///< from version 12, as is the next
    bool bDistanceCulled = true;
    std::string strFile = "glow.gfx";
};

/// The record as a block of that scene version holds it.
SceneBytes EncodeGfxObject(const GfxObjectDesc& desc, std::uint32_t uSceneVersion);

/// An environment: pairs of values that the time of day blends.
struct BoxAreaDesc {
    struct Fog {
        float fStart = 10;
        float fEnd = 300;
        float fDensity = 0.5f;
        V3DCOLOR color = 0xFF808080;
    };

    bool bDefault = false;
    std::uint32_t dwFlags = 0;
    V3DVECTOR3 vCentre = {};
    V3DVECTOR3 vExtents = {100, 100, 100};
    std::array<V3DVECTOR3, 3> aAxes = {V3DVECTOR3(1, 0, 0), V3DVECTOR3(0, 1, 0), V3DVECTOR3(0, 0, 1)};
    std::array<Fog, 2> aFog;           ///< A and B
    std::array<Fog, 2> aUnderWaterFog; ///< A and B
    V3DVECTOR3 vSunDir = {0, -1, 0};
    std::array<V3DCOLOR, 2> aAmbient = {0xFF404040, 0xFF101010};
    std::array<V3DCOLOR, 2> aSunColor = {0xFFFFFFFF, 0xFF202040};
    std::array<float, 2> aSunIntensity = {1, 1};
    std::array<std::array<std::string, 3>, 2> aSky = {
        {{"day\\roof.bmp", "day\\01.bmp", "day\\02.bmp"}, {"night\\roof.bmp", "night\\01.bmp", "night\\02.bmp"}}};
    std::string strSeventhName = "";
};

/// The record as the companion of that version holds it; before version 6 it carries set A alone.
SceneBytes EncodeBoxArea(const BoxAreaDesc& desc, std::uint32_t uCompanionVersion);
