/*
 * Sets up the water, keeps its areas and settings, and advances its animation; the drawing methods
 * read the state kept here. Init creates the streams and the textures of simple water, and
 * SetSimpleWater(false) later adds the resources for mirroring. Whether m_pResources is null is
 * the one record of which kind of water is in use. Update moves the ripple matrices, the texture
 * sequences and the surf, and once in a while picks the height of the mirroring plane from the
 * area nearest to the eye.
 */
#include "terrain/water/V3DTerrainWater.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/texture/V3DTextureMan.h"
#include "terrain/water/WaterResources.h"

#include <algorithm>

namespace {

// In milliseconds, as are the other times here: about 30 frames a second.
constexpr int kFrameTime = 33;
constexpr int kHeightRefreshTime = 1000;
// A twentieth of the texture a second, so a whole turn takes 20 seconds.
constexpr float kDriftPerMs = 0.00005f;
// 25 degrees a second, so a circle takes 14.4 seconds.
constexpr float kDegreesPerMs = 0.025f;
constexpr float kSecondsPerMs = 0.001f;
/// The wave stream has twice as many, and its indices have 16 bits.
constexpr int kMostVertices = 32768;

constexpr V3DMATRIX4 RippleMatrix(float scale, float u, float v)
{
    V3DMATRIX4 matrix = V3DScaling(scale, scale, 1);
    matrix._31 = u;
    matrix._32 = v;
    return matrix;
}

// In use from Init until SetScrollWater changes the mode, whichever mode that is.
constexpr std::array kFirstRipples{RippleMatrix(8, 0.05f, 0), RippleMatrix(2, 0.05f, 0)};
constexpr std::array kScrollingRipples{RippleMatrix(4, 0, 0), RippleMatrix(1, 0, 0)};
// The second matrix's offset is the arm that MoveRipples turns, so its length, 0.5, is the radius
// of the circle.
constexpr std::array kRotatingRipples{RippleMatrix(8, 0.5f, 0.5f), RippleMatrix(2, 0.5f, 0)};

/// Whole turns of a texture make no difference, and would cost precision.
void Drift(float& offset, float distance)
{
    // fmod keeps the sign, so an offset that drifts backwards stays between -1 and 0. From 0.98, a
    // step of 0.05 leads to 0.03.
    offset = std::fmod(offset + distance, 1.0f);
}

} // namespace

// A frame that is not loaded leaves the stage as it was; the normal maps, for one, are dropped
// while the water is simple.
void V3DTerrainWater::Sequence::Appear(int stage, int frame) const
{
    if (frame < std::ssize(aFrames))
        aFrames[frame]->Appear(stage);
}

// Defined here, like the destructor, because the unique_ptr needs the complete WaterResources,
// which the header only declares.
V3DTerrainWater::V3DTerrainWater() = default;

V3DTerrainWater::~V3DTerrainWater()
{
    Release();
}

bool V3DTerrainWater::Init(V3DDevice* pDevice, V3DViewport* pViewport, V3DCamera* pCamera, int iMaxVerts, int iMaxFaces)
{
    Release();
    m_pDevice = pDevice;
    m_pViewport = pViewport;
    m_pCamera = pCamera;
    m_material.Init(pDevice);
    // The picture passes cut the scene at the water plane with a user clip plane, so a device
    // needs at least one.
    m_bCanReflect = pDevice->TestPixelShaderVersion(1, 4) && pDevice->GetCaps().maxUserClipPlanes > 0;
    m_bRenderRefract = false;

    if (!CreateStream(std::min(iMaxVerts, kMostVertices), iMaxFaces))
        return V3DFail("V3DTerrainWater::Init(), failed to create stream!");
    if (!LoadTextures())
        return V3DFail("V3DTerrainWater::Init(), failed to load textures needed!");
    InitAnimation();
    return true;
}

// Also the first step of Init, so it must cope with an object that holds nothing. Settings such as
// colours, fog and edge depth survive it.
bool V3DTerrainWater::Release()
{
    m_material.Release();
    ReleaseAreas();
    m_pResources.reset();
    m_pSimpleReflection.reset();
    m_pWaveTexture.reset();
    for (Sequence* pSequence : {&m_simpleFrames, &m_normalFrames, &m_causticFrames}) {
        pSequence->aFrames.clear();
        pSequence->iCurrent = 0;
    }
    m_waveStream.Release();
    m_waterStream.Release();
    m_bCanReflect = false;
    m_pDevice = nullptr;
    return true;
}

