#pragma once

#include "foundation/math/V3DVector.h"
#include "skin/model/V3DSkinModel.h"

#include <memory>

class CHCModel;
class CHLCritterFlock;
class V3DEngine;
class V3DTerrain2;
class V3DTerrainWater;
class V3DViewport;

/// One of the small creatures that flutter, swim or fly about the stage. It steers like a vehicle: a force limited
/// in length, a speed kept between two limits, and a wander state; the kinds choose how. It owns a skin model and a
/// composite model, and shows the one that its file is. The base steers nowhere.
class CHLCritter {
public:
    /// The animation modes of `Animate`.
    enum Mode : int { kFlying = 1, kResting = 2 };

    CHLCritter();
    CHLCritter(const CHLCritter&) = delete;
    CHLCritter& operator=(const CHLCritter&) = delete;
    virtual ~CHLCritter();

    virtual V3DVECTOR3 GetSide() const { return m_vSide; }
    virtual void SetSide(float x, float y, float z) { m_vSide.Set(x, y, z); }
    virtual void SetSide(const V3DVECTOR3& vSide) { m_vSide = vSide; }
    /// Turns to the heading, kept at least the kind's pitch limit away from the vertical, and rolls by the bank,
    /// which is kept within the kind's limit and the heading's angle from the vertical. A heading shorter than
    /// 0.0001 changes nothing.
    virtual void SetHeading(float x, float y, float z, float fBank);
    void SetHeading(const V3DVECTOR3& vDir, float fBank) { SetHeading(vDir.x, vDir.y, vDir.z, fBank); }

    // Steering terms. Times are seconds.
    virtual V3DVECTOR3 Wander(float /*dt*/) { return g_vOrigin; }
    virtual V3DVECTOR3 Seek(const V3DVECTOR3& /*vTarget*/) { return g_vOrigin; }
    virtual V3DVECTOR3 Flee(const V3DVECTOR3& /*vTarget*/) { return g_vOrigin; }
    virtual bool IsNeighbour(const CHLCritter& /*other*/, float /*fNear*/, float /*fFar*/, float /*fCosLimit*/) const
    {
        return false;
    }
    virtual V3DVECTOR3 Separation(float /*fFar*/, float /*fCosLimit*/, const CHLCritterFlock& /*flock*/) const
    {
        return g_vOrigin;
    }
    virtual V3DVECTOR3 Alignment(float /*fFar*/, float /*fCosLimit*/, const CHLCritterFlock& /*flock*/) const
    {
        return g_vOrigin;
    }
    virtual V3DVECTOR3 Cohesion(float /*fFar*/, float /*fCosLimit*/, const CHLCritterFlock& /*flock*/) const
    {
        return g_vOrigin;
    }

    /// Resets, turns a random way and readies the skin model. Whether the skin model took the engine.
    virtual bool Init(V3DEngine* pEngine);
    virtual void Reset() {}
    virtual void Move(float /*dt*/) {}
    virtual V3DVECTOR3 Contain(const V3DVECTOR3& /*vCentre*/, float /*fRadius*/) { return g_vOrigin; }
    /// Keeps clear of the ground and the water, either of which may be null. The time is in milliseconds.
    virtual void Avoid(V3DTerrain2* /*pTerrain*/, V3DTerrainWater* /*pWater*/, int /*iDeltaTime*/) {}
    /// Moves, turns and plays for one step of milliseconds, in a Mode.
    virtual void Animate(int /*iDeltaTime*/, int /*iMode*/) {}

    /// A skin model for "smd", a composite model for "hcm", by the path's extension.
    bool LoadModel(const char* szPath);
    void SetLightInfo(const V3DSkinModel::LIGHTINFO& info);
    bool Render(V3DViewport* pViewport, bool bCheckVisible);
    /// Frees both models. Safe to repeat.
    void Release();

    /// Limited to the largest force.
    void SetSteer(const V3DVECTOR3& vSteer);
    void SetSteer(float x, float y, float z) { SetSteer(V3DVECTOR3(x, y, z)); }
    /// Takes that fraction of the velocity away; it is kept within 0 and 1.
    void Brake(float fFraction);
    /// Where the creature would be after that many milliseconds; it changes nothing.
    V3DVECTOR3 Predict(int iDeltaTime) const;
    /// Turns the velocity that fraction of the way to the target, at the same speed.
    void BendVelocity(const V3DVECTOR3& vTarget, float fFraction);

    V3DSkinModel* GetSkinModel() const { return m_pSkinModel.get(); }
    CHCModel* GetModel() const { return m_pModel.get(); }
    bool IsComposite() const { return m_bComposite; }
    V3DEngine* GetEngine() const { return m_pEngine; }

    // The state, which the behaviours of a flock read and write.
    V3DVECTOR3 m_vSide;
    V3DVECTOR3 m_vUp;
    V3DVECTOR3 m_vDir;
    V3DVECTOR3 m_vPos;
    V3DVECTOR3 m_vVel;   ///< units per second
    V3DVECTOR3 m_vSteer; ///< an acceleration
    float m_fSize = 0;   ///< the body's radius
    float m_fMaxForce = 0;
    float m_fMaxSpeed = 0;
    float m_fMinSpeed = 0;
    float m_fBank = 0; ///< radians
    float m_fMaxBank = 0;
    float m_fBrake = 0; ///< of the velocity, at each step
    bool m_bActionStarted = false;
    V3DVECTOR3 m_vWander;
    int m_iMode = 0; ///< of the last change of action

protected:
    /// What every kind's Reset does first.
    void ResetCommon();
    /// The heading with which Init turns the creature, drawn at random. The base takes it as it is.
    virtual V3DVECTOR3 RestrictInitialHeading(const V3DVECTOR3& vDir) const { return vDir; }
    /// The smallest angle between the heading and the vertical, in radians.
    virtual float GetPitchLimit() const;
    /// The bank that SetHeading keeps, given the one that it turns the axes by.
    virtual float KeptBank(float fBank) const { return fBank; }

    /// True once in `n` draws.
    static bool OneIn(int n);

    std::unique_ptr<V3DSkinModel> m_pSkinModel;
    std::unique_ptr<CHCModel> m_pModel;
    bool m_bComposite = false;
    V3DEngine* m_pEngine = nullptr;
};

// The vector operations of the creatures.

/// Zero for a length within 1e-6.
V3DVECTOR3 CritterNormalize(const V3DVECTOR3& v);
/// Along `v`, at a length between the two limits. The zero vector stays zero.
V3DVECTOR3 CritterLimitLength(const V3DVECTOR3& v, float fLeast, float fMost);
V3DVECTOR3 CritterLerp(const V3DVECTOR3& a, const V3DVECTOR3& b, float t);
/// The creatures' draw of a random number, from 0 to 1.
float CritterDraw();
