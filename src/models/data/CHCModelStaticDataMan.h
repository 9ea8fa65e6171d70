#pragma once

#include "foundation/thread/VScopedLock.h"
#include "models/data/CHCModelStaticData.h"

/// Keeps the shared data of each ".hcm" path for as long as a model uses it. Paths mind case.
class CHCModelStaticDataMan {
public:
    CHCModelStaticDataMan() : m_entries(hcm::kTableSize) {}
    ~CHCModelStaticDataMan() { Clear(); }

    /// Finds the data, or else parses the file and adds it, as one step. Null when the file does not load.
    CHCModelStaticData* Acquire(const char* szPath);

    // Both take a reference, which Remove gives back.
    CHCModelStaticData* Find(const char* szPath);
    CHCModelStaticData* Add(const char* szPath, std::unique_ptr<CHCModelStaticData> pData);
    void Remove(const char* szPath);

    /// Destroys all data, in use or not.
    void Clear();
    std::size_t GetCount() const { return m_entries.size(); }

    /// Holds the methods of script events, which do nothing until somebody has initialised it; nothing in the program
    /// does, so the script events of combined actions register and call nothing.
    CLuaMethodTable& GetScriptTable() { return m_scriptTable; }

private:
    struct HCStaticDataEntry {
        int iRefCount = 1;
        std::unique_ptr<CHCModelStaticData> pData;
    };

    VCriticalSection m_csEntries;
    hashtab<HCStaticDataEntry, VString> m_entries;
    CLuaMethodTable m_scriptTable;
};

CHCModelStaticDataMan* GetHCModelStaticDataMan();
