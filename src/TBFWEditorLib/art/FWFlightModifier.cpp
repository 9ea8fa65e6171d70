#include "TBFWEditorLib/art/FWFlightModifier.h"

#include "foundation/random/VRandom.h"

namespace {

constexpr float kMaxSpeed = 40.0f;
constexpr float kMaxDrag = 1.0f;

void AddRow(FWPropertyRows& rows, float value, float maximum, const char16_t* name)
{
    rows.Add({GFX_PROPERTY(value), GFX_PROPERTY(0.0f), GFX_PROPERTY(maximum), VWString(name)});
}

} // namespace

void FWFlightModifier::SetDefault()
{
    m_fSpeed = kDefaultSpeed;
    m_fDrag = kDefaultDrag;
    NewFirework();
    NextShot();
}

bool FWFlightModifier::Clear()
{
    FWModifier::Clear();
    m_fCurrentSpeed = m_fSpeed;
    return true;
}

void FWFlightModifier::FillParams(FWPropertyRows& rows) const
{
    AddRow(rows, m_fSpeed, kMaxSpeed, u"爆炸初速度");
    AddRow(rows, m_fDrag, kMaxDrag, u"阻力系数");
}

void FWFlightModifier::TakeParams(const FWPropertyRows& rows)
{
    if (rows.IsValidIndex(0))
        m_fSpeed = rows[0].value.ToFloat();
    if (rows.IsValidIndex(1))
        m_fDrag = rows[1].value.ToFloat();
}

void FWFlightModifier::CopyFlight(const FWFlightModifier& other)
{
    CopyStepOffset(other);
    m_fSpeed = other.m_fSpeed;
    m_fDrag = other.m_fDrag;
    m_vDirection = other.m_vDirection;
}

V3DVECTOR3 FWFlightModifier::RandomVector()
{
    const float x = VRandFloat(-1.0f, 1.0f);
    const float y = VRandFloat(-1.0f, 1.0f);
    const float z = VRandFloat(-1.0f, 1.0f);
    return {x, y, z};
}
