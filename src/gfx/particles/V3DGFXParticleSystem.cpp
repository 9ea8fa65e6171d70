// The life of the particles. How they are drawn is in V3DGFXParticleSystemDrawing.cpp.
#include "gfx/particles/V3DGFXParticleSystem.h"

#include "engine/math/V3DRotation.h"
#include "foundation/math/VScalar.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/GfxRecord.h"
#include "gfx/resources/GfxResMan.h"

namespace {

/// The first version of text files that has each line.
enum FirstVersion : std::uint32_t { kWithScaleNoOff = 30, kWithOrigin = 37, kWithOwnTexAnimation = 72 };

// An element type of 120 thus becomes 100, which is GfxEmitterType::Point.
constexpr int kTypeAboveEmitter = 20;

/// An effect that looks small emits less: from afar always, from nearer only when there is enough to thin out.
int ThinnedByDistance(int count, const V3DGFXEx& effect)
{
    constexpr float kFar = 40;
    constexpr float kNear = 10;
    constexpr int kFew = 3;
    constexpr float kRadiiForAll = 8.333333f;

    // Ten particles of an effect with radius 1 at distance 20 get a share of 1 / 20 * 8.333, about
    // 0.417, and are cut to 4, while three would all stay. The early return also covers a distance
    // of 0, so the division below cannot meet it.
    const float distance = effect.GetCameraDistance();
    if (!effect.GetUseLOD() || distance <= (count > kFew ? kNear : kFar))
        return count;
    const float share = effect.GetBoundingRadius() / distance * kRadiiForAll;
    return share < 1 ? GfxTruncate(static_cast<float>(count) * share) : count;
}

/// The way that a steady acceleration covers in the time; it also brings the speed up to date.
float Travel(float& speed, float acceleration, float seconds)
{
    // The mean of the old and new speed is exact for a steady acceleration: from speed 2 with
    // acceleration 4 over 0.5 s the speed becomes 4 and the way (2 + 4) * 0.25 = 1.5.
    const float before = speed;
    speed += acceleration * seconds;
    return (before + speed) * (seconds / 2);
}

// A particle has two speeds, one along its own direction and one along the shared acceleration
// direction, and each grows separately. The way goes into vOffset as well as vPos, so that both
// record the same movement.
void ApplyMotion(GFX_PARTICLE& particle, const GfxEmitterSettings& emitter, float seconds)
{
    const V3DVECTOR3 way = particle.vMoveDir * Travel(particle.fSpeed, emitter.fParAcc, seconds)
                           + emitter.vAccDir * Travel(particle.fAccSpeed, emitter.fAcc, seconds);
    particle.vPos += way;
    particle.vOffset += way;
}

/// Moves on by one cell at most.
void UpdateTexAnim(GFX_PARTICLE& particle, const GfxTexAnimation& animation, std::uint32_t elapsedMs)
{
    particle.dwAnimTime += elapsedMs;
    if (particle.dwAnimTime >= animation.dwIntervalMs) {
        // The surplus is kept, so the pace holds over uneven ticks: at an interval of 100, a time
        // of 90 plus 30 moves on one cell and leaves 20.
        particle.dwAnimTime -= animation.dwIntervalMs;
        if (++particle.iAnimColumn >= animation.iColumns) {
            particle.iAnimColumn = 0;
            particle.iAnimRow = particle.iAnimRow + 1 < animation.iRows ? particle.iAnimRow + 1 : 0;
        }
    }
    particle.cell = {static_cast<float>(particle.iAnimColumn) * animation.GetStep().u,
                     static_cast<float>(particle.iAnimRow) * animation.GetStep().v};
}

} // namespace

std::span<const V3DGFXParticleSystem::Row> V3DGFXParticleSystem::Rows()
{
    using Look = GfxParticleSettings;
    static constexpr Row kTable[] = {
        {"Quota", kQuota, "粒子配额", &Look::iQuota},
        {"ParticleWidth", kParticleWidth, "粒子宽度", &Look::fWidth},
        {"ParticleHeight", kParticleHeight, "粒子高度", &Look::fHeight},
        {"3DParticle", k3DParticle, "3D粒子", &Look::b3D},
        {"Facing", kFacing, "面向视点", &Look::bFacing},
        {"ScaleNoOff", kScaleNoOff, "比例缩放无位移", &Look::bScaleNoOff, GfxBinaryOrSince(kWithScaleNoOff)},
        // The file keeps each pair under one key, written twice.
        {"NoScale", kNoWidthScale, "宽度比例不变", &Look::bNoWidthScale, GfxBinaryOrSince(kWithOrigin)},
        {"NoScale", kNoHeightScale, "高度比例不变", &Look::bNoHeightScale, GfxBinaryOrSince(kWithOrigin)},
        {"OrgPt", kOriginX, "原点宽度比例", &Look::fOriginX, GfxBinaryOrSince(kWithOrigin)},
        {"OrgPt", kOriginY, "原点高度比例", &Look::fOriginY, GfxBinaryOrSince(kWithOrigin)},
        {"IsUseParUV", kUseParUV, "是否使用粒子自身UV", &Look::bOwnTexAnimation,
         GfxBinaryOrSince(kWithOwnTexAnimation)},
        {&V3DGFXParticleSystem::EmitterFields},
        {&V3DGFXParticleSystem::AffectorFields},
    };
    return kTable;
}

