/*
 * A table under one lock maps each path to its parsed data and a reference count: Acquire, Find
 * and Add each hand out one reference, and Remove takes one back and destroys the data with the
 * last.
 */
#include "models/data/CHCModelStaticDataMan.h"

CHCModelStaticDataMan* GetHCModelStaticDataMan()
{
    static CHCModelStaticDataMan manager;
    return &manager;
}

CHCModelStaticData* CHCModelStaticDataMan::Acquire(const char* szPath)
{
    // Held over both the search and the load, so that two threads cannot parse one path at once;
    // Find and Add lock again, so the lock must be re-entrant.
    const VScopedLock lock(m_csEntries);
    if (CHCModelStaticData* pData = Find(szPath))
        return pData;

    auto pData = std::make_unique<CHCModelStaticData>();
    return pData->Load(szPath) ? Add(szPath, std::move(pData)) : nullptr;
}

CHCModelStaticData* CHCModelStaticDataMan::Find(const char* szPath)
{
    const VScopedLock lock(m_csEntries);
    HCStaticDataEntry* pEntry = m_entries.get(szPath);
    if (!pEntry)
        return nullptr;
    ++pEntry->iRefCount;
    return pEntry->pData.get();
}

CHCModelStaticData* CHCModelStaticDataMan::Add(const char* szPath, std::unique_ptr<CHCModelStaticData> pData)
{
    const VScopedLock lock(m_csEntries);
    CHCModelStaticData* pAdded = pData.get();
    // When the table refuses the entry, the data passed in is destroyed and the caller shares what
    // Find has.
    return m_entries.put(szPath, {.pData = std::move(pData)}) ? pAdded : Find(szPath);
}

void CHCModelStaticDataMan::Remove(const char* szPath)
{
    const VScopedLock lock(m_csEntries);
    const auto position = m_entries.find(szPath);
    if (position != m_entries.end() && --position->value.iRefCount == 0)
        m_entries.erase(position);
}

void CHCModelStaticDataMan::Clear()
{
    const VScopedLock lock(m_csEntries);
    m_entries.clear();
    m_scriptTable.Release();
}
