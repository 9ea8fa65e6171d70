/*
 * Keeps the blocks around a moving centre in memory and picks those to draw. Load reads the
 * description, then creates the loader that makes the blocks. Update moves the active window,
 * queues the blocks that enter it and loads a few per call; each block holds a counted reference
 * to its mask area. Drawing first rebuilds the list of visible blocks and their levels of detail,
 * then hands over to m_render. Init must succeed before Load, and Load before the rest has any
 * effect.
 */
#include "terrain/land/V3DTerrain2.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/math/VRounding.h"
#include "terrain/land/V3DTerrain2Env.h"
#include "terrain/loaders/V3DTerrain2LoaderA.h"
#include "terrain/loaders/V3DTerrain2LoaderB.h"

namespace {

constexpr int kFileVersion = 1;
// Half the diagonal of a square of side 1, the farthest that a point of a block lies from its
// centre on the ground.
constexpr float kHalfDiagonal = 0.7071f;
constexpr V3DMATERIALPARAM kMaterial{{1, 1, 1, 1}, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 0.8f}, {1, 1, 1, 1}, 30};

/// The stretch of `reach` blocks to either side of `centre`. Near an end it slides inward and keeps its length.
std::pair<int, int> SlideInto(int centre, int reach, int count)
{
    // With a reach of 2 and 10 blocks, centre 5 gives 3 to 8, centre 0 gives 0 to 5 and centre 9
    // gives 5 to 10; the end is exclusive. If the terrain is smaller than the stretch, all of it
    // is taken.
    reach = std::clamp(reach, 0, count);
    const int span = std::min(2 * reach + 1, count);
    const int first = std::clamp(std::clamp(centre, 0, count) - reach, 0, count - span);
    return {first, first + span};
}

} // namespace

V3DTerrain2::V3DTerrain2() = default;

V3DTerrain2::~V3DTerrain2()
{
    V3DTerrain2::Release();
}

bool V3DTerrain2::Init(V3DEngine* pEngine, float viewRadius, float activeRadius, bool bNoRender, bool bVertexLit)
{
    // Makes a second Init start from nothing.
    Release();
    if (!CreateTerrain2Env(pEngine))
        return V3DFail("V3DTerrain2::Init, Failed to create terrain2 environment.");
    if (!m_render.Init(pEngine->GetV3DDevice()))
        return V3DFail("V3DTerrain2::Init, Failed to init render.");

    // The device is stored only after the steps that can fail, so that after a failed Init both
    // Load and Update refuse to run.
    m_pEngine = pEngine;
    m_pDevice = pEngine->GetV3DDevice();
    m_bNoRender = bNoRender || V3DIsServer();
    m_bVertexLit = bVertexLit || !g_pV3DTerrain2Env->HasPixelShaders();
    // Blocks outside the active window are not in memory, so seeing farther than that would gain
    // nothing.
    m_fViewRadius = std::min(viewRadius, activeRadius);
    m_fActiveRadius = activeRadius;
    m_material.Init(m_pDevice, kMaterial);
    m_pDevice->AddUnmanagedDevObject(this);
    return true;
}

void V3DTerrain2::Release()
{
    // The pointer is cleared as it is used, so a second Release does not unregister again.
    if (m_pDevice)
        std::exchange(m_pDevice, nullptr)->RemoveUnmanagedDevObject(this);
    m_render.Release();
    // These are bare pointers to blocks that m_active owns, so they go first. Blocks, masks and
    // textures are then dropped as a whole, without counting references down.
    m_aVisibleBlocks.clear();
    m_active = {};
    m_pendingBlocks.clear();
    m_masks.clear();
    m_aTextures.clear();
    m_pLoader.reset();
    m_tempBufs = {};
    m_pLODManager = nullptr;
    m_bLoaded = false;
}

bool V3DTerrain2::AfterDeviceReset()
{
    // A slot is null while its block waits in the queue or when it could not be loaded.
    for (const auto& pBlock : m_active.aBlocks) {
        if (pBlock)
            pBlock->ForgetSelection();
    }
    return true;
}

