/*
 * Reads a grid of water cells with its shore waves from a versioned record and answers where water
 * lies. Load fills the grid, then UpdateAll derives the box and the wave vertices from it; ShiftTo
 * repeats that step after a move. Position queries turn a point into a row and column relative to
 * the centre. To draw the waves, a caller sums their vertices and faces, reserves that much room
 * and has them copied in the same order.
 */
#include "terrain/water/V3DWaterArea.h"

#include "engine/core/V3DLog.h"
#include "foundation/math/VRounding.h"
#include "foundation/record/Record.h"
#include "terrain/water/V3DTerrainWater.h"

namespace {

constexpr std::uint32_t kOldestVersion = 0x10000000;
constexpr std::uint32_t kFirstVersionWithWaves = 0x10001000;
constexpr std::uint32_t kFirstVersionWithSpareValue = 0x10002000;
constexpr std::uint32_t kFirstVersionWithSimpleFlag = 0x10003000;
constexpr float kBoxHeight = 1000;

} // namespace

bool V3DWaterArea::Load(const V3DTerrainWater* pWater, VFile* pFile)
{
    *this = {};
    const bool read = Read(*pFile);
    if (!read)
        *this = {};
    // Set after the resets above, which would clear it. UpdateAll also runs after a failure, so
    // that the box matches the emptied grid.
    m_pWater = pWater;
    UpdateAll();
    return read;
}

bool V3DWaterArea::Read(VFile& file)
{
    BinaryReader record(file);
    const auto version = record.Get<std::uint32_t>();
    // The two oldest versions must match exactly, while anything from 0x10002000 on passes:
    // 0x10001001 is refused, 0x10002001 is read. A failed read of the version itself is reported
    // further down.
    if (record && version != kOldestVersion && version != kFirstVersionWithWaves
        && version < kFirstVersionWithSpareValue)
        return V3DFail("V3DWaterArea::Load(), version [%x] is not supported now!", version);

    record.SetVersion(version);
    ReadGrid(record);
    const std::size_t waveCount = record.Since(kFirstVersionWithWaves) ? record.CountOrNone({}) : 0;
    if (!record)
        return V3DFail("V3DWaterArea::Load(), read from the file failed!");
    // Each wave reads its own version and data straight from the file, so the grid and the count
    // must have been read by now.
    while (m_aWaves.size() < waveCount) {
        if (!m_aWaves.emplace_back().Load(&file))
            return V3DFail("V3DWaterArea::Load(), failed to load one wave!");
    }
    return true;
}

void V3DWaterArea::ReadGrid(Record& record)
{
    record.Value(m_iID);
    if (record.Since(kFirstVersionWithWaves))
        record.Value(m_color);
    record.Value(m_fHeight);
    if (record.Since(kFirstVersionWithSpareValue))
        record.Skip(sizeof(float));
    record.Value(m_iWidth, m_iLength, m_fCellSize, m_vCentre);
    if (record.Since(kFirstVersionWithSimpleFlag))
        record.Value(m_bAlwaysSimple);
    // A cell size that is not a number fails the comparison with 0, and infinity fails the last
    // test. Positions are later divided by this size.
    record.Check(m_iWidth >= 0 && m_iLength >= 0 && m_fCellSize > 0 && std::isfinite(m_fCellSize), "invalid grid");
    // Multiplied in 64 bits, since 70000 by 70000 cells would overflow an int.
    record.Items(m_aCells, std::int64_t{m_iWidth} * m_iLength);
    // Nothing bounds the other side of a grid without cells.
    if (m_aCells.empty())
        m_iWidth = m_iLength = 0;
}

void V3DWaterArea::UpdateAll()
{
    for (V3DWaterWave& wave : m_aWaves)
        wave.UpdateVB();
    // The box takes half sizes: 10 cells of 40 units reach 200 to either side of the centre.
    m_box = V3DAABB::FromCenterExts({m_vCentre.x, kBoxHeight / 2, m_vCentre.z},
                                    V3DVECTOR3(m_iWidth * m_fCellSize, kBoxHeight, m_iLength * m_fCellSize) / 2);
}

void V3DWaterArea::ShiftTo(const V3DVECTOR3& vCentre)
{
    // The shift is measured from the old centre, so the waves must move before the centre is
    // replaced.
    for (V3DWaterWave& wave : m_aWaves)
        wave.SetDeltaPos(vCentre - m_vCentre);
    m_vCentre = vCentre;
    UpdateAll();
}

int V3DWaterArea::ColumnAt(const V3DVECTOR3& vPos) const
{
    // With 10 cells of 40 units around x = 0, x = -190 gives 0.25 and so column 0. The result is
    // not limited to the grid; callers must clamp it or cope.
    return TruncateToInt((vPos.x - m_vCentre.x) / m_fCellSize + m_iWidth * 0.5f);
}

int V3DWaterArea::RowAt(const V3DVECTOR3& vPos) const
{
    return TruncateToInt((m_vCentre.z - vPos.z) / m_fCellSize + m_iLength * 0.5f);
}

bool V3DWaterArea::Holds(const V3DVECTOR3& vPos) const
{
    return std::fabs(vPos.x - m_vCentre.x) < m_box.Extents.x && std::fabs(vPos.z - m_vCentre.z) < m_box.Extents.z;
}

bool V3DWaterArea::IsWater(const V3DVECTOR3& vPos) const
{
    // The test for no cells must come first, because clamping to an upper limit of -1 is
    // undefined.
    return !m_aCells.empty()
           && CellAt(std::clamp(RowAt(vPos), 0, m_iLength - 1), std::clamp(ColumnAt(vPos), 0, m_iWidth - 1)) != 0;
}

std::optional<std::int64_t> V3DWaterArea::DistanceToWater(const V3DVECTOR3& vPos) const
{
    const std::int64_t fromRow = RowAt(vPos);
    const std::int64_t fromColumn = ColumnAt(vPos);
    std::optional<std::int64_t> least;
    for (int row = 0; row < m_iLength; ++row) {
        for (int column = 0; column < m_iWidth; ++column) {
            // The point's row and column are not clamped, so steps outside the grid count too.
            // From row 2, column 3 to row 5, column 1 it is 3 + 2 = 5.
            const std::int64_t distance = std::abs(fromRow - row) + std::abs(fromColumn - column);
            if (CellAt(row, column) != 0)
                least = std::min(distance, least.value_or(distance));
        }
    }
    return least;
}

int V3DWaterArea::GetWaveVertCount() const
{
    int count = 0;
    for (const V3DWaterWave& wave : m_aWaves)
        count += wave.GetVertCount();
    return count;
}

int V3DWaterArea::GetWaveFaceCount() const
{
    int count = 0;
    for (const V3DWaterWave& wave : m_aWaves)
        count += wave.GetFaceCount();
    return count;
}

void V3DWaterArea::CopyWaveToBuffer(WaveVertex* pVertices, std::uint16_t* pIndices, int iBaseVertex)
{
    for (V3DWaterWave& wave : m_aWaves) {
        // Needs the water that Load has set. After a wave of 12 vertices the next one's indices
        // start 12 higher.
        wave.CopyToBuffer(pVertices, pIndices, iBaseVertex, m_pWater->GetDayNightFactor());
        pVertices += wave.GetVertCount();
        iBaseVertex += wave.GetVertCount();
        pIndices += 3 * wave.GetFaceCount();
    }
}
