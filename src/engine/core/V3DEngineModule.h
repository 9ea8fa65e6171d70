#pragma once

#include <cstdint>

class V3DEngine;
class V3DViewport;

/// The managers of higher folders that the engine starts, ticks and releases among its own, each at its set place.
enum class V3DModuleSlot { GFXMan, MoxMan, ModelMan, SkinMan, SkinModelMan, TerrainEnv, Count };

/// Such a manager. Its class names its place, `static constexpr V3DModuleSlot kSlot`, and whoever makes the engine
/// hands it in with V3DEngine::AddModule.
class V3DEngineModule {
public:
    virtual ~V3DEngineModule() = default;

    virtual bool Init(V3DEngine* pEngine) = 0;

    /// Also called when Init has not been.
    virtual void Release() = 0;

    /// Comes before any module's Release, for giving back what it holds of the others.
    virtual void BeforeRelease() {}

    /// One animation step.
    virtual bool TickAnimation() { return true; }

    /// At the start of V3DEngine::EndRender, for dropping what was queued and not drawn.
    virtual void EndFrame() {}

    // Asked of the legacy effect manager only.
    virtual bool Render(V3DViewport*, std::uint32_t /*renderFlags*/) { return true; }
    virtual int GetListedCount() const { return 0; }
};
