#pragma once

#include "TBFWEditorLib/base/FWObject.h"
#include "foundation/math/V3DMatrix.h"

class FWAssemblyProfile;
class FWDialogPropBase;
class FWFireworkGroup;
class V3DGFXEx;

/// What a glyph launches: the effects of one or more assemblies, delayed and moved away from the glyph's place.
class FWFirework : public FWObject {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    enum Param : int { kDelay, kOffsetX, kOffsetY, kOffsetZ, kParamCount };
    enum Vector : int { kOffset };

    void Serialize(FWArchive& ar) override;

    /// The property dialog that edits it, or null.
    virtual const char* GetDialogName() const { return nullptr; }
    /// Writes what its property dialog edits, beyond the glyph's name and time, into the dialog; nothing here.
    virtual void FillDialog(FWDialogPropBase& /*dialog*/) const {}
    virtual void ApplyDialog(const FWDialogPropBase& /*dialog*/) {}
    /// The live particles that its effects may hold at once, and their sound elements.
    virtual int GetParticleCount() { return 0; }
    virtual int GetSoundCount() { return 0; }

    virtual void SetParam(int index, float value);
    virtual void SetVector(int index, const V3DVECTOR3& value);

    virtual FWAssemblyProfile& GetProfile() = 0;
    /// Takes over the assembly, the property values and the scale.
    virtual void CopyProfile(const FWAssemblyProfile& profile) = 0;
    /// Makes its effects and appends them to the group, placed by `parent` and starting `fTimeOffset` seconds late.
    /// False when one cannot be made or placed; what was appended before stays.
    virtual bool AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset) = 0;

    /// Seconds.
    float GetDelay() const { return m_fDelay; }
    const V3DVECTOR3& GetOffset() const { return m_vOffset; }

    /// Every element of the effect starts the delay and `fTimeOffset` later, and the effect stands at the offset
    /// within `parent`.
    bool PlaceEffect(V3DGFXEx& effect, const V3DMATRIX4& parent, float fTimeOffset) const;

protected:
    FWFirework() = default;

    float m_fDelay = 0.0f;
    V3DVECTOR3 m_vOffset;
};