void V3DGFXParticleSystem::Fields(Record& record)
{
    // Init creates the emitter from the element's type, so it has to run before the fields are
    // transferred.
    if (!record.Check(m_pEmitter != nullptr, "a particle system has no emitter"))
        return;
    GfxElementOf::Fields(record);
    if (record.IsReading()) {
        // Start compares the quota with kNoQuota for equality, so any lower number is raised to
        // it.
        m_look.iQuota = std::max(m_look.iQuota, GfxParticleSettings::kNoQuota);
        m_settings.bWarpOnScreen = !m_look.b3D;
    }
}

void V3DGFXParticleSystem::AffectorFields(Record& record)
{
    // As every count of an effect file, a negative one means none.
    const std::size_t count = GfxCountField(record, "AffectorCount", m_aAffectors.size());
    record.Items(m_aAffectors, count, [&](std::unique_ptr<V3DGFXKeyPointCtrl>& pAffector) {
        // An affector of a type that this program does not know fails the whole effect rather than being passed over:
        // its own keys have no length that says where the next record begins, so nothing after it could be read.
        V3DGFXKeyPointCtrl::Transfer(record, pAffector);
        if (!record.IsReading() || !pAffector)
            return;
        // EmitParticlesOnPath needs the pivot to shift new particles. If several affectors have
        // one, the last one read counts.
        if (pAffector->HasPivot())
            m_vCenter = pAffector->GetPivot();
        pAffector->Reset();
    });
}

void V3DGFXParticleSystem::Properties(GfxPropertyAccess& access)
{
    GfxElementOf::Properties(access);
    if (access.WasSet() && access.GetId() == kQuota)
        m_look.iQuota = std::max(m_look.iQuota, GfxParticleSettings::kNoQuota);
    if (m_pEmitter)
        m_pEmitter->Properties(access);
}

bool V3DGFXParticleSystem::SetProperty(int id, const GFX_PROPERTY& value)
{
    V3DGFXElement::SetProperty(id, value);
    return true;
}

// The emitter is made only to be asked for its captions, so it gets no device. For an unknown type
// the list ends with the system's own properties.
void V3DGFXParticleSystem::ListProperties(GfxPropertyList& list, GfxElementType type)
{
    GfxElementOf::ListProperties(list);
    const auto emitter = static_cast<GfxEmitterType>(static_cast<int>(type) - kTypeAboveEmitter);
    if (const std::unique_ptr<V3DGFXEmitter> pEmitter = CreateParticleEmitter(emitter, nullptr))
        pEmitter->ListProperties(list);
}

// The copy gets an emitter of its own, because an emitter holds the place and the fraction carried
// between ticks, which two systems must not share.
void V3DGFXParticleSystem::CopyFrom(const V3DGFXParticleSystem& source)
{
    GfxElementOf::CopyFrom(source);
    m_vCenter = source.m_vCenter;
    m_pEmitter = source.m_pEmitter ? source.m_pEmitter->Clone() : nullptr;
}

// For an unknown type the emitter is null, and the base is not initialised at all.
bool V3DGFXParticleSystem::Init(V3DDevice* pDevice)
{
    m_pEmitter =
        CreateParticleEmitter(static_cast<GfxEmitterType>(static_cast<int>(GetType()) - kTypeAboveEmitter), pDevice);
    return m_pEmitter && V3DGFXElement::Init(pDevice);
}

// Clearing m_bStarted matters for reuse, since Start returns early while it is set and would build
// no new pool.
void V3DGFXParticleSystem::Release()
{
    V3DGFXElement::Release();
    ReleaseParticlePool();
    m_aAffectors.clear();
    m_pEmitter.reset();
    m_bStarted = false;
}

