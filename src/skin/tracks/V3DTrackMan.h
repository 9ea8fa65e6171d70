#pragma once

#include "foundation/thread/VScopedLock.h"
#include "skin/tracks/V3DSklTrackSet.h"

#include <atomic>
#include <map>
#include <memory>

/// Shares track sets between models by file name, and the weight tracks of morph channels. Any thread may call it.
class V3DTrackMan {
public:
    // The budget is exceeded from the high mark on, until the count falls below the low one.
    static constexpr int kHighMark = 16 << 20;
    static constexpr int kLowMark = 14 << 20;

    /// One more reference to the file's set. A new set is loaded, or with `bEmpty` left for the caller to fill.
    /// `dwFileID` is VStrCRC32NoCase of the name. Null on failure, and when another file has that id.
    V3DSklTrackSet* CreateTrackSet(std::uint32_t dwFileID, std::string_view file, bool bEmpty, bool* pbNew = nullptr);

    /// Adds no reference.
    V3DSklTrackSet* FindTrackSet(std::uint32_t dwFileID, std::string_view file);
    void ReleaseTrackSet(std::uint32_t dwFileID, std::string_view file);

    /// The track of the two keys, which lives until Release. It is filled from the keys and segments that `info`
    /// announces in the record. Null when they are damaged; a track that others use then stays as it was.
    V3DWeightTrack* CreateMorphChannelWeightTrack(std::uint32_t key1, std::uint32_t key2, const V3DTrackInfo& info,
                                                  Record& record);

    void AddMemoryCount(int iBytes);
    bool IsOverBudget() const { return m_bOverBudget; }

    /// Frees everything, and logs what was still there. Destruction frees it silently: the log is gone by then.
    void Release();

    std::int64_t GetMemoryCount() const;
    int GetTrackSetNum() const;
    int GetWeightTrackNum() const;
    std::int64_t GetWeightTrackBytes() const;

private:
    mutable VCriticalSection m_csSets;
    std::unordered_map<std::uint32_t, std::unique_ptr<V3DSklTrackSet>> m_sets;
    std::int64_t m_iMemoryCount = 0;
    std::atomic<bool> m_bOverBudget = false;

    mutable VCriticalSection m_csWeights;
    std::map<std::pair<std::uint32_t, std::uint32_t>, V3DWeightTrack> m_weightTracks;
};

extern V3DTrackMan g_V3DTrackMan;
