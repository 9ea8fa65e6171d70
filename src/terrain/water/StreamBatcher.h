#pragma once

#include "engine/device/V3DDevice.h"
#include "terrain/StreamLock.h"

#include <optional>

/// Gathers triangle lists in a stream that is bound, and draws them whenever it is full, and at the end.
template <class Vertex>
class StreamBatcher {
public:
    struct Room {
        Vertex* pVertices;
        std::uint16_t* pIndices;
        int iBaseVertex; ///< the number of the first of these vertices
    };

    StreamBatcher(V3DDevice& device, V3DStream& stream) : m_device(device), m_stream(stream) {}
    ~StreamBatcher() { Flush(); }

    /// Whether the empty stream holds that much.
    bool CanHold(int vertices, int faces) const
    {
        return vertices <= m_stream.GetVertCount() && 3 * faces <= m_stream.GetIndexCount();
    }

    /// For no more than it can hold. Nothing when the stream cannot be locked.
    std::optional<Room> Reserve(int vertices, int faces)
    {
        if (!CanHold(m_iVertices + vertices, m_iFaces + faces))
            Flush();
        if (!m_lock)
            m_lock.emplace(m_stream);
        if (!*m_lock)
            return std::nullopt;
        const Room room{m_lock->Vertices() + m_iVertices, m_lock->Indices() + 3 * m_iFaces, m_iVertices};
        m_iVertices += vertices;
        m_iFaces += faces;
        return room;
    }

private:
    void Flush()
    {
        m_lock.reset();
        if (m_iFaces > 0)
            m_device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, m_iVertices, 0, m_iFaces);
        m_iVertices = m_iFaces = 0;
    }

    V3DDevice& m_device;
    V3DStream& m_stream;
    std::optional<StreamLock<Vertex>> m_lock;
    int m_iVertices = 0;
    int m_iFaces = 0;
};