bool V3DTerrainWater::CreateStream(int iMaxVerts, int iMaxFaces)
{
    constexpr std::uint32_t kPool = V3DSTRM_DEFAULTPOOL;
    constexpr std::uint32_t kWaveFormat = gpu::kVertexXYZ | gpu::kVertexDiffuse | gpu::kVertexTex1;
    // One cell of water is a quad: four vertices and two triangles.
    const bool holdsACell = iMaxVerts >= 4 && iMaxFaces >= 2;
    if (!holdsACell || !m_waterStream.Init(m_pDevice, V3DVT_POS_NORMAL_TEX1, iMaxVerts, 3 * iMaxFaces, kPool, kPool))
        return V3DFail("V3DTerrainWater::CreateStream(), fail to create stream!");
    return m_waveStream.Init(m_pDevice, sizeof(WaveVertex), kWaveFormat, 2 * iMaxVerts, 2 * 3 * iMaxFaces, kPool, kPool)
           || V3DFail("V3DTerrainWater::CreateStream(), fail to create wave stream!");
}

// The normal maps are left to SetSimpleWater, since simple water does without them.
bool V3DTerrainWater::LoadTextures()
{
    m_pSimpleReflection = m_pDevice->GetV3DEngine()->GetTextureMan()->Acquire("textures\\water\\waterreflect.bmp");
    if (!m_pSimpleReflection)
        return V3DFail("V3DTerrainWater::LoadTextures(), fail to load reflect simple texture");
    return LoadSequence(m_simpleFrames) && LoadSequence(m_causticFrames)
           && LoadTexture("textures\\water\\wave1.dds", m_pWaveTexture);
}

bool V3DTerrainWater::LoadTexture(const char* szFile, V3DTexturePtr& pTexture) const
{
    pTexture = m_pDevice->GetV3DEngine()->GetTextureMan()->Acquire(szFile);
    return pTexture || V3DFail("V3DTerrainWater::LoadTextures(), fail to load texture [%s]", szFile);
}

/// The frames that it lacks.
bool V3DTerrainWater::LoadSequence(Sequence& sequence) const
{
    // Starting at the current size lets a retry go on after a failure: if frame 12 failed, frames
    // 0 to 11 are kept and 12 is tried next.
    for (int frame = static_cast<int>(sequence.aFrames.size()); frame < sequence.iCount; ++frame) {
        VString file;
        file.Format(sequence.szFileFormat, frame);
        V3DTexturePtr pFrame;
        if (!LoadTexture(file, pFrame))
            return false;
        sequence.aFrames.push_back(std::move(pFrame));
    }
    return true;
}

/// On failure the water is simple.
bool V3DTerrainWater::LoadWaterResources()
{
    // The old resources go first, so the two sets never exist together. The new set is loaded into
    // a local and kept only when complete, so a failure leaves the pointer null.
    m_pResources.reset();
    auto pResources = std::make_unique<WaterResources>();
    if (pResources->Load(*m_pDevice, *m_pViewport, *m_pCamera, m_bRenderRefract))
        m_pResources = std::move(pResources);
    return !IsSimpleWater();
}

// Settings

void V3DTerrainWater::SetScrollWater(bool bScroll)
{
    // Asking for the mode already in use leaves the offsets alone; otherwise the ripples would
    // jump.
    if (std::exchange(m_bScroll, bScroll) != bScroll)
        m_aRippleMatrices = bScroll ? kScrollingRipples : kRotatingRipples;
}

bool V3DTerrainWater::SetSimpleWater(bool bSimple)
{
    if (!m_bCanReflect || bSimple == IsSimpleWater())
        return true;
    if (!bSimple)
        return LoadWaterResources() && LoadSequence(m_normalFrames);
    m_pResources.reset();
    m_normalFrames.aFrames.clear();
    return true;
}

bool V3DTerrainWater::SetRenderRefract(bool bRefract)
{
    if (IsSimpleWater() || bRefract == m_bRenderRefract)
        return true;
    // Stored before loading, because Load is told by this flag what to prepare.
    m_bRenderRefract = bRefract;
    return LoadWaterResources();
}

void V3DTerrainWater::SetDayNightFactor(float factor)
{
    m_fDayNightFactor = std::clamp(factor, 0.0f, 1.0f);
}

// Areas

bool V3DTerrainWater::AddWaterArea(std::unique_ptr<V3DWaterArea> pArea)
{
    m_aAreas.push_back(std::move(pArea));
    return true;
}

bool V3DTerrainWater::DeleteWaterAreaByID(int id)
{
    if (const auto found = std::ranges::find(m_aAreas, id, &V3DWaterArea::GetID); found != m_aAreas.end())
        m_aAreas.erase(found);
    return true;
}

bool V3DTerrainWater::ReleaseAreas()
{
    m_aAreas.clear();
    return true;
}

const V3DWaterArea* V3DTerrainWater::FindWaterAt(const V3DVECTOR3& vPos) const
{
    for (const auto& pArea : m_aAreas) {
        if (pArea->Holds(vPos))
            return pArea->IsWater(vPos) ? pArea.get() : nullptr;
    }
    return nullptr;
}

bool V3DTerrainWater::IsUnderWater(const V3DVECTOR3& vPos) const
{
    const V3DWaterArea* pArea = FindWaterAt(vPos);
    // A point exactly at the surface is not under it.
    return pArea && vPos.y < pArea->GetHeight();
}

