/*
 * Keeps a scene file and its companion open and builds from them the blocks around a point, and
 * the shared objects that are asked for by id. Load must read the headers, the block offsets and
 * the kinds, in that order, before any block is made. A loader adds a reference when its table
 * already has the id, and otherwise seeks to the record, reads it, places it by the scene's origin
 * and stores it. ReleaseSceneObject undoes one such load and frees the object with its last
 * reference. Release gives back the blocks before it clears the tables and files that they draw
 * on.
 */
#include "scene/world/CHCScene.h"

#include "engine/camera/V3DCamera.h"
#include "engine/core/V3DEngine.h"
#include "engine/light/V3DLight.h"
#include "foundation/file/VFilePackage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/math/VRounding.h"
#include "foundation/record/Record.h"
#include "scene/collision/CHCCollisionGrid.h"
#include "scene/collision/CHCShadowGrid.h"
#include "scene/critters/CHCCritterGroup.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLFlockBehaviour.h"
#include "scene/ornaments/CHCOrnament.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/plants/CHLGrassLand.h"
#include "scene/plants/CHLGrassType.h"
#include "scene/routes/CHCBezierRoute.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/spots/CHCSpotCtrl.h"
#include "scene/world/CHCSceneBlock.h"
#include "scene/world/CHCSceneHost.h"
#include "scene/world/CHCWorld.h"
#include "scene/world/SceneLog.h"
#include "scene/world/WorldPaths.h"
#include "terrain/water/V3DTerrainWater.h"
#include "terrain/water/V3DWaterArea.h"

#include <cmath>

namespace {

constexpr std::uint32_t kSceneMagic = 0x48435744;     // "HCWD"
constexpr std::uint32_t kCompanionMagic = 0x42534446; // "BSDF"
constexpr std::size_t kSceneHeaderUnread = 60;
constexpr std::size_t kCompanionHeaderUnread = 60;
constexpr std::size_t kGrassKindPadding = 3;
constexpr int kUnusedGrassTypeValue = 10000;
// zlib packs no stream tighter than this.
constexpr std::uint64_t kMostInflation = 1032;
constexpr int kExtensionLength = 6; // ".hcwld"
constexpr V3DVECTOR3 kLoadCentre(0, 200, 0);

// The first primes above the expected counts.
constexpr std::size_t kExpectedWaterAreas = 32;
constexpr std::size_t kExpectedBoxAreas = 32;
constexpr std::size_t kExpectedGrassAreas = 64;
constexpr std::size_t kExpectedRoutes = 32;
constexpr std::size_t kExpectedCritterGroups = 32;
constexpr std::size_t kExpectedOrnaments = 256;
constexpr std::size_t kExpectedSpotCtrls = 32;

constexpr std::uint32_t kOpenFlags = VFOPEN_READ | VFOPEN_BINARY;

// For "maps\town.hcwld" the title is "town.hcwld", and without its last six characters the folder
// is "LitModels\town". The std::min keeps a shorter title from wrapping the unsigned subtraction;
// nothing is left of the name then.
VString LitModelsFolder(const char* szPath)
{
    const VString title = VFGetFileTitle(szPath);
    const std::string_view name = title.View();
    return VString::Formatted(
        "LitModels\\%s",
        VString(name.substr(0, name.size() - std::min<std::size_t>(name.size(), kExtensionLength))).c_str());
}

/// The part of a grass type's parameters that a grass kind holds.
void GrassKindFields(Record& record, CHLGrassTypeParams& params)
{
    // The record fills only some of the parameters. The reset gives the others their defaults,
    // whatever the caller passed in.
    params = {};
    std::uint8_t byPassFlag = 0;
    record.Value(byPassFlag);
    record.Skip(kGrassKindPadding);
    record.Value(params.iAlphaRef, params.fSize, params.fSizeVariation, params.fSwayScale, params.fVisibleDist);
    params.bAlphaBlend = byPassFlag != 0;
}

/// The fewest bytes that a record of each table takes: two string lengths, and the parameters with one.
constexpr std::size_t kSmallestTreeKind = 2 * sizeof(std::uint32_t);
// The 24 bytes are the flag with its padding, 4, and five values of 4 bytes each. The rest is the
// length of a model name, which is there even when the name is empty.
constexpr std::size_t kSmallestGrassKind = 24 + sizeof(std::uint32_t);

enum class TableRead { Whole, CutShort, Refused };

/// Reads the `count` records of a table of kinds at `offset`. A table that is cut short keeps the records that it
/// lacks, empty. Only a count that no file of this length could hold is refused.
template <class Kind, class Read>
TableRead ReadKinds(VFile& file, std::uint32_t offset, std::uint32_t count, std::size_t smallest, Read read,
                    std::vector<Kind>& kinds)
{
    // The product is taken in 64 bits: a count of 0x20000000 times 8 would be 0 in 32 bits and
    // pass the test.
    if (std::uint64_t{count} * smallest > file.GetFileLength())
        return TableRead::Refused;
    // The list gets its full length before anything is read, so that an index from the file stays
    // valid even when the table ends early.
    kinds.assign(count, Kind{});
    file.Seek(offset, VFSeek::Start);
    BinaryReader record(file);
    for (Kind& kind : kinds) {
        read(record, kind);
        if (!record) {
            // The failed read may have filled part of this record, so it goes back to empty like
            // the ones after it.
            kind = {};
            return TableRead::CutShort;
        }
    }
    return TableRead::Whole;
}

/// Gives the object of that id one more reference, when the table holds it.
template <class Table>
bool AddReference(Table& table, std::uint32_t dwID)
{
    // A reference taken here is one more that ReleaseSceneObject has to drop before the object
    // goes.
    auto* pEntry = table.get(dwID);
    if (pEntry)
        (*pEntry)->AddRef();
    return pEntry != nullptr;
}

} // namespace

