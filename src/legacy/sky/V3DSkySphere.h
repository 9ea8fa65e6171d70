#pragma once

#include "engine/sky/V3DSky.h"

#include <array>
#include <atomic>
#include <thread>

/// A world's sky: a shallow cap of drifting clouds overhead and a band around the horizon. It can cross-fade to other
/// textures, which a worker loads while the old ones are still drawn. Texture names lie in "Textures\Sky".
class V3DSkySphere : public V3DSky {
public:
    ~V3DSkySphere() override { Release(); }

    /// The camera may come later. On a server it does nothing.
    bool Init(V3DDevice* pDevice, V3DCamera* pCamera, const char* szCap, const char* szSurroundF,
              const char* szSurroundB);
    /// Waits for the worker.
    bool Release() override;

    /// Leaves alpha blending on and the alpha test off, which the terrain counts on.
    bool Render() override;
    bool TickAnimation() override;

    /// Of the cap's texture, in thirty ticks.
    void SetScrollSpeed(float fU, float fV) { m_fScrollU = fU, m_fScrollV = fV; }
    float GetScrollSpeedU() const { return m_fScrollU; }
    float GetScrollSpeedV() const { return m_fScrollV; }

    /// Whether it is at rest, with other textures than these.
    bool CanTransSky(const char* szCap, const char* szSurroundF, const char* szSurroundB) const;

    /// Each tick counts as 33 of the milliseconds; without any it changes at once. Asking for the current textures
    /// turns a fade back. Ignored while the worker is busy.
    bool TransSky(const char* szCap, const char* szSurroundF, const char* szSurroundB, int iTransTime);
    int GetFadeTimeLeft() const { return m_iFadeLeft; }
    bool IsLoading() const { return m_bLoading.load(std::memory_order_acquire); }

    const V3DStream& GetCapStream() const { return m_capStream; }
    const V3DStream& GetSurroundStream() const { return m_surroundStream; }

private:
    enum Part { kCap, kFront, kBack, kPartNum };
    using Names = std::array<VString, kPartNum>;
    using TextureSet = std::array<V3DTexturePtr, kPartNum>;

    static bool Holds(const TextureSet& set, const Names& names);
    bool LoadTexture(const char* szName, V3DTexturePtr& pTexture) const;
    bool TransSkyThread(const Names& names);
    void FinishTrans();
    bool IsFading() const { return m_iFadeLeft != 0 && !IsLoading(); }

    bool DrawFading(const V3DMATRIX4& world);
    bool DrawCap(const TextureSet& set, const V3DMATRIX4& world);
    bool DrawSurround(const TextureSet& set, const V3DMATRIX4& world);
    bool Draw(V3DStream& stream, V3DTexture* pTexture, const V3DMATRIX4& world);

    V3DStream m_capStream;
    V3DStream m_surroundStream;
    V3DMATRIX4 m_matCapTexture = g_matIdentity;
    float m_fScrollU = 0.018f;
    float m_fScrollV = 0.018f;

    TextureSet m_current;
    TextureSet m_incoming; ///< the worker's alone while it is busy
    V3DTexturePtr m_pBlendTexture;
    int m_iFadeTime = 0;
    int m_iFadeLeft = 0;
    bool m_bFadeForward = true;
    std::atomic<bool> m_bLoading = false;
    std::jthread m_loader;
};
