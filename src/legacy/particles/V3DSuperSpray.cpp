/*
 * Fires particles from a moving emitter, either a stream of standard ones or each loaded model
 * once. Create picks what the base class builds for the particle type, and on a frame that emits,
 * EmitParticles picks the matching emitter. Both emitters let Launch work out place, direction and
 * velocity from the emitter's matrix and movement, then hand the particle to AddParticle.
 */
#include "legacy/particles/V3DSuperSpray.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "foundation/math/VScalar.h"
#include "foundation/random/VRandom.h"
#include "foundation/record/Record.h"
#include "legacy/model/V3DModel.h"

void V3DSuperSpray::Fields(Record& record)
{
    V3DParticleSystem::Fields(record);
    record.Field("OffAxis", m_spread.fOffAxis);
    record.Field("OffAxisSpread", m_spread.fOffAxisSpread);
    record.Field("OffPlane", m_spread.fOffPlane);
    record.Field("OffPlaneSpread", m_spread.fOffPlaneSpread);
}

bool V3DSuperSpray::Create()
{
    switch (m_params.eType) {
    case V3DParticleType::Standard: return CreateStandard();
    case V3DParticleType::Meta: return CreateMeta();
    case V3DParticleType::ObjectFragment:
        return V3DFail("V3DGraphicsFX::CreateAllFX(), SuperSpray can not contain object fragments!");
    case V3DParticleType::InstancedModel: return CreateInstancedModel();
    }
    return true;
}

bool V3DSuperSpray::SpraysItsType() const
{
    switch (m_params.eType) {
    case V3DParticleType::Meta: return V3DFail("Not implemented now!");
    case V3DParticleType::ObjectFragment: return V3DFail("Super spray can not work with object fragments!");
    default: return true;
    }
}

bool V3DSuperSpray::EmitParticles()
{
    if (!SpraysItsType())
        return false;
    if (m_params.eType == V3DParticleType::InstancedModel)
        EmitModels();
    else
        EmitStandard();
    return true;
}

// A frame's particles are spread along the way that the emitter has come.
void V3DSuperSpray::EmitStandard()
{
    // With inheritance set, nothing leaves up to frame 1, since Launch adds the emitter's movement
    // only from frame 2 on.
    if (m_params.inherit.value != 0 && m_iFrame <= 1)
        return;

    const int iCount = m_params.GetEmitCount();
    for (int i = 0; i < iCount; ++i) {
        V3DParticle particle;
        // Four particles start 0, 0.25, 0.5 and 0.75 of the movement behind the emitter. A count
        // of zero skips the loop, so nothing is divided by it.
        Launch(particle, static_cast<float>(i) / static_cast<float>(iCount));
        AddParticle(particle);
    }
}

void V3DSuperSpray::EmitModels()
{
    if (m_iFrame != m_params.iEmitStart)
        return;

    for (const auto& pModel : m_aModels) {
        V3DModelParticle particle;
        particle.pModel = pModel.get();
        Launch(particle, 1.0f);

        // A model that is still listed from an earlier start must not be added again.
        if (!pModel->IsListed())
            m_pDevice->GetV3DEngine()->AddModel(pModel.get());
        pModel->SetPos(particle.vPos);
        pModel->GetEvents().RestartEvents();
        pModel->GetEvents().RestartSFXEvents();
        AddParticle(particle);
    }
}

void V3DSuperSpray::Launch(V3DParticle& particle, float fBack) const
{
    constexpr float kPercent = 0.01f;
    const float fTilt = VRandFloat(-1, 1) * m_spread.fOffAxisSpread;
    const float fTurn = m_spread.fOffPlane + VRandFloat(-1, 1) * m_spread.fOffPlaneSpread;
    // Factors apply from left to right: tilt off the axis, turn about it, then lean the whole cone
    // by the off-axis angle. The defaults fill a cone of 10 degrees to each side.
    const V3DMATRIX4 matAim =
        V3DRotateX(V3DDegToRad(fTilt)) * V3DRotateZ(V3DDegToRad(fTurn)) * V3DRotateX(V3DDegToRad(m_spread.fOffAxis));

    particle.vPos = m_matAbsolute.GetPosition() - m_vMovement * fBack;
    particle.vDir = V3DMulVec3x3(g_vAxisZ * matAim, m_matAbsolute);
    particle.vVelocity = particle.vDir * DrawSpeed();
    // The inherited share is a percentage: 50 with a multiplier of 1 adds half of the movement.
    if (m_iFrame > 1)
        particle.vVelocity += m_vMovement * (m_params.inherit.Draw() * m_params.fInheritMultiplier * kPercent);
    InitParticle(particle);
}
