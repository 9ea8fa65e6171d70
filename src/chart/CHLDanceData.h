#pragma once

#include "chart/CHLTrackSet.h"
#include "chart/song/CHLSongInfo.h"

/// The chart that is being edited: one song and its channels.
///
/// The game reads a chart as a bundle (.rwm), which holds the song's fields, the blank channels and the song file.
/// The project file holds all channels; it is never read back, but its digest goes into the bundle. No failure costs
/// a file that was good before, or changes the chart.
class CHLDanceData {
public:
    static constexpr int kNoPlayPos = -1;

    /// The owner outlives the chart.
    explicit CHLDanceData(CHLMusicOwner* pOwner = nullptr) : m_pOwner(pOwner) {}

    /// Gives the chart an empty song and an empty track set.
    bool Init();
    void Release();

    // Null before Init.
    CHLSongInfo* GetSongInfo() const { return m_pSong.get(); }
    CHLTrackSet* GetTrackSet() const { return m_pTracks.get(); }

    /// Replaces the blocks of the first blank channel, which is made if need be, with one over the song's end.
    bool AddEndBlank();

    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified = true) { m_bModified = modified; }

    /// The timeline's cursor while the chart plays, in cells.
    int GetPlayPos() const { return m_iPlayPos; }
    void SetPlayPos(int position) { m_iPlayPos = position; }

    /// Writes the project file and clears the modified flag. For `dropPrefix` see CHLSongInfo::Save.
    bool Save(std::string_view path, bool dropPrefix);
    bool SaveToCurrentPath(bool dropPrefix);

    /// Needs a saved project file. A failure marks the chart as modified, since its work is then in no bundle.
    bool Export(std::string_view path);

    /// Drops all channels for the bundle's. The song's audio is then still to be loaded, from the same path.
    bool Import(std::string_view path);

    /// The digest of the project file from which the last imported bundle was made.
    const VMD5Digest& GetBundleDigest() const { return m_bundleDigest; }

private:
    bool WriteBundle(VFile& file, std::string_view path) const;
    bool ReadChart(VFile& chart, std::string_view path);

    CHLMusicOwner* m_pOwner;
    std::unique_ptr<CHLSongInfo> m_pSong;
    std::unique_ptr<CHLTrackSet> m_pTracks;
    VString m_strProjectPath;
    VMD5Digest m_bundleDigest = {};
    bool m_bModified = false;
    int m_iPlayPos = kNoPlayPos;
};
