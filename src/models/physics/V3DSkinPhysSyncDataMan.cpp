/*
 * Keeps a global table from names to sync data, with a lock around each insertion and removal;
 * whoever adds an entry has to remove it before the table is destroyed.
 */
#include "models/physics/V3DSkinPhysSyncDataMan.h"

#include "engine/core/V3DLog.h"

namespace {

constexpr std::size_t kExpectedEntries = 128;

} // namespace

V3DSkinPhysSyncDataMan g_V3DSkinPhysSyncDataMan;

V3DSkinPhysSyncDataMan::V3DSkinPhysSyncDataMan() : m_table(kExpectedEntries) {}

V3DSkinPhysSyncDataMan::~V3DSkinPhysSyncDataMan()
{
    // Read without the lock, so no other thread may still use the table by then.
    if (!m_table.empty())
        V3DFail("V3DSkinPhysSyncDataMan, find un-released object !");
}

bool V3DSkinPhysSyncDataMan::Add(std::string_view name, V3DModelPhysSyncData* pData)
{
    const VScopedLock lock(m_csTable);
    return m_table.put(VString(name), pData);
}

bool V3DSkinPhysSyncDataMan::Remove(std::string_view name)
{
    const VScopedLock lock(m_csTable);
    return m_table.erase(name);
}
