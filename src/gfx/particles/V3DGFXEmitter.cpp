#include "gfx/particles/V3DGFXEmitter.h"

#include "foundation/record/Record.h"
#include "gfx/core/GfxMath.h"
#include "gfx/particles/GfxRandom.h"
#include "gfx/resources/GfxParticlePool.h"

#include <algorithm>
#include <climits>

namespace {

/// The first version of text files that has each line.
enum FirstVersion : std::uint32_t {
    kWithScaleRange = 2,
    kWithRotation = 10,
    kWithParAcc = 20,
    kWithDrag = 43,
    kWithDragPow = 48,
    kWithParIniDir = 62,
    kWithHSV = 70,
};

/// A hue that is lower than the first lies behind red.
V3DCOLOR RandomColorByHue(V3DCOLOR colorMin, V3DCOLOR colorMax)
{
    const V3DCOLORVALUE low = V3DRGBToHSV(colorMin);
    V3DCOLORVALUE high = V3DRGBToHSV(colorMax);
    if (low.r > high.r)
        high.r += 1;
    V3DCOLORVALUE hsv = V3DLerp(high, low, GfxRandomUnit());
    if (hsv.r > 1)
        hsv.r -= 1;
    return V3DHSVToRGB(hsv);
}

} // namespace

V3DGFXEmitter::V3DGFXEmitter(const V3DGFXEmitter& source)
    : GfxPropertyOwner(source), m_settings(source.m_settings), m_fAlphaMul(source.m_fAlphaMul)
{
    UpdateParticleDir();
}

void V3DGFXEmitter::Fields(Record& record)
{
    GfxEmitterSettings& settings = m_settings;
    record.Field("EmissionRate", settings.fEmissionRate);
    record.Field("Angle", settings.fAngle);
    record.Field("Speed", settings.fSpeed);
    if (record.BinaryOrSince(kWithParAcc))
        record.Field("ParAcc", settings.fParAcc);
    record.Field("AccDir", settings.vAccDir);
    record.Field("Acc", settings.fAcc);
    record.Field("TTL", settings.fTTL);
    record.Line("ColorMin: %d", settings.colorMin);
    record.Line("ColorMax: %d", settings.colorMax);
    if (record.BinaryOrSince(kWithScaleRange)) {
        record.Field("ScaleMin", settings.fScaleMin);
        record.Field("ScaleMax", settings.fScaleMax);
    } else if (record.Field("Scale", settings.fScaleMin) && record.IsReading()) {
        settings.fScaleMax = settings.fScaleMin;
    }
    if (record.BinaryOrSince(kWithRotation)) {
        record.Field("RotMin", settings.fRotMin);
        record.Field("RotMax", settings.fRotMax);
    }
    record.Field("IsSurface", settings.bSurface);
    record.Field("IsBind", settings.bBind);
    if (record.BinaryOrSince(kWithDrag))
        record.Field("IsDrag", settings.bDrag);
    if (record.TextSince(kWithDragPow))
        record.Field("DragPow", settings.fDragPow);
    if (record.TextSince(kWithParIniDir))
        record.Field("ParIniDir", settings.vParIniDir);
    if (record.TextSince(kWithHSV))
        record.Field("IsUseHSVInterp", settings.bUseHSVInterp);
    if (record.IsReading())
        UpdateParticleDir();
}

void V3DGFXEmitter::Properties(GfxPropertyAccess& access)
{
    access.Field(kEmissionRate, m_settings.fEmissionRate);
    access.Degrees(kAngle, m_settings.fAngle);
    access.Field(kSpeed, m_settings.fSpeed);
    access.Direction(kAccDir, m_settings.vAccDir);
    access.Field(kAcc, m_settings.fAcc);
    access.Scaled(kTTL, m_settings.fTTL, kGfxMsPerSecond);
    access.Field(kColorMin, m_settings.colorMin);
    access.Field(kColorMax, m_settings.colorMax);
    access.Field(kScaleMin, m_settings.fScaleMin);
    access.Field(kScaleMax, m_settings.fScaleMax);
    access.Degrees(kRotMin, m_settings.fRotMin);
    access.Degrees(kRotMax, m_settings.fRotMax);
    access.Field(kIsSurface, m_settings.bSurface);
    access.Field(kIsBind, m_settings.bBind);
    access.Field(kIsDrag, m_settings.bDrag);
    access.Field(kParAcc, m_settings.fParAcc);
    access.Field(kDragPow, m_settings.fDragPow);
    access.Field(kUseHSVInterp, m_settings.bUseHSVInterp);
    if (V3DVECTOR3 degrees = m_settings.vParIniDir * V3DRadToDeg(1); access.Field(kParIniDir, degrees)) {
        m_settings.vParIniDir = degrees * V3DDegToRad(1);
        UpdateParticleDir();
    }
}

