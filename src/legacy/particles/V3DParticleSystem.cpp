/*
 * Runs particles from birth to removal. Three lists hold the standard, fragment and model
 * particles; one loop updates them all, and overloads of Follow and MakeDead add what each kind
 * needs. Init or Load comes first, then a Create method, which sets the type and the capacity,
 * then Start. From there each TickAnimation emits, moves and removes, and Render draws the lists
 * as the tick left them. Emission itself is left to EmitParticles. When nothing is left alive or
 * the display time is over, the system is finished until the next Start.
 */
#include "legacy/particles/V3DParticleSystem.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "foundation/math/VScalar.h"
#include "foundation/random/VRandom.h"
#include "foundation/record/Record.h"
#include "legacy/effect/V3DGFXMan.h"
#include "legacy/model/V3DModelMan.h"

namespace {

constexpr int kEditorCapacity = 1024;
constexpr int kFragmentCapacity = 128;

/// Gravity is given for seconds, of thirty frames each.
constexpr float kGravityPerFrame = 1.0f / 900;
constexpr int kColorInterval = 4;

// A model bounces until it is slow on level ground; then it rests, sinks and is removed.
constexpr float kBounceReflection = 1.8f;
constexpr float kBounceDamping = 0.6f;
constexpr float kLandingSpeed = 0.1f;
constexpr float kLevelGround = 0.9f;
constexpr int kLandedFrames = 60;
constexpr int kSinkingFrames = 30;
constexpr float kSinkingSpeed = 0.02f;

// A period of 0 means no turning. A period of 30 frames gives 12 degrees a frame.
float DegreesPerFrame(int iPeriod)
{
    return iPeriod != 0 ? 360.0f / static_cast<float>(iPeriod) : 0.0f;
}

/// Any unit vector that is square to the direction.
V3DVECTOR3 DrawSideways(const V3DVECTOR3& vDir)
{
    // The cross product of the y axis with itself is zero, so the x axis stands in for that
    // direction. The result is then turned about the direction by a random angle.
    const V3DVECTOR3 vAcross = V3DNormalize(V3DCrossProduct(vDir, vDir == g_vAxisY ? g_vAxisX : g_vAxisY));
    return V3DNormalize(V3DCrossProduct(vAcross, vDir)) * V3DRotateAxis(V3DNormalize(vDir), VRandFloat(0, kTwoPi));
}

} // namespace

V3DParticleSystem::V3DParticleSystem(V3DClassID classID) : V3DObject(classID) {}

V3DParticleSystem::~V3DParticleSystem()
{
    Release();
}

bool V3DParticleSystem::Init(V3DDevice* pDevice)
{
    // The release has to come before the device is replaced, because smoke and models are handed
    // back through the engine of the device they came from.
    Release();
    m_pDevice = pDevice;
    m_params = {};
    m_matAbsolute = g_matIdentity;
    m_vMovement = {};
    m_iFrame = 0;
    return true;
}

void V3DParticleSystem::Release()
{
    // Model particles point at the models that are deleted below, so they must leave the engine
    // first.
    Stop(true);
    m_bFinished = true;
    m_quads.reset();
    m_batches.reset();
    m_aModels.clear();
    m_iCapacity = 0;
}

bool V3DParticleSystem::Load(V3DDevice* pDevice, VFile* pFile)
{
    Init(pDevice);
    // A binary file is accepted but not read, and the system keeps its defaults.
    if (pFile->IsBinary())
        return true;

    TextReader record(*pFile);
    Fields(record);
    if (!record.Ok())
        return false;
    // The list is taken out before the loop, because AddInstancedModel appends each name again.
    // Otherwise the names would double, in a vector that grows while it is walked. A file that
    // does not load is left out of the list, and loading goes on.
    for (const VString& file : std::exchange(m_params.aModelFiles, {}))
        AddInstancedModel(file);
    // Works out the absolute matrix from the position and the directions just read.
    SetParentTM(g_matIdentity);
    return true;
}

bool V3DParticleSystem::Save(VFile* pFile) const
{
    TextWriter record(*pFile);
    if (pFile->IsText())
        const_cast<V3DParticleSystem*>(this)->Fields(record); // Writing changes nothing.
    return record.Ok();
}

bool V3DParticleSystem::AddInstancedModel(const char* szFile)
{
    if (!m_pDevice)
        return true;
    if (m_aModels.size() == kMaxModels)
        return false;

    std::unique_ptr<V3DModel> pModel = m_pDevice->GetV3DEngine()->GetModelMan()->LoadModelFile(szFile);
    if (!pModel)
        return V3DFail("V3DParticleSystem::AddInstancedModel(), Can not load model [%s]", szFile);
    // The model and its name are added together, only after loading has succeeded, so both lists
    // stay in step.
    m_aModels.push_back(std::move(pModel));
    m_params.aModelFiles.emplace_back(szFile);
    return true;
}