CHCScene::CHCScene(CHCWorld& world)
    : m_world(world), m_waterAreas(kExpectedWaterAreas), m_boxAreas(kExpectedBoxAreas),
      m_grassAreas(kExpectedGrassAreas), m_ornaments(kExpectedOrnaments), m_critterGroups(kExpectedCritterGroups),
      m_routes(kExpectedRoutes), m_spotCtrls(kExpectedSpotCtrls)
{
}

// Release asks the world for its managers and its host, so both must outlive the scene.
CHCScene::~CHCScene()
{
    Release();
}

bool CHCScene::Load(const char* szPath, float fOriginX, float fOriginZ)
{
    VLogFile* pLog = m_world.GetHost().GetLog();
    m_strLitModels = LitModelsFolder(szPath);
    // The loaders add this origin to what they read, so it must be set before LoadBlocks runs.
    m_fOriginX = fOriginX;
    m_fOriginZ = fOriginZ;

    if (!OpenSceneFile(szPath)) {
        SceneLog(pLog, "CHCScene::Load, Failed to open scene file.");
        return false;
    }
    const std::optional<VString> base = CutExtension(szPath);
    // OpenBSDFile closes both files itself when it fails. Only a path without an extension never
    // gets that far, and is logged and closed here.
    if (!base || !OpenBSDFile(*base + ".hcbsd")) {
        if (!base) {
            SceneLog(pLog, "CHCScene::OpenBSDFile, Failed to open file %s", szPath);
            CloseFiles();
        }
        SceneLog(pLog, "CHCScene::Load, Failed to open water file.");
        return false;
    }
    if (!LoadBlockOffsets()) {
        SceneLog(pLog, "CHCScene::Load, Failed to load block offsets.");
        return false;
    }
    if (!LoadKinds()) {
        SceneLog(pLog, "CHCScene::Load, Failed to load tree and grass type data.");
        return false;
    }

    // The grid is centred on the origin: a width of 2000 around x = 500 runs from -500 to 1500.
    // These edges must be known before LoadBlocks, because both the choice of blocks and their
    // places are measured from them.
    m_fMinX = fOriginX - m_fWidth / 2;
    m_fMaxX = m_fMinX + m_fWidth;
    m_fMaxZ = fOriginZ + m_fLength / 2;
    m_fMinZ = m_fMaxZ - m_fLength;
    LoadBlocks(kLoadCentre);
    return true;
}

// The result is false without exception, so that an opener that fails can close the files and
// report it in one return statement.
bool CHCScene::CloseFiles()
{
    m_pSceneFile.reset();
    m_pCompanionFile.reset();
    return false;
}

bool CHCScene::OpenSceneFile(const char* szPath)
{
    VLogFile* pLog = m_world.GetHost().GetLog();
    const auto Fail = [&](const char* szMessage) {
        SceneLog(pLog, "%s", szMessage);
        return CloseFiles();
    };
    m_pSceneFile = std::make_unique<VFileImage>();
    if (!m_pSceneFile->Open(szPath, kOpenFlags)) {
        SceneLog(pLog, "CHCScene::OpenSceneFile, Failed to open file %s", szPath);
        return CloseFiles();
    }

    std::uint32_t dwMagic = 0;
    std::uint32_t dwUnread = 0;
    BinaryReader record(*m_pSceneFile);
    record.Value(dwMagic, m_uVersion, m_fWidth, m_fLength, m_fBlockSize, dwUnread, m_uBlockCount, m_uRows, m_uColumns);
    record.Value(m_dwTreeKindsOffset, m_dwGrassKindsOffset, m_uTreeKinds, m_uGrassKinds, m_dwOrnamentPaths);
    record.Skip(kSceneHeaderUnread);
    // One test covers all the reads above. None of the values may be used before it.
    if (!record)
        return Fail("CHCScene::OpenSceneFile, Failed to read file header");
    // The grid must lie within the offset table, and its blocks must have a size.
    const bool bGridFits = std::uint64_t{m_uRows} * m_uColumns <= m_uBlockCount;
    // Written as !(size > 0), the test also turns down a size that is not a number, which size <=
    // 0 would let through. A grid of 10 rows and 20 columns needs a block count of at least 200;
    // the product is taken in 64 bits so that it cannot wrap.
    if (dwMagic != kSceneMagic || !(m_fBlockSize > 0) || !std::isfinite(m_fBlockSize) || !bGridFits)
        return Fail("CHCScene::OpenSceneFile, Wrong file format");
    // Older versions are accepted, and the loaders branch on the number later. Only a layout newer
    // than this code knows is turned down.
    if (m_uVersion > kLastVersion) {
        SceneLog(pLog, "CHCScene::OpenSceneFile, Wrong version. %d is wanted but %d is given.", kLastVersion,
                 m_uVersion);
        return CloseFiles();
    }
    return true;
}

