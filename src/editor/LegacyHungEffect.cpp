/*
 * Makes the loader that fetches an effect from the engine's manager and wraps it, so that
 * destroying the wrapper hands the effect back.
 */
#include "editor/LegacyHungEffect.h"

#include "engine/core/V3DEngine.h"
#include "legacy/effect/V3DGFXMan.h"

namespace {

class LegacyEffect final : public V3DHungEffect {
public:
    LegacyEffect(V3DGFXMan& manager, std::unique_ptr<V3DGraphicsFX> pGFX) : m_manager(manager), m_pGFX(std::move(pGFX))
    {
    }
    ~LegacyEffect() override { m_manager.ReleaseGFX(std::move(m_pGFX)); }

    void SetParentTM(const V3DMATRIX4& mat) override { m_pGFX->SetParentTM(mat); }

private:
    // Must outlive the effect, since the destructor calls it.
    V3DGFXMan& m_manager;
    std::unique_ptr<V3DGraphicsFX> m_pGFX;
};

} // namespace

V3DHungEffect::Loader LegacyHungEffectLoader(V3DEngine& engine)
{
    return [&engine](std::string_view file) -> std::unique_ptr<V3DHungEffect> {
        // Asked for at each load, not when the loader is made, so the engine must outlive the
        // loader.
        V3DGFXMan* pManager = engine.GetGFXMan();
        std::unique_ptr<V3DGraphicsFX> pGFX = pManager ? pManager->LoadGFXFromFile(file) : nullptr;
        if (!pGFX)
            return nullptr;
        return std::make_unique<LegacyEffect>(*pManager, std::move(pGFX));
    };
}
