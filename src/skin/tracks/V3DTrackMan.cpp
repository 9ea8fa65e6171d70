/*
 * Shares track sets between their users: CreateTrackSet finds or makes a set and counts the
 * holder, and ReleaseTrackSet destroys it when the last holder lets go. Weight tracks of morph
 * channels are kept apart, under a pair of keys and a lock of their own. The bytes of the sets are
 * totalled, and the total switches the over-budget flag. Several methods call others while holding
 * a lock that those take again, so both locks must allow the same thread in twice.
 */
#include "skin/tracks/V3DTrackMan.h"

#include "engine/core/V3DLog.h"
#include "platform/os/Gbk.h"

#include <algorithm>

V3DTrackMan g_V3DTrackMan;

namespace {

bool HaveSameData(const V3DWeightTrack& a, const V3DWeightTrack& b)
{
    return a.GetFrameRate() == b.GetFrameRate() && std::ranges::equal(a.GetKeys(), b.GetKeys())
           && std::ranges::equal(a.GetSegments(), b.GetSegments());
}

} // namespace

// A new set starts with a count of 1 and a found one gains 1, so each successful call needs one
// ReleaseTrackSet. The flag behind pbNew is written before loading and can be true although null
// is returned.
V3DSklTrackSet* V3DTrackMan::CreateTrackSet(std::uint32_t dwFileID, std::string_view file, bool bEmpty, bool* pbNew)
{
    // Held during the load too, so a second thread that asks for the same file waits and then
    // finds the set.
    const VScopedLock lock(m_csSets);
    V3DSklTrackSet* pFound = FindTrackSet(dwFileID, file);
    if (pbNew)
        *pbNew = !pFound;
    if (pFound) {
        ++pFound->m_iRefCount;
        return pFound;
    }
    // FindTrackSet gave nothing, so a set under this ID has a different name. Storing a new one
    // here would destroy a set that others still hold.
    if (m_sets.contains(dwFileID))
        return nullptr;

    auto pSet = std::make_unique<V3DSklTrackSet>(bEmpty);
    if (!bEmpty && !pSet->Load(file)) {
        V3DFail("V3DTrackMan::CreateTrackSet, Failed to load track set file %s", VString(file).c_str());
        return nullptr;
    }
    // The caller's spelling, for it is by that one that the set will be released.
    pSet->SetFileName(file);
    // Adds 0 for a set made empty; whoever fills it reports the bytes later, as
    // V3DSkeleton::LoadJoints does.
    AddMemoryCount(pSet->GetDataSize());
    return (m_sets[dwFileID] = std::move(pSet)).get();
}

V3DSklTrackSet* V3DTrackMan::FindTrackSet(std::uint32_t dwFileID, std::string_view file)
{
    const VScopedLock lock(m_csSets);
    const auto found = m_sets.find(dwFileID);
    return found != m_sets.end() && os::EqualsNoCase(found->second->GetFileName(), file) ? found->second.get()
                                                                                         : nullptr;
}

void V3DTrackMan::ReleaseTrackSet(std::uint32_t dwFileID, std::string_view file)
{
    const VScopedLock lock(m_csSets);
    V3DSklTrackSet* pSet = FindTrackSet(dwFileID, file);
    if (!pSet || --pSet->m_iRefCount > 0)
        return;
    // Read before the erase destroys the set. It subtracts the present size, so bytes loaded after
    // creation must have been reported through AddMemoryCount, or the total drifts.
    AddMemoryCount(-pSet->GetDataSize());
    m_sets.erase(dwFileID);
}

V3DWeightTrack* V3DTrackMan::CreateMorphChannelWeightTrack(std::uint32_t key1, std::uint32_t key2,
                                                           const V3DTrackInfo& info, Record& record)
{
    // Read before the lock is taken, so other threads do not wait for the file. The record also
    // moves past the track when the stored one is kept.
    V3DWeightTrack read;
    if (!read.ReadData(record, info)) {
        V3DFail("V3DTrackMan::CreateMorphChannelWeightTrack, Failed to create morph mesh channel weight track");
        return nullptr;
    }

    const VScopedLock lock(m_csWeights);
    V3DWeightTrack& track = m_weightTracks[{key1, key2}];
    // Another thread may be drawing with the track, so it is written only when its file has changed.
    if (!HaveSameData(track, read))
        track = std::move(read);
    return &track;
}

void V3DTrackMan::AddMemoryCount(int iBytes)
{
    const VScopedLock lock(m_csSets);
    m_iMemoryCount += iBytes;
    // Between the two marks the flag keeps its state, so a total that wavers around one limit does
    // not flip it. With marks of 100 and 80, say, 100 sets it, 90 leaves it set and 79 clears it.
    if (m_iMemoryCount >= kHighMark)
        m_bOverBudget = true;
    else if (m_iMemoryCount < kLowMark)
        m_bOverBudget = false;
}

void V3DTrackMan::Release()
{
    const std::scoped_lock lock(m_csSets, m_csWeights);
    if (!m_sets.empty())
        g_V3DErrLog.Log("V3DTrackMan::Release, %d skeleton track sets weren't normally released", GetTrackSetNum());
    // Drops the sets whatever their reference counts, so no pointer handed out earlier may be used
    // after this.
    m_sets.clear();
    m_iMemoryCount = 0;
    m_bOverBudget = false;

    if (!m_weightTracks.empty()) {
        g_V3DErrLog.Log("V3DTrackMan::Release, %d morph mesh channel weight tracks weren't normally released",
                        GetWeightTrackNum());
    }
    m_weightTracks.clear();
}

std::int64_t V3DTrackMan::GetMemoryCount() const
{
    const VScopedLock lock(m_csSets);
    return m_iMemoryCount;
}

int V3DTrackMan::GetTrackSetNum() const
{
    const VScopedLock lock(m_csSets);
    return static_cast<int>(m_sets.size());
}

int V3DTrackMan::GetWeightTrackNum() const
{
    const VScopedLock lock(m_csWeights);
    return static_cast<int>(m_weightTracks.size());
}

// Summed on request, because CreateMorphChannelWeightTrack adds nothing to m_iMemoryCount.
std::int64_t V3DTrackMan::GetWeightTrackBytes() const
{
    const VScopedLock lock(m_csWeights);
    std::int64_t bytes = 0;
    for (const auto& [keys, track] : m_weightTracks)
        bytes += track.GetDataSize();
    return bytes;
}