void V3DTerrain2::SetLODDist(float nearDistance, float farDistance)
{
    // The far distance is never below the near one, so LevelForDistance passes through the middle
    // level before the coarsest.
    m_fNearLODDist = nearDistance;
    m_fFarLODDist = std::max(nearDistance, farDistance);
}

// Loading

bool V3DTerrain2::Load(std::string_view path, float x, float z, bool /*bMultiThread*/)
{
    // The order matters: CreateLoader chooses by the loader ID that ReadDescription has put into
    // m_header. A loaded terrain must be released before it can load another.
    if (m_bLoaded || !m_pDevice || !ReadDescription(path) || !CreateLoader(path))
        return false;
    CreateTempBufs();
    // x and z are the middle. A width of 512 at x = 0 runs from -256 to 256, and z falls from top
    // to bottom.
    m_area.left = x - m_header.fWidth / 2;
    m_area.top = z + m_header.fLength / 2;
    m_area.right = m_area.left + m_header.fWidth;
    m_area.bottom = m_area.top - m_header.fLength;
    m_bLoaded = true;
    // Without its stream the terrain draws nothing, but the stage still stands on it.
    m_render.OnTerrainLoaded();
    return true;
}

bool V3DTerrain2::ReadDescription(std::string_view path)
{
    VFile file;
    if (!file.Open(path, VFOPEN_READ))
        return V3DFail("V3DTerrain2::Load, Failed to open file %s", std::string(path).c_str());

    BinaryReader record(file);
    TerrainFileID id;
    if (!record.Read(id))
        return V3DFail("V3DTerrain2::Load, Failed to read file version");
    if (!id.HasTag("2NRT"))
        return V3DFail("V3DTerrain2::Load, File format error");
    // Only newer versions are refused; older ones are read in the same way.
    if (id.uVersion > kFileVersion)
        return V3DFail("V3DTerrain2::Load, Version %d expected but %d is given", kFileVersion, id.uVersion);
    if (!record.Read(m_header))
        return V3DFail("V3DTerrain2::Load, Failed to read terrain file header");
    // Checked before the block grid or any count from the header is put to use.
    if (!m_header.IsSound())
        return V3DFail("V3DTerrain2::Load, File format error");

    m_pLODManager = g_pV3DTerrain2Env->CreateLODManager(m_header.iBlockGrid);
    if (!m_pLODManager)
        return V3DFail("V3DTerrain2::Load, Failed to create LOD manager");
    return ReadTables(record);
}

bool V3DTerrain2::ReadTables(Record& record)
{
    const auto readSubTerrain = [&](float& baseHeight) {
        record.Value(baseHeight);
        record.Skip(sizeof(std::uint32_t));
    };
    if (!record.Items(m_aBaseHeights, m_header.SubTerrainCount(), readSubTerrain))
        return V3DFail("V3DTerrain2::Load, Failed to load sub-terrain data");
    // The texture table then stays empty, and AcquireTexture returns null for every index.
    if (m_bNoRender)
        return true;

    // Only the file names are read here. The textures themselves wait for AcquireTexture.
    SeekTo(record, m_header.uTextureTableOffset);
    return record.Items(m_aTextures, m_header.iTextureCount, [&](TextureEntry& entry) { record.Value(entry.strFile); })
           || V3DFail("V3DTerrain2::Load, Failed to load texture information");
}

bool V3DTerrain2::CreateLoader(std::string_view path)
{
    if (m_header.uLoaderID == TerrainHeader::kLoaderA)
        m_pLoader = std::make_unique<V3DTerrain2LoaderA>(*this);
    else if (m_header.uLoaderID == TerrainHeader::kLoaderB)
        m_pLoader = std::make_unique<V3DTerrain2LoaderB>(*this);
    else
        return V3DFail("V3DTerrain2::Load, unknown terrain loader ID %d", m_header.uLoaderID);
    return m_pLoader->Init(path) || V3DFail("V3DTerrain2::Load, Failed to initialize terrain2 laoder");
}

void V3DTerrain2::CreateTempBufs()
{
    // Room for the vertices of one block: a grid of 32 cells needs 33 * 33 = 1089.
    const std::size_t count = m_header.BlockVertexCount();
    m_tempBufs.aHeights.resize(count);
    m_tempBufs.aNormals.resize(count);
    m_tempBufs.aColors.fill(std::vector(count, kColorWhite));
}

