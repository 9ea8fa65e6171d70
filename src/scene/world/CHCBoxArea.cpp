/*
 * Reads one environment box from the companion file and brings records of every layout to the same
 * two sets of values. Load picks the layout by the companion's version, and only after a complete
 * read moves the box to the scene's place in the world. The field order in the two readers is the
 * file format itself, so a value that is moved or left out shifts everything read after it.
 */
#include "scene/world/CHCBoxArea.h"

#include "foundation/record/Record.h"

namespace {

constexpr std::uint32_t kFirstVersionWithTwoSets = 6;
constexpr std::uint32_t kFirstVersionWithIntensities = 8;
constexpr std::uint32_t kFirstVersionWithTwoColors = 9;
constexpr std::uint32_t kFirstVersionWithFourColors = 10;
constexpr std::uint32_t kFirstVersionWithUnderWaterFogB = 11;

// Since the two sets came, the fog under water has been the same everywhere but for its density.
constexpr float kUnderWaterFogStart = 1;
constexpr CHCBoxArea::Pair<float> kUnderWaterFogEnd = {50, 40};
constexpr V3DCOLOR kUnderWaterFogColor = 0xFF183E36;

template <class Record>
void FogFields(Record& record, CHCBoxArea::Fog& fog)
{
    record.Value(fog.fStart, fog.fEnd, fog.fDensity, fog.color);
}

template <class Record>
void BoxFields(Record& record, V3DOBB& box)
{
    record.Value(box.Center, box.Extents, box.XAxis, box.YAxis, box.ZAxis);
}

} // namespace

bool CHCBoxArea::Load(VFile& file, std::uint32_t uCompanionVersion, float fOriginX, float fOriginZ,
                      const V3DVECTOR3& vSunDirNow)
{
    BinaryReader record(file, uCompanionVersion);
    if (record.Since(kFirstVersionWithTwoSets)) {
        ReadLayout(record, uCompanionVersion);
    } else {
        ReadOldLayout(record);
        m_vSunDir = vSunDirNow;
    }
    if (!record)
        return false;

    // Positions in the file are relative to the scene's origin. Height is not shifted.
    m_box.Center += V3DVECTOR3(fOriginX, 0, fOriginZ);
    m_box.UpdateExtAxes();
    return true;
}

template <class Record>
void CHCBoxArea::ReadOldLayout(Record& record)
{
    std::uint32_t dwDefault = 0;
    std::uint32_t dwUnused = 0;
    record.Value(dwDefault);
    BoxFields(record, m_box);
    FogFields(record, m_aFog[0]);
    FogFields(record, m_aUnderWaterFog[0]);
    record.Value(m_aAmbient[0], m_aSunColor[0], m_aCarriedFloats, dwUnused, m_dwTransitionTime);
    record.Value(m_aSky[0][0], m_aSky[0][1], m_aSky[0][2], m_strSeventhName);

    m_bDefault = dwDefault != 0;
    m_dwFlags = 0;
    // An old record has one set only. Copying it to the second makes a blend of the two give the
    // same value at any time of day.
    m_aFog[1] = m_aFog[0];
    m_aUnderWaterFog[1] = m_aUnderWaterFog[0];
    m_aAmbient[1] = m_aAmbient[0];
    m_aSunColor[1] = m_aSunColor[0];
    m_aSunIntensity = {1, 1};
    m_aSky[1] = m_aSky[0];
}

template <class Record>
void CHCBoxArea::ReadLayout(Record& record, std::uint32_t uVersion)
{
    std::uint32_t dwDefault = 0;
    std::uint32_t dwUnused = 0;
    record.Value(dwDefault, m_dwFlags);
    BoxFields(record, m_box);
    FogFields(record, m_aFog[0]);
    FogFields(record, m_aUnderWaterFog[0]);
    FogFields(record, m_aFog[1]);
    record.Value(m_vSunDir, m_aAmbient[0], m_aSunColor[0], m_aAmbient[1], m_aSunColor[1]);
    record.Value(m_aCarriedFloats, dwUnused, m_dwTransitionTime, m_aCarriedValues);
    if (uVersion >= kFirstVersionWithIntensities)
        record.Value(m_aSunIntensity);
    if (uVersion >= kFirstVersionWithTwoColors)
        record.Value(m_aFurtherColors[0], m_aFurtherColors[1]);
    if (uVersion >= kFirstVersionWithFourColors)
        record.Value(m_aFurtherColors[2], m_aFurtherColors[3]);
    if (uVersion >= kFirstVersionWithUnderWaterFogB)
        FogFields(record, m_aUnderWaterFog[1]);
    else
        m_aUnderWaterFog[1].fDensity = m_aUnderWaterFog[0].fDensity;
    record.Value(m_aSky[0][0], m_aSky[0][1], m_aSky[0][2], m_aSky[1][0], m_aSky[1][1], m_aSky[1][2]);
    record.Value(m_strSeventhName);

    m_bDefault = dwDefault != 0;
    // This replaces what was just read for these three fields; they were read to keep the file
    // position right.
    for (int set = 0; set < 2; ++set) {
        m_aUnderWaterFog[set].fStart = kUnderWaterFogStart;
        m_aUnderWaterFog[set].fEnd = kUnderWaterFogEnd[set];
        m_aUnderWaterFog[set].color = kUnderWaterFogColor;
    }
    RaiseFogEnds();
}

void CHCBoxArea::RaiseFogEnds()
{
    for (Fog& fog : m_aFog) {
        // The fog must span at least one unit: a start of 50 with an end of 20 becomes 50 to 51.
        if (fog.fEnd < fog.fStart + 1)
            fog.fEnd = fog.fStart + 1;
    }
}

CHCBoxArea::Pair<V3DCOLORVALUE> CHCBoxArea::GetSunLight() const
{
    // The packed colours become float colours before the multiplication, so the intensity scales
    // each as a whole.
    return {V3DCOLORVALUE(m_aSunColor[0]) * m_aSunIntensity[0], V3DCOLORVALUE(m_aSunColor[1]) * m_aSunIntensity[1]};
}
