#pragma once

#include "skin/hangers/V3DHanger.h"
#include "skin/hangers/V3DHungEffect.h"

/// Carries an effect of the legacy format along with a bone or hook.
class V3DGFXHanger : public V3DHanger {
public:
    explicit V3DGFXHanger(V3DSkinModel* pOwner) : V3DHanger(V3DClassID::GFXHanger, V3DHangerType::GFX, pOwner) {}

    bool Load(VFile* pFile) override;
    bool Save(VFile* pFile) const override;

    /// True, without an effect, when the owner has no device.
    bool LoadHangerObject() override;
    void ReleaseHangerObject() override { m_pEffect.reset(); }
    bool Update(int iDeltaTime) override;

    const VString& GetGFXFile() const { return m_strGFXFile; }

private:
    VString m_strGFXFile;
    std::unique_ptr<V3DHungEffect> m_pEffect;
};
