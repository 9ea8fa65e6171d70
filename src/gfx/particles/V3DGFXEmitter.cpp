/*
 * Works out how many particles fall due in a span of time and fills in the starting values of
 * each. One table, Rows, ties the settings to their record lines, property ids and captions, and
 * loading, editing and listing all go through it. For a new particle, InitParticle draws the
 * random values and then leaves the position and flight to the shape's PlaceParticle.
 * m_qParticleDir is derived from m_qDir and vParIniDir, so a change to either has to be followed
 * by UpdateParticleDir.
 */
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
    // Hues run from 0 to 1 and wrap. From 0.9 to 0.1 the upper end becomes 1.1, so a draw may give
    // 1.05, which is brought back to 0.05 below.
    if (low.r > high.r)
        high.r += 1;
    // A single draw moves hue, saturation and value together, whereas GenColor otherwise draws for
    // each channel.
    V3DCOLORVALUE hsv = V3DLerp(high, low, GfxRandomUnit());
    if (hsv.r > 1)
        hsv.r -= 1;
    return V3DHSVToRGB(hsv);
}

} // namespace

// Place and carry keep their defaults, so the particle direction is worked out again instead of
// being copied.
V3DGFXEmitter::V3DGFXEmitter(const V3DGFXEmitter& source)
    : GfxPropertyOwner(source), m_settings(source.m_settings), m_fAlphaMul(source.m_fAlphaMul)
{
    UpdateParticleDir();
}

std::span<const V3DGFXEmitter::Row> V3DGFXEmitter::Rows()
{
    using Settings = GfxEmitterSettings;
    static constexpr Row kTable[] = {
        {"EmissionRate", kEmissionRate, "发射数率", &Settings::fEmissionRate},
        {"Angle", kAngle, "发散角度", &Settings::fAngle, kGfxDegrees},
        {"Speed", kSpeed, "粒子速度", &Settings::fSpeed},
        {"ParAcc", kParAcc, "粒子自身加速度", &Settings::fParAcc, GfxBinaryOrSince(kWithParAcc)},
        {"AccDir", kAccDir, "加速度方向", &Settings::vAccDir, kGfxDirection},
        {"Acc", kAcc, "加速度大小", &Settings::fAcc},
        {"TTL", kTTL, "粒子生命", &Settings::fTTL, GfxScaled(kGfxMsPerSecond)},
        // The file has the colours as signed numbers.
        {"ColorMin: %d", kColorMin, "粒子色彩最小值", &Settings::colorMin},
        {"ColorMax: %d", kColorMax, "粒子色彩最大值", &Settings::colorMax},
        {"ScaleMin", kScaleMin, "比例最小值", &Settings::fScaleMin, GfxBinaryOrSince(kWithScaleRange)},
        {"ScaleMax", kScaleMax, "比例最大值", &Settings::fScaleMax, GfxBinaryOrSince(kWithScaleRange)},
        {&V3DGFXEmitter::OldScaleField},
        {"RotMin", kRotMin, "初始角度最小值", &Settings::fRotMin, kGfxDegrees, GfxBinaryOrSince(kWithRotation)},
        {"RotMax", kRotMax, "初始角度最大值", &Settings::fRotMax, kGfxDegrees, GfxBinaryOrSince(kWithRotation)},
        {"IsSurface", kIsSurface, "仅表面产生粒子", &Settings::bSurface},
        {"IsBind", kIsBind, "粒子随父移动", &Settings::bBind},
        {"IsDrag", kIsDrag, "粒子追随移动", &Settings::bDrag, GfxBinaryOrSince(kWithDrag)},
        {"DragPow", kDragPow, "追随强度", &Settings::fDragPow, GfxTextSince(kWithDragPow)},
        // The editor offers the turns of a new particle with its motion.
        {"ParIniDir", kParIniDir, "粒子朝向(绕XYZ轴)", &Settings::vParIniDir, kGfxDegrees, GfxTextSince(kWithParIniDir),
         GfxListedAfter{kAcc}},
        {"IsUseHSVInterp", kUseHSVInterp, "颜色使用HSV插值", &Settings::bUseHSVInterp, GfxTextSince(kWithHSV)},
    };
    return kTable;
}

void V3DGFXEmitter::Fields(Record& record)
{
    GfxRowFields(record, Rows(), *this, m_settings);
    if (record.IsReading())
        UpdateParticleDir();
}

/// Older files have one scale, under another key.
void V3DGFXEmitter::OldScaleField(Record& record)
{
    // A text file from before kWithScaleRange with a scale of 1.5 gets 1.5 as both limits, so the
    // later draw between them gives 1.5. When writing, the maximum stays untouched.
    if (!record.BinaryOrSince(kWithScaleRange) && record.Field("Scale", m_settings.fScaleMin) && record.IsReading())
        m_settings.fScaleMax = m_settings.fScaleMin;
}

void V3DGFXEmitter::Properties(GfxPropertyAccess& access)
{
    if (GfxRowProperties(access, Rows(), m_settings) && access.GetId() == kParIniDir)
        UpdateParticleDir();
}

void V3DGFXEmitter::ListProperties(GfxPropertyList& list) const
{
    GfxListRows(list, Rows());
}

bool V3DGFXEmitter::SetProperty(int id, const GFX_PROPERTY& value)
{
    GfxPropertyOwner::SetProperty(id, value);
    return true;
}

int V3DGFXEmitter::GetPoolSize() const
{
    // A life of 1.5 s at 3 per second gives 4.5, cut to 4, plus 1 for the started particle, so 5.
    // The limit is applied before the addition so that the sum cannot overflow.
    return std::min(GfxTruncate(m_settings.fTTL * m_settings.fEmissionRate), INT_MAX - 1) + 1;
}

int V3DGFXEmitter::GetEmissionCount(float fSeconds)
{
    if (!CanEmit())
        return 0;
    // At 100 per second, a tick of 0.016 s makes 1.6: one particle now and 0.6 carried. The next
    // tick makes 2.2, so two particles and 0.2 carried.
    const float due = fSeconds * m_settings.fEmissionRate + m_fCarry;
    // Infinity minus infinity is not a number and would spoil the carry for all later calls, so
    // the carry starts again from 0.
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

// Particles are reused, so whatever the last one left behind must be overwritten here.
// PlaceParticle comes last and can therefore replace any of these values.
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

    // Each draw has its own statement because C++ does not fix the order in which function
    // arguments are evaluated, and another order would change the colours.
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
    // The tilt is drawn evenly by angle, so directions crowd towards the axis. Turning the x axis
    // about the z axis gives a random perpendicular to tilt around.
    const float tilt = GfxRandomUnit() * m_settings.fAngle;
    const V3DVECTOR3 side = V3DRotateVector(Oriented(g_vAxisX), GfxRandomTurn(axis));
    return V3DRotateVector(axis, AxisAngleToQuat(side, tilt));
}

void V3DGFXEmitter::SetPosition(GFX_PARTICLE& particle, const V3DVECTOR3& offset) const
{
    // Bound particles are stored relative to the emitter, so adding its position here would apply
    // it twice once they are moved with it.
    particle.vPos = m_settings.bBind ? offset : m_vPos + offset;
}

V3DVECTOR3 V3DGFXEmitter::Oriented(const V3DVECTOR3& vector) const
{
    return m_settings.bBind ? vector : V3DRotateVector(vector, m_qDir);
}
