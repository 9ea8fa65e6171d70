#pragma once

#include "foundation/math/V3DMatrix.h"
#include "foundation/text/VString.h"
#include "models/events/CHCEvent.h"

class CHCModel;

/// An event that plays a file at a place on the model: an effect or a sound.
class CHCFxEvent : public CHCEvent {
public:
    void Init(V3DDevice* pDevice) override { m_pDevice = pDevice; }

    /// Where it is in the world. Without its hook it hangs on the skin model, or on the composite model when there is
    /// none or `bRelToModel` is set.
    V3DMATRIX4 GetPlacement(const CHCModel& model, bool bRelToModel = false) const;

    /// The offset and the angles, as they were loaded.
    const V3DMATRIX4& GetHookMatrix() const { return m_matHook; }

    VString m_strFilePath;
    VString m_strHookName;
    V3DVECTOR3 m_vHookOffset;
    float m_fYaw = 0.0f; ///< radians, like the next two
    float m_fPitch = 0.0f;
    float m_fRot = 0.0f;
    bool m_bBindParent = true; ///< else it stays where it started
    bool m_bFadeOut = true;    ///< it outlasts its instance: an effect fades, a sound plays to its end
    bool m_bUseModelAlpha = true;

protected:
    void HookFields(Record& record);

    V3DDevice* m_pDevice = nullptr;

private:
    V3DMATRIX4 m_matHook = g_matIdentity;
};