bool CHCScene::OpenBSDFile(const VString& strPath)
{
    VLogFile* pLog = m_world.GetHost().GetLog();
    const auto Fail = [&](const char* szMessage) {
        SceneLog(pLog, "%s", szMessage);
        return CloseFiles();
    };

    m_pCompanionFile = std::make_unique<VFileImage>();
    if (!m_pCompanionFile->Open(strPath, kOpenFlags)) {
        SceneLog(pLog, "CHCScene::OpenBSDFile, Failed to open file %s", strPath.c_str());
        return CloseFiles();
    }

    std::uint32_t dwMagic = 0;
    std::uint32_t uSubTerrains = 0;
    BinaryReader record(*m_pCompanionFile);
    record.Value(dwMagic, m_uCompanionVersion, uSubTerrains);
    record.Skip(kCompanionHeaderUnread);
    if (!record)
        return Fail("CHCScene::OpenBSDFile, Failed to read file header");
    if (dwMagic != kCompanionMagic)
        return Fail("CHCScene::OpenBSDFile, Wrong file format");
    if (m_uCompanionVersion > kLastVersion) {
        SceneLog(pLog, "CHCScene::OpenBSDFile, Wrong version. %d is wanted but %d is given.", kLastVersion,
                 m_uCompanionVersion);
        return CloseFiles();
    }

    // Older companions hold their water and grass data themselves and have no list of names here.
    if (m_uCompanionVersion >= kFirstCompanionWithSubTerrains) {
        // Each name takes its length at least.
        if (!record.CheckCount(uSubTerrains, sizeof(std::uint32_t)))
            return Fail("CHCScene::OpenBSDFile, Failed to read file header");
        m_aSubTerrains.resize(uSubTerrains);
        for (CHCSubTerrainData& data : m_aSubTerrains)
            record.Value(data.strName);
        if (!record) {
            // A half-read list is dropped, since PrepareSubTerrainData takes its length as the
            // number of files that can be opened.
            m_aSubTerrains.clear();
            return Fail("CHCScene::OpenBSDFile, Failed to read file header");
        }
    }
    return true;
}

/// The table follows the header, which follows the file's tag when it has one. Its offsets count the tag.
bool CHCScene::LoadBlockOffsets()
{
    BinaryReader record(*m_pSceneFile);
    // There is no seek: the read goes on where OpenSceneFile left the file. It must therefore come
    // before LoadKinds, which moves the position.
    return record.Items(m_aBlockOffsets, m_uBlockCount);
}

bool CHCScene::LoadKinds()
{
    const TableRead trees = ReadKinds(
        *m_pSceneFile, m_dwTreeKindsOffset, m_uTreeKinds, kSmallestTreeKind,
        [](Record& record, TreeKind& kind) { record.Value(kind.strFirst, kind.strSecond); }, m_aTreeKinds);
    const TableRead grasses = ReadKinds(
        *m_pSceneFile, m_dwGrassKindsOffset, m_uGrassKinds, kSmallestGrassKind,
        [](Record& record, GrassKind& kind) {
            GrassKindFields(record, kind.params);
            record.Value(kind.strModel);
        },
        m_aGrassKinds);
    // Both tables are read before either is judged. A refused one empties both and fails the load,
    // while one that is cut short is only logged.
    if (trees == TableRead::Refused || grasses == TableRead::Refused) {
        m_aTreeKinds.clear();
        m_aGrassKinds.clear();
        return false;
    }
    if (trees == TableRead::CutShort || grasses == TableRead::CutShort)
        SceneLog(m_world.GetHost().GetLog(), "CHCScene::Load, Tree and grass type data is cut short: the kinds that "
                                             "are missing have no names.");
    return true;
}

CHCScene::BlockRect CHCScene::GetBlockRect(const V3DVECTOR3& vCentre, float fRadius) const
{
    // Sizes from the file may be anything: the cells saturate, and what is not a number lies at 0.
    const float r = 1 / m_fBlockSize;
    // The radius is rounded up to whole blocks: 250 over blocks of 100 is 2.5, which gives 3 and a
    // window of 7 blocks. The added half keeps the truncation from falling to the number below.
    const std::int64_t n = TruncateToInt(std::ceil(fRadius * r) + 0.5);
    const std::int64_t span = 2 * n + 1;

    // Slides a window that runs over an edge back in, keeping its span where the grid allows.
    const auto fit = [span](std::int64_t first, std::int64_t count) {
        // With a span of 7 and 10 columns, a window from -1 becomes 0 to 7, and one from 5 becomes
        // 3 to 10. With 4 columns it is cut to 0 to 4. A centre far outside the grid thus still
        // gets the blocks at the nearest edge.
        std::int64_t end = first + span;
        if (first < 0) {
            first = 0;
            end = std::min(span, count);
        } else if (end > count) {
            end = count;
            first = span >= count ? 0 : count - span;
        }
        return std::pair(static_cast<int>(std::max<std::int64_t>(first, 0)), static_cast<int>(std::min(end, count)));
    };
    // Columns count up with x from the left edge.
    const auto [firstColumn, endColumn] = fit(std::int64_t{TruncateToInt((vCentre.x - m_fMinX) * r)} - n, m_uColumns);
    // Rows count up as z falls from the top edge, hence the minus sign: with the top at 1000 and
    // blocks of 100, a z of 750 gives -2.5 and so row 2.
    const auto [firstRow, endRow] = fit(-std::int64_t{TruncateToInt((vCentre.z - m_fMaxZ) * r)} - n, m_uRows);
    if (firstColumn > endColumn || firstRow > endRow)
        return {};
    return {firstColumn, firstRow, endColumn, endRow};
}

void CHCScene::LoadBlocks(const V3DVECTOR3& vCentre)
{
    m_blockRect = GetBlockRect(vCentre, kLoadRadius);
    // CreateBlock measures each block's distance from this point, so it is set before the loop.
    m_vLoadCentre = vCentre;
    for (int row = m_blockRect.iFirstRow; row < m_blockRect.iEndRow; ++row) {
        // A block that cannot be made is stored as null. It keeps its place in the row order, and
        // whoever walks the list must test for it.
        for (int column = m_blockRect.iFirstColumn; column < m_blockRect.iEndColumn; ++column)
            m_aBlocks.push_back(CreateBlock(row, column));
    }
}

