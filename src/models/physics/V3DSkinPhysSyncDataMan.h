#pragma once

#include "foundation/containers/hashtab.h"
#include "foundation/text/VString.h"
#include "foundation/thread/VScopedLock.h"

class V3DModelPhysSyncData;

/// A table of sync data by name, for any thread. It owns none of it, and reports what is still listed at its end.
class V3DSkinPhysSyncDataMan {
public:
    V3DSkinPhysSyncDataMan();
    ~V3DSkinPhysSyncDataMan();

    /// False when the name is taken.
    bool Add(std::string_view name, V3DModelPhysSyncData* pData);
    bool Remove(std::string_view name);

private:
    VCriticalSection m_csTable;
    hashtab<V3DModelPhysSyncData*, VString> m_table;
};

extern V3DSkinPhysSyncDataMan g_V3DSkinPhysSyncDataMan;