// Creation

bool V3DParticleSystem::CreateStandard()
{
    m_params.eType = V3DParticleType::Standard;
    // In the effect editor the room is fixed and does not follow the settings.
    const int iCapacity = g_iV3DRunEnv == kRunEnvEffectEditor ? kEditorCapacity : m_params.GetCapacity();
    if (!m_pDevice || !m_quads.emplace().Create(*m_pDevice, m_params, iCapacity))
        return false;
    m_iCapacity = iCapacity;
    m_aParticles.reserve(iCapacity);
    return true;
}

bool V3DParticleSystem::CreateMeta()
{
    m_params.eType = V3DParticleType::Meta;
    return V3DFail("V3DParticleSystem::CreateMeta This method is not implemented yet!");
}

bool V3DParticleSystem::CreateObjectFragment(std::span<V3DTexture* const> textures)
{
    m_params.eType = V3DParticleType::ObjectFragment;
    if (!m_pDevice || !m_batches.emplace().Create(*m_pDevice, textures))
        return false;
    m_iCapacity = kFragmentCapacity;
    return true;
}

bool V3DParticleSystem::CreateInstancedModel()
{
    m_params.eType = V3DParticleType::InstancedModel;
    // Outside the editor there is room for one particle per model.
    m_iCapacity = g_iV3DRunEnv == kRunEnvEffectEditor ? kEditorCapacity : static_cast<int>(m_aModels.size());
    return true;
}

// Playing

void V3DParticleSystem::SetParentTM(const V3DMATRIX4& mat)
{
    const V3DVECTOR3 vBefore = m_matAbsolute.GetPosition();
    m_matAbsolute = V3DTransformMatrix(m_params.vDir, m_params.vUp, m_params.vPos) * mat;
    m_vMovement = m_matAbsolute.GetPosition() - vBefore;
}

void V3DParticleSystem::SetScale(float fScale)
{
    m_fSizeScale = fScale;
    // Speed grows with the square root of the size: a scale of 4 makes particles four times as
    // large but only twice as fast. The root of a negative scale would be NaN, so it counts as 0.
    m_fSpeedScale = std::sqrt(std::max(fScale, 0.0f));
}

bool V3DParticleSystem::Start(int iEmitEnd, int iDisplayUntil)
{
    // The particles of the last run end as they do at any other end: a thrown model leaves the engine and a
    // fragment's smoke plays out, rather than staying where they were or being deleted while they are listed.
    RemoveAllParticles();
    // A jump of the emitter between two runs is not taken for movement.
    m_vMovement = {};
    m_iFrame = 0;
    m_bFinished = false;
    // Zero or less keeps the stored end. A positive value replaces it in the parameters, and so
    // also holds for later runs.
    if (iEmitEnd > 0)
        m_params.iEmitEnd = iEmitEnd;
    if (iDisplayUntil > 0)
        m_params.iDisplayUntil = iDisplayUntil;

    // TickAnimation counts up before it looks, so it never sees frame 0. An emission that starts
    // there has to happen here.
    m_bEmitting = m_params.iEmitStart == 0;
    return !m_bEmitting || EmitParticles();
}

// Without clearing, the particles that are alive play out their lives, and TickAnimation finishes
// the system after the last.
void V3DParticleSystem::Stop(bool bClear)
{
    m_bEmitting = false;
    if (bClear)
        RemoveAllParticles();
}

bool V3DParticleSystem::TickAnimation()
{
    if (m_bFinished)
        return true;

    // The last frame is included, and a negative one means no end: with an end of 10, frame 10
    // still emits and frame 11 does not.
    const auto isPast = [this](int iLastFrame) { return iLastFrame >= 0 && m_iFrame > iLastFrame; };
    ++m_iFrame;
    m_bEmitting = (m_bEmitting || m_iFrame == m_params.iEmitStart) && !isPast(m_params.iEmitEnd);

    if (!isPast(m_params.iDisplayUntil)) {
        // Emission goes before the updates, so a new particle is moved and coloured in the same
        // tick.
        if (m_bEmitting && !EmitParticles())
            return false;
        if (RefusesItsParticles())
            return false;
        UpdateParticles(m_aParticles);
        UpdateParticles(m_aFragments);
        UpdateParticles(m_aModelParticles);

        // An emitter that hands on its movement needs two frames to learn it.
        const bool bWaits = m_iFrame <= m_params.iEmitStart || (m_params.inherit.value != 0 && m_iFrame <= 2);
        // Once the wait is over, a frame with nothing alive ends the run, even if the time of
        // emission has not passed.
        if (bWaits || GetParticleCount() > 0)
            return true;
    }
    Stop(true);
    m_bFinished = true;
    return true;
}

