/*
 * Holds what the flight modifiers have in common: settings, direction and current speed, with
 * saving, cloning and dialog rows all driven by one setting table. Derived classes pass in their
 * record order and supply the draws and the motion. Clear must run for a changed initial speed to
 * reach the current speed.
 */
#include "TBFWEditorLib/art/FWFlightModifier.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "foundation/random/VRandom.h"

namespace {

constexpr float kSecondsPerMs = 0.001f;

// In the dialog's order; each class gives the order of its record.
// member, as the archive keeps it, caption, first value, minimum, maximum
constexpr FWSetting<FWFlightSettings> kRows[]{
    {&FWFlightSettings::fSpeed, FWStoredAs::Float32, u"爆炸初速度", FWFlightModifier::kDefaultSpeed, 0.0, 40.0},
    {&FWFlightSettings::fDrag, FWStoredAs::Float32, u"阻力系数", 1.0, 0.0, 1.0},
};

} // namespace

constinit const FWSettingTable<FWFlightSettings> FWFlightModifier::kSettings{kRows};

FWFlightModifier::FWFlightModifier(Record record) : m_settings(kSettings.First()), m_record(record) {}

void FWFlightModifier::Serialize(FWArchive& ar)
{
    FWModifier::Serialize(ar);
    kSettings.Serialize(ar, m_settings, m_record);
    // The draws are not in the archive. The firework comes first because a shot's direction may
    // depend on it, as the ring's does on its axis.
    if (ar.IsLoading()) {
        NewFirework();
        NextShot();
    }
}

std::unique_ptr<FWModifier> FWFlightModifier::Clone() const
{
    // The runtime class makes the derived type, so the cast needs each derived class to register
    // itself there.
    std::unique_ptr<FWFlightModifier> pCopy(static_cast<FWFlightModifier*>(GetRuntimeClass()->CreateObject()));
    pCopy->CopyFlight(*this);
    return pCopy;
}

void FWFlightModifier::SetDefault()
{
    m_settings = kSettings.First();
    NewFirework();
    NextShot();
}

bool FWFlightModifier::Clear()
{
    FWModifier::Clear();
    m_fCurrentSpeed = m_settings.fSpeed;
    return true;
}

void FWFlightModifier::FillParams(FWPropertyRows& rows) const
{
    kSettings.FillParams(rows, m_settings);
}

void FWFlightModifier::TakeParams(const FWPropertyRows& rows)
{
    kSettings.TakeParams(rows, m_settings);
}

void FWFlightModifier::CopyFlight(const FWFlightModifier& other)
{
    CopyStepOffset(other);
    m_settings = other.m_settings;
    m_vDirection = other.m_vDirection;
}

V3DVECTOR3 FWFlightModifier::RandomVector()
{
    // Not of unit length: it can reach about 1.73, so callers normalize the result.
    const float x = VRandFloat(-1.0f, 1.0f);
    const float y = VRandFloat(-1.0f, 1.0f);
    const float z = VRandFloat(-1.0f, 1.0f);
    return {x, y, z};
}

float FWFlightModifier::Seconds(std::uint32_t elapsedMs)
{
    return static_cast<float>(elapsedMs) * kSecondsPerMs;
}
