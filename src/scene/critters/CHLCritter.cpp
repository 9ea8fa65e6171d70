/*
 * Turns a creature, limits its steering and shows its model. SetHeading derives the direction,
 * side and up axes together, while the steering methods work on velocity and force and leave the
 * axes alone. LoadModel decides which of the two models SetLightInfo and Render use, so it has to
 * come before them. After Release both models are gone, and loading or drawing returns false.
 */
#include "scene/critters/CHLCritter.h"

#include "foundation/load/LoadAccount.h"
#include "foundation/random/VRandom.h"
#include "models/CHCModel.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kShortestHeading = 0.0001f;
constexpr float kDefaultPitchLimit = std::numbers::pi_v<float> / 4;
constexpr float kPredictBlend = 0.21f;
constexpr float kSecondsPerMs = 0.001f;

/// The horizontal part of `v`, at unit length; zero when it has none.
V3DVECTOR3 Bearing(const V3DVECTOR3& v)
{
    return CritterNormalize({v.x, 0, v.z});
}

} // namespace

V3DVECTOR3 CritterNormalize(const V3DVECTOR3& v)
{
    constexpr float kShortest = 1e-6f;
    const float length = v.Magnitude();
    return length <= kShortest ? g_vOrigin : v / length;
}

V3DVECTOR3 CritterLimitLength(const V3DVECTOR3& v, float fLeast, float fMost)
{
    const float length = v.Magnitude();
    if (length > fMost)
        return CritterNormalize(v) * fMost;
    if (length < fLeast)
        return CritterNormalize(v) * fLeast;
    return v;
}

V3DVECTOR3 CritterLerp(const V3DVECTOR3& a, const V3DVECTOR3& b, float t)
{
    return a + (b - a) * t;
}

CHLCritter::CHLCritter() : m_pSkinModel(std::make_unique<V3DSkinModel>()), m_pModel(std::make_unique<CHCModel>()) {}

// Defined here because the header only declares CHCModel, and unique_ptr needs the complete type
// to delete it.
CHLCritter::~CHLCritter() = default;

float CritterDraw()
{
    return static_cast<float>(VRand()) / kRandMax;
}

bool CHLCritter::OneIn(int n)
{
    // `n` must not be 0; with 1 the answer is always true.
    return VRand() % n == 0;
}

float CHLCritter::GetPitchLimit() const
{
    return kDefaultPitchLimit;
}

// The force and speed limits are not touched; they stay zero until a kind sets them.
void CHLCritter::ResetCommon()
{
    m_vDir = g_vAxisZ;
    SetSide(1, 0, 0);
    m_vUp = g_vAxisY;
    m_vPos = g_vOrigin;
    m_fBank = 0;
    m_fMaxBank = kDefaultPitchLimit;
}

void CHLCritter::SetHeading(float x, float y, float z, float fBank)
{
    const V3DVECTOR3 vWanted(x, y, z);
    if (vWanted.Magnitude() <= kShortestHeading)
        return;
    V3DVECTOR3 d = CritterNormalize(vWanted);

    // Too steep a heading keeps its bearing and rises or falls at the limit exactly.
    const float fLimit = GetPitchLimit();
    // The largest |d.y| allowed: about 0.707 at the default limit of 45 degrees.
    const float c = std::cos(fLimit);
    float fFromVertical = 0;
    if (std::fabs(d.y) <= c) {
        fFromVertical = std::acos(d.y);
    } else {
        V3DVECTOR3 vBearing = Bearing(d);
        // A vertical heading has no bearing of its own, so the present one is kept, or the Z axis
        // if that is vertical too. From a direction along Z, (0, 1, 0) becomes about (0, 0.707,
        // 0.707) at the default limit.
        if (vBearing == g_vOrigin)
            vBearing = Bearing(m_vDir);
        if (vBearing == g_vOrigin)
            vBearing = g_vAxisZ;
        const float fUp = d.y > 0 ? c : -c;
        d = vBearing * std::sqrt(1 - c * c);
        d.y = fUp;
        fFromVertical = d.y > 0 ? fLimit : std::numbers::pi_v<float> - fLimit;
    }

    const float fTilt =
        fFromVertical < std::numbers::pi_v<float> / 2 ? fFromVertical : std::numbers::pi_v<float> - fFromVertical;
    // A bank no larger than the tilt keeps the square root below real; the max there catches
    // rounding.
    const float fMostBank = std::min(fTilt, m_fMaxBank);
    const float fBankNow = std::clamp(fBank, -fMostBank, fMostBank);
    m_fBank = KeptBank(fBankNow);

    // The side axis: level and to the left for no bank, tipped towards the up axis by the bank.
    const float t = d.y;
    const V3DVECTOR3 s0 = CritterNormalize({-d.z, 0, d.x});
    // s0 and u0 are both perpendicular to d, so whatever mix of them makes the side axis is too.
    const V3DVECTOR3 u0 = CritterNormalize({-t * d.x, 1 - t * t, -t * d.z});
    const float fCos = std::cos(fBankNow);
    const float fSin = std::sin(fBankNow);
    const float g = fCos * std::sqrt(1 - t * t);
    const float fLevel = fSin * t / g;
    const V3DVECTOR3 s =
        CritterNormalize(u0 * (fSin / g) + s0 * std::sqrt(std::max(1 / (fCos * fCos) - fLevel * fLevel, 0.0f)));

    m_vDir = d;
    SetSide(s);
    m_vUp = V3DCrossProduct(m_vSide, m_vDir);
}

