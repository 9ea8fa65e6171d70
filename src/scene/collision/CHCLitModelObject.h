#pragma once

#include "engine/litmodel/V3DLitModel.h"
#include "scene/collision/CHCBrushSet.h"
#include "scene/collision/ConvexBrush.h"

#include <cstdint>
#include <memory>
#include <vector>

class V3DDevice;
class V3DViewport;
class VFile;

/// The body of an ornament: a lit model, the brushes that it collides with, and whether it is hidden. It fades in
/// over two seconds after loading. Remove it from the grids before it is released.
class CHCLitModelObject : public CHCBrushSet {
public:
    static constexpr std::uint32_t kFadeTime = 2000;

    CHCLitModelObject() = default;
    ~CHCLitModelObject() override { Release(); }

    /// Reads the file of that path; what was loaded before goes first.
    bool Load(V3DDevice* pDevice, const char* szPath);
    /// Reads from the file's position.
    bool Load(V3DDevice* pDevice, VFile& file);
    void Release();

    /// Queues the meshes with the engine's lit-model renderer.
    bool Render(V3DViewport* pViewport, bool bFlag);
    /// Advances the fade. A device without pixel shaders leaves the model as it is.
    bool FadeIn(std::uint32_t dwDeltaTime);
    /// Hides the model from view and its brushes from the traces that filter.
    bool SetHidden(bool bHidden);
    bool IsHidden() const { return m_bHidden; }

    /// In the world; all zero without a model.
    V3DAABB GetAABB() const;
    V3DLitModel* GetLitModel() const { return m_pLitModel.get(); }

    int GetBrushCount() const override { return static_cast<int>(m_aBrushes.size()); }
    ConvexBrush* GetBrush(int i) const override { return m_aBrushes.at(static_cast<std::size_t>(i)).get(); }
    const std::vector<std::vector<std::uint32_t>>& GetIndexLists() const { return m_aIndexLists; }

private:
    bool ReadBrushes(VFile& file);

    V3DDevice* m_pDevice = nullptr;
    std::unique_ptr<V3DLitModel> m_pLitModel;
    std::vector<std::vector<std::uint32_t>> m_aIndexLists; ///< one for each brush, kept as the file gives them
    std::vector<std::unique_ptr<ConvexBrush>> m_aBrushes;
    std::uint32_t m_dwFadeTime = 0; ///< since the fade began
    bool m_bHidden = false;
};
