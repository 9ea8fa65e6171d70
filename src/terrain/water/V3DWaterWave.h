#pragma once

#include "foundation/math/V3DVector.h"
#include "terrain/DayNightBlend.h"

#include <vector>

class VFile;

struct WaveVertex {
    V3DVECTOR3 pos;
    V3DCOLOR color = 0;
    float u = 0, v = 0;
};

/// The surf along a stretch of shore: a strip of three rows beside a line, of which the outer two are transparent.
class V3DWaterWave {
public:
    bool Load(VFile* pFile);
    /// Builds the strip anew.
    void UpdateVB();
    void SetDeltaPos(const V3DVECTOR3& vDelta);

    /// In the colours of that time of day. `iBaseVertex` is added to each index.
    void CopyToBuffer(WaveVertex* pVertices, std::uint16_t* pIndices, int iBaseVertex, float dayNightFactor);

    int GetVertCount() const { return static_cast<int>(m_aVertices.size()); }
    int GetFaceCount() const
    {
        return m_aPoints.empty() ? 0 : kFacesPerSegment * (static_cast<int>(m_aPoints.size()) - 1);
    }

private:
    static constexpr int kRows = 3;
    static constexpr int kFacesPerSegment = 4;

    /// The last point has the segment that ends at it.
    V3DVECTOR3 SegmentAt(std::size_t point) const;
    V3DVECTOR3 OffsetAt(std::size_t point) const;
    void UpdateColors();

    float m_fWidth = 1;
    std::vector<V3DVECTOR3> m_aPoints;
    std::vector<V3DCOLOR> m_aDayColors; ///< one for each vertex, as are the next
    std::vector<V3DCOLOR> m_aNightColors;
    std::vector<WaveVertex> m_aVertices;
    DayNightBlend m_blend;
};
