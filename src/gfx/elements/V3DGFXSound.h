#pragma once

#include "gfx/core/GFX_SOUND_PARAM.h"
#include "gfx/core/V3DGFXElement.h"

class VM3DSoundBuffer;

/// A sound at the key point. It is loaded only while the listener is in range, which it checks once a second.
class V3DGFXSound : public V3DGFXElement {
public:
    enum PropertyId : int { kPath = 105 };

    explicit V3DGFXSound(V3DGFXEx* pOwner) : V3DGFXElement(pOwner, GfxElementType::Sound) {}
    ~V3DGFXSound() override { ReleaseSound(); }

    void Fields(Record& record) override;
    void Properties(GfxPropertyAccess& access) override;
    std::unique_ptr<V3DGFXElement> Clone(V3DGFXEx* pOwner) const override;

    bool Start() override;
    bool Stop() override;
    void Release() override;
    void ResetState() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;
    bool Render(V3DViewport*) override { return true; }

    /// Null while it is not loaded.
    const VM3DSoundBuffer* GetSound() const { return m_pSound; }

private:
    bool IsInRange() const;
    void CheckRange();
    bool LoadSound();
    void ApplySoundParams();
    void ReleaseSound();

    VString m_strPath; ///< in "Sfx"
    GFX_SOUND_PARAM m_param;
    VM3DSoundBuffer* m_pSound = nullptr; ///< lent by the sound engine
    bool m_bPlaying = false;
    std::uint64_t m_uSinceCheck = 0; ///< milliseconds
};
