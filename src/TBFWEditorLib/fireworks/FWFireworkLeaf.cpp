/*
 * Carries out what fireworks built on one assembly profile have in common: storing the profile,
 * exchanging it with a property dialog and turning it into an effect. AddToGroup creates the
 * effect, and PlaceAndAppend gives it its place and time before the group takes ownership.
 * m_profile is the one source for all of these steps.
 */
#include "TBFWEditorLib/fireworks/FWFireworkLeaf.h"

#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/dialogs/FWDialogPropBase.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"

constinit const FWRuntimeClass FWFireworkLeaf::kRuntimeClass{"FWFireworkLeaf", &FWNewObject<FWFireworkLeaf>,
                                                             &FWFirework::kRuntimeClass};

FWFireworkLeaf::FWFireworkLeaf(FWAssemblyKind kind)
{
    m_profile.SetAssemblyID(FWGetAssemblyCache()->GetBaseID(kind));
}

void FWFireworkLeaf::Serialize(FWArchive& ar)
{
    // The base part goes first, for reading and writing alike, so this order is the stored layout.
    FWFirework::Serialize(ar);
    m_profile.Serialize(ar);
}

bool FWFireworkLeaf::AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset)
{
    std::unique_ptr<V3DGFXEx> pEffect = CreateAssembly();
    return pEffect && PlaceAndAppend(group, std::move(pEffect), parent, fTimeOffset);
}

bool FWFireworkLeaf::PlaceAndAppend(FWFireworkGroup& group, std::unique_ptr<V3DGFXEx> pEffect, const V3DMATRIX4& parent,
                                    float fTimeOffset) const
{
    // Dereferenced untested, so the caller must rule out null, as AddToGroup does. After a failed
    // placement the group is left as it was.
    if (!PlaceEffect(*pEffect, parent, fTimeOffset)) {
        pEffect->Release();
        return false;
    }
    group.AddEffect(std::move(pEffect));
    return true;
}

void FWFireworkLeaf::FillDialog(FWDialogPropBase& dialog) const
{
    dialog.GetProfile().CopyFrom(m_profile);
}

void FWFireworkLeaf::ApplyDialog(const FWDialogPropBase& dialog)
{
    m_profile.CopyFrom(dialog.GetProfile());
}