bool V3DGFXEmitter::SetProperty(int id, const GFX_PROPERTY& value)
{
    GfxPropertyOwner::SetProperty(id, value);
    return true;
}

int V3DGFXEmitter::GetPoolSize() const
{
    return std::min(GfxTruncate(m_settings.fTTL * m_settings.fEmissionRate), INT_MAX - 1) + 1;
}

int V3DGFXEmitter::GetEmissionCount(float fSeconds)
{
    if (!CanEmit())
        return 0;
    const float due = fSeconds * m_settings.fEmissionRate + m_fCarry;
    m_fCarry = std::isfinite(due) ? due - std::trunc(due) : 0;
    return GfxTruncate(due);
}

void V3DGFXEmitter::SetPlace(const V3DVECTOR3& position, const V3DQUATERNION& direction)
{
    m_vPos = position;
    m_qDir = direction;
    UpdateParticleDir();
}

void V3DGFXEmitter::UpdateParticleDir()
{
    const V3DVECTOR3& turns = m_settings.vParIniDir;
    m_qParticleDir = m_qDir * EulerToQuat(turns.x, turns.y, turns.z);
}

void V3DGFXEmitter::InitParticle(GFX_PARTICLE& particle)
{
    particle.color = GenColor();
    particle.fScale = GfxRandomBetween(m_settings.fScaleMin, m_settings.fScaleMax);
    particle.fAngle = GfxRandomBetween(m_settings.fRotMin, m_settings.fRotMax);
    particle.fExtraScale = 0;
    particle.fSpeed = m_settings.fSpeed;
    particle.fAccSpeed = 0;
    particle.qDir = m_settings.bBind ? V3DQUATERNION() : m_qParticleDir;
    particle.vOffset = g_vOrigin;
    particle.vOrigin = m_vPos;
    particle.fLife = m_settings.fTTL;
    particle.fAge = 0;
    PlaceParticle(particle);
}

V3DCOLOR V3DGFXEmitter::GenColor() const
{
    if (m_settings.colorMin == m_settings.colorMax)
        return m_settings.colorMin;
    if (m_settings.bUseHSVInterp)
        return RandomColorByHue(m_settings.colorMin, m_settings.colorMax);

    const int red = GfxRandomChannel(V3DColorRed, m_settings.colorMin, m_settings.colorMax);
    const int green = GfxRandomChannel(V3DColorGreen, m_settings.colorMin, m_settings.colorMax);
    const int blue = GfxRandomChannel(V3DColorBlue, m_settings.colorMin, m_settings.colorMax);
    const int alpha = GfxRandomChannel(V3DColorAlpha, m_settings.colorMin, m_settings.colorMax);
    return V3DPackARGB(V3DClampChannel(static_cast<float>(alpha) * m_fAlphaMul), red, green, blue);
}

V3DVECTOR3 V3DGFXEmitter::GenDirection() const
{
    const V3DVECTOR3 axis = Oriented(g_vAxisZ);
    if (m_settings.fAngle == 0)
        return axis;
    const float tilt = GfxRandomUnit() * m_settings.fAngle;
    const V3DVECTOR3 side = V3DRotateVector(Oriented(g_vAxisX), GfxRandomTurn(axis));
    return V3DRotateVector(axis, AxisAngleToQuat(side, tilt));
}

void V3DGFXEmitter::SetPosition(GFX_PARTICLE& particle, const V3DVECTOR3& offset) const
{
    particle.vPos = m_settings.bBind ? offset : m_vPos + offset;
}

V3DVECTOR3 V3DGFXEmitter::Oriented(const V3DVECTOR3& vector) const
{
    return m_settings.bBind ? vector : V3DRotateVector(vector, m_qDir);
}
