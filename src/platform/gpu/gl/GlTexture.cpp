/*
 * Keeps each level of each face as a plane in memory and moves texels between the planes and a GL
 * texture. Unlock adds the locked area to the plane's changes and marks the texture stale, and
 * Upload sends those changes when the texture is next prepared. After the card has drawn into the
 * texture, the next Lock runs Download first. The mutex guards the planes' changes and locks, as
 * locking and drawing may happen on different threads.
 */
#include "platform/gpu/gl/GlTexture.h"

#include "platform/gpu/ScopedFault.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace gpu {
namespace {

/// Transfers use a unit of their own, to leave the stages' textures bound.
constexpr GLenum kTransferUnit = GL_TEXTURE0 + kMaxStages;

// Ties a pixel format to its storage on the card and to the layout of its texels in memory.
// Compressed formats leave channels and type at 0, because their uploads name only the storage
// format. The swizzle sets what a shader reads: A8 is stored as red and read as alpha, with the
// colours 0.
struct GlFormat {
    PixelFormat format;
    GLenum storage;
    GLenum channels = 0;
    GLenum type = 0;
    std::array<GLint, 4> swizzle{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
};

// The 16-bit formats are stored at 8 bits a channel, which every card can filter and draw into.
constexpr GlFormat kFormats[] = {
    {PixelFormat::A8R8G8B8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE},
    {PixelFormat::X8R8G8B8, GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE},
    {PixelFormat::R5G6B5, GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {PixelFormat::X1R5G5B5, GL_RGB8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {PixelFormat::A1R5G5B5, GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {PixelFormat::A4R4G4B4, GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {PixelFormat::A8, GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED}},
    {PixelFormat::V8U8, GL_RG8_SNORM, GL_RG, GL_BYTE, {GL_RED, GL_GREEN, GL_ONE, GL_ONE}},
    {PixelFormat::DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT},
    {PixelFormat::DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT},
    {PixelFormat::DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
};
constexpr GlFormat kDepthFormat{PixelFormat::D24X8, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};

// Any format without a row in kFormats is taken for depth, so a new colour format needs its row
// there.
const GlFormat& GlFormatOf(PixelFormat format)
{
    const auto found = std::ranges::find(kFormats, format, &GlFormat::format);
    return found == std::end(kFormats) ? kDepthFormat : *found;
}

Rect Whole(const SurfaceDesc& desc)
{
    return {0, 0, desc.width, desc.height};
}

Rect Union(const Rect& a, const Rect& b)
{
    // An empty rectangle must not take part, or its corner would stretch the result: joined with
    // 8,8-16,16, an empty one at 0,0 would give 0,0-16,16.
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() ? b : a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Compressed texels can only be addressed by whole blocks, so the area must start at a block's
// corner. Its right and bottom edges are not held to this, which leaves levels smaller than a
// block lockable.
bool CanLock(const SurfaceDesc& desc, const Rect& area)
{
    const int step = image::IsCompressed(desc.format) ? image::kBlockSide : 1;
    return !area.IsEmpty() && area.LiesIn(desc.width, desc.height) && area.left % step == 0 && area.top % step == 0;
}

} // namespace

// The pitch is that of the whole level, even for a small area. In an A8R8G8B8 level 64 wide it is
// 256 bytes, so the texel at x = 3, y = 2 starts at byte 2 * 256 + 12 = 524.
LockedRect GlTexture::Plane::At(const Rect& area)
{
    const std::size_t pitch = image::RowPitch(desc.format, desc.width);
    const std::size_t rows = area.top > 0 ? image::RowCount(desc.format, area.top) : 0;
    const std::size_t bytes = area.left > 0 ? image::RowPitch(desc.format, area.left) : 0;
    return {&texels[rows * pitch + bytes], static_cast<int>(pitch)};
}

GlTexture::GlTexture(std::shared_ptr<ResourceHub> hub, const Shape& shape) : m_pHub(std::move(hub)), m_shape(shape)
{
    const int faces = shape.cube ? kCubeFaceCount : 1;
    // Planes lie face by face, and level by level within a face. With 3 levels, index 7 is level 1
    // of face 2, which PlaneOf finds again as 2 * 3 + 1.
    for (int index = 0; index < faces * shape.levels; ++index) {
        Plane& plane = m_aPlanes.emplace_back();
        plane.desc = *GetLevelDesc(index % shape.levels);
        plane.texels.resize(plane.desc.byteSize);
        // New texels are zero and count as changed, so the first upload fills the whole level.
        // Depth has none and is never uploaded.
        if (!plane.texels.empty())
            plane.changed = Whole(plane.desc);
    }
    ++m_pHub->liveTextures;
}

GlTexture::~GlTexture()
{
    if (m_name != 0)
        m_pHub->AbandonTexture(m_name);
    --m_pHub->liveTextures;
}

std::optional<SurfaceDesc> GlTexture::GetLevelDesc(int level) const
{
    if (level < 0 || level >= m_shape.levels)
        return std::nullopt;
    const int width = image::LevelSide(m_shape.width, level);
    const int height = image::LevelSide(m_shape.height, level);
    return SurfaceDesc{m_shape.format, width, height, image::LevelSize(m_shape.format, width, height)};
}

unsigned GlTexture::GetBindingTarget() const
{
    return m_shape.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

GlTexture::Plane& GlTexture::PlaneOf(int level, CubeFace face)
{
    return m_aPlanes[static_cast<int>(face) * m_shape.levels + level];
}

/// Calls `visit(target, level, plane)`.
template <class Visit>
void GlTexture::ForEachPlane(Visit visit)
{
    // GL numbers the six face targets consecutively from positive X, so the face's index can be
    // added. For a flat texture that index is 0.
    const GLenum firstTarget = m_shape.cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X : GL_TEXTURE_2D;
    for (int index = 0; index < std::ssize(m_aPlanes); ++index)
        visit(firstTarget + index / m_shape.levels, index % m_shape.levels, m_aPlanes[index]);
}

std::optional<LockedRect> GlTexture::Lock(int level, CubeFace face, const std::optional<Rect>& wanted, Access access)
{
    // Without the download, the lock would show the texels from before the drawing.
    if (ScopedFault::Strikes(Operation::Lock) || (m_bDrawnInto && !Download()))
        return std::nullopt;

    const std::lock_guard lock(m_mutex);
    Plane& plane = PlaneOf(level, face);
    const Rect area = wanted.value_or(Whole(plane.desc));
    if (plane.lock || plane.texels.empty() || !CanLock(plane.desc, area)) {
        Fail(Error::InvalidCall);
        return std::nullopt;
    }
    // A lock for reading is kept as an empty area: it still bars a second lock, but Unlock adds no
    // change for it and Upload need not wait for it.
    plane.lock = access == Access::ReadWrite ? area : Rect{};
    return plane.At(area);
}

bool GlTexture::Unlock(int level, CubeFace face)
{
    const std::lock_guard lock(m_mutex);
    Plane& plane = PlaneOf(level, face);
    if (!plane.lock)
        return Fail(Error::InvalidCall);

    // Nothing tells which texels were written, so the whole locked area counts as changed.
    plane.changed = Union(plane.changed, *plane.lock);
    plane.lock.reset();
    if (!plane.changed.IsEmpty())
        m_bStale = true;
    return true;
}

void GlTexture::BindForTransfer() const
{
    glActiveTexture(kTransferUnit);
    glBindTexture(GetBindingTarget(), m_name);
}

void GlTexture::CreateStorage()
{
    const GlFormat& format = GlFormatOf(m_shape.format);
    glGenTextures(1, &m_name);
    BindForTransfer();
    // GL expects levels down to 1 by 1 by default, and would treat a texture with a shorter chain
    // as incomplete when it is sampled with mipmaps.
    glTexParameteri(GetBindingTarget(), GL_TEXTURE_MAX_LEVEL, m_shape.levels - 1);
    glTexParameteriv(GetBindingTarget(), GL_TEXTURE_SWIZZLE_RGBA, format.swizzle.data());
    ForEachPlane([&](GLenum target, int level, const Plane& plane) {
        const SurfaceDesc& desc = plane.desc;
        if (image::IsCompressed(desc.format)) {
            glCompressedTexImage2D(target, level, format.storage, desc.width, desc.height, 0,
                                   static_cast<GLsizei>(desc.byteSize), nullptr);
        } else {
            glTexImage2D(target, level, static_cast<GLint>(format.storage), desc.width, desc.height, 0, format.channels,
                         format.type, nullptr);
        }
    });
}

void GlTexture::Upload()
{
    if (m_name == 0)
        CreateStorage();
    BindForTransfer();

    const GlFormat& format = GlFormatOf(m_shape.format);
    const std::lock_guard lock(m_mutex);
    ForEachPlane([&](GLenum target, int level, Plane& plane) {
        // A plane that is being written waits for its unlock.
        if (plane.changed.IsEmpty() || (plane.lock && !plane.lock->IsEmpty()))
            return;

        const bool compressed = image::IsCompressed(m_shape.format);
        // A compressed level is sent whole, as the changed area may end inside a block.
        const Rect area = compressed ? Whole(plane.desc) : plane.changed;
        const std::size_t size = image::LevelSize(m_shape.format, area.Width(), area.Height());
        // The area's rows lie a full level's width apart in memory; without this, GL would read
        // them as if packed at the area's own width.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, plane.desc.width);
        if (compressed) {
            glCompressedTexSubImage2D(target, level, 0, 0, area.right, area.bottom, format.storage,
                                      static_cast<GLsizei>(size), plane.texels.data());
        } else {
            glTexSubImage2D(target, level, area.left, area.top, area.Width(), area.Height(), format.channels,
                            format.type, plane.At(area).bits);
        }
        m_pHub->uploadedBytes += size;
        plane.changed = {};
    });
    // A plane skipped above is not forgotten, as its Unlock marks the texture stale again.
    m_bStale = false;
}

// Replaces the texels in memory with what the card has drawn. If the context can't be made current
// the flag stays set, so the next Lock tries again.
bool GlTexture::Download()
{
    if (!m_pHub->Activate())
        return false;

    const GlFormat& format = GlFormatOf(m_shape.format);
    BindForTransfer();
    glGetTexImage(GL_TEXTURE_2D, 0, format.channels, format.type, m_aPlanes.front().texels.data());
    m_bDrawnInto = false;
    return true;
}

} // namespace gpu
