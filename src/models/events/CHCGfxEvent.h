#pragma once

#include "models/events/CHCFxEvent.h"
#include "models/events/HCUncopied.h"

#include <vector>

class V3DGFXEx;

/// The parameters of effect elements that a hook can feed.
namespace hcm::param {
inline constexpr int kTrailPos1 = 100;
inline constexpr int kTrailPos2 = 101;
inline constexpr int kTrailMatrix = 102;
inline constexpr int kTrailHook = 103;
inline constexpr int kTrailAge = 104;
inline constexpr int kTrailSpan = 105;
inline constexpr int kTrailParent = 106;
inline constexpr int kArcStart = 200;
inline constexpr int kArcEnd = 201;
inline constexpr int kBoltPos1 = 300;
inline constexpr int kBoltPos2 = 301;
inline constexpr int kBoneMatrix = 302;
} // namespace hcm::param

/// Feeds a parameter of one element of the effect, every frame, from a hook or a command of the model.
struct CHCGfxParam {
    VString m_strElement;
    int m_iParamId = -1;
    int m_iDataType = 0;
    VString m_strData; ///< the name of the hook or the command
    bool m_bIsCommand = false;

    /// The two data types that only say "a hook"; no others keep the hook's name in a text file.
    bool NamesHook() const { return m_iDataType == 1 || m_iDataType == 2; }

    void Fields(Record& record);
};

/// Hangs an effect on the model. A copy without an owner also serves as one of a model's standing effects, and then
/// holds that effect itself.
class CHCGfxEvent : public CHCEventKind<CHCGfxEvent, HCEventType::Gfx, CHCFxEvent> {
public:
    CHCGfxEvent();
    CHCGfxEvent(const CHCGfxEvent&);
    CHCGfxEvent& operator=(const CHCGfxEvent&);
    ~CHCGfxEvent() override;

    bool Start(CHCCombineActPlayer& player) override;

    /// Plays an effect from its beginning, with this event's factors.
    void StartGfx(V3DGFXEx& gfx, float fModelScale) const;
    /// Hands an effect to the resource manager, to fade out or to go at once.
    void GiveBack(std::unique_ptr<V3DGFXEx> pGfx) const;

    bool LoadOwnGfx();
    V3DGFXEx* GetOwnGfx() const { return m_ownGfx.value.get(); }

    float m_fScale = 1.0f;
    float m_fAlpha = 1.0f;
    float m_fSpeed = 1.0f;
    bool m_bOuterPath = false;
    bool m_bRelToModel = false;
    std::vector<CHCGfxParam> m_aParams; ///< Start strikes out those that the effect refuses

private:
    void KindFields(Record& record) override;
    void FactorFields(Record& record);
    std::unique_ptr<V3DGFXEx> LoadGfx() const;

    HCUncopied<std::unique_ptr<V3DGFXEx>> m_ownGfx;
};
