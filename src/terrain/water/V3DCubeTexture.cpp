/*
 * Creates and locks a cube texture, and can fill one with packed unit vectors.
 * CreateNormalizationCubeMap has Create make a single level, then for each face locks it, writes a
 * direction per texel from the axes in kFaces, and unlocks it. On a server Create succeeds without
 * a device texture, so LockRect then gives nothing.
 */
#include "terrain/water/V3DCubeTexture.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"

namespace {

// A face of the cube that reaches from -1 to 1: its centre, and the directions in which columns
// and rows count up.
struct FaceAxes {
    V3DVECTOR3 vCentre;
    V3DVECTOR3 vAlongRow;
    V3DVECTOR3 vDownColumn;
};

// Indexed by the value of gpu::CubeFace, so the order of the entries must match that enumeration.
constexpr FaceAxes kFaces[gpu::kCubeFaceCount] = {
    {g_vAxisX, -g_vAxisZ, -g_vAxisY}, {-g_vAxisX, g_vAxisZ, -g_vAxisY}, {g_vAxisY, g_vAxisX, g_vAxisZ},
    {-g_vAxisY, g_vAxisX, -g_vAxisZ}, {g_vAxisZ, g_vAxisX, -g_vAxisY},  {-g_vAxisZ, -g_vAxisX, -g_vAxisY},
};

// Maps each component from -1..1 to 0..kColorChannelMax, so 0 lands in the middle of the channel.
V3DCOLOR PackDirection(const V3DVECTOR3& direction)
{
    const auto toByte = [](float value) { return V3DClampChannel((value + 1) * (kColorChannelMax / 2.0f)); };
    return V3DPackARGB(kColorChannelMax, toByte(direction.x), toByte(direction.y), toByte(direction.z));
}

} // namespace

bool V3DCubeTexture::Create(V3DDevice* pDevice, int iEdge, gpu::PixelFormat format, int iMipLevels)
{
    if (GetD3DTexture())
        return V3DFail("V3DCubeTexture::Create This texture has been created, can not recreated!");
    if (!Init(pDevice))
        return false;

    const int fullLength = FullChainLength(iEdge, iEdge);
    m_nMipLevel = iMipLevels > 0 ? std::min(iMipLevels, fullLength) : fullLength;
    m_bDummy = V3DIsServer();
    if (m_bDummy)
        return true;

    // An edge that is no power of two reaches 1 a level sooner than doubling reaches it.
    m_nMipLevel = std::min(m_nMipLevel, image::FullLevelCount(iEdge, iEdge));
    SetDeviceTexture(pDevice->GetD3DDevice()->CreateCubeTexture(iEdge, m_nMipLevel, format));
    return GetD3DTexture()
           || V3DFail("V3DCubeTexture::Create(), Fail in creating format[%d], edge[%d], [%d]mip cube texture",
                      static_cast<int>(format), iEdge, m_nMipLevel);
}

std::optional<gpu::LockedRect> V3DCubeTexture::LockRect(gpu::CubeFace face, int iLevel)
{
    if (!GetD3DTexture())
        return std::nullopt;
    if (iLevel >= m_nMipLevel)
        g_V3DErrLog.Log("V3DTexture::LockRect(), mip level [%d] larger than m_nMipLevel [%d]", iLevel, m_nMipLevel);
    return GetD3DTexture()->GetSurface(iLevel, face).Lock();
}

bool V3DCubeTexture::UnlockRect(gpu::CubeFace face, int iLevel)
{
    return GetD3DTexture() && GetD3DTexture()->GetSurface(iLevel, face).Unlock();
}

bool V3DCubeTexture::CreateNormalizationCubeMap(V3DDevice* pDevice, int iEdge, const V3DMATRIX4& matrix)
{
    if (!Create(pDevice, iEdge, gpu::PixelFormat::X8R8G8B8, 1))
        return false;
    // With an edge of 4 the offsets are -1, -0.5, 0 and 0.5: they belong to the texel's first
    // corner, so +1 is not reached.
    const auto offsetOf = [iEdge](int texel) { return 2.0f * texel / iEdge - 1; };
    for (int index = 0; index < gpu::kCubeFaceCount; ++index) {
        const auto face = static_cast<gpu::CubeFace>(index);
        const std::optional<gpu::LockedRect> locked = LockRect(face);
        if (!locked)
            return false;
        const auto& [centre, along, down] = kFaces[index];
        for (int row = 0; row < iEdge; ++row) {
            for (int column = 0; column < iEdge; ++column) {
                // Normalised before the matrix is applied, so the result keeps unit length just
                // when the matrix does not scale.
                const V3DVECTOR3 direction = V3DNormalize(centre + offsetOf(column) * along + offsetOf(row) * down);
                locked->Row<V3DCOLOR>(row)[column] = PackDirection(V3DMulVec3x3(direction, matrix));
            }
        }
        UnlockRect(face);
    }
    return true;
}
