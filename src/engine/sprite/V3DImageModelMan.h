#pragma once

#include "engine/base/V3DObject.h"
#include "engine/texture/V3DTexturePtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class V3DDevice;

/// A model that is shown by flat pictures of it.
struct V3DImageModel {
    std::vector<V3DTexturePtr> aTextures;
    std::vector<std::unique_ptr<V3DObject>> aParts;
};

/// Holds the image models, and the indices that their quads share.
class V3DImageModelMan {
public:
    static constexpr std::size_t kMaxQuads = 256;
    static constexpr std::size_t kIndicesPerQuad = 6;

    bool Init(V3DDevice* pDevice);
    void Release() { m_aModels.clear(); }

    void AddModel(V3DImageModel model) { m_aModels.push_back(std::move(model)); }
    int GetModelCount() const { return static_cast<int>(m_aModels.size()); }
    /// For quads whose four vertices go round their edge.
    std::span<const std::uint16_t> GetIndices() const { return m_aIndices; }
    V3DDevice* GetDevice() const { return m_pDevice; }

private:
    V3DDevice* m_pDevice = nullptr;
    std::vector<V3DImageModel> m_aModels;
    std::array<std::uint16_t, kMaxQuads * kIndicesPerQuad> m_aIndices{};
};
