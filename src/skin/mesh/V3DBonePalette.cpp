/*
 * Translates the bone bytes of a skin's vertices into the model's blend matrices by way of the
 * skin's bone map, and blends vertices with them on the CPU. Test the palette as a bool before
 * indexing it or blending, since the lookup falls back on the map's last entry and so needs one.
 */
#include "skin/mesh/V3DBonePalette.h"

#include "skin/mesh/V3DSkin.h"
#include "skin/model/V3DSkinModel.h"

V3DBonePalette::V3DBonePalette(const V3DSkinModel& model, const V3DSkin& skin)
    : m_boneMap(skin.GetBoneMap()), m_matrices(model.GetWorldBlendMatrices())
{
}

V3DBonePalette::operator bool() const
{
    // The last entry of a bone map is its greatest.
    return !m_boneMap.empty() && m_boneMap.back() < std::ssize(m_matrices);
}

int V3DBonePalette::GetCount() const
{
    constexpr std::size_t kByteValues = 256;
    return static_cast<int>(std::min(m_boneMap.size(), kByteValues));
}

V3DVERTEX V3DBonePalette::Blend(const V3DSKINVERTEX& vertex) const
{
    V3DVERTEX blended{{}, {}, vertex.u, vertex.v};
    for (int i = 0; i < V3DSKINVERTEX::kBones; ++i) {
        const float weight = vertex.WeightOf(i);
        if (weight == 0 || (i == V3DSKINVERTEX::kBones - 1 && weight < 0))
            break;
        const V3DMATRIX4& matrix = (*this)[vertex.bones[i]];
        blended.pos += weight * (V3DMulVec3x3(vertex.pos, matrix) + matrix.GetPosition());
        blended.normal += weight * V3DMulVec3x3(vertex.normal, matrix);
    }
    // A weighted sum of unit normals comes out short: two at right angles, each weighted 0.5, give
    // a length of about 0.71.
    blended.normal.Normalize();
    return blended;
}