float V3DTerrainWater::GetWaterHeight(const V3DVECTOR3& vPos) const
{
    const V3DWaterArea* pArea = FindWaterAt(vPos);
    return pArea ? pArea->GetHeight() : 0;
}

V3DWaterArea* V3DTerrainWater::GetNearestArea(const V3DVECTOR3& vPos, bool bIncludeSimple) const
{
    constexpr std::int64_t kTooFar = 999999;
    V3DWaterArea* pNearest = nullptr;
    std::int64_t least = kTooFar;
    for (const auto& pArea : m_aAreas) {
        if (pArea->IsAlwaysSimple() && !bIncludeSimple)
            continue;
        // An area without a distance counts as kTooFar, which is not less than the starting value,
        // so it cannot win. Of two equally near areas the earlier one is kept.
        if (const std::int64_t distance = pArea->DistanceToWater(vPos).value_or(kTooFar); distance < least) {
            least = distance;
            pNearest = pArea.get();
        }
    }
    return pNearest;
}

// Animation

void V3DTerrainWater::InitAnimation()
{
    struct Start {
        std::array<float, 5> aKeys;
        float fTime;
        V3DMATRIX4 matrix;
    };
    constexpr std::array kLongSwell{-0.6f, -0.35f, 0.0f, 0.35f, 0.5f};
    constexpr std::array kShortSwell{-0.3f, -0.175f, 0.0f, 0.175f, 0.25f};
    constexpr std::array kDurations{1.0f, 2.0f, 3.0f, 4.0f};
    constexpr Start kStarts[] = {{kLongSwell, 0, g_matIdentity},
                                 {kLongSwell, 2.5f, V3DTranslate(0.5f, 0, 0)},
                                 {kShortSwell, 0.4f, V3DScaling(V3DVECTOR3(0.5f))}};

    for (std::size_t i = 0; i < m_aWaveLayers.size(); ++i) {
        // The fresh curve puts the clock back to 0, so the Advance below starts each layer at
        // exactly its own time and the three do not swell together.
        m_aWaveLayers[i] = {{}, kStarts[i].matrix};
        m_aWaveLayers[i].curve.Init(kDurations, kStarts[i].aKeys);
        m_aWaveLayers[i].curve.Advance(kStarts[i].fTime);
    }
    m_aRippleMatrices = kFirstRipples;
    m_iFrameTime = 0;
    // Makes the first Update look up the water height at once.
    m_iHeightCountdown = 0;
}

bool V3DTerrainWater::Update(int iDeltaTime)
{
    if (!m_pDevice)
        return true;
    MoveRipples(iDeltaTime);
    StepSequences(iDeltaTime);

    m_iHeightCountdown -= iDeltaTime;
    if (m_iHeightCountdown <= 0) {
        m_iHeightCountdown = kHeightRefreshTime;
        RefreshWaterHeight();
    }
    // Only the height is overwritten; the layer's scale and shift stay. A long swell from -0.6 to
    // 0.5 moves it from 0.3 down to -0.25.
    for (WaveLayer& layer : m_aWaveLayers)
        layer.matrix._42 = -layer.curve.Advance(iDeltaTime * kSecondsPerMs) / 2;
    return true;
}

void V3DTerrainWater::MoveRipples(int iDeltaTime)
{
    // When scrolling, the layers move in opposite directions along the first axis and together
    // along the second. Otherwise the first stands still and the second circles.
    auto& [fine, coarse] = m_aRippleMatrices;
    if (m_bScroll) {
        const float distance = iDeltaTime * kDriftPerMs;
        Drift(fine._31, distance);
        Drift(fine._32, distance);
        Drift(coarse._31, -distance);
        Drift(coarse._32, distance);
    } else {
        const V3DVECTOR3 offset =
            V3DVECTOR3(coarse._31, coarse._32, 0) * V3DRotateZ(V3DDegToRad(iDeltaTime * kDegreesPerMs));
        coarse._31 = offset.x;
        coarse._32 = offset.y;
    }
}

void V3DTerrainWater::StepSequences(int iDeltaTime)
{
    m_iFrameTime += std::max(iDeltaTime, 0);
    // All sequences step by the same number of frames, so the remainder is taken after the loop.
    // With 20 ms left over and 50 new ones, 70 ms make two frames and leave 4. Sequences without
    // textures step too, which keeps iCurrent below iCount for when they are loaded.
    for (Sequence* pSequence : {&m_simpleFrames, &m_normalFrames, &m_causticFrames})
        pSequence->iCurrent = (pSequence->iCurrent + m_iFrameTime / kFrameTime) % pSequence->iCount;
    m_iFrameTime %= kFrameTime;
}

void V3DTerrainWater::RefreshWaterHeight()
{
    const V3DCameraBase* pActive = m_pDevice->GetV3DEngine()->GetActiveCamera();
    // Without a suitable area the last height stays.
    if (const V3DWaterArea* pArea = GetNearestArea((pActive ? pActive : m_pCamera)->GetPos(), false))
        m_fWaterHeight = pArea->GetHeight();
}
