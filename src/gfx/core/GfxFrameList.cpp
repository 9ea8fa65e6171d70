/*
 * Entries and list point at each other, both changed under the list's lock, so that whichever is
 * destroyed first takes itself out of the other.
 */
#include "gfx/core/GfxFrameList.h"

void GfxListed::LeaveList()
{
    if (m_pList)
        m_pList->Remove(*this);
}

GfxFrameListBase::GfxFrameListBase()
{
    constexpr std::size_t kBusyFrame = 256;
    m_aEntries.reserve(kBusyFrame);
}

void GfxFrameListBase::Add(GfxListed& entry)
{
    const VScopedLock lock(m_csEntries);
    // An entry that already stands in another list stays there too.
    if (entry.IsListed())
        return;
    entry.m_pList = this;
    m_aEntries.push_back(&entry);
}

void GfxFrameListBase::Remove(GfxListed& entry)
{
    const VScopedLock lock(m_csEntries);
    std::erase(m_aEntries, &entry);
    entry.m_pList = nullptr;
}

void GfxFrameListBase::Clear()
{
    const VScopedLock lock(m_csEntries);
    // An entry that outlives the list must not call into it from its destructor.
    for (GfxListed* pEntry : m_aEntries)
        pEntry->m_pList = nullptr;
    m_aEntries.clear();
}

int GfxFrameListBase::GetCount() const
{
    const VScopedLock lock(m_csEntries);
    return static_cast<int>(m_aEntries.size());
}
