#pragma once

#include "TBFWEditorLib/base/FWModifier.h"
#include "TBFWEditorLib/base/FWSettingTable.h"

#include <span>

/// What the parameter dialog edits of a flight.
struct FWFlightSettings {
    float fSpeed; ///< units a second, at the start
    float fDrag;
};

/// The base of the modifiers that send each shot off along a direction at a speed that the drag takes away.
class FWFlightModifier : public FWModifier {
public:
    static constexpr float kDefaultSpeed = 20.0f;
    static const FWSettingTable<FWFlightSettings> kSettings;

    /// The settings in the order of the class's record; loading draws a new firework and a new shot.
    void Serialize(FWArchive& ar) override;
    /// A modifier of the same class with the step, the settings and the direction, but neither the time nor the
    /// speeds reached.
    std::unique_ptr<FWModifier> Clone() const override;
    /// The first settings, then a new firework and a new shot.
    void SetDefault() override;
    /// The shot is back at its initial speed.
    bool Clear() override;
    void FillParams(FWPropertyRows& rows) const override;
    void TakeParams(const FWPropertyRows& rows) override;

    float GetSpeed() const { return m_settings.fSpeed; }
    void SetSpeed(float fSpeed) { m_settings.fSpeed = fSpeed; }
    float GetDrag() const { return m_settings.fDrag; }
    void SetDrag(float fDrag) { m_settings.fDrag = fDrag; }
    const V3DVECTOR3& GetDirection() const { return m_vDirection; }
    float GetCurrentSpeed() const { return m_fCurrentSpeed; }

protected:
    /// The settings, one after the other, as the class's record keeps them.
    using Record = std::span<float FWFlightSettings::*const>;

    explicit FWFlightModifier(Record record);

    /// What Clone takes over from the other of the same class, besides what it makes anew.
    virtual void CopyFlight(const FWFlightModifier& other);

    /// Each component drawn from the engine generator between −1 and 1.
    static V3DVECTOR3 RandomVector();

    static float Seconds(std::uint32_t elapsedMs);

    FWFlightSettings m_settings;
    V3DVECTOR3 m_vDirection{1.0f, 0.0f, 0.0f};
    float m_fCurrentSpeed = kDefaultSpeed; ///< along the direction

private:
    Record m_record;
};
