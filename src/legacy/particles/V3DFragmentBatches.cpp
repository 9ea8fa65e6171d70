/*
 * Gathers fragments into two arrays in main memory and draws them through one stream, with as few
 * calls as the stream's size allows. Render goes through the fragments once for each texture, Add
 * appends those that match, and Flush draws and empties the arrays. Create must have succeeded
 * before, and its order of textures is what a fragment's nTexture counts in.
 */
#include "legacy/particles/V3DFragmentBatches.h"

#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "foundation/math/VScalar.h"
#include "legacy/common/LegacyTexture.h"

namespace {

constexpr std::size_t kMaxTextures = 32;
// Triangles that share no vertices fill the vertices first: 170 of them take 510 vertices and as
// many indices.
constexpr int kMaxVertices = 512;
constexpr int kMaxIndices = 1536;

} // namespace

bool V3DFragmentBatches::Create(V3DDevice& device, std::span<V3DTexture* const> textures)
{
    if (textures.size() > kMaxTextures)
        return V3DFail("V3DParticleSystem::CreateObjectFragment Too many textures used!");
    m_aTextures.assign(textures.begin(), textures.end());
    return m_stream.Init(&device, V3DVT_POS_COLOR_TEX1, kMaxVertices, kMaxIndices, 0, 0)
           || V3DFail("V3DParticleSystem::CreateObjectFragment Init Stream Fail!");
}

bool V3DFragmentBatches::Render(V3DDevice& device, const V3DViewport& viewport, const V3DBlendPair& blend,
                                std::span<const V3DFragmentParticle> fragments)
{
    const ScopedBlend scopedBlend(device, blend);
    const ScopedRenderState lighting(device, gpu::RenderState::Lighting, false);
    // Add already puts the vertices into world space.
    device.SetWorldMatrix(g_matIdentity);

    for (std::size_t nTexture = 0; nTexture < m_aTextures.size(); ++nTexture) {
        for (const V3DFragmentParticle& fragment : fragments) {
            // A true result from Transform leaves the fragment out. Only its position is tested,
            // not its corners.
            if (V3DVECTOR3 vOnScreen; fragment.nTexture != nTexture || viewport.Transform(fragment.vPos, vOnScreen))
                continue;
            // With 500 vertices waiting, a fragment of 24 would make 524, so the 500 are drawn
            // first. Exactly 512 still fit.
            const bool bFull = m_aVertices.size() + fragment.vertices.size() > kMaxVertices
                               || m_aIndices.size() + fragment.indices.size() > kMaxIndices;
            if (bFull && !Flush(device, m_aTextures[nTexture]))
                return false;
            Add(fragment);
        }
        if (!Flush(device, m_aTextures[nTexture]))
            return false;
    }
    return true;
}

void V3DFragmentBatches::Add(const V3DFragmentParticle& fragment)
{
    const V3DMATRIX4 matPlace =
        V3DRotateAxis(fragment.vSpinAxis, V3DDegToRad(fragment.fSpinAngle)) * V3DTranslate(fragment.vPos);
    // The indices must go in before the vertices, while the vertex count is still the offset: with
    // 24 vertices waiting, index 2 becomes 26.
    for (const std::uint16_t index : fragment.indices)
        m_aIndices.push_back(static_cast<std::uint16_t>(m_aVertices.size() + index));
    for (const V3DLVERTEX& vertex : fragment.vertices)
        m_aVertices.push_back({vertex.pos * matPlace, fragment.color, vertex.specular, vertex.u, vertex.v});
}

bool V3DFragmentBatches::Flush(V3DDevice& device, V3DTexture* pTexture)
{
    const int iVertCount = static_cast<int>(m_aVertices.size());
    const int iIndexCount = static_cast<int>(m_aIndices.size());
    // Empties the arrays on every way out, so a failed draw leaves nothing for the next batch.
    const ScopeExit empty([this] {
        m_aVertices.clear();
        m_aIndices.clear();
    });
    return iIndexCount == 0
           || (m_stream.SetVerts(m_aVertices.data(), iVertCount) && m_stream.SetIndices(m_aIndices.data(), iIndexCount)
               && DrawTriangles(device, m_stream, pTexture, iVertCount, iIndexCount));
}
