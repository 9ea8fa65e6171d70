#pragma once

#include "foundation/math/V3DMatrix.h"
#include "skin/mesh/V3DSkinVertex.h"

#include <span>

class V3DSkin;
class V3DSkinModel;

/// A model's blend matrices as the bone bytes of one skin's vertices count them. It lasts for one draw.
class V3DBonePalette {
public:
    V3DBonePalette(const V3DSkinModel& model, const V3DSkin& skin);

    /// False unless the skin is bound to a skeleton that the model has matrices for.
    explicit operator bool() const;

    /// The skin's bones and the model itself, as far as a byte can name them.
    int GetCount() const;

    /// The byte beside a weight of zero may hold anything; whatever lies beyond the bones is the model itself.
    int GetSkeletonBone(int iSkinBone) const
    {
        const auto place = static_cast<std::size_t>(iSkinBone);
        return place < m_boneMap.size() ? m_boneMap[place] : m_boneMap.back();
    }

    const V3DMATRIX4& operator[](int iSkinBone) const { return m_matrices[GetSkeletonBone(iSkinBone)]; }

    /// Blends in software. The first weight of zero ends the vertex's bones.
    V3DVERTEX Blend(const V3DSKINVERTEX& vertex) const;

private:
    std::span<const int> m_boneMap;
    std::span<const V3DMATRIX4> m_matrices;
};
