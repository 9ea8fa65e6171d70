#pragma once

#include "foundation/thread/VScopedLock.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

/// The shared vertex or pixel shaders, by the id of their file, each with the number of its holders.
template <class Program>
class V3DProgramCache {
public:
    /// Adds a holder. `load` makes the program for the first one, or gives null.
    template <class Loader>
    Program* Acquire(std::uint32_t fileID, Loader load)
    {
        const VScopedLock lock(m_csEntries);
        auto found = m_entries.find(fileID);
        if (found == m_entries.end()) {
            std::unique_ptr<Program> pProgram = load();
            if (!pProgram)
                return nullptr;
            found = m_entries.emplace(fileID, Entry{std::move(pProgram)}).first;
        }
        ++found->second.iRefCount;
        return found->second.pProgram.get();
    }

    /// Drops a holder and clears its pointer.
    void Release(Program*& pProgram)
    {
        if (!pProgram)
            return;
        const VScopedLock lock(m_csEntries);
        const auto found = m_entries.find(pProgram->GetFileID());
        if (found != m_entries.end() && found->second.pProgram.get() == pProgram && --found->second.iRefCount == 0)
            m_entries.erase(found);
        pProgram = nullptr;
    }

    void Clear()
    {
        const VScopedLock lock(m_csEntries);
        m_entries.clear();
    }

    int GetCount() const
    {
        const VScopedLock lock(m_csEntries);
        return static_cast<int>(m_entries.size());
    }

private:
    struct Entry {
        std::unique_ptr<Program> pProgram;
        int iRefCount = 0;
    };

    mutable VCriticalSection m_csEntries;
    std::unordered_map<std::uint32_t, Entry> m_entries;
};
