/*
 * Fills the index table that splits each run of four vertices into two triangles.
 */
#include "engine/sprite/V3DImageModelMan.h"

bool V3DImageModelMan::Init(V3DDevice* pDevice)
{
    constexpr std::size_t kVerticesPerQuad = 4;
    constexpr std::size_t kCorners[kIndicesPerQuad] = {0, 1, 3, 1, 2, 3};

    m_pDevice = pDevice;
    // Entry 8 belongs to quad 1 and corner 3, so it becomes 4 + 3 = 7.
    for (std::size_t i = 0; i < m_aIndices.size(); ++i)
        m_aIndices[i] =
            static_cast<std::uint16_t>(i / kIndicesPerQuad * kVerticesPerQuad + kCorners[i % kIndicesPerQuad]);
    return true;
}
