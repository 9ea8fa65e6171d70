#pragma once

#include "platform/gpu/Texture.h"
#include "platform/gpu/gl/ResourceHub.h"

namespace gpu {

/// A texture, a cube texture or a render target. Each level of each face is kept in memory, where locks read and
/// change it; it reaches the card's copy when it is drawn with, and what was drawn into it comes back at a lock.
class GlTexture final : public Texture {
public:
    struct Shape {
        int width = 0, height = 0;
        int levels = 0;
        PixelFormat format = PixelFormat::Unknown;
        Usage usage = Usage::Texture;
        bool cube = false;
    };

    GlTexture(std::shared_ptr<ResourceHub> hub, const Shape& shape);
    ~GlTexture() override;

    /// The surface must not be empty.
    static GlTexture& Of(const Surface& surface) { return static_cast<GlTexture&>(*surface.GetTexture()); }

    Usage GetUsage() const override { return m_shape.usage; }
    bool IsCube() const override { return m_shape.cube; }
    int GetLevelCount() const override { return m_shape.levels; }
    std::optional<SurfaceDesc> GetLevelDesc(int level) const override;

    bool BelongsTo(const ResourceHub& hub) const { return m_pHub.get() == &hub; }
    unsigned GetBindingTarget() const;

    /// Brings the card's copy up to date and gives its name.
    unsigned Prepare()
    {
        if (m_bStale)
            Upload();
        return m_name;
    }

    /// The same before drawing into it, after which the copy in memory is the old one.
    unsigned PrepareForDrawing()
    {
        m_bDrawnInto = true;
        return Prepare();
    }

private:
    /// One level of one face.
    struct Plane {
        SurfaceDesc desc;
        std::vector<std::byte> texels; ///< none for depth
        Rect changed;
        std::optional<Rect> lock; ///< what it may change: empty under a lock for reading

        LockedRect At(const Rect& area);
    };

    std::optional<LockedRect> Lock(int level, CubeFace face, const std::optional<Rect>& wanted, Access access) override;
    bool Unlock(int level, CubeFace face) override;

    Plane& PlaneOf(int level, CubeFace face);
    template <class Visit>
    void ForEachPlane(Visit visit);
    void BindForTransfer() const;
    void CreateStorage();
    void Upload();
    bool Download();

    const std::shared_ptr<ResourceHub> m_pHub;
    const Shape m_shape;
    unsigned m_name = 0;
    bool m_bDrawnInto = false;
    std::atomic<bool> m_bStale = true;

    std::mutex m_mutex; ///< guards the planes' `changed` and `lock`, and the texels of those that are not locked
    std::vector<Plane> m_aPlanes;
};

} // namespace gpu