bool V3DGFXParticleSystem::Start()
{
    if (m_bStarted || !m_pEmitter)
        return true;
    const int needed = m_pEmitter->GetPoolSize();
    // A quota below the steady need also shrinks the pool: with 21 needed and a quota of 5, five
    // slots are enough.
    CreateParticlePool(m_look.iQuota == GfxParticleSettings::kNoQuota ? needed : std::min(needed, m_look.iQuota));
    return V3DGFXElement::Start();
}

bool V3DGFXParticleSystem::Stop()
{
    V3DGFXElement::Stop();
    ResetState();
    return true;
}

// Setting m_nLive to 0 drops the live particles without giving them back, so their slots can be
// filled again at once. With m_nEmitted at 0 the whole quota is available again.
void V3DGFXParticleSystem::ResetState()
{
    m_bFirstTick = true;
    m_nEmitted = 0;
    m_iOldest = 0;
    m_nLive = 0;
    if (m_pEmitter)
        m_pEmitter->Reset();
    for (const auto& pAffector : m_aAffectors)
        pAffector->Reset();
}

void V3DGFXParticleSystem::CreateParticlePool(int count)
{
    ReleaseParticlePool();
    if (count <= 0)
        return;

    // The slots form a ring: m_iOldest marks the oldest live particle, and m_nLive counts how many
    // follow from there. The size must therefore not change while particles live, which is why the
    // old pool is released first.
    m_aPool.resize(std::min(count, kMaxParticles));
    for (auto& pParticle : m_aPool)
        pParticle = GetGfxResMan()->GetParticlePool().Take();
    // The look can be edited after this, so the format that the slot was registered with is
    // remembered separately.
    m_bSlotIs3D = m_look.b3D;
    RegisterSlot(m_bSlotIs3D ? GfxVertex::kFormat : kGfxScreenFormat, GfxPrimitive::Quads);
}

void V3DGFXParticleSystem::ReleaseParticlePool()
{
    for (auto& pParticle : m_aPool)
        GetGfxResMan()->GetParticlePool().GiveBack(std::move(pParticle));
    m_aPool.clear();
    m_iOldest = 0;
    m_nLive = 0;
}

bool V3DGFXParticleSystem::TickAnimation(std::uint32_t elapsedMs)
{
    const float seconds = static_cast<float>(elapsedMs) * kGfxSecondsPerMs;
    // Expiry comes before emission so that the slots it frees can take this tick's new particles.
    Expire(seconds);
    if (!V3DGFXElement::TickAnimation(elapsedMs))
        return false;

    // The dereference relies on the base returning true only while there is a current key point.
    const GFX_KEY_POINT key = *GetCurKeyPoint();
    const float scale = key.fScale * m_pOwner->GetCurScale();
    // The factor enters through the colour that the emitter generates, so it must be set before
    // emission and does not touch particles that already live.
    m_pEmitter->SetAlphaFactor(static_cast<float>(V3DColorAlpha(key.color)) / kColorChannelMax);
    if (m_pEmitter->GetSettings().bBind) {
        m_pEmitter->UpdateScale(scale);
        // Bound particles need no place in the world. The loop ends when the count is used up or
        // when EmitParticle finds no free slot.
        for (int count = CountNewParticles(seconds); count > 0 && EmitParticle();)
            --count;
    } else {
        // Unless bScaleNoOff is set, the key's scale stretches its offset too: an offset of 3 at
        // scale 2 becomes 6 before the parent's matrix is applied.
        const V3DVECTOR3 position = (m_look.bScaleNoOff ? key.vPos : key.vPos * key.fScale) * GetParentMatrix();
        const V3DQUATERNION direction = GetParentDir() * key.qDir;
        m_pEmitter->SetPlace(position, direction);
        m_pEmitter->UpdateScale(scale);
        EmitParticlesOnPath(CountNewParticles(seconds), position, direction);
    }
    UpdateParticles(elapsedMs);
    if (GetDummyElement())
        TickDummies(key, elapsedMs);
    return true;
}

void V3DGFXParticleSystem::Expire(float fSeconds)
{
    // Only the oldest is tested, which relies on particles dying in the order of their birth. The
    // coming tick is added in advance, so a particle kept here is still below its life after
    // UpdateParticles has aged it. With no live particles the modulo is not reached, even for an
    // empty pool.
    for (; m_nLive > 0 && GetParticle(0).fAge + fSeconds >= GetParticle(0).fLife; --m_nLive)
        m_iOldest = (m_iOldest + 1) % GetPoolSize();
}

