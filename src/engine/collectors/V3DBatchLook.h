#pragma once

#include "engine/material/V3DMaterial.h"
#include "engine/texture/V3DTexturePtr.h"

#include <optional>

/// The texture and the material that all in one batch of a collector share. Either may be missing. It holds its own
/// reference and its own copy, so it outlives whoever registered them.
class V3DBatchLook {
public:
    /// False when the texture cannot be had.
    bool Init(V3DDevice& device, V3DTexture* pTexture, const V3DMaterial* pMaterial);

    bool Matches(const V3DTexture* pTexture, const V3DMaterial* pMaterial) const;

    // On stage 0.
    void Appear(V3DDevice& device) const;
    void Disappear() const;

private:
    V3DTexturePtr m_pTexture;
    std::optional<V3DMaterial> m_material;
};
