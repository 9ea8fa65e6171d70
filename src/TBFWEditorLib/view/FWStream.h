#pragma once

#include "engine/stream/V3DStream.h"

/// The stream from which the board draws glyph fills. Its buffers only grow, so a smaller fill after a larger one
/// makes nothing new.
class FWStream : public V3DStream {
public:
    /// True when the vertex buffer holds that many; a failed growth leaves it empty.
    bool EnsureVertexBuffer(int nVertBufSize);
    /// The same for the indices.
    bool EnsureIndexBuffer(int nIndexBufSize);
};
