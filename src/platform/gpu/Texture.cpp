/*
 * Builds the shared texture operations on a few virtual ones: the total size is summed from the
 * level descriptions, and a surface is a shared pointer with a level and a face that passes its
 * locks on to the texture.
 */
#include "platform/gpu/Texture.h"

#include "platform/gpu/Error.h"

#include <algorithm>

namespace gpu {

std::size_t Texture::GetByteSize() const
{
    std::size_t faceSize = 0;
    for (int level = 0; level < GetLevelCount(); ++level)
        faceSize += GetLevelDesc(level)->byteSize;
    return IsCube() ? faceSize * kCubeFaceCount : faceSize;
}

Surface Texture::GetSurface(int level, CubeFace face)
{
    // A texture that is no cube has only the face PositiveX, so the range check narrows to that
    // one value.
    const CubeFace lastFace = IsCube() ? CubeFace::NegativeZ : CubeFace::PositiveX;
    if (level < 0 || level >= GetLevelCount() || face < CubeFace::PositiveX || face > lastFace) {
        Fail(Error::InvalidCall);
        return {};
    }
    return {shared_from_this(), level, face};
}

Surface::Surface(TexturePtr texture, int level, CubeFace face)
    : m_pTexture(std::move(texture)), m_iLevel(level), m_face(face)
{
}

SurfaceDesc Surface::GetDesc() const
{
    return m_pTexture ? *m_pTexture->GetLevelDesc(m_iLevel) : SurfaceDesc{};
}

std::optional<LockedRect> Surface::Lock(const std::optional<Rect>& area, Access access) const
{
    if (m_pTexture)
        return m_pTexture->Lock(m_iLevel, m_face, area, access);
    Fail(Error::InvalidCall);
    return std::nullopt;
}

bool Surface::Unlock() const
{
    return m_pTexture ? m_pTexture->Unlock(m_iLevel, m_face) : Fail(Error::InvalidCall);
}

bool Surface::Write(std::span<const std::byte> bytes) const
{
    // An empty surface has a size of 0, so an empty span passes here and it is `Lock` that fails.
    if (bytes.size() != GetDesc().byteSize)
        return Fail(Error::InvalidCall);

    const std::optional<LockedRect> locked = Lock();
    if (!locked)
        return false;
    // A whole level has no padding between its rows, so one flat copy fills it.
    std::ranges::copy(bytes, locked->bits);
    return Unlock();
}

} // namespace gpu
