#pragma once

#include "foundation/containers/hashtab.h"
#include "foundation/file/VFileImage.h"
#include "foundation/text/VString.h"
#include "scene/plants/CHLGrassTypeParams.h"
#include "scene/world/CHCGrassArea.h"
#include "scene/world/CHCSceneEnvironment.h"
#include "scene/world/CHCSubTerrainData.h"
#include "scene/world/CHCWaterArea.h"

#include <array>
#include <memory>
#include <vector>

class CHCBezierRoute;
class CHCCritterGroup;
class CHCOrnament;
class CHCSpotCtrl;
class CHCSceneBlock;
class CHLGrassType;
class V3DWaterArea;
class CHCWorld;
class V3DCameraBase;
class V3DViewport;

/// What the scene file holds of a world: the grid of blocks with their objects, the kinds of trees and grass, and the
/// objects that the blocks share by id. It loads the blocks around the stage once, and keeps its two files open
/// while it lives.
class CHCScene {
public:
    static constexpr std::uint32_t kLastVersion = 15;
    static constexpr std::uint32_t kFirstCompanionWithSubTerrains = 7;
    static constexpr std::uint32_t kFirstVersionWithOrnamentRecords = 4;
    static constexpr int kGridRefreshTime = 1000;
    static constexpr float kLoadRadius = 1000;

    struct TreeKind {
        VString strFirst;
        VString strSecond;
    };

    struct GrassKind {
        CHLGrassType* pType = nullptr;                   ///< the grass land's, once it is needed
        CHLGrassTypeParams params{false, 0, 0, 0, 0, 0}; ///< all zero where the table is cut short
        VString strModel;
    };

    /// Rows and columns of the block grid; the end is exclusive.
    struct BlockRect {
        int iFirstColumn = 0;
        int iFirstRow = 0;
        int iEndColumn = 0;
        int iEndRow = 0;
    };

    explicit CHCScene(CHCWorld& world);
    CHCScene(const CHCScene&) = delete;
    CHCScene& operator=(const CHCScene&) = delete;
    virtual ~CHCScene();

    /// The blocks within the load radius of the stage's centre are loaded at once. The origin moves every object.
    bool Load(const char* szPath, float fOriginX, float fOriginZ);
    void Release();

    bool Tick(int iDeltaTime, V3DCameraBase* pCamera, const V3DVECTOR3& vCameraPos);
    bool Render(V3DViewport* pViewport);
    /// Applies the environment of the area around the camera; false when there is none.
    bool UpdateEnvironment(int iDeltaTime, V3DCameraBase* pCamera, bool bImmediate);
    /// Looks in the tables of water areas, ornaments, box areas, grass areas, critter groups, routes and spots, in
    /// that order.
    CHCSceneObject* GetSceneObject(std::uint32_t dwID) const;
    /// The first in the table's order whose name is this, letters' case and all.
    CHCBezierRoute* GetBezierRoute(const char* szName) const;
    CHCBezierRoute* GetBezierRouteByID(std::uint32_t dwID) const;

    // Called by the blocks: each loads the object, or gives it one more reference.
    bool LoadWaterArea(std::uint32_t dwID, std::uint32_t dwOffset);
    bool LoadBoxArea(std::uint32_t dwID, std::uint32_t dwOffset);
    bool LoadGrassArea(std::uint32_t dwID, std::uint32_t dwOffset);
    bool LoadBezier(std::uint32_t dwID, std::uint32_t dwOffset);
    bool LoadCritterGroup(std::uint32_t dwID, std::uint32_t dwOffset);
    bool LoadSpotCtrl(std::uint32_t dwID, std::uint32_t dwOffset);
    /// From version 4 on the record lies in the companion at the offset; before, it follows in the scene file and
    /// every ornament has the id 0. Gives the loaded ornament's id.
    bool LoadOrnament(std::uint32_t dwID, std::uint32_t dwOffset, std::uint32_t& dwLoadedID);
    /// One reference less; the last frees the object.
    void ReleaseSceneObject(std::uint32_t dwID);

    /// The file of that index, positioned at the entry; null when it cannot be read.
    CHCSubTerrainData* PrepareSubTerrainData(std::uint32_t uFile, std::uint32_t uEntry);
    void ReleaseSubTerrainData(int iFile);
    /// The grass land's type of that kind, made on first use; null when there is none.
    CHLGrassType* GetGlassType(std::uint32_t uKind);