bool CHLCritter::Init(V3DEngine* pEngine)
{
    // Comes before the heading, which reads the bank limit and the present direction. ResetCommon
    // also moves the creature to the origin, so a position must be set after Init.
    Reset();
    const V3DVECTOR3 vDrawn(CritterDraw() - 0.5f, CritterDraw() - 0.5f, CritterDraw() - 0.5f);
    SetHeading(RestrictInitialHeading(CritterNormalize(vDrawn)), 0);
    m_pEngine = pEngine;
    return pEngine && m_pSkinModel && m_pSkinModel->Init(pEngine);
}

bool CHLCritter::LoadModel(const char* szPath)
{
    const std::string_view path(szPath);
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || !m_pSkinModel || !m_pModel)
        return false;
    const std::string_view extension = path.substr(dot + 1);
    // Without a current account nothing is counted. With one, the load is refused only when the
    // charge fails and no models are left.
    if (os::EqualsNoCase(extension, "smd")) {
        // A bird of a skin model is one of the models that the stage's load may make, as a composite one is.
        if (LoadAccount* const pAccount = LoadAccount::Current();
            pAccount && !pAccount->ChargeModel(szPath) && !pAccount->HasModelsLeft())
            return false;
        if (!m_pSkinModel->Load(path))
            return false;
        // Set only once the load has succeeded, so a failed one leaves the earlier choice
        // standing.
        m_bComposite = false;
        return true;
    }
    if (extension == "hcm") {
        if (!m_pModel->Load(szPath, 1, 0, true, true))
            return false;
        m_bComposite = true;
        return true;
    }
    return false;
}

void CHLCritter::SetLightInfo(const V3DSkinModel::LIGHTINFO& info)
{
    V3DSkinModel* pModel = m_bComposite ? (m_pModel ? m_pModel->GetSkinModel() : nullptr) : m_pSkinModel.get();
    if (pModel)
        pModel->SetLightInfo(info);
}

bool CHLCritter::Render(V3DViewport* pViewport, bool bCheckVisible)
{
    // The visibility flag reaches the skin model only.
    if (m_bComposite)
        return m_pModel && m_pModel->Render(pViewport, false);
    return m_pSkinModel && m_pSkinModel->Render(pViewport, bCheckVisible);
}

void CHLCritter::Release()
{
    if (m_pSkinModel)
        m_pSkinModel->Release();
    m_pSkinModel.reset();
    if (m_pModel)
        m_pModel->Release();
    m_pModel.reset();
}

void CHLCritter::SetSteer(const V3DVECTOR3& vSteer)
{
    m_vSteer = CritterLimitLength(vSteer, 0, m_fMaxForce);
}

void CHLCritter::Brake(float fFraction)
{
    // A fraction of 0.25 turns a speed of 8 into 6; the clamp keeps one above 1 from reversing the
    // velocity.
    m_vVel *= 1 - std::clamp(fFraction, 0.0f, 1.0f);
}

V3DVECTOR3 CHLCritter::Predict(int iDeltaTime) const
{
    const float t = static_cast<float>(iDeltaTime) * kSecondsPerMs;
    const V3DVECTOR3 w = m_vVel + m_vSteer * t;
    // Only part of the steering's gain counts. For 500 ms, a speed of 2 and a steer of 4 the same
    // way, w is 4, the blend 2.42 and the step 1.21, if the speed limits allow 2.42.
    const V3DVECTOR3 v = CritterLimitLength(CritterLerp(m_vVel, w, kPredictBlend), m_fMinSpeed, m_fMaxSpeed);
    return m_vPos + v * t;
}

void CHLCritter::BendVelocity(const V3DVECTOR3& vTarget, float fFraction)
{
    const float fSpeed = m_vVel.Magnitude();
    // The target's length counts in the blend, so a longer one turns the velocity further. If the
    // two cancel out, the velocity becomes zero.
    m_vVel = CritterNormalize(CritterLerp(m_vVel, vTarget, fFraction)) * fSpeed;
}
