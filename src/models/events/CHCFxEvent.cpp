/*
 * Places an effect or a sound on the model and carries the fields that both kinds share.
 * HookFields turns offset and angles into one matrix at load, and GetPlacement multiplies it by
 * the matrix of whatever the event hangs on.
 */
#include "models/events/CHCFxEvent.h"

#include "engine/math/V3DRotation.h"
#include "foundation/record/Record.h"
#include "models/CHCModel.h"
#include "skin/skeleton/V3DSkeletonHook.h"

V3DMATRIX4 CHCFxEvent::GetPlacement(const CHCModel& model, bool bRelToModel) const
{
    // A hook that is found wins even over `bRelToModel`, which only chooses between the two
    // fallbacks.
    if (V3DSkeletonHook* pHook = model.FindHook(m_strHookName))
        return m_matHook * pHook->GetAbsoluteTM();
    return m_matHook * (bRelToModel ? model.GetAbsoluteTM() : model.GetBodyTM());
}

void CHCFxEvent::HookFields(Record& record)
{
    OldStartTimeField(record, "FxStartTime");
    record.Field("FxFilePath", m_strFilePath);
    record.Field("HookName", m_strHookName);
    record.Field("HookOffset", m_vHookOffset);
    record.Field("HookYaw", m_fYaw);
    record.Field("HookPitch", m_fPitch);
    if (record.BinaryOrSince(hcm::since::kHookRot))
        record.Field("HookRot", m_fRot);
    if (record.BinaryOrSince(hcm::since::kBindParent))
        record.Field("BindParent", m_bBindParent);
    if (record.BinaryOrSince(hcm::since::kFadeOut))
        record.Field("FadeOut", m_bFadeOut);
    if (record.BinaryOrSince(hcm::since::kModelAlpha))
        record.Field("UseModelAlpha", m_bUseModelAlpha);

    // Comes after the last field, since the matrix needs all three angles. Later changes to them
    // do not reach GetPlacement.
    if (record.IsReading())
        m_matHook = QuatToMatrix(EulerToQuat(m_fPitch, m_fYaw, m_fRot), m_vHookOffset);
}
