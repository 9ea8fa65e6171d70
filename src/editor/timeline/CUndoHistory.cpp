#include "editor/timeline/CUndoHistory.h"

#include "chart/CHLTrackSet.h"
#include "foundation/codec/VMD5.h"
#include "foundation/file/VMemFile.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Format.h"
#include "platform/os/Path.h"

namespace {

constexpr char kFolder[] = "history\\";

/// More editors than this on one program folder are not expected.
constexpr int kPlaces = 64;

/// Names a place among the editors of this program folder, for every process of this user.
std::string PlaceName(int place)
{
    const std::string folder = os::ProgramFolderOnDisk();
    const VMD5Digest digest = VMD5Hash({reinterpret_cast<const std::uint8_t*>(folder.data()), folder.size()});
    std::string name = "TaktorinHistory";
    for (const std::uint8_t byte : std::span(digest).first(8))
        name += os::Format("%02x", byte);
    return name + os::Format(".%d", place);
}

} // namespace

bool CUndoHistory::TakePlace()
{
    if (!m_strFolder.empty())
        return true;
    for (int place = 0; place < kPlaces; ++place) {
        if (!m_place.Acquire(PlaceName(place)))
            continue;
        // The first editor keeps its files in the folder itself; any other in a folder of its own below it. Files that
        // an editor which has ended left in its place are now this one's, and Clear deletes them.
        m_strFolder = place == 0 ? kFolder : os::Format("%s%d\\", kFolder, place);
        return true;
    }
    return false;
}

std::string CUndoHistory::PathOf(int state) const
{
    return os::Format("%s_history_file%d.tmp", m_strFolder.c_str(), state);
}

bool CUndoHistory::Init(CHLTrackSet* pTracks)
{
    m_pTracks = pTracks;
    if (!TakePlace())
        return false;
    Clear();
    return os::CreateFolders(m_strFolder) && Store(0);
}

void CUndoHistory::Clear()
{
    m_iCurrent = m_iNewest = 0;
    if (m_strFolder.empty())
        return;
    for (const os::FolderEntry& entry : os::ListFolder(m_strFolder).value_or(std::vector<os::FolderEntry>())) {
        if (!entry.isFolder && os::EndsWithNoCase(entry.name, ".tmp"))
            os::RemoveFile(m_strFolder + entry.name);
    }
    if (m_strFolder != kFolder)
        os::RemoveFolder(m_strFolder);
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