float V3DTerrain2::GetBaseHeight(int subTerrain) const
{
    // SubTerrainOfBlock gives 0 in a terrain without sub-terrains, where the table may be empty.
    return subTerrain < std::ssize(m_aBaseHeights) ? m_aBaseHeights[subTerrain] : 0;
}

// Streaming

bool V3DTerrain2::Update(int iDeltaTime, V3DCamera*, const V3DVECTOR3& vLoadCentre)
{
    if (!m_pDevice)
        return false;
    const ScopedTiming timing(m_pEngine->GetStatistics(), V3DTiming::SceneUpdateTick);
    if (!SetLoadCentre(vLoadCentre))
        return false;
    // Runs after the window has moved, so blocks queued in this call can already be loaded in it.
    LoadPendingBlocks();
    m_pLoader->Update(iDeltaTime);
    return true;
}

VRect V3DTerrain2::WindowAround(const V3DVECTOR3& vCentre, float radius) const
{
    const float size = m_header.fBlockSize;
    // Rounded up, so that the radius is covered: 100 over blocks of 64 gives a reach of 2.
    const int reach = TruncateToInt(std::ceil(radius / size));
    const auto [left, right] = SlideInto(TruncateToInt((vCentre.x - m_area.left) / size), reach, m_header.iColumns);
    // Rows are counted from the top edge towards smaller z, hence the reversed difference.
    const auto [top, bottom] = SlideInto(TruncateToInt((m_area.top - vCentre.z) / size), reach, m_header.iRows);
    return {left, top, right, bottom};
}

bool V3DTerrain2::SetLoadCentre(const V3DVECTOR3& vCentre)
{
    if (!m_bLoaded)
        return false;
    // Stored even when the window stays the same, because UpdateVisibleBlocks centres the view
    // window on it.
    m_vLoadCentre = vCentre;
    const VRect window = WindowAround(vCentre, m_fActiveRadius);
    if (window == m_active.rect)
        return true;

    // The batches were built from bare block pointers, so they are emptied before any block is
    // unloaded.
    m_render.ResetBatches();
    ActiveArea previous = std::exchange(m_active, {window, {}});
    m_active.aBlocks.resize(window.Width() * window.Height());
    // Without overlap there is nothing around the centre to stand on, so the whole new window is
    // loaded at once and not queued.
    const bool jumped = VIntersectRect(window, previous.rect).IsEmpty();
    // What leaves goes first, so that a jump never holds two windows.
    for (auto& pBlock : previous.aBlocks) {
        if (pBlock && !window.Contains(pBlock->GetColumn(), pBlock->GetRow()))
            UnloadBlock(std::move(pBlock));
    }
    for (int row = window.top; row < window.bottom; ++row) {
        for (int column = window.left; column < window.right; ++column) {
            // Blocks in both windows only change slots. When a 5 x 5 window moves by one column,
            // 20 are swapped over and 5 are queued. A null slot stays null, and its number is
            // still in the queue.
            if (previous.rect.Contains(column, row))
                m_active.aBlocks[m_active.IndexOf(row, column)].swap(previous.aBlocks[previous.IndexOf(row, column)]);
            else if (jumped)
                LoadBlock(row, column);
            else
                m_pendingBlocks.push_back(row * m_header.iColumns + column);
        }
    }
    return true;
}

void V3DTerrain2::LoadPendingBlocks()
{
    // Numbers that turn out to be stale count towards the limit too.
    for (int taken = 0; taken < m_iLoadBlocksPerUpdate && !m_pendingBlocks.empty(); ++taken) {
        // Undoes row * columns + column: with 10 columns, 37 is row 3, column 7.
        const auto [row, column] = std::div(m_pendingBlocks.front(), m_header.iColumns);
        m_pendingBlocks.pop_front();
        // The window may have moved on since the number was queued, and a block that left and came
        // back can be queued twice.
        if (m_active.rect.Contains(column, row) && !GetBlock(row, column))
            LoadBlock(row, column);
    }
}

