/*
 * Holds a group of creatures and hands its start, restart and step to an attached behaviour, which
 * reads the centre, radius and creatures back from the flock. Without a behaviour, Scatter and
 * Restart both place the creatures at random and Tick does nothing. The behaviour is a borrowed
 * pointer, so it must outlive its use here.
 */
#include "scene/critters/CHLCritterFlock.h"

#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLFlockBehaviour.h"

CHLCritterFlock::~CHLCritterFlock()
{
    ReleaseAll();
}

void CHLCritterFlock::Add(std::unique_ptr<CHLCritter> pCritter)
{
    m_aCritters.push_back(std::move(pCritter));
}

void CHLCritterFlock::Scatter()
{
    if (m_pBehaviour)
        m_pBehaviour->Scatter(*this);
    else
        PlaceAtRandom();
}

void CHLCritterFlock::Restart()
{
    if (m_pBehaviour)
        m_pBehaviour->Restart(*this);
    else
        PlaceAtRandom();
}

void CHLCritterFlock::PlaceAtRandom()
{
    for (const std::unique_ptr<CHLCritter>& pCritter : m_aCritters) {
        const float x = CritterDraw();
        const float y = CritterDraw();
        const float z = CritterDraw();
        pCritter->m_vPos = m_vCenter + V3DVECTOR3(x - 0.5f, y - 0.5f, z - 0.5f) * m_fRadius;
        // For a draw between 0 and 1 this is half to full top speed along the heading: 0.5 at top
        // speed 2 gives 1.5.
        pCritter->m_vVel = pCritter->m_vDir * ((CritterDraw() + 1) * pCritter->m_fMaxSpeed * 0.5f);
        pCritter->m_fMinSpeed = 0;
        pCritter->m_fBrake = 0;
    }
}

void CHLCritterFlock::Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, int iDeltaTime)
{
    if (m_pBehaviour)
        m_pBehaviour->Tick(pTerrain, pWater, *this, iDeltaTime);
}

void CHLCritterFlock::Render(V3DViewport* pViewport, bool bCheckVisible)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : m_aCritters)
        pCritter->Render(pViewport, bCheckVisible);
}

void CHLCritterFlock::ReleaseAll()
{
    // Release needs the creatures to exist still, so it runs before the list is cleared and frees
    // them.
    for (const std::unique_ptr<CHLCritter>& pCritter : m_aCritters)
        pCritter->Release();
    m_aCritters.clear();
}
