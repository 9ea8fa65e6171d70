#pragma once

#include "gfx/core/GFX_SOUND_PARAM.h"
#include "gfx/core/GfxElementOf.h"

class VM3DSoundBuffer;

/// A sound at the key point. It is loaded only while the listener is in range, which it checks once a second.
class V3DGFXSound : public GfxElementOf<V3DGFXSound> {
public:
    enum PropertyId : int { kPath = 105 };

    explicit V3DGFXSound(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::Sound) {}
    ~V3DGFXSound() override { ReleaseSound(); }

    /// Those of its parameters, and its path.
    void Properties(GfxPropertyAccess& access) override;
    static void ListProperties(GfxPropertyList& list);

    bool Start() override;
    bool Stop() override;
    void Release() override;
    void ResetState() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;
    bool Render(V3DViewport*) override { return true; }

    /// Null while it is not loaded.
    const VM3DSoundBuffer* GetSound() const { return m_pSound; }

private:
    friend GfxElementOf;

    struct Source {
        VString strPath; ///< in "Sfx"
        GFX_SOUND_PARAM param;
    };
    using Row = GfxRow<V3DGFXSound, Source>;
    static std::span<const Row> Rows();
    void ParamFields(Record& record) { m_source.param.Fields(record); }

    bool IsInRange() const;
    void CheckRange();
    bool LoadSound();
    void ApplySoundParams();
    void ReleaseSound();

    Source m_source;
    VM3DSoundBuffer* m_pSound = nullptr; ///< lent by the sound engine
    bool m_bPlaying = false;
    std::uint64_t m_uSinceCheck = 0; ///< milliseconds

    static constexpr auto kValues = &V3DGFXSound::m_source;
};