V3DTerrain2Block* V3DTerrain2::GetBlock(int row, int column) const
{
    // Positions off the terrain are outside the window too, so callers may ask for the neighbours
    // of an edge block.
    return m_active.rect.Contains(column, row) ? m_active.aBlocks[m_active.IndexOf(row, column)].get() : nullptr;
}

void V3DTerrain2::LoadBlock(int row, int column)
{
    std::unique_ptr<V3DTerrain2Block> pBlock = m_pLoader->LoadBlock(row, column);
    // The block remembers whether it got its mask, so that UnloadBlock gives back only a reference
    // that was taken.
    if (pBlock)
        pBlock->SetHoldsMask(!m_bNoRender && LoadMask(pBlock->GetMaskIndex()));
    m_active.aBlocks[m_active.IndexOf(row, column)] = std::move(pBlock);
}

void V3DTerrain2::UnloadBlock(std::unique_ptr<V3DTerrain2Block> pBlock)
{
    // Done first, while the block is still here to name its mask.
    if (pBlock->HoldsMask())
        UnloadMask(pBlock->GetMaskIndex());
    m_pLoader->UnloadBlock(std::move(pBlock));
}

const V3DTerrain2Mask* V3DTerrain2::GetMask(int index) const
{
    // The lock covers the lookup alone. The pointer is good until the last reference is given back
    // or Release clears the map.
    const VScopedLock lock(m_csMasks);
    const auto found = m_masks.find(index);
    return found != m_masks.end() ? found->second.pMask.get() : nullptr;
}

bool V3DTerrain2::LoadMask(int index)
{
    // The lock is never held while the disk is read.
    std::unique_ptr<V3DTerrain2Mask> pMask;
    // Only the first block of a mask area loads it; the others just add a reference.
    if (!GetMask(index)) {
        pMask = index >= 0 && index < m_header.iMaskCount ? m_pLoader->LoadMask(index) : nullptr;
        if (!pMask)
            return V3DFail("V3DTerrain2::LoadMask, Failed to load mask area !");
    }

    const VScopedLock lock(m_csMasks);
    MaskEntry& entry = m_masks[index];
    // Four blocks on one mask area bring the count to 4, and the mask is erased when the fourth of
    // them is unloaded.
    if (entry.iRefCount++ == 0)
        entry.pMask = std::move(pMask);
    return true;
}

void V3DTerrain2::UnloadMask(int index)
{
    const VScopedLock lock(m_csMasks);
    // Each call must match a LoadMask that returned true, or the count falls too early.
    if (--m_masks[index].iRefCount == 0)
        m_masks.erase(index);
}

V3DTexture* V3DTerrain2::AcquireTexture(std::uint32_t index)
{
    if (index >= m_aTextures.size() || m_aTextures[index].strFile.View().empty())
        return nullptr;
    TextureEntry& entry = m_aTextures[index];
    if (!entry.pTexture)
        entry.pTexture = m_pEngine->GetTextureMan()->Acquire(entry.strFile);
    // Nothing is counted when the texture could not be had, and the next call tries again.
    if (entry.pTexture)
        ++entry.iRefCount;
    return entry.pTexture.get();
}

void V3DTerrain2::ReleaseTexture(std::uint32_t index)
{
    // The file name stays in the table, so the texture can be acquired again later.
    if (index < m_aTextures.size() && m_aTextures[index].pTexture && --m_aTextures[index].iRefCount == 0)
        m_aTextures[index].pTexture.reset();
}

// Drawing

bool V3DTerrain2::Render(V3DViewport* pViewport)
{
    // Having nothing to draw counts as success.
    return !m_bLoaded || m_bNoRender || Draw(pViewport, std::nullopt);
}

bool V3DTerrain2::RenderForRefract(V3DViewport* pViewport, float height)
{
    if (!m_bLoaded || m_bNoRender)
        return true;
    // The vertex shader works out the fog, which table fog would override.
    const ScopeExit restore([this, table = m_pDevice->GetFogTableEnable()] { m_pDevice->SetFogTableEnable(table); });
    // The old setting was captured above and is put back on leaving, whatever Draw returns.
    m_pDevice->SetFogTableEnable(false);
    return Draw(pViewport, height);
}

