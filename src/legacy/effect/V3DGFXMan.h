#pragma once

#include "engine/core/V3DEngineModule.h"
#include "legacy/common/V3DRecyclePool.h"
#include "legacy/effect/V3DGraphicsFX.h"

class VFileImage;

/// Loads the legacy effects of the folder "Gfx", ticks and draws those that run, and recycles those that are given
/// back. It needs the model and frame-file managers beside it.
class V3DGFXMan : public V3DEngineModule {
public:
    static constexpr V3DModuleSlot kSlot = V3DModuleSlot::GFXMan;

    struct Request {
        V3DModel* pModel = nullptr;
        const char* szParentFrame = nullptr; ///< in the model
        bool bFollow = false;
        V3DGFXPlacement placement = {};
        bool bLoadFromFile = false; ///< reads the file anew, and keeps no image of it
    };

    V3DGFXMan();
    ~V3DGFXMan() override;

    /// Preloads the files of "gfxlist.txt", which may itself be missing.
    bool Init(V3DEngine* pEngine) override;
    /// Its effects hold duplicates of the other managers' models, and so go first.
    void BeforeRelease() override;
    void Release() override;

    /// Created and placed, but not started. Null, with a log line, on failure.
    std::unique_ptr<V3DGraphicsFX> LoadGFXFromFile(std::string_view file, const Request& request);
    std::unique_ptr<V3DGraphicsFX> LoadGFXFromFile(std::string_view file) { return LoadGFXFromFile(file, Request()); }

    /// Halts it, and keeps it for the next load of its name; one with a particle array cannot be used again.
    void ReleaseGFX(std::unique_ptr<V3DGraphicsFX> pGFX);
    /// The same, once it has played to its end.
    void ReleaseWhenStopped(std::unique_ptr<V3DGraphicsFX> pGFX);

    // The running list, which an effect enters when it starts and leaves when it has stopped.
    void AddGFX(V3DGraphicsFX& gfx);
    void RemoveGFX(V3DGraphicsFX& gfx);
    bool IsGFXListed(const V3DGraphicsFX& gfx) const { return gfx.m_listPlace.has_value(); }
    int GetListedCount() const override;

    bool TickAnimation() override;
    bool Render(V3DViewport* pViewport, std::uint32_t renderFlags) override;

private:
    struct Listed {
        V3DGraphicsFX* pGFX; ///< null once it is removed; the gap is closed after the next tick
        std::unique_ptr<V3DGraphicsFX> pHandedOver = {};
    };

    bool Preload(VFileImage& list);
    VFileImage* FindFileImage(std::string_view fullPath) const;
    VFileImage* KeepFileImage(std::string_view fullPath);
    VFileImage* GetFileImage(const VString& fullPath);
    std::unique_ptr<V3DGraphicsFX> ReadGFX(const VString& file, bool bLoadFromFile);
    void Retire(std::size_t place);
    void CloseGaps();

    V3DDevice* m_pDevice = nullptr;
    std::vector<Listed> m_aRunning;
    std::vector<std::unique_ptr<VFileImage>> m_aFileImages;
    V3DRecyclePool<V3DGraphicsFX> m_pool;
};
