/*
 * Keeps a stack of blank particles behind one lock: Take pops the last or allocates one, and
 * GiveBack resets a particle before pushing it.
 */
#include "gfx/resources/GfxParticlePool.h"

void GfxParticlePool::Fill()
{
    const VScopedLock lock(m_csFree);
    while (m_aFree.size() < kStartCount)
        m_aFree.push_back(std::make_unique<GFX_PARTICLE>());
}

void GfxParticlePool::Clear()
{
    const VScopedLock lock(m_csFree);
    // Assigning a new vector gives up the storage as well, which clear() would keep.
    m_aFree = decltype(m_aFree)();
}

std::unique_ptr<GFX_PARTICLE> GfxParticlePool::Take()
{
    const VScopedLock lock(m_csFree);
    if (m_aFree.empty())
        return std::make_unique<GFX_PARTICLE>();
    std::unique_ptr<GFX_PARTICLE> pParticle = std::move(m_aFree.back());
    m_aFree.pop_back();
    return pParticle;
}

void GfxParticlePool::GiveBack(std::unique_ptr<GFX_PARTICLE> pParticle)
{
    // The dummy is released before the reset below destroys it, and both happen outside the lock.
    if (pParticle->pDummy)
        pParticle->pDummy->Release();
    *pParticle = {};
    const VScopedLock lock(m_csFree);
    m_aFree.push_back(std::move(pParticle));
}

int GfxParticlePool::GetFreeCount() const
{
    const VScopedLock lock(m_csFree);
    return static_cast<int>(m_aFree.size());
}
