#include "editor/timeline/CUndoHistory.h"

#include "chart/CHLTrackSet.h"
#include "foundation/file/VMemFile.h"
#include "platform/os/FileSystem.h"

namespace {

constexpr char kFolder[] = "history\\";

VString PathOf(int state)
{
    return VString::Formatted("%s_history_file%d.tmp", kFolder, state);
}

} // namespace

bool CUndoHistory::Init(CHLTrackSet* pTracks)
{
    Clear();
    m_pTracks = pTracks;
    return os::CreateFolder(kFolder) && Store(0);
}

void CUndoHistory::Clear()
{
    for (const os::FolderEntry& entry : os::ListFolder(kFolder).value_or(std::vector<os::FolderEntry>())) {
        if (!entry.isFolder && os::EndsWithNoCase(entry.name, ".tmp"))
            os::RemoveFile(kFolder + entry.name);
    }
    m_iCurrent = m_iNewest = 0;
}

bool CUndoHistory::Record()
{
    // Whether or not the file is written, what could have been redone no longer follows from the chart.
    m_iNewest = m_iCurrent;
    return Store(m_iCurrent + 1);
}

bool CUndoHistory::Store(int state)
{
    VMemFile snapshot;
    if (!m_pTracks || !m_pTracks->Save(snapshot, true))
        return false;
    const std::span bytes = snapshot.GetBytes();
    if (!os::WriteWholeFile(PathOf(state), {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
        return false;
    m_iCurrent = m_iNewest = state;
    return true;
}

bool CUndoHistory::Restore(int state)
{
    const std::string bytes = os::ReadWholeFile(PathOf(state)).value_or("");
    VMemFile snapshot({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (!m_pTracks->Load(snapshot, true))
        return false;
    m_iCurrent = state;
    return true;
}