std::unique_ptr<CHCSceneBlock> CHCScene::CreateBlock(int iRow, int iColumn)
{
    // The offsets lie row by row: with 20 columns, row 2 and column 3 give index 43.
    const std::size_t index = static_cast<std::size_t>(iColumn) + static_cast<std::size_t>(iRow) * m_uColumns;
    if (index >= m_aBlockOffsets.size())
        return nullptr;

    auto pBlock = std::make_unique<CHCSceneBlock>(*this);
    // The block reads its record from wherever the scene file stands, so the seek has to come
    // before its Load.
    m_pSceneFile->Seek(m_aBlockOffsets[index], VFSeek::Start);
    const float s = m_fBlockSize;
    const float fLeft = static_cast<float>(iColumn) * s + m_fMinX;
    const float fTop = m_fMaxZ - static_cast<float>(iRow) * s;
    const float dx = fLeft + s / 2 - m_vLoadCentre.x;
    const float dz = fTop - s / 2 - m_vLoadCentre.z;
    // This is roughly the distance to the block's near side: a centre 300 and 400 away, with
    // blocks of 100, gives 500 - 50 = 450. It is negative when the load centre is close to the
    // middle of the block.
    const float fDistance = std::sqrt(dx * dx + dz * dz) - s / 2;
    if (!pBlock->Load(*m_pSceneFile, *m_pCompanionFile, fLeft, fTop, fDistance)) {
        // A block that failed part of the way is released like a finished one before it is
        // destroyed.
        pBlock->Release();
        return nullptr;
    }
    return pBlock;
}

bool CHCScene::Tick(int iDeltaTime, V3DCameraBase* /*pCamera*/, const V3DVECTOR3& /*vCameraPos*/)
{
    m_iGridTimer += iDeltaTime;
    // The grids follow the camera at intervals and not in each tick. This comes before the test
    // for blocks, so they are refreshed even while the scene has none.
    if (m_iGridTimer >= kGridRefreshTime) {
        m_iGridTimer = 0;
        UpdateGrids(false);
    }
    if (m_aBlocks.empty())
        return true;
    for (auto& [id, pGroup] : m_critterGroups)
        pGroup->Tick(iDeltaTime);
    return true;
}

bool CHCScene::Render(V3DViewport* pViewport)
{
    for (auto& [id, pGroup] : m_critterGroups)
        pGroup->Render(pViewport);
    return true;
}

bool CHCScene::UpdateEnvironment(int /*iDeltaTime*/, V3DCameraBase* pCamera, bool /*bImmediate*/)
{
    CHCSceneHost& host = m_world.GetHost();
    // The engine is used without a test, so the host must have one by now. The camera may be null:
    // the environment is then left as it is and the result is false.
    CHCSceneEnvironment::Targets targets{
        .fDayNight = m_world.GetDayNight(),
        .pDevice = host.GetV3DEngine()->GetV3DDevice(),
        .pSun = host.GetDirLight(),
        .pViewport = host.GetV3DViewport(),
        .pWater = m_world.GetTerrainWater(),
        .pSky = m_world.GetSky(),
        .aParticles = {m_world.GetParticleSystem(0), m_world.GetParticleSystem(1)},
    };
    return pCamera && m_environment.Update(m_boxAreas, pCamera->GetPos(), targets);
}

// The tables are searched in a fixed order and the first match wins, so an id must be unique
// across all of them and not just within its own. Ornaments and spots are stored as plain
// pointers, the other kinds are owned by their tables.
CHCSceneObject* CHCScene::GetSceneObject(std::uint32_t dwID) const
{
    if (const auto* pArea = m_waterAreas.get(dwID))
        return pArea->get();
    if (CHCOrnament* const* ppOrnament = m_ornaments.get(dwID))
        return *ppOrnament;
    if (const auto* pArea = m_boxAreas.get(dwID))
        return pArea->get();
    if (const auto* pArea = m_grassAreas.get(dwID))
        return pArea->get();
    if (const auto* pGroup = m_critterGroups.get(dwID))
        return pGroup->get();
    if (const auto* pRoute = m_routes.get(dwID))
        return pRoute->get();
    if (CHCSpotCtrl* const* ppSpot = m_spotCtrls.get(dwID))
        return *ppSpot;
    return nullptr;
}

bool CHCScene::LoadSpotCtrl(std::uint32_t dwID, std::uint32_t dwOffset)
{
    // A spot that is already loaded needs neither the manager nor the file.
    if (AddReference(m_spotCtrls, dwID))
        return true;
    CHCOrnamentMan* pManager = m_world.GetOrnamentMan();
    if (!pManager)
        return false;
    m_pCompanionFile->Seek(dwOffset, VFSeek::Start);
    CHCSpotCtrl* pSpot = pManager->LoadSpotCtrl(this, m_pCompanionFile.get(), m_fOriginX, m_fOriginZ);
    if (!pSpot)
        return false;
    // The table only points to the spot. The ornament manager keeps it, and must be told when the
    // last reference goes.
    m_spotCtrls.put(dwID, pSpot);
    return true;
}

