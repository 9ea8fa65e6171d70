#include "editor/CEditorSettings.h"

#include "foundation/file/VFileModule.h"
#include "foundation/file/VIniFile.h"
#include "platform/os/Path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct LayoutKey {
    const char* szName;
    int CEditorSettings::*pValue;
    int iLeast;
    int iMost;
};

constexpr LayoutKey kLayoutKeys[] = {
    {"cell_width", &CEditorSettings::m_iCellWidth, 3, 50},
    {"mark_width", &CEditorSettings::m_iMarkWidth, 1, 8},
    {"mark_align", &CEditorSettings::m_iMarkAlign, 1, 64},
    {"sequence_mark_width", &CEditorSettings::m_iSequenceMarkWidth, 1, 64},
};

constexpr CEditorSettings kDefaults;

constexpr const LayoutKey& kCellWidth = kLayoutKeys[0];

} // namespace

bool CEditorSettings::Load(std::string_view path)
{
    VIniFile file;
    if (!file.Open(path))
        return false;
    // The file's values stand as they are; only the settings command brings them into range. A width or step below
    // one, though, would leave the timeline nothing to divide by or to draw, so it takes the lower end of its range.
    for (const LayoutKey& key : kLayoutKeys) {
        const int value = file.GetValueAsInt("Interface", key.szName, kDefaults.*key.pValue);
        this->*key.pValue = value < 1 ? key.iLeast : value;
    }
    m_fMotionBPM = file.GetValueAsFloat("Track", "motion_bpm", kDefaults.m_fMotionBPM);
    return true;
}

bool CEditorSettings::Save(std::string_view path) const
{
    VIniFile file;
    for (const LayoutKey& key : kLayoutKeys)
        file.WriteIntValue("Interface", key.szName, this->*key.pValue);
    file.WriteFloatValue("Track", "motion_bpm", m_fMotionBPM);

    const std::size_t folderEnd = os::FindLastOf(path, os::kPathSeparators);
    return (folderEnd == path.npos || VCreateDirectoryPath(path.substr(0, folderEnd))) && file.Save(path);
}

void CEditorSettings::Clamp()
{
    for (const LayoutKey& key : kLayoutKeys)
        this->*key.pValue = std::clamp(this->*key.pValue, key.iLeast, key.iMost);
    m_fMotionBPM = std::trunc(m_fMotionBPM);
}

void CEditorSettings::ChangeCellWidth(int pixels)
{
    // A width that the file holds out of range comes into it, but never against the step: shrinking 1 keeps 1, and
    // spreading 100 keeps 100.
    // The file may hold the largest width that an int can, which one more pixel would pass.
    const int stepped = static_cast<int>(std::clamp(std::int64_t{m_iCellWidth} + pixels,
                                                    std::int64_t{kCellWidth.iLeast}, std::int64_t{kCellWidth.iMost}));
    m_iCellWidth = pixels < 0 ? std::min(m_iCellWidth, stepped) : std::max(m_iCellWidth, stepped);
}