bool V3DParticleSystem::Render(V3DViewport* pViewport)
{
    if (RefusesItsParticles())
        return false;
    if (!m_aFragments.empty())
        return m_batches->Render(*m_pDevice, *pViewport, m_params.blend, m_aFragments);
    if (m_aParticles.empty() || !m_quads)
        return true;
    // The quads are in screen space and depend on the camera, so they are built for each viewport
    // that is rendered.
    m_quads->Build(*pViewport, m_params, m_aParticles, m_vMovement);
    return m_quads->Draw(*m_pDevice, m_params.blend);
}

bool V3DParticleSystem::RefusesItsParticles() const
{
    if (m_params.eType != V3DParticleType::Meta || GetParticleCount() == 0)
        return false;
    V3DFail("Not implemented now!");
    return true;
}

// Birth

void V3DParticleSystem::InitParticle(V3DParticle& particle) const
{
    particle.iLife = m_params.DrawLife();
    particle.fSize = m_params.size.Draw() * m_fSizeScale;
    // A variation above 100 percent can draw a negative period; it counts as no spin.
    particle.iSpinPeriod = std::max(m_params.spinTime.Draw(), 0);
    particle.fSpinAngle = m_params.spinPhase.Draw();
    particle.vSpinAxis = DrawSpinAxis(particle.vDir);
    particle.fBubblePhase = m_params.bubblePhase.Draw();
    particle.iBubblePeriod = m_params.bubblePeriod.Draw();
    if (const float fAmplitude = m_params.bubbleAmplitude.Draw(); fAmplitude != 0)
        particle.vBubble = DrawSideways(particle.vDir) * fAmplitude;
}

V3DVECTOR3 V3DParticleSystem::DrawSpinAxis(const V3DVECTOR3& vDir) const
{
    using SpinAxis = V3DParticleParams::SpinAxis;
    const V3DVECTOR3 vRandom{VRandFloat(-1, 1), VRandFloat(-1, 1), VRandFloat(-1, 1)};
    if (m_params.eSpinAxis == SpinAxis::Random)
        return V3DNormalize(vRandom);
    // A value that is none of the three gives a zero axis.
    if (m_params.eSpinAxis != SpinAxis::Direction && m_params.eSpinAxis != SpinAxis::Defined)
        return {};

    // The variation is the largest tilt about each of the three axes: 10 gives -10 to 10 degrees
    // for each.
    const V3DVECTOR3 vTilt = vRandom * V3DDegToRad(m_params.fSpinAxisVariation);
    return (m_params.eSpinAxis == SpinAxis::Direction ? vDir : m_params.vSpinAxis)
           * (V3DRotateX(vTilt.x) * V3DRotateY(vTilt.y) * V3DRotateZ(vTilt.z));
}

void V3DParticleSystem::AddParticle(const V3DParticle& particle)
{
    // A standard particle holds nothing that must be handed back, so it is just dropped when there
    // is no room.
    if (!IsFull())
        m_aParticles.push_back(particle);
}

void V3DParticleSystem::AddParticle(V3DFragmentParticle&& fragment)
{
    // The fragment's smoke may be running already, so it is wound up as at any other death.
    if (IsFull())
        MakeDead(fragment);
    else
        m_aFragments.push_back(std::move(fragment));
}

void V3DParticleSystem::AddParticle(V3DModelParticle particle)
{
    if (IsFull())
        MakeDead(particle);
    else
        m_aModelParticles.push_back(particle);
}

// Motion

template <class Particle>
void V3DParticleSystem::UpdateParticles(std::vector<Particle>& aParticles)
{
    for (std::size_t i = 0; i < aParticles.size();) {
        Particle& particle = aParticles[i];
        // Life is read before the update. A particle with one frame left is moved and kept at life
        // 0, so it is still drawn, and it is removed in the next tick.
        const bool bAlive = particle.iLife > 0;
        if (bAlive)
            UpdateParticle(particle);
        if (bAlive && Follow(particle)) {
            ++i;
        } else {
            MakeDead(particle);
            // The last particle takes the place of the dead one, and the index stays so that it
            // gets its update too. This avoids shifting the list but does not keep its order.
            std::swap(particle, aParticles.back());
            aParticles.pop_back();
        }
    }
}

