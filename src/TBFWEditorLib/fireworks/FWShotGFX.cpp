/*
 * Plays an effect whose modifier shifts its parent matrix while it runs. Start resets the
 * modifier, each tick adds its step, and Stop clears it and restores the matrix kept by
 * SaveParentMatrix.
 */
#include "TBFWEditorLib/fireworks/FWShotGFX.h"

FWShotGFX::FWShotGFX() = default;

FWShotGFX::~FWShotGFX() = default;

std::unique_ptr<V3DGFXEx> FWShotGFX::Clone() const
{
    auto pCopy = std::make_unique<FWShotGFX>();
    pCopy->CopyFrom(*this);
    if (m_pModifier)
        pCopy->SetModifier(m_pModifier->Clone());
    return pCopy;
}

bool FWShotGFX::Start(bool bRestart)
{
    if (m_pModifier)
        m_pModifier->Reset(bRestart);
    return V3DGFXEx::Start(bRestart);
}

bool FWShotGFX::Stop()
{
    if (m_pModifier)
        m_pModifier->Clear();
    SetParentMatrix(m_matSaved);
    return V3DGFXEx::Stop();
}

bool FWShotGFX::TickAnimation(std::uint32_t elapsedMs)
{
    if (GetState() != GfxState::Playing)
        return true;
    if (m_pModifier) {
        m_pModifier->Tick(elapsedMs);
        // The step is combined with the present matrix, so steps add up from tick to tick. It
        // comes before the base tick, which then runs at the new place.
        SetParentMatrix(V3DTranslate(m_pModifier->GetStepOffset()) * GetTransformMatrix());
    }
    V3DGFXEx::TickAnimation(elapsedMs);
    return true;
}