bool V3DTerrain2::Draw(V3DViewport* pViewport, std::optional<float> refractHeight)
{
    const ScopedTiming timing(m_pEngine->GetStatistics(), V3DTiming::SceneRender);
    // Done for each pass, since the viewport's camera may differ from that of the last one.
    UpdateVisibleBlocks(pViewport);
    return m_render.Render(pViewport, refractHeight);
}

void V3DTerrain2::UpdateVisibleBlocks(V3DViewport* pViewport)
{
    if (!m_bLoaded || m_bNoRender)
        return;
    m_render.ResetBatches();
    m_aVisibleBlocks.clear();

    const V3DCameraBase& camera = *pViewport->GetCamera();
    // Centred on the last load centre and not on the camera, which only decides through its
    // frustum.
    const VRect window = WindowAround(m_vLoadCentre, m_fViewRadius);
    for (const auto& pBlock : m_active.aBlocks) {
        if (!pBlock)
            continue;
        const bool visible =
            window.Contains(pBlock->GetColumn(), pBlock->GetRow()) && camera.AABBInViewFrustum(pBlock->GetBlockAABB());
        // Blocks out of sight are marked as well, so that no level from an earlier pass is left on
        // them. With LOD off, visible ones stay at the finest.
        pBlock->SetLevel(visible ? V3DTerrain2LOD::kFinest : V3DTerrain2Block::kNotVisible);
        if (!visible)
            continue;
        const int row = pBlock->GetRow();
        const int column = pBlock->GetColumn();
        // In the order left, top, right, bottom; null where no block is loaded.
        pBlock->SetNeighbours({GetBlock(row, column - 1), GetBlock(row - 1, column), GetBlock(row, column + 1),
                               GetBlock(row + 1, column)});
        m_render.AddBlock(pBlock.get());
        m_aVisibleBlocks.push_back(pBlock.get());
    }
    // Waits for the loop to end, because it needs the whole list, and needs it not to be empty, as
    // it divides by its size.
    if (m_iLODType != LODType::Off && !m_aVisibleBlocks.empty())
        ChooseLevels(camera.GetPos());
}

int V3DTerrain2::LevelForDistance(float distance) const
{
    // Each comparison counts as 0 or 1. With distances of 200 and 400, 150 gives the finest level,
    // 250 one below it and 400 two below.
    return V3DTerrain2LOD::kFinest - (distance >= m_fNearLODDist) - (distance >= m_fFarLODDist);
}

void V3DTerrain2::ChooseLevels(const V3DVECTOR3& vEye)
{
    int dropForHeight = 0;
    if (m_iLODType == LODType::DistanceAndHeight) {
        float heightSum = 0;
        for (const V3DTerrain2Block* pBlock : m_aVisibleBlocks)
            heightSum += pBlock->GetBlockAABB().Center.y;
        // Measured from the mean height of the visible blocks' centres. With the same distances,
        // an eye 300 above it lowers every block by one level.
        const float altitude = vEye.y - heightSum / m_aVisibleBlocks.size();
        dropForHeight = (altitude > m_fNearLODDist) + (altitude > m_fFarLODDist);
    }

    for (V3DTerrain2Block* pBlock : m_aVisibleBlocks) {
        const V3DVECTOR3 offset = pBlock->GetBlockAABB().Center - vEye;
        // Horizontal, and taken from the block's near corner at best: for a block of 64 whose
        // centre is 240 away it is about 195, which is still below a near distance of 200.
        const float distance = std::hypot(offset.x, offset.z) - m_header.fBlockSize * kHalfDiagonal;
        pBlock->SetLevel(std::max(LevelForDistance(distance) - dropForHeight, V3DTerrain2LOD::kCoarsest));
    }

    // No block is left two levels from its neighbour.
    for (V3DTerrain2Block* pBlock : m_aVisibleBlocks) {
        for (const V3DTerrain2Block* pNeighbour : pBlock->GetNeighbours()) {
            // Blocks are only ever raised: one at kFinest - 2 beside one at kFinest becomes
            // kFinest - 1, and the finer block keeps its level.
            if (pNeighbour && pNeighbour->GetLevel() > pBlock->GetLevel() + 1)
                pBlock->SetLevel(pBlock->GetLevel() + 1);
        }
    }
}
