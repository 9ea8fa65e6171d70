#pragma once

#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexturePtr.h"
#include "legacy/common/LegacyCommon.h"
#include "legacy/elements/V3DTexGrid.h"

/// A textured quad that always faces the screen.
class V3DDecal : public V3DObject {
public:
    enum class Kind {
        World,     ///< placed and sized in the world
        Screen,    ///< placed and sized in the pixels of the viewport
        Projected, ///< placed in the world, sized in pixels
    };

    struct Size {
        float fWidth;
        float fHeight;
    };

    V3DDecal() : V3DDecal(V3DClassID::Decal) {}

    /// The texture, which may be null, lies in the folder of the effects' textures.
    bool Init(Kind kind, V3DDevice* pDevice, const char* szTexture, bool bNoCollector);
    void Release();
    bool ChangeTexture(const char* szTexture);

    void SetPos(const V3DVECTOR3& vPos) { m_vPos = vPos; }
    // Sizes are half sizes. The limits are pixels, and hold for a decal that is sized in the world.
    void SetSize(const Size& size) { m_size = size; }
    const Size& GetSize() const { return m_size; }
    void SetSizeLimits(const Size& least, const Size& most) { m_least = least, m_most = most; }

    /// With `bCheckVisible` it is left out where the scene hides its middle.
    virtual bool Render(V3DViewport* pViewport, bool bCheckVisible);

protected:
    explicit V3DDecal(V3DClassID classID) : V3DObject(classID) {}

    V3DBlendPair m_blend{gpu::Blend::SrcColor, gpu::Blend::One};
    V3DTexGrid m_grid;
    V3DCOLOR m_color = kColorWhite;
    float m_fRotation = 0.0f; ///< degrees

private:
    using Quad = std::array<V3DTLVERTEX, 4>;

    /// None when it lies off the viewport.
    std::optional<Quad> UpdateVertices(const V3DViewport& viewport) const;
    Size ProjectSize(const V3DViewport& viewport, const V3DVECTOR3& vCenter) const;

    V3DDevice* m_pDevice = nullptr; ///< null switches it off
    V3DTexturePtr m_pTexture;
    V3DStream m_stream;
    bool m_bCollect = false;
    V3DVertexSlot* m_pSlot = nullptr;

    Kind m_eKind = Kind::World;
    V3DVECTOR3 m_vPos;
    Size m_size{1.0f, 1.0f};
    Size m_least{0.0f, 0.0f};
    Size m_most{100000.0f, 100000.0f};
};