bool CHCScene::LoadOrnament(std::uint32_t dwID, std::uint32_t dwOffset, std::uint32_t& dwLoadedID)
{
    CHCOrnamentMan* pManager = m_world.GetOrnamentMan();
    if (!pManager)
        return false;
    // From this version on, ornaments are records of the companion, found by offset and shared by
    // id. Before it, the record is read from the scene file at its current position, and the
    // offset is not used.
    const bool bInCompanion = m_uVersion >= kFirstVersionWithOrnamentRecords;
    if (bInCompanion) {
        if (AddReference(m_ornaments, dwID)) {
            dwLoadedID = dwID;
            return true;
        }
        m_pCompanionFile->Seek(dwOffset, VFSeek::Start);
    }

    CHCOrnamentSource source;
    source.pFile = bInCompanion ? m_pCompanionFile.get() : m_pSceneFile.get();
    source.uSceneVersion = m_uVersion;
    source.uBlockDataVersion = m_uCompanionVersion;
    source.bFullPaths = HasOrnamentPaths();
    source.strFolder = m_strLitModels;
    source.fOffsetX = m_fOriginX;
    source.fOffsetZ = m_fOriginZ;
    CHCOrnament* pOrnament = pManager->LoadOrnament(dwID, source);
    if (!pOrnament)
        return false;
    // The id is taken from the ornament and may differ from the one passed in. The caller needs
    // this one to release it later.
    dwLoadedID = pOrnament->GetID();
    m_ornaments.put(dwLoadedID, pOrnament);
    return true;
}

void CHCScene::UpdateGrids(bool bForce)
{
    CHCOrnamentMan* pManager = m_world.GetOrnamentMan();
    const V3DCamera* pCamera = m_world.GetHost().GetV3DCamera();
    // ReleaseBlocks comes through here as well, so a missing manager or camera just means that
    // there is nothing to update.
    if (!pManager || !pCamera)
        return;
    if (CHCCollisionGrid* pGrid = pManager->GetCollisionGrid())
        pGrid->Update(pCamera->GetPos(), bForce);
    if (CHCShadowGrid* pGrid = pManager->GetShadowGrid())
        pGrid->Update(pCamera->GetPos(), bForce);
}

bool CHCScene::LoadCritterGroup(std::uint32_t dwID, std::uint32_t dwOffset)
{
    if (AddReference(m_critterGroups, dwID))
        return true;
    m_pCompanionFile->Seek(dwOffset, VFSeek::Start);
    auto pGroup = std::make_unique<CHCCritterGroup>();
    // Nothing is in the table until the load has succeeded, so after a failure the same id can be
    // tried again.
    if (!pGroup->Load(this, m_pCompanionFile.get(), m_fOriginX, m_fOriginZ)) {
        SceneLog(m_world.GetHost().GetLog(), "CHCScene::LoadCritterGroup, failed to load critter group");
        return false;
    }
    pGroup->SetID(dwID);
    m_critterGroups.put(dwID, std::move(pGroup));
    return true;
}

CHCBezierRoute* CHCScene::GetBezierRoute(const char* szName) const
{
    // Names are not the key of the table, so this walks it from end to end. If two routes share a
    // name, the first in table order is returned.
    for (const auto& [id, pRoute] : m_routes) {
        if (pRoute->GetName() == szName)
            return pRoute.get();
    }
    return nullptr;
}

// The pointer is good only while the route is referenced. Callers that work over many frames
// should ask again, as CHCSpotCtrl::Tick does.
CHCBezierRoute* CHCScene::GetBezierRouteByID(std::uint32_t dwID) const
{
    const auto* pRoute = m_routes.get(dwID);
    return pRoute ? pRoute->get() : nullptr;
}

bool CHCScene::LoadBezier(std::uint32_t dwID, std::uint32_t dwOffset)
{
    if (AddReference(m_routes, dwID))
        return true;
    m_pCompanionFile->Seek(dwOffset, VFSeek::Start);
    auto pRoute = std::make_unique<CHCBezierRoute>();
    if (!pRoute->Load(*m_pCompanionFile, m_uVersion)) {
        SceneLog(m_world.GetHost().GetLog(), "CHCScene::LoadBezier, failed to load bezier curve");
        return false;
    }
    // The route was read relative to the scene, so it is shifted along the ground before anyone
    // can find it.
    pRoute->Move(m_fOriginX, 0, m_fOriginZ);
    pRoute->SetID(dwID);
    m_routes.put(dwID, std::move(pRoute));
    return true;
}

bool CHCScene::LoadWaterArea(std::uint32_t dwID, std::uint32_t dwOffset)
{
    if (AddReference(m_waterAreas, dwID))
        return true;
    V3DTerrainWater* pWater = m_world.GetTerrainWater();
    if (!pWater)
        return false;

    m_pCompanionFile->Seek(dwOffset, VFSeek::Start);
    auto pArea = std::make_unique<V3DWaterArea>();
    // ReadWaterArea changes this only when the area comes from a sub-terrain file. Otherwise the
    // value tells the release that there is no file to give back.
    int iFile = CHCWaterArea::kInCompanion;
    if (!ReadWaterArea(*pArea, iFile))
        return false;

    // The water knows the area by the same id as the scene does, and both release paths delete it
    // by that id.
    pArea->SetID(static_cast<int>(dwID));
    pArea->ShiftTo(pArea->GetCenter() + V3DVECTOR3(m_fOriginX, 0, m_fOriginZ));
    pArea->UpdateAll();
    // The water takes over the area itself, and pArea is empty from here on. What the scene keeps
    // is a small object with the reference count and the number of the sub-terrain file.
    pWater->AddWaterArea(std::move(pArea));

    auto pObject = std::make_unique<CHCWaterArea>(iFile);
    pObject->SetID(dwID);
    m_waterAreas.put(dwID, std::move(pObject));
    return true;
}

