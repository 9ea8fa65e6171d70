#pragma once

#include "foundation/math/V3DVector.h"

#include <memory>
#include <vector>

class CHLCritter;
class CHLFlockBehaviour;
class V3DTerrain2;
class V3DTerrainWater;
class V3DViewport;

/// The creatures of a critter group, and the centre and radius within which its behaviour keeps them. It owns the
/// creatures, not the behaviour.
class CHLCritterFlock {
public:
    static constexpr float kDefaultRadius = 20;

    CHLCritterFlock() = default;
    CHLCritterFlock(const CHLCritterFlock&) = delete;
    CHLCritterFlock& operator=(const CHLCritterFlock&) = delete;
    ~CHLCritterFlock();

    void SetBehaviour(CHLFlockBehaviour* pBehaviour) { m_pBehaviour = pBehaviour; }
    void SetCenter(const V3DVECTOR3& vCenter) { m_vCenter = vCenter; }
    void Add(std::unique_ptr<CHLCritter> pCritter);

    /// Places the creatures as the group starts: by the behaviour, or about the centre without one.
    void Scatter();
    /// Resets the creatures' values for a new run, the same way.
    void Restart();
    /// The behaviour's step. The terrain and the water may be null.
    void Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, int iDeltaTime);
    void Render(V3DViewport* pViewport, bool bCheckVisible);
    /// Releases and frees every creature.
    void ReleaseAll();

    const std::vector<std::unique_ptr<CHLCritter>>& GetCritters() const { return m_aCritters; }
    CHLFlockBehaviour* GetBehaviour() const { return m_pBehaviour; }
    const V3DVECTOR3& GetCenter() const { return m_vCenter; }

    float m_fRadius = kDefaultRadius;

private:
    void PlaceAtRandom();

    std::vector<std::unique_ptr<CHLCritter>> m_aCritters;
    CHLFlockBehaviour* m_pBehaviour = nullptr;
    V3DVECTOR3 m_vCenter;
};
