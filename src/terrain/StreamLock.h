/*
 * Locks a range of vertices and then one of indices on construction, and unlocks on destruction
 * whatever was opened. Test the object before using its pointers, and keep the stream alive for
 * longer than the lock.
 */
#pragma once

#include "engine/stream/V3DStream.h"

/// Holds a stretch of both buffers of a stream open. A count of 0 opens the rest of a buffer.
template <class Vertex>
class StreamLock {
public:
    explicit StreamLock(V3DStream& stream, int firstVertex = 0, int vertexCount = 0, int firstIndex = 0,
                        int indexCount = 0)
        : m_stream(stream)
    {
        const std::size_t vertexSize = stream.GetVertexSize();
        if (stream.LockVertexBuffer(firstVertex * vertexSize, vertexCount * vertexSize, &m_pVertices))
            stream.LockIndexBuffer(firstIndex * sizeof *m_pIndices, indexCount * sizeof *m_pIndices, &m_pIndices);
    }
    StreamLock(const StreamLock&) = delete;
    StreamLock& operator=(const StreamLock&) = delete;

    ~StreamLock()
    {
        // Each pointer is tested by itself, since the vertices can be open without the indices.
        if (m_pIndices)
            m_stream.UnlockIndexBuffer();
        if (m_pVertices)
            m_stream.UnlockVertexBuffer();
    }

    // The indices are locked only once the vertices are, so this one pointer answers for both.
    explicit operator bool() const { return m_pIndices != nullptr; }
    Vertex* Vertices() const { return m_pVertices; }
    std::uint16_t* Indices() const { return m_pIndices; }

private:
    V3DStream& m_stream;
    Vertex* m_pVertices = nullptr;
    std::uint16_t* m_pIndices = nullptr;
};