int V3DGFXParticleSystem::CountNewParticles(float fSeconds)
{
    // The quota limits the total since the last reset, not the number alive: with a quota of 10
    // and 8 emitted, a count of 5 is cut to 2.
    const bool bLimited = m_look.iQuota > 0;
    if (bLimited && m_nEmitted >= m_look.iQuota)
        return 0;

    // Thinning comes after the emitter has worked out its carry, so the particles it drops are not
    // made up for later.
    int count = std::max(ThinnedByDistance(m_pEmitter->GetEmissionCount(fSeconds), *m_pOwner), 0);
    if (bLimited)
        count = std::min(count, static_cast<int>(m_look.iQuota - m_nEmitted));
    m_nEmitted += count;
    return count;
}

/// Null when all particles are alive.
GFX_PARTICLE* V3DGFXParticleSystem::EmitParticle()
{
    if (m_nLive == GetPoolSize())
        return nullptr;

    GFX_PARTICLE& particle = GetParticle(m_nLive++);
    particle.fWidth = m_look.fWidth;
    particle.fHeight = m_look.fHeight;
    m_pEmitter->InitParticle(particle);
    particle.dwAnimTime = 0;
    particle.iAnimColumn = 0;
    particle.iAnimRow = 0;

    // A dummy left in the slot by an earlier particle is restarted, which saves a clone for each
    // birth.
    if (particle.pDummy)
        particle.pDummy->Stop();
    else if (GetDummyElement())
        particle.pDummy = GetDummyElement()->Clone(m_pOwner);
    if (particle.pDummy)
        particle.pDummy->Start();
    return &particle;
}

/// Spreads them over the way that the emitter has come since the last tick, so that a fast one leaves no gaps.
void V3DGFXParticleSystem::EmitParticlesOnPath(int count, const V3DVECTOR3& position, const V3DQUATERNION& direction)
{
    // This is how far the turn moves the pivot: for a pivot of (1, 0, 0), half a turn about z
    // gives (-1, 0, 0) - (1, 0, 0) = (-2, 0, 0).
    const V3DVECTOR3 pivotShift = V3DRotateVector(m_vCenter, direction) - m_vCenter;
    // The check for a free slot is what allows the result of EmitParticle to be used below without
    // a null test.
    for (int i = 0; i < count && m_nLive < GetPoolSize(); ++i) {
        if (!m_bFirstTick && count > 1) {
            // Four particles get shares of 0.25, 0.5, 0.75 and 1, so the last one sits at the
            // present place. The first tick has no earlier place to start from, and a single
            // particle uses the place that TickAnimation has set.
            const float share = static_cast<float>(i + 1) / static_cast<float>(count);
            m_pEmitter->SetPlace(V3DLerp(m_vLastPos, position, share), SlerpQuat(m_qLastDir, direction, share));
        }
        // The shift has to follow the emission, because InitParticle sets vOffset to the origin.
        EmitParticle()->vOffset = pivotShift;
    }
    // Stored even when nothing was emitted, so the next path covers one tick only.
    m_vLastPos = position;
    m_qLastDir = direction;
    m_bFirstTick = false;
}

void V3DGFXParticleSystem::UpdateParticles(std::uint32_t elapsedMs)
{
    const float seconds = static_cast<float>(elapsedMs) * kGfxSecondsPerMs;
    const bool bMoves = m_pEmitter->HasMotion();
    for (int i = 0; i < m_nLive; ++i) {
        GFX_PARTICLE& particle = GetParticle(i);
        particle.fAge += seconds;
        // Taken before affectors and motion, so that it holds the position from the end of the
        // last tick.
        particle.vPrevPos = particle.vPos;
        if (!m_aAffectors.empty())
            Affect(particle, seconds);
        if (bMoves)
            ApplyMotion(particle, m_pEmitter->GetSettings(), seconds);
        if (m_look.bOwnTexAnimation)
            UpdateTexAnim(particle, m_texAnimation, elapsedMs);
    }
}

void V3DGFXParticleSystem::Affect(GFX_PARTICLE& particle, float fSeconds) const
{
    // Affectors work on a key point state, so the particle is packed into one, with its angle as
    // fRad2D. The values go in by position and must follow the member order of the struct. The age
    // is handed in but not copied back, so an affector cannot change it.
    GFX_CUR_KEY_POINT state{{particle.vPos, particle.color, particle.fScale, particle.qDir, particle.fAngle},
                            particle.vOffset,
                            particle.fAge,
                            particle.fExtraScale};
    ApplyAffectors(state, fSeconds);
    particle.vPos = state.vPos;
    particle.color = state.color;
    particle.fScale = state.fScale;
    particle.qDir = state.qDir;
    particle.fAngle = state.fRad2D;
    particle.vOffset = state.vOffset;
    particle.fExtraScale = state.fExtraScale;
}
