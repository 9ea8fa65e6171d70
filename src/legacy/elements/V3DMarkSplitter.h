#pragma once

#include "engine/core/V3DEngineHooks.h"
#include "engine/stream/V3DVertexType.h"
#include "foundation/math/V3DAABB.h"

#include <vector>

/// A scene that can also lay marks, such as scorches and pools of light, onto its surfaces. Billboards look for it
/// where the engine keeps its visibility test.
class V3DMarkSplitter : public V3DVisibility {
public:
    static constexpr int kMaxVertices = 256;
    static constexpr int kMaxIndices = 512;

    struct Mark {
        std::vector<V3DLVERTEX> aVertices;
        std::vector<std::uint16_t> aIndices;
    };

    /// The scene's triangles within the box, textured across it. The direction is zero for a mark that has none.
    virtual Mark SplitMark(const V3DAABB& box, const V3DVECTOR3& vDirection, float fWeight) = 0;

protected:
    ~V3DMarkSplitter() = default;
};
