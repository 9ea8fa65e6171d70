#pragma once

#include "foundation/math/V3DColor.h"
#include "gfx/property/GfxPropertyOwner.h"
#include "gfx/property/GfxRow.h"

#include <memory>

class Record;
class V3DDevice;
struct GFX_PARTICLE;

/// A particle system's type, less 20.
enum class GfxEmitterType : int { Point = 100, Box, MultiPlane, Ellipsoid, Cylinder, Curve };

/// What all shapes of emitter are told. Angles are radians, times seconds.
struct GfxEmitterSettings {
    float fEmissionRate = 0;
    float fAngle = 0; ///< how far a particle may leave the emitter's z axis
    float fSpeed = 0;
    float fParAcc = 0; ///< along each particle's own direction
    V3DVECTOR3 vAccDir{0, 0, -1};
    float fAcc = 0;
    float fTTL = 0;
    V3DCOLOR colorMin = kColorWhite;
    V3DCOLOR colorMax = kColorWhite;
    float fScaleMin = 1;
    float fScaleMax = 1;
    float fRotMin = 0;
    float fRotMax = 0;
    bool bSurface = false; ///< only on the shape's surface
    bool bBind = true;     ///< particles live in the emitter's space, and move with it
    bool bDrag = false;    ///< unbound particles follow the emitter while they are young
    float fDragPow = 1;
    V3DVECTOR3 vParIniDir; ///< a new particle's turns about x, y and z
    bool bUseHSVInterp = false;
};

/// Decides how many particles a tick brings, and gives each its start. The shapes differ in where they put it.
class V3DGFXEmitter : public GfxPropertyOwner {
public:
    enum PropertyId : int {
        kEmissionRate = 201,
        kAngle = 203,
        kSpeed,
        kAccDir,
        kAcc,
        kTTL,
        kColorMin,
        kColorMax,
        kScaleMin,
        kScaleMax,
        kRotMin,
        kRotMax,
        kAreaSize,
        kIsSurface,
        kIsBind,
        kIsDrag,
        kParAcc,
        kRadius,
        kDragPow,
        kRefModel,
        kUseNormal,
        kPerpToNormal,
        kParIniDir,
        kCurveAvgGen,
        kAvgGenSeg,
        kAvgGenSeq,
        kUseHSVInterp,
        kEllipsoidAvgGen,
        kAlphaSeg,
        kBetaSeg,
    };

    virtual ~V3DGFXEmitter() = default;

    virtual void Fields(Record& record);
    void Properties(GfxPropertyAccess& access) override;
    /// The captions of its properties, in the editor's order.
    virtual void ListProperties(GfxPropertyList& list) const;
    /// True for any id.
    bool SetProperty(int id, const GFX_PROPERTY& value) override;

    /// Equal settings; at the origin, and with nothing carried over.
    virtual std::unique_ptr<V3DGFXEmitter> Clone() const = 0;
    virtual void Reset() { m_fCarry = 0; }

    /// The most particles that live at once at a steady rate.
    int GetPoolSize() const;

    /// What does not make a whole particle is carried over to the next call.
    int GetEmissionCount(float fSeconds);
    void InitParticle(GFX_PARTICLE& particle);

    // Its system tells it these on every tick; the place in the world only while it is not bound.
    void SetPlace(const V3DVECTOR3& position, const V3DQUATERNION& direction);
    void SetAlphaFactor(float factor) { m_fAlphaMul = factor; }
    virtual void UpdateScale(float /*fScale*/) {}

    const GfxEmitterSettings& GetSettings() const { return m_settings; }
    bool HasMotion() const { return m_settings.fSpeed != 0 || m_settings.fAcc != 0 || m_settings.fParAcc != 0; }

protected:
    V3DGFXEmitter() = default;
    V3DGFXEmitter(const V3DGFXEmitter& source);

    virtual bool CanEmit() const { return true; }
    /// Sets where the particle starts and where it flies.
    virtual void PlaceParticle(GFX_PARTICLE& particle) = 0;

    /// Within the spread angle of the emitter's z axis.
    V3DVECTOR3 GenDirection() const;
    /// Puts the particle at a point that is measured from the emitter.
    void SetPosition(GFX_PARTICLE& particle, const V3DVECTOR3& offset) const;
    /// A vector of the emitter's, in the space in which its particles live.
    V3DVECTOR3 Oriented(const V3DVECTOR3& vector) const;
    const V3DQUATERNION& GetParticleDir() const { return m_qParticleDir; }

    GfxEmitterSettings m_settings;

private:
    using Row = GfxRow<V3DGFXEmitter, GfxEmitterSettings>;
    static std::span<const Row> Rows();
    void OldScaleField(Record& record);

    void UpdateParticleDir();
    V3DCOLOR GenColor() const;

    float m_fCarry = 0;
    float m_fAlphaMul = 1;
    V3DVECTOR3 m_vPos;
    V3DQUATERNION m_qDir;
    V3DQUATERNION m_qParticleDir;
};

/// Null for an unknown type. The device is for loading a reference model.
std::unique_ptr<V3DGFXEmitter> CreateParticleEmitter(GfxEmitterType type, V3DDevice* pDevice);
