#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/base/FWModifierCreator.h"
#include "TBFWEditorLib/dialogs/FWDialogCustom.h"
#include "TBFWEditorLib/fireworks/FWFireworkShot.h"

constinit const FWRuntimeClass FWFireworkCustom::kRuntimeClass{"FWFireworkCustom", &FWNewObject<FWFireworkCustom>,
                                                               &FWFireworkLeaf::kRuntimeClass};

FWFireworkCustom::FWFireworkCustom()
    : FWFireworkLeaf(FWAssemblyKind::Component), m_pModifier(FWGetModifierCreator()->CreateModifier(kDefaultModifier))
{
}

FWFireworkCustom::~FWFireworkCustom() = default;

void FWFireworkCustom::Serialize(FWArchive& ar)
{
    FWFireworkLeaf::Serialize(ar);
    ar.ValueAs<std::uint8_t>(m_iShotCount);
    ar.Object(m_pModifier);
}

bool FWFireworkCustom::AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset)
{
    if (!m_pModifier)
        return false;
    m_pModifier->NewFirework();
    // The shots made before one that cannot be made still fly, and so does the rest of the composition.
    for (int shot = 0; shot < m_iShotCount; ++shot) {
        m_pModifier->NextShot();
        FWFireworkShot temporary(shot == 0, m_pModifier->Clone(), m_profile, m_fDelay, m_vOffset);
        if (!temporary.AddToGroup(group, parent, fTimeOffset))
            break;
    }
    return true;
}

void FWFireworkCustom::FillDialog(FWDialogPropBase& dialog) const
{
    FWFireworkLeaf::FillDialog(dialog);
    auto* const pCustom = dynamic_cast<FWDialogCustom*>(&dialog);
    if (!pCustom)
        return;
    pCustom->SetCount(m_iShotCount);
    if (m_pModifier)
        pCustom->SetModifier(*m_pModifier);
}

void FWFireworkCustom::ApplyDialog(const FWDialogPropBase& dialog)
{
    FWFireworkLeaf::ApplyDialog(dialog);
    const auto* const pCustom = dynamic_cast<const FWDialogCustom*>(&dialog);
    if (!pCustom)
        return;
    m_iShotCount = pCustom->GetCount();
    if (pCustom->GetModifier())
        m_pModifier = pCustom->GetModifier()->Clone();
}
