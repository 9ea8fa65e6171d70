/*
 * Holds the points of one piece or of several joined pieces, under a flag that tells whether they
 * were created. Both ways to create assert that the flag is clear, Release clears it for another
 * use, and Replace needs it set.
 */
#include "TBFWEditorLib/mesh/CharVerticesBuffer.h"

#include "TBFWEditorLib/base/FWAssert.h"

bool CharVerticesBuffer::Create(int count)
{
    FW_ASSERT(count > 0);
    FW_ASSERT(!m_bCreated);
    m_aVertices.assign(static_cast<std::size_t>(count), {});
    m_bCreated = true;
    return true;
}

bool CharVerticesBuffer::Create(std::span<const CharVerticesBuffer* const> buffers)
{
    FW_ASSERT(!m_bCreated);
    if (buffers.empty())
        return false;

    std::size_t total = 0;
    for (const CharVerticesBuffer* pBuffer : buffers)
        total += pBuffer->IsCreated() ? pBuffer->m_aVertices.size() : 0;
    // A lone point makes no edge, so it is not taken over; the buffer stays uncreated and empty
    // although the result is true.
    if (total <= 1)
        return true;

    m_aVertices.reserve(total);
    for (const CharVerticesBuffer* pBuffer : buffers) {
        if (pBuffer->IsCreated())
            m_aVertices.insert(m_aVertices.end(), pBuffer->m_aVertices.begin(), pBuffer->m_aVertices.end());
    }
    m_bCreated = true;
    return true;
}

bool CharVerticesBuffer::SetVertex(int index, double x, double y)
{
    // An uncreated buffer counts -1, so it refuses every index.
    if (index < 0 || index >= GetCount())
        return false;
    m_aVertices[static_cast<std::size_t>(index)] = {x, y};
    return true;
}

void CharVerticesBuffer::Release()
{
    m_aVertices = {};
    m_bCreated = false;
}

void CharVerticesBuffer::Replace(std::vector<CharVertex> vertices)
{
    FW_ASSERT(m_bCreated);
    FW_ASSERT(!vertices.empty());
    m_aVertices = std::move(vertices);
}