bool CHCScene::ReadWaterArea(V3DWaterArea& area, int& iFile)
{
    VLogFile* pLog = m_world.GetHost().GetLog();
    V3DTerrainWater* pWater = m_world.GetTerrainWater();
    if (m_uCompanionVersion < kFirstCompanionWithSubTerrains) {
        if (area.Load(pWater, m_pCompanionFile.get()))
            return true;
        SceneLog(pLog, "CHCScene::LoadWaterArea, failed to load water area");
        return false;
    }

    std::uint32_t uFile = 0;
    std::uint32_t uEntry = 0;
    BinaryReader record(*m_pCompanionFile);
    // In newer companions the record is only a file number and an entry number.
    // PrepareSubTerrainData leaves that file standing at the entry, ready for the area to load
    // from.
    CHCSubTerrainData* pData = record.Read(uFile, uEntry) ? PrepareSubTerrainData(uFile, uEntry) : nullptr;
    if (!pData) {
        SceneLog(pLog, "CHCScene::LoadWaterArea, failed to call PrepareSubTerrainData()");
        return false;
    }
    iFile = static_cast<int>(uFile);
    if (!area.Load(pWater, pData->pFile.get())) {
        SceneLog(pLog, "CHCScene::LoadWaterArea, failed to load water area from file %s", pData->strName.c_str());
        // PrepareSubTerrainData counted a user. On success that user stays until
        // ReleaseSceneObject, but a failed area has to give it back at once.
        ReleaseSubTerrainData(iFile);
        return false;
    }
    return true;
}

bool CHCScene::LoadBoxArea(std::uint32_t dwID, std::uint32_t dwOffset)
{
    if (AddReference(m_boxAreas, dwID))
        return true;

    m_pCompanionFile->Seek(dwOffset, VFSeek::Start);
    const V3DLight* pSun = m_world.GetHost().GetDirLight();
    // Without a sun the light is taken to fall straight down. The direction matters only for
    // records too old to hold one.
    const V3DVECTOR3 vSunDir = pSun ? pSun->GetLightParam().direction : V3DVECTOR3(0, -1, 0);
    auto pArea = std::make_unique<CHCBoxArea>();
    if (!pArea->Load(*m_pCompanionFile, m_uCompanionVersion, m_fOriginX, m_fOriginZ, vSunDir)) {
        SceneLog(m_world.GetHost().GetLog(), "CHCScene::LoadBoxArea, failed to load box area");
        return false;
    }
    pArea->SetID(dwID);
    m_boxAreas.put(dwID, std::move(pArea));
    return true;
}

bool CHCScene::LoadGrassArea(std::uint32_t dwID, std::uint32_t dwOffset)
{
    if (AddReference(m_grassAreas, dwID))
        return true;

    m_pCompanionFile->Seek(dwOffset, VFSeek::Start);
    std::uint32_t uKind = 0;
    V3DVECTOR3 vCentre;
    float fCellSize = 0;
    std::uint32_t uWidth = 0;
    std::uint32_t uHeight = 0;
    std::uint32_t uFile = 0;
    std::uint32_t uEntry = 0;
    BinaryReader record(*m_pCompanionFile);
    record.Value(uKind, vCentre, fCellSize, uWidth, uHeight);
    if (m_uCompanionVersion >= kFirstCompanionWithSubTerrains)
        record.Value(uFile, uEntry);
    // The sizes are passed on as int, so anything above INT32_MAX is turned down here. The cell
    // size is tested so that a value that is not a number fails too.
    if (!record || !(fCellSize > 0) || !std::isfinite(fCellSize) || uWidth > INT32_MAX || uHeight > INT32_MAX)
        return false;
    // The type is found before the bits are read, so an unknown kind takes no user of a
    // sub-terrain file that would have to be given back.
    CHLGrassType* pType = GetGlassType(uKind);
    if (!pType)
        return false;

    std::vector<std::uint8_t> aBits;
    int iFile = CHCGrassArea::kInCompanion;
    // The map holds one bit for each cell: 64 by 64 cells take 512 bytes.
    if (!ReadGrassBits(aBits, std::uint64_t{uWidth} * uHeight / 8, uFile, uEntry, iFile))
        return false;

    int iBitsMap = 0;
    vCentre += V3DVECTOR3(m_fOriginX, 0, m_fOriginZ);
    if (!pType->AddGrassBitsMap(aBits.data(), vCentre, fCellSize, static_cast<int>(uWidth), static_cast<int>(uHeight),
                                &iBitsMap)) {
        SceneLog(m_world.GetHost().GetLog(), "CHCScene::LoadGrassArea, Failed to add grass bits map");
        // The number may be kInCompanion, which ReleaseSubTerrainData ignores.
        ReleaseSubTerrainData(iFile);
        return false;
    }
    auto pArea = std::make_unique<CHCGrassArea>(iBitsMap, static_cast<int>(uKind), iFile);
    pArea->SetID(dwID);
    m_grassAreas.put(dwID, std::move(pArea));
    return true;
}

