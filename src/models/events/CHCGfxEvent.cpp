/*
 * Loads an effect, starts it with the event's factors and passes it to the player inside an
 * instance. An event can also hold one effect of its own, loaded by LoadOwnGfx. Effects of either
 * sort go back to the resource manager through GiveBack, which is where `m_bFadeOut` counts.
 */
#include "models/events/CHCGfxEvent.h"

#include "foundation/record/Record.h"
#include "gfx/core/V3DGFXElement.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/resources/GfxResMan.h"
#include "models/CHCModel.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "models/data/HCFixedList.h"
#include "models/instances/CHCGfxEventInst.h"

void CHCGfxParam::Fields(Record& record)
{
    record.Field("ParamEleName", m_strElement);
    record.Field("ParamId", m_iParamId);
    record.Field("ParamDataType", m_iDataType);
    record.Field("ParamDataIsCmd", m_bIsCommand);
    // The flag has to be read before this point, as it picks the key. A text file has no line here
    // for a binding that is neither a command nor a named hook.
    if (m_bIsCommand)
        record.Field("ParamDataCmd", m_strData);
    else if (NamesHook() || record.IsBinary())
        record.Field("ParamDataHook", m_strData);
}

// Defined here because destroying the held effect needs the complete V3DGFXEx.
CHCGfxEvent::CHCGfxEvent() = default;
CHCGfxEvent::CHCGfxEvent(const CHCGfxEvent&) = default;
CHCGfxEvent& CHCGfxEvent::operator=(const CHCGfxEvent&) = default;

CHCGfxEvent::~CHCGfxEvent()
{
    GiveBack(std::move(m_ownGfx.value));
}

void CHCGfxEvent::KindFields(Record& record)
{
    HookFields(record);
    FactorFields(record);
    // Text files of the versions in between have the flag here. From `kFadeOut` on HookFields has
    // handled it already, and a second read would take the wrong line.
    if (record.TextSince(hcm::since::kGfxFadeOut) && !record.Since(hcm::since::kFadeOut))
        record.Field("FadeOut", m_bFadeOut);
    if (record.TextSince(hcm::since::kRelToModel))
        record.Field("GfxRelToHCM", m_bRelToModel);
    ListOrNone(record, "GfxParamCount", m_aParams);
}

void CHCGfxEvent::FactorFields(Record& record)
{
    record.Field("GfxScale", m_fScale);
    if (record.BinaryOrSince(hcm::since::kGfxAlpha))
        record.Field("GfxAlpha", m_fAlpha);

    // Two layouts went out under this one version: one has the alpha, the other the outer path.
    const bool bAlphaVariant =
        record.IsText() && record.Version() == hcm::since::kOuterPath && record.OptionalLine("GfxAlpha: %f", m_fAlpha);

    if (record.BinaryOrSince(hcm::since::kGfxSpeed))
        record.Field("GfxSpeed", m_fSpeed);
    // In the alpha variant the line just read stood in this one's place, so `m_bOuterPath` keeps
    // its value.
    if (record.BinaryOrSince(hcm::since::kOuterPath) && !bAlphaVariant)
        record.Field("GfxOuterPath", m_bOuterPath);
}

bool CHCGfxEvent::Start(CHCCombineActPlayer& player)
{
    std::unique_ptr<V3DGFXEx> pGfx = LoadGfx();
    if (!pGfx)
        return false;

    // The event is shared, so a binding struck out here is gone for later starts too.
    std::erase_if(m_aParams, [&](const CHCGfxParam& param) {
        const V3DGFXElement* pElement = pGfx->FindElement(param.m_strElement);
        return !pElement || !pElement->IsParamEnable(param.m_iParamId);
    });
    StartGfx(*pGfx, player.GetModel().GetGfxScale());
    player.AddInstance(std::make_unique<CHCGfxEventInst>(*this, player, std::move(pGfx)));
    return true;
}

void CHCGfxEvent::StartGfx(V3DGFXEx& gfx, float fModelScale) const
{
    // The scales multiply: an event scale of 2 on a model scale of 0.5 plays at 1.
    gfx.SetScale(m_fScale * fModelScale);
    gfx.SetAlpha(m_fAlpha);
    gfx.SetPlaySpeed(m_fSpeed);
    gfx.SetSoundTag(0);
    gfx.Start();
}

void CHCGfxEvent::GiveBack(std::unique_ptr<V3DGFXEx> pGfx) const
{
    if (!pGfx)
        return;
    if (m_bFadeOut)
        GetGfxResMan()->FadeOutGfx(std::move(pGfx));
    else
        GetGfxResMan()->ReleaseGfx(std::move(pGfx));
}

bool CHCGfxEvent::LoadOwnGfx()
{
    // The new effect is loaded before the old one is given back. If loading fails, the old one
    // goes all the same.
    GiveBack(std::exchange(m_ownGfx.value, LoadGfx()));
    return GetOwnGfx() != nullptr;
}

std::unique_ptr<V3DGFXEx> CHCGfxEvent::LoadGfx() const
{
    return GetGfxResMan()->LoadGfx(m_pDevice, m_strFilePath);
}
