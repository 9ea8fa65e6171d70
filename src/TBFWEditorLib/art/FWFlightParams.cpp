/*
 * Moves a speed and a drag to and from dialog rows, and draws random vectors. The rows are matched
 * by position alone, so filling and taking must keep the same order.
 */
#include "TBFWEditorLib/art/FWFlightParams.h"

#include "foundation/random/VRandom.h"

namespace {

constexpr float kMaxSpeed = 40.0f;
constexpr float kMaxDrag = 1.0f;

void AddRow(FWPropertyRows& rows, float value, float maximum, const char16_t* name)
{
    rows.Add({GFX_PROPERTY(value), GFX_PROPERTY(0.0f), GFX_PROPERTY(maximum), VWString(name)});
}

} // namespace

void FillFlightParams(FWPropertyRows& rows, float fSpeed, float fDrag)
{
    AddRow(rows, fSpeed, kMaxSpeed, u"爆炸初速度");
    AddRow(rows, fDrag, kMaxDrag, u"阻力系数");
}

void TakeFlightParams(const FWPropertyRows& rows, float& fSpeed, float& fDrag)
{
    // A missing row leaves the caller's value as it was.
    if (rows.IsValidIndex(0))
        fSpeed = rows[0].value.ToFloat();
    if (rows.IsValidIndex(1))
        fDrag = rows[1].value.ToFloat();
}

V3DVECTOR3 RandomVector()
{
    // Drawn in the order x, y, z, which fixes how the generator's sequence maps to components.
    const float x = VRandFloat(-1.0f, 1.0f);
    const float y = VRandFloat(-1.0f, 1.0f);
    const float z = VRandFloat(-1.0f, 1.0f);
    return {x, y, z};
}