bool CHCScene::ReadGrassBits(std::vector<std::uint8_t>& aBits, std::uint64_t size, std::uint32_t uFile,
                             std::uint32_t uEntry, int& iFile)
{
    // Nothing is allocated before the file is known to hold that much.
    const auto ReadPlain = [&](BinaryReader& record) {
        if (!record.CheckCount(static_cast<std::int64_t>(size)))
            return false;
        aBits.resize(size);
        return record.Bytes(aBits.data(), aBits.size());
    };

    VLogFile* pLog = m_world.GetHost().GetLog();
    if (m_uCompanionVersion < kFirstCompanionWithSubTerrains) {
        BinaryReader record(*m_pCompanionFile);
        // The bits follow the record's fields directly, so the new reader goes on where
        // LoadGrassArea stopped.
        return ReadPlain(record);
    }

    CHCSubTerrainData* pData = PrepareSubTerrainData(uFile, uEntry);
    if (!pData) {
        SceneLog(pLog, "CHCScene::LoadGrassArea, failed to call PrepareSubTerrainData()");
        return false;
    }
    // Set before anything can fail, because Fail gives back the file by this number.
    iFile = static_cast<int>(uFile);
    // Every failure from here on must go through this, or the user that PrepareSubTerrainData
    // counted would be left over. It returns false, so it can stand on the right of an || after a
    // read.
    const auto Fail = [&](bool bLog) {
        if (bLog)
            SceneLog(pLog, "CHCScene::LoadGrassArea, failed to load grass bit map from file %s",
                     pData->strName.c_str());
        ReleaseSubTerrainData(iFile);
        return false;
    };

    BinaryReader record(*pData->pFile);
    if (pData->uVersion < CHCSubTerrainData::kFirstVersionWithCompression)
        return ReadPlain(record) || Fail(true);

    std::uint32_t uStoredSize = 0;
    std::uint32_t uBitsSize = 0;
    if (!record.Read(uStoredSize, uBitsSize))
        return Fail(true);
    // The map's size follows from the width and height in the companion. An entry that states
    // another size belongs to a different map and is turned down without a log line.
    if (uBitsSize != size)
        return Fail(false);
    // From this version on the two sizes come before the bits even when they are not packed.
    if (!pData->bCompressed)
        return ReadPlain(record) || Fail(true);

    std::vector<std::uint8_t> aStored;
    // This bounds the allocation below by what the file really holds: 10 stored bytes can unpack
    // to 10320 at most, so a map of 20000 bytes is refused.
    if (!record.Items(aStored, uStoredSize) || size > aStored.size() * kMostInflation)
        return Fail(true);
    aBits.resize(size);
    // It goes in as the room in the buffer and comes back as the number of bytes written.
    std::size_t unpacked = aBits.size();
    // A stream that does not fill the whole map would leave the grass wrong.
    if (VFilePackage::Uncompress(aStored.data(), aStored.size(), aBits.data(), &unpacked) != 0
        || unpacked != aBits.size())
        return Fail(true);
    return true;
}

CHLGrassType* CHCScene::GetGlassType(std::uint32_t uKind)
{
    CHLGrassLand* pLand = m_world.GetGrassLand();
    if (!pLand || uKind >= m_aGrassKinds.size())
        return nullptr;
    const int iKind = static_cast<int>(uKind);
    // Areas of one kind share a type. It is created from the scene's table when the first of them
    // needs it, and found in the grass land after that.
    if (CHLGrassType* pType = pLand->FindGrassType(iKind))
        return pType;

    GrassKind& kind = m_aGrassKinds[uKind];
    if (!pLand->AddGrassType(iKind, &kind.params, kUnusedGrassTypeValue, kind.strModel, &kind.pType)) {
        SceneLog(m_world.GetHost().GetLog(), "CHCScene::GetGlassType, Failed to create new grass type %d", iKind);
        return nullptr;
    }
    return kind.pType;
}

void CHCScene::ReleaseSceneObject(std::uint32_t dwID)
{
    CHCSceneObject* pObject = GetSceneObject(dwID);
    // An unknown id is ignored, and while references remain the object stays as it is.
    if (!pObject || !pObject->DropRef())
        return;

    switch (pObject->GetType()) {
    case CHCSceneObject::Type::WaterArea:
        // What is needed from the object is read before its entry is erased: the table owns it,
        // and pObject points to nothing afterwards. The other cases keep to the same order.
        ReleaseSubTerrainData(static_cast<CHCWaterArea*>(pObject)->GetSubTerrainFile());
        if (V3DTerrainWater* pWater = m_world.GetTerrainWater())
            pWater->DeleteWaterAreaByID(static_cast<int>(dwID));
        m_waterAreas.erase(m_waterAreas.find(dwID));
        break;
    case CHCSceneObject::Type::BoxArea: m_boxAreas.erase(m_boxAreas.find(dwID)); break;
    case CHCSceneObject::Type::Ornament:
        if (CHCOrnamentMan* pManager = m_world.GetOrnamentMan())
            pManager->ReleaseOrnament(dwID);
        m_ornaments.erase(m_ornaments.find(dwID));
        break;
    case CHCSceneObject::Type::CritterGroup: m_critterGroups.erase(m_critterGroups.find(dwID)); break;
    case CHCSceneObject::Type::SpotCtrl:
        // The manager knows the spot by the id of its record.
        if (CHCOrnamentMan* pManager = m_world.GetOrnamentMan())
            pManager->ReleaseSpotCtrl(pObject->GetID());
        m_spotCtrls.erase(m_spotCtrls.find(dwID));
        break;
    case CHCSceneObject::Type::BezierRoute:
        static_cast<CHCBezierRoute*>(pObject)->ReleaseData();
        m_routes.erase(m_routes.find(dwID));
        break;
    case CHCSceneObject::Type::GrassArea: {
        const auto* pArea = static_cast<const CHCGrassArea*>(pObject);
        ReleaseSubTerrainData(pArea->GetSubTerrainFile());
        CHLGrassLand* pLand = m_world.GetGrassLand();
        // Without the grass land or the type there is no bit map to remove, but the area still
        // leaves the table.
        if (CHLGrassType* pType = pLand ? pLand->FindGrassType(pArea->GetKind()) : nullptr)
            pType->RemoveGrassBitsMap(pArea->GetBitsMap());
        m_grassAreas.erase(m_grassAreas.find(dwID));
        break;
    }
    default: break;
    }
}

