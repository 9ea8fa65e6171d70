/*
 * Moves a colour factor from the event's start value at a fixed rate until a component passes its
 * limit. Begin paints the first value, Tick the following ones, both through ForEachTarget, so
 * children change along with the model.
 */
#include "models/instances/CHCColorEventInst.h"

#include "models/CHCModel.h"
#include "models/data/CHCModelStaticData.h"
#include "skin/model/V3DSkinModel.h"

#include <algorithm>

namespace {

constexpr float kSecondsPerMs = 0.001f;

template <class Function>
void ForEachTarget(const CHCColorEvent& event, CHCModel& model, Function&& function)
{
    function(model);
    // Only direct children are reached, not the children of children.
    if (event.m_bApplyChild) {
        for (const auto& [name, pChild] : model.GetChildModels())
            function(*pChild);
    }
}

void Paint(CHCModel& model, const V3DCOLORVALUE& factor)
{
    // The factor is applied to the original colour from the static data, so repeated painting does
    // not add up. Without that data there is nothing to multiply.
    if (!model.GetStaticData())
        return;
    const V3DCOLORVALUE color = V3DCOLORVALUE(model.GetStaticData()->GetOrgColor()) * factor;
    if (V3DSkinModel* pSkinModel = model.GetSkinModel())
        pSkinModel->SetColor(color);
    model.SetAlpha(color.a);
}

} // namespace

void CHCColorEventInst::Begin(CHCModel& model) const
{
    ForEachTarget(m_event, model, [this](CHCModel& target) {
        if (V3DSkinModel* pSkinModel = target.GetSkinModel())
            pSkinModel->SetColorMode(V3DSkinModel::ColorMode::Tinted);
        Paint(target, m_color);
    });
}

void CHCColorEventInst::Tick(CHCModel& model, std::uint32_t dwDeltaTime)
{
    if (m_bDone)
        return;

    // The rate is per second: -0.5 over 200 ms takes 0.1 off.
    m_color += m_event.m_rate * (static_cast<float>(dwDeltaTime) * kSecondsPerMs);
    for (const auto component : {&V3DCOLORVALUE::r, &V3DCOLORVALUE::g, &V3DCOLORVALUE::b, &V3DCOLORVALUE::a}) {
        float& fValue = m_color.*component;
        // One component past its limit ends the change for all. The loop still runs on to clamp
        // the others, and the last value is painted below. Resting exactly on a limit ends
        // nothing.
        if (fValue > m_event.m_upper.*component || fValue < m_event.m_lower.*component) {
            fValue = std::max(std::min(fValue, m_event.m_upper.*component), m_event.m_lower.*component);
            m_bDone = true;
        }
    }
    ForEachTarget(m_event, model, [this](CHCModel& target) { Paint(target, m_color); });
}
