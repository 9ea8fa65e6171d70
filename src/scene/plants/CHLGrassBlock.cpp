#include "scene/plants/CHLGrassBlock.h"

#include "foundation/math/V3DMatrix.h"
#include "foundation/random/VUniversalRandom.h"
#include "scene/plants/CHLGrassBitsMap.h"
#include "scene/plants/CHLGrassLand.h"
#include "scene/plants/CHLGrassType.h"
#include "terrain/land/V3DTerrain2.h"

#include <cmath>

namespace {

// The universal generator's two seed ranges.
constexpr int kSeedRange1 = 31328;
constexpr int kSeedRange2 = 30081;

/// Blades sink a little, so that none shows its root above uneven ground.
constexpr float kSink = 0.02f;
constexpr float kFullTurn = 6.28f;
/// The spread of the wave index that each blade draws, and where the field's wave starts along x.
constexpr float kWaveJitter = 10.0f;
constexpr float kWaveOrigin = 10000.0f;
constexpr float kWavePerUnit = 2.0f;
/// Beyond this a wave index has no integer; such far blades follow entry 0.
constexpr float kWaveLimit = 1e18f;

/// The cell step for a density factor: 1 visits every cell, and 5 none.
int CellStep(float density)
{
    return 5 - static_cast<int>(4 * density + 0.5f);
}
constexpr int kNoCells = 5;

} // namespace

void CHLGrassBlock::Init(CHLGrassBitsMap* pMap, const VRect& rect)
{
    m_pMap = pMap;
    m_rc = rect;
    const V3DVECTOR3& vOrigin = pMap->GetOrigin();
    const float size = pMap->GetCellSize();
    const V3DVECTOR3 vMins(vOrigin.x + rect.left * size, 0, vOrigin.z - rect.bottom * size);
    const V3DVECTOR3 vMaxs(vOrigin.x + rect.right * size, kTop, vOrigin.z - rect.top * size);
    m_aabb = V3DAABB::FromMinsMaxs(vMins, vMaxs);
    m_vCenter = m_aabb.Center;
}

void CHLGrassBlock::Release()
{
    m_aVerts.clear();
    m_aVerts.shrink_to_fit();
    m_iNumBlades = 0;
    m_bBuilt = m_bQueued = m_bRemove = false;
}

void CHLGrassBlock::Build()
{
    Release();
    const CHLGrassType* pType = m_pMap->GetType();
    if (!pType)
        return;
    const CHLGrassTypeParams& params = pType->GetParams();
    const CHLGrassLand& land = *pType->GetLand();
    const V3DTerrain2* pTerrain = land.GetTerrain();
    const float size = m_pMap->GetCellSize();

    // The seed comes from the place alone, so the block always grows the same blades.
    VUniversalRandom random;
    random.Init((m_rc.left + m_rc.top) % kSeedRange1, (m_rc.left + m_rc.top) % kSeedRange2);

    const int step = CellStep(land.GetDensity());
    if (step < kNoCells) {
        const int stride = std::max(step, 1);
        int count = 0;
        for (int row = m_rc.top; row < m_rc.bottom; row += stride) {
            for (int column = m_rc.left; column < m_rc.right; column += stride)
                count += m_pMap->IsCellSet(column, row);
        }

        const std::span<const GrassVertex> aModel = pType->GetVerts();
        m_aVerts.reserve(count * aModel.size());
        const V3DVECTOR3& vOrigin = m_pMap->GetOrigin();
        V3DVECTOR3 vRowStart(vOrigin.x + m_rc.left * size, vOrigin.y, vOrigin.z - m_rc.top * size);
        for (int row = m_rc.top; row < m_rc.bottom; row += stride, vRowStart.z -= size) {
            V3DVECTOR3 vCell = vRowStart;
            for (int column = m_rc.left; column < m_rc.right; column += stride, vCell.x += size) {
                // Every visited cell draws its numbers, so one bit more or less moves no other blade.
                V3DVECTOR3 vPoint = vCell;
                vPoint.x += random.RandFloat(-0.5f, 0.5f) * size;
                vPoint.z += random.RandFloat(-0.5f, 0.5f) * size;
                const float angle = random.RandFloat(0, kFullTurn);
                const float scale =
                    random.RandFloat(1 - params.fSizeVariation, 1 + params.fSizeVariation) * params.fSize;
                const float wave = random.RandFloat(0, kWaveJitter) + kWavePerUnit * std::fabs(vPoint.x - kWaveOrigin);
                if (!m_pMap->IsCellSet(column, row))
                    continue;

                vPoint.y = (pTerrain ? pTerrain->GetPosHeight(vPoint) : 0) - kSink;
                const V3DMATRIX4 place = V3DRotateY(angle) * V3DScaling(scale, scale, scale) * V3DTranslate(vPoint);
                const float waveIndex =
                    std::isfinite(wave) && wave < kWaveLimit
                        ? static_cast<float>(static_cast<std::int64_t>(wave) % CHLGrassLand::kWaveCount)
                        : 0;
                for (GrassVertex vertex : aModel) {
                    vertex.pos = vertex.pos * place;
                    vertex.fWave = waveIndex;
                    vertex.fSway *= params.fSwayScale;
                    m_aVerts.push_back(vertex);
                }
                ++m_iNumBlades;
            }
        }
    }
    m_bBuilt = true;
    m_bQueued = m_bRemove = false;
}