CHCSubTerrainData* CHCScene::PrepareSubTerrainData(std::uint32_t uFile, std::uint32_t uEntry)
{
    if (uFile >= m_aSubTerrains.size())
        return nullptr;
    CHCSubTerrainData& data = m_aSubTerrains[uFile];
    if (data.pFile) {
        // The entry is tested before the user is counted, so that a null result leaves nothing to
        // give back.
        if (uEntry >= data.aOffsets.size())
            return nullptr;
        ++data.iUsers;
        // All users of a file share one position. The caller must read its entry before the next
        // call for the same file moves it.
        data.pFile->Seek(data.aOffsets[uEntry], VFSeek::Start);
        return &data;
    }
    if (!OpenSubTerrainData(data))
        return nullptr;
    if (uEntry >= data.aOffsets.size())
        return nullptr;
    data.iUsers = 1;
    data.pFile->Seek(data.aOffsets[uEntry], VFSeek::Start);
    return &data;
}

bool CHCScene::OpenSubTerrainData(CHCSubTerrainData& data)
{
    VLogFile* pLog = m_world.GetHost().GetLog();
    // The file and its table stay local until all of it has been read. A failure leaves data
    // without a file, and the next call tries to open it again.
    auto pFile = std::make_unique<VFileImage>();
    const VString strPath = VString::Formatted("%s\\%s", m_world.GetFolder().c_str(), data.strName.c_str());
    if (!pFile->Open(strPath, kOpenFlags)) {
        SceneLog(pLog, "CHCScene::PrepareSubTerrainData, failed to open file %s", data.strName.c_str());
        return false;
    }

    BinaryReader record(*pFile);
    const auto uVersion = record.Get<std::uint32_t>();
    if (!record)
        return false;
    if (uVersion > CHCSubTerrainData::kLastVersion) {
        SceneLog(pLog, "CHCScene::PrepareSubTerrainData, Wrong file version %d", uVersion);
        return false;
    }
    std::uint8_t byCompressed = 0;
    if (uVersion >= CHCSubTerrainData::kFirstVersionWithCompression) {
        std::array<std::uint8_t, 8> aBytes = {};
        record.Value(aBytes);
        // Of these eight bytes only the fifth is used: anything but 0 there means that the entries
        // are packed.
        byCompressed = aBytes[4];
    }

    constexpr std::size_t kCountBytes = sizeof(std::uint32_t);
    const std::size_t length = pFile->GetFileLength();
    if (!record || length < kCountBytes)
        return false;
    // The table of offsets is found from the end: the last four bytes hold the count, and the
    // offsets lie just before them. In a file of 1000 bytes with 10 entries the count is at 996
    // and the table at 956.
    pFile->Seek(static_cast<std::int64_t>(length - kCountBytes), VFSeek::Start);
    const auto uCount = record.Get<std::uint32_t>();
    const std::uint64_t tableBytes = std::uint64_t{uCount} * sizeof(std::uint32_t);
    // Without this test, a count too large for the file would wrap the subtraction below.
    if (!record || tableBytes > length - kCountBytes)
        return false;
    pFile->Seek(static_cast<std::int64_t>(length - kCountBytes - tableBytes), VFSeek::Start);
    std::vector<std::uint32_t> aOffsets;
    if (!record.Items(aOffsets, uCount))
        return false;

    data.pFile = std::move(pFile);
    data.aOffsets = std::move(aOffsets);
    data.uVersion = uVersion;
    data.bCompressed = byCompressed != 0;
    return true;
}

void CHCScene::ReleaseSubTerrainData(int iFile)
{
    // Negative numbers such as kInCompanion end here, so callers need not ask where their data
    // came from.
    if (m_uCompanionVersion < kFirstCompanionWithSubTerrains || iFile < 0
        || static_cast<std::size_t>(iFile) >= m_aSubTerrains.size())
        return;
    CHCSubTerrainData& data = m_aSubTerrains[static_cast<std::size_t>(iFile)];
    // Only the count goes down. The file stays open without users, ready for the next area, until
    // Release clears the list.
    if (data.pFile && data.iUsers > 0)
        --data.iUsers;
}

void CHCScene::ReleaseBlocks()
{
    for (std::unique_ptr<CHCSceneBlock>& pBlock : m_aBlocks) {
        if (pBlock)
            pBlock->Release();
    }
    m_aBlocks.clear();
    m_blockRect = {};
    UpdateGrids(false);
}

void CHCScene::Release()
{
    // This goes first, while the tables, the sub-terrain list and the files that the blocks were
    // loaded with are still there.
    ReleaseBlocks();
    m_aTreeKinds.clear();
    m_aGrassKinds.clear();
    m_aSubTerrains.clear();
    CloseFiles();
    m_aBlockOffsets.clear();
    // What no block held any more.
    for (auto& [id, pArea] : m_waterAreas) {
        // The water owns the areas, and the scene's table has only their ids and file numbers.
        // Each is deleted there before the table forgets the ids.
        if (V3DTerrainWater* pWater = m_world.GetTerrainWater())
            pWater->DeleteWaterAreaByID(static_cast<int>(id));
    }
    m_waterAreas.clear();
    m_boxAreas.clear();
    m_grassAreas.clear();
    // The ornament manager frees what no block gave back.
    m_ornaments.clear();
    m_critterGroups.clear();
    m_routes.clear();
    m_spotCtrls.clear();
}
