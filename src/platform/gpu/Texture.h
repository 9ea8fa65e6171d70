#pragma once

#include "platform/gpu/Adapter.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

namespace gpu {

class Surface;

enum class CubeFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };
inline constexpr int kCubeFaceCount = 6;

struct SurfaceDesc {
    PixelFormat format = PixelFormat::Unknown;
    int width = 0, height = 0;
    std::size_t byteSize = 0;
};

/// Texels in their own format, the top row first. In a compressed format a row is one of 4 x 4 blocks.
struct LockedRect {
    std::byte* bits = nullptr;
    int pitch = 0; ///< bytes from one row to the next; a whole level has no padding

    template <class Texel = std::byte>
    Texel* Row(int y) const
    {
        return reinterpret_cast<Texel*>(bits + static_cast<std::ptrdiff_t>(y) * pitch);
    }
};

enum class Access { ReadWrite, ReadOnly };

/// A picture or a cube of six, with its mip levels. The texels live in memory, start as zero and go to the card when
/// a draw needs them, so any thread may create, fill and drop a texture; only one that was drawn into must be locked
/// on the drawing thread. It survives resets, and may outlive its device.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture() = default;

    virtual Usage GetUsage() const = 0;
    virtual bool IsCube() const = 0;
    virtual int GetLevelCount() const = 0;

    /// Nothing for a level that it does not have.
    virtual std::optional<SurfaceDesc> GetLevelDesc(int level) const = 0;

    /// Of all levels and faces.
    std::size_t GetByteSize() const;

    /// Empty for a level or face that it does not have.
    Surface GetSurface(int level = 0, CubeFace face = CubeFace::PositiveX);

protected:
    friend class Surface;

    virtual std::optional<LockedRect> Lock(int level, CubeFace face, const std::optional<Rect>& area,
                                           Access access) = 0;
    virtual bool Unlock(int level, CubeFace face) = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

/// One level of one face of a texture, which it keeps alive. Image surfaces, the back buffer and depth buffers are
/// textures of one level. Copies name the same texels; every call on an empty surface fails.
class Surface {
public:
    Surface() = default;

    explicit operator bool() const { return m_pTexture != nullptr; }
    friend bool operator==(const Surface&, const Surface&) = default;

    Texture* GetTexture() const { return m_pTexture.get(); }
    int GetLevel() const { return m_iLevel; }
    CubeFace GetFace() const { return m_face; }
    SurfaceDesc GetDesc() const;

    /// Opens `area`, or all of it. Fails when it is locked already, when it holds depth, and when the area is empty,
    /// is not inside, or starts within a compressed block.
    std::optional<LockedRect> Lock(const std::optional<Rect>& area = {}, Access access = Access::ReadWrite) const;
    bool Unlock() const;

    /// Replaces all texels with `bytes`, which must be exactly `GetDesc().byteSize` long.
    bool Write(std::span<const std::byte> bytes) const;

private:
    friend class Texture;

    Surface(TexturePtr texture, int level, CubeFace face);

    TexturePtr m_pTexture;
    int m_iLevel = 0;
    CubeFace m_face = CubeFace::PositiveX;
};

} // namespace gpu
