#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/particles/GfxWithAffectors.h"
#include "gfx/particles/V3DGFXEmitter.h"
#include "gfx/resources/GfxParticlePool.h"

/// How a particle system's particles look.
struct GfxParticleSettings {
    static constexpr int kNoQuota = -1;

    int iQuota = kNoQuota; ///< the most that are emitted in one pass of the track
    float fWidth = 1;      ///< half sides
    float fHeight = 1;
    bool b3D = false;         ///< quads in the world, not flat on the screen
    bool bFacing = false;     ///< such a quad lies along its motion and turns to the camera
    bool bScaleNoOff = false; ///< the key point's scale leaves its position alone
    bool bNoWidthScale = false;
    bool bNoHeightScale = false;
    float fOriginX = 0.5f; ///< where the particle lies in its quad
    float fOriginY = 0.5f;
    bool bOwnTexAnimation = false;
};

/// The six types of particle element, which differ in their emitter. It borrows its particles from the resource
/// manager when it starts, and draws each as a quad or as a copy of its dummy element.
class V3DGFXParticleSystem : public GfxElementOf<V3DGFXParticleSystem, GfxWithAffectors<V3DGFXElement>> {
public:
    static constexpr int kMaxParticles = 750;

    enum PropertyId : int {
        kQuota = 100,
        kParticleWidth,
        kParticleHeight,
        k3DParticle,
        kFacing,
        kScaleNoOff,
        kNoWidthScale,
        kNoHeightScale,
        kOriginX,
        kOriginY,
        kUseParUV,
    };

    V3DGFXParticleSystem(V3DGFXEx* pOwner, GfxElementType type) : GfxElementOf(pOwner, type) {}
    ~V3DGFXParticleSystem() override { ReleaseParticlePool(); }

    void Fields(Record& record) override;
    /// Its own, an element's and its emitter's.
    void Properties(GfxPropertyAccess& access) override;
    /// True for any id.
    bool SetProperty(int id, const GFX_PROPERTY& value) override;
    /// Its own, then its emitter's, which the type gives.
    static void ListProperties(GfxPropertyList& list, GfxElementType type);

    bool Init(V3DDevice* pDevice) override;
    void Release() override;
    bool Start() override;
    bool Stop() override;
    void ResetState() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;

    bool Render(V3DViewport* pViewport) override;
    int GetVertexCount() const override;
    int FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport) override;
    int FillWarpBuffer(V3DViewport* pViewport, std::span<GfxWarpVertex> vertices) override;
    int FillWarpBuffer2D(V3DViewport* pViewport, std::span<GfxWarpVertex2D> vertices, float fInvWidth,
                         float fInvHeight) override;

    /// Ends all particles, borrows up to kMaxParticles anew, and takes the slot for their present kind.
    void CreateParticlePool(int count);

    /// Null before Init and after Release.
    V3DGFXEmitter* GetEmitter() const { return m_pEmitter.get(); }
    int GetQuota() const { return m_look.iQuota; }
    int GetPoolSize() const { return static_cast<int>(m_aPool.size()); }
    int GetLiveCount() const { return m_nLive; }
    /// The oldest is number 0.
    GFX_PARTICLE& GetParticle(int index) const;

private:
    friend GfxElementOf;
    class View;

    using Row = GfxRow<V3DGFXParticleSystem, GfxParticleSettings>;
    static std::span<const Row> Rows();
    /// Also its centre and a copy of its emitter.
    void CopyFrom(const V3DGFXParticleSystem& source);
    void EmitterFields(Record& record) { m_pEmitter->Fields(record); }
    void AffectorFields(Record& record);
    void ReleaseParticlePool();
    void Expire(float fSeconds);
    int CountNewParticles(float fSeconds);
    GFX_PARTICLE* EmitParticle();
    void EmitParticlesOnPath(int count, const V3DVECTOR3& position, const V3DQUATERNION& direction);
    void UpdateParticles(std::uint32_t elapsedMs);
    void Affect(GFX_PARTICLE& particle, float fSeconds) const;
    void TickDummies(const GFX_KEY_POINT& key, std::uint32_t elapsedMs);
    void RenderDummies(V3DViewport* pViewport);
    int Fill3D(const View& view, GfxVertex* pVertices, int iPaletteIndex, const V3DViewport& viewport);
    int Fill2D(const View& view, V3DTLVERTEX* pVertices, const V3DViewport& viewport);

    GfxParticleSettings m_look;
    std::unique_ptr<V3DGFXEmitter> m_pEmitter;
    V3DVECTOR3 m_vCenter; ///< the pivot of the last affector that has one

    // A ring: particles die in the order of their birth, so the living ones lie together.
    std::vector<std::unique_ptr<GFX_PARTICLE>> m_aPool;
    int m_iOldest = 0;
    int m_nLive = 0;
    std::int64_t m_nEmitted = 0;
    bool m_bSlotIs3D = false;

    // Where an emitter that is not bound was at the end of the last tick.
    bool m_bFirstTick = true;
    V3DVECTOR3 m_vLastPos;
    V3DQUATERNION m_qLastDir;

    static constexpr auto kValues = &V3DGFXParticleSystem::m_look;
};

inline GFX_PARTICLE& V3DGFXParticleSystem::GetParticle(int index) const
{
    const int place = m_iOldest + index;
    return *m_aPool[place < GetPoolSize() ? place : place - GetPoolSize()];
}