void V3DParticleSystem::UpdateParticle(V3DParticle& particle) const
{
    ++particle.iAge;
    --particle.iLife;
    // Gravity changes the velocity before the step is taken. A gravity of 9 takes 0.01 from it
    // each frame.
    particle.vVelocity.y -= m_params.fGravity * kGravityPerFrame;
    particle.vPos += particle.vVelocity;
    // The colour is looked up at ages 1, 5, 9 and so on, and kept in between.
    if (particle.iAge % kColorInterval == 1)
        particle.color = m_params.ColorAt(particle.iAge);
    particle.fSpinAngle += DegreesPerFrame(particle.iSpinPeriod);
    particle.fBubblePhase += DegreesPerFrame(particle.iBubblePeriod);
}

bool V3DParticleSystem::Follow(V3DFragmentParticle& fragment)
{
    if (fragment.pSmoke)
        fragment.pSmoke->SetPos(fragment.vPos);
    return true;
}

bool V3DParticleSystem::Follow(V3DModelParticle& particle)
{
    V3DModel& model = *particle.pModel;
    // UpdateParticle has already moved the position, and gravity keeps adding to the velocity, so
    // a landed particle takes its position from the model again.
    if (particle.iLandedFor > 0) {
        if (--particle.iLandedFor == 0)
            return false;
        particle.vPos = model.GetPos();
        // Counting down from 60, the model rests for 29 frames, sinks for the last 30, by 0.6 in
        // all, and is then removed, unless its life ends sooner.
        if (particle.iLandedFor <= kSinkingFrames)
            particle.vPos.y -= kSinkingSpeed;
    } else {
        Collide(particle);
    }
    if (particle.iSpinPeriod != 0)
        model.Rotate(particle.vSpinAxis, V3DDegToRad(DegreesPerFrame(particle.iSpinPeriod)), false);
    model.SetPos(particle.vPos);
    return true;
}

// The model still stands where the last frame left it, as SetPos comes afterwards. The ray starts
// there, and its result replaces the step that UpdateParticle took. Without a tracer that step
// stands.
void V3DParticleSystem::Collide(V3DModelParticle& particle) const
{
    V3DRayTracer* pTracer = m_pDevice->GetV3DEngine()->GetRayTracer();
    if (!pTracer)
        return;

    V3DModel& model = *particle.pModel;
    V3DVECTOR3& vVelocity = particle.vVelocity;
    const std::optional<V3DRayTracer::Hit> hit = pTracer->RayTrace(model.GetPos(), vVelocity);
    particle.vPos = hit ? hit->vPoint : model.GetPos() + vVelocity;
    if (!hit)
        return;

    // Only a velocity into the face is turned. With the normal straight up, (1, -1, 0) becomes (1,
    // 0.8, 0) and after damping (0.6, 0.48, 0).
    if (const float fInto = V3DDotProduct(vVelocity, hit->vNormal); fInto < 0)
        vVelocity = (vVelocity - hit->vNormal * (kBounceReflection * fInto)) * kBounceDamping;

    static const std::string bounceAction = os::Utf8ToGbk("[落地]");
    // A model that is slow on a slope fits neither case and keeps moving. Ground counts as level
    // up to about 26 degrees, where the normal's y is 0.9.
    if (vVelocity.Magnitude() >= kLandingSpeed) {
        if (model.GetActions().FindGroupAction(bounceAction))
            model.PlayActionByName(bounceAction, true, true);
    } else if (hit->vNormal.y > kLevelGround) {
        particle.iLandedFor = kLandedFrames;
        vVelocity = {};
    }
}

// Death

void V3DParticleSystem::MakeDead(V3DFragmentParticle& fragment)
{
    if (!CanMakeDead() || !fragment.pSmoke)
        return;
    fragment.pSmoke->Stop();
    // Ownership of the smoke passes to the effects manager, so that its trail can fade after the
    // fragment is gone.
    m_pDevice->GetV3DEngine()->GetGFXMan()->ReleaseWhenStopped(std::move(fragment.pSmoke));
}

void V3DParticleSystem::MakeDead(V3DModelParticle& particle)
{
    if (!CanMakeDead())
        return;
    // Effects and sounds end before the model leaves the engine. The model itself still belongs to
    // this system and can be thrown again.
    particle.pModel->GetEvents().RemoveAllGFX();
    particle.pModel->GetEvents().StopAllSFX();
    m_pDevice->GetV3DEngine()->RemoveModel(particle.pModel);
}

void V3DParticleSystem::RemoveAllParticles()
{
    // Each particle goes through MakeDead before the lists are cleared; clearing alone would
    // delete running smoke and leave models in the engine.
    for (V3DParticle& particle : m_aParticles)
        MakeDead(particle);
    for (V3DFragmentParticle& fragment : m_aFragments)
        MakeDead(fragment);
    for (V3DModelParticle& particle : m_aModelParticles)
        MakeDead(particle);
    m_aParticles.clear();
    m_aFragments.clear();
    m_aModelParticles.clear();
}
