#pragma once

#include "foundation/thread/VScopedLock.h"

#include <vector>

class GfxFrameListBase;

/// What can stand in a `GfxFrameList`: in one at a time, and once. It leaves the list when it is destroyed.
class GfxListed {
public:
    GfxListed() = default;
    GfxListed(const GfxListed&) = delete;
    GfxListed& operator=(const GfxListed&) = delete;

    bool IsListed() const { return m_pList != nullptr; }
    void LeaveList();

protected:
    ~GfxListed() { LeaveList(); }

private:
    friend class GfxFrameListBase;

    GfxFrameListBase* m_pList = nullptr;
};

/// The part of `GfxFrameList` that is the same for every type.
class GfxFrameListBase {
public:
    GfxFrameListBase();
    ~GfxFrameListBase() { Clear(); }

    void Clear();
    int GetCount() const;
    bool IsEmpty() const { return GetCount() == 0; }

protected:
    friend class GfxListed;

    void Add(GfxListed& entry);
    void Remove(GfxListed& entry);

    mutable VCriticalSection m_csEntries;
    std::vector<GfxListed*> m_aEntries;
};

/// Those who have asked to be drawn or applied in this frame, in the order of their asking. It owns none of them.
template <class Entry>
class GfxFrameList : public GfxFrameListBase {
public:
    /// Does nothing for one that is listed already.
    void Add(Entry& entry) { GfxFrameListBase::Add(entry); }

    /// Holds the list's lock. `visit` may add entries, which it then meets too.
    template <class Visitor>
    void ForEach(Visitor visit) const
    {
        const VScopedLock lock(m_csEntries);
        for (std::size_t i = 0; i < m_aEntries.size(); ++i)
            visit(static_cast<Entry&>(*m_aEntries[i]));
    }

    /// Visits every entry and empties the list.
    template <class Visitor>
    void Drain(Visitor visit)
    {
        const VScopedLock lock(m_csEntries);
        ForEach(visit);
        Clear();
    }
};