    CHCWorld& GetWorld() const { return m_world; }
    VFile* GetSceneFile() const { return m_pSceneFile.get(); }
    VFile* GetCompanionFile() const { return m_pCompanionFile.get(); }
    std::uint32_t GetVersion() const { return m_uVersion; }
    std::uint32_t GetCompanionVersion() const { return m_uCompanionVersion; }
    float GetOriginX() const { return m_fOriginX; }
    float GetOriginZ() const { return m_fOriginZ; }
    float GetBlockSize() const { return m_fBlockSize; }
    /// "LitModels\" and the world's name.
    const VString& GetLitModelsFolder() const { return m_strLitModels; }
    bool HasOrnamentPaths() const { return m_dwOrnamentPaths != 0; }
    bool IsUnderWater() const { return m_environment.IsUnderWater(); }
    const CHCSceneEnvironment& GetEnvironment() const { return m_environment; }
    const std::vector<TreeKind>& GetTreeKinds() const { return m_aTreeKinds; }
    const std::vector<GrassKind>& GetGrassKinds() const { return m_aGrassKinds; }
    const BlockRect& GetBlockRect() const { return m_blockRect; }
    /// Row by row; null where a block failed.
    const std::vector<std::unique_ptr<CHCSceneBlock>>& GetBlocks() const { return m_aBlocks; }

private:
    template <class Object>
    using Table = hashtab<std::unique_ptr<Object>, std::uint32_t>;

    bool OpenSceneFile(const char* szPath);
    bool OpenBSDFile(const VString& strPath);
    bool LoadBlockOffsets();
    bool LoadKinds();
    void LoadBlocks(const V3DVECTOR3& vCentre);
    BlockRect GetBlockRect(const V3DVECTOR3& vCentre, float fRadius) const;
    std::unique_ptr<CHCSceneBlock> CreateBlock(int iRow, int iColumn);
    void ReleaseBlocks();
    /// Brings the ornament manager's grids to the camera.
    void UpdateGrids(bool bForce);
    /// The water area's record, read from the companion or from the sub-terrain file that it points to.
    bool ReadWaterArea(V3DWaterArea& area, int& iFile);
    bool OpenSubTerrainData(CHCSubTerrainData& data);
    /// The bit map of a grass area, from the companion or from the sub-terrain file that the record points to.
    bool ReadGrassBits(std::vector<std::uint8_t>& aBits, std::uint64_t size, std::uint32_t uFile, std::uint32_t uEntry,
                       int& iFile);
    /// Gives false.
    bool CloseFiles();

    CHCWorld& m_world;
    std::unique_ptr<VFileImage> m_pSceneFile;
    std::unique_ptr<VFileImage> m_pCompanionFile;
    std::uint32_t m_uVersion = 0;
    std::uint32_t m_uCompanionVersion = 0;

    float m_fWidth = 0;
    float m_fLength = 0;
    float m_fBlockSize = 0;
    std::uint32_t m_uBlockCount = 0;
    std::uint32_t m_uRows = 0;
    std::uint32_t m_uColumns = 0;
    std::uint32_t m_dwTreeKindsOffset = 0;
    std::uint32_t m_dwGrassKindsOffset = 0;
    std::uint32_t m_uTreeKinds = 0;
    std::uint32_t m_uGrassKinds = 0;
    std::uint32_t m_dwOrnamentPaths = 0;

    float m_fOriginX = 0;
    float m_fOriginZ = 0;
    float m_fMinX = 0;
    float m_fMaxX = 0;
    float m_fMinZ = 0;
    float m_fMaxZ = 0;

    std::vector<std::uint32_t> m_aBlockOffsets;
    std::vector<TreeKind> m_aTreeKinds;
    std::vector<GrassKind> m_aGrassKinds;
    std::vector<CHCSubTerrainData> m_aSubTerrains;
    VString m_strLitModels;

    BlockRect m_blockRect;
    V3DVECTOR3 m_vLoadCentre;
    std::vector<std::unique_ptr<CHCSceneBlock>> m_aBlocks;

    Table<CHCWaterArea> m_waterAreas;
    Table<CHCBoxArea> m_boxAreas;
    Table<CHCGrassArea> m_grassAreas;
    hashtab<CHCOrnament*, std::uint32_t> m_ornaments; ///< the ornament manager's
    Table<CHCCritterGroup> m_critterGroups;
    Table<CHCBezierRoute> m_routes;
    hashtab<CHCSpotCtrl*, std::uint32_t> m_spotCtrls; ///< the ornament manager's

    CHCSceneEnvironment m_environment;
    int m_iGridTimer = 0;
};
