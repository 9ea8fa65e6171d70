#pragma once

#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterKind.h"

struct CritterTuning;

/// A creature of one of the kinds, which its row of the tuning table describes: its limits, and which way of
/// wandering, seeking, fleeing, keeping within the group, moving, avoiding and playing it takes.
class CHLKindCritter : public CHLCritter {
public:
    explicit CHLKindCritter(CHLCritterKind kind);

    CHLCritterKind GetKind() const { return m_eKind; }

    V3DVECTOR3 Wander(float dt) override;
    V3DVECTOR3 Seek(const V3DVECTOR3& vTarget) override;
    V3DVECTOR3 Flee(const V3DVECTOR3& vTarget) override;
    bool IsNeighbour(const CHLCritter& other, float fNear, float fFar, float fCosLimit) const override;
    V3DVECTOR3 Separation(float fFar, float fCosLimit, const CHLCritterFlock& flock) const override;
    V3DVECTOR3 Alignment(float fFar, float fCosLimit, const CHLCritterFlock& flock) const override;
    V3DVECTOR3 Cohesion(float fFar, float fCosLimit, const CHLCritterFlock& flock) const override;
    void Reset() override;
    void Move(float dt) override;
    V3DVECTOR3 Contain(const V3DVECTOR3& vCentre, float fRadius) override;
    void Avoid(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, int iDeltaTime) override;
    void Animate(int iDeltaTime, int iMode) override;

protected:
    V3DVECTOR3 RestrictInitialHeading(const V3DVECTOR3& vDir) const override;
    float GetPitchLimit() const override;
    float KeptBank(float fBank) const override;

private:
    /// What the kind does to its velocity between steering and limiting it.
    void Nudge();
    void AvoidAsFlyer(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, const V3DVECTOR3& p);
    void AvoidAsWinged(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, const V3DVECTOR3& p);
    void AvoidAsSwimmer(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, const V3DVECTOR3& p);
    void StartAction(int iMode);
    void TurnToHeading();
    void PlaceModel(int iDeltaTime, int iMode);
    /// The mean over the neighbours within `fNear`, or within `fFar` ahead, of what `of` gives; false for none.
    template <class Of>
    bool NeighbourMean(float fNear, float fFar, float fCosLimit, const CHLCritterFlock& flock, Of of,
                       V3DVECTOR3& vMean) const;
    /// Steers from its own value of the field towards the mean of its neighbours' (near: three sizes).
    V3DVECTOR3 TowardNeighbours(V3DVECTOR3 CHLCritter::*pOf, float fFar, float fCosLimit,
                                const CHLCritterFlock& flock) const;

    CHLCritterKind m_eKind;
    const CritterTuning& m_tuning;
};
