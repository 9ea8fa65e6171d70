/*
 * Walks a folder tree as lists of names below a fixed start folder and turns them into path text
 * only when a path is needed. GoTo records visits and GoBack takes them off again; an empty place
 * means the start folder. Moving or setting a filter does not read the disk, so List must follow
 * before the entries match.
 */
#include "filedialog/CFolderBrowser.h"

#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"

#include <algorithm>
#include <utility>

namespace {

using Place = CFolderBrowser::Place;

Place SplitPath(std::string_view path)
{
    Place names;
    for (const std::string_view name : os::Split(path, os::kPathSeparators)) {
        // Doubled, leading and trailing separators leave empty names, so "\a\\b\" gives "a" and
        // "b".
        if (!name.empty())
            names.emplace_back(name);
    }
    return names;
}

/// Each name with a backslash after it.
std::string Prefix(const Place& names)
{
    std::string prefix;
    for (const std::string& name : names)
        prefix += name + '\\';
    return prefix;
}

std::string WithoutLastSeparator(std::string path)
{
    // The text must not be empty. Both callers pass one that ends in a separator, so no byte of a
    // name is lost.
    path.pop_back();
    return path;
}

} // namespace

std::string ExtensionOf(std::string_view name)
{
    const std::size_t dot = os::FindLastOf(name, ".");
    // "Rock.TGA" gives "tga", while "readme" and ".dir" give nothing.
    return dot == name.npos || name.starts_with('.') ? "" : os::ToLower(name.substr(dot + 1));
}

CFolderBrowser::CFolderBrowser(std::string_view startFolder) : m_start(SplitPath(startFolder)) {}

void CFolderBrowser::Restart(Place place)
{
    // The flag can stay as it is: with an empty history, GoBack ends at the start folder either
    // way.
    m_aHistory.clear();
    m_place = std::move(place);
}

void CFolderBrowser::GoTo(Place place)
{
    m_place = std::move(place);
    m_bHistoryEndsHere = true;
    if (m_place.empty())
        m_aHistory.clear();
    else
        m_aHistory.push_back(m_place);
}

void CFolderBrowser::GoBack()
{
    // After GoTo the newest record is the current place itself and has to be dropped first. From
    // the start to A and then B, the history is A, B: the first step back drops B and takes A, the
    // next finds nothing and returns to the start.
    if (std::exchange(m_bHistoryEndsHere, false))
        TakeLastVisit();
    m_place = TakeLastVisit();
}

Place CFolderBrowser::TakeLastVisit()
{
    if (m_aHistory.empty())
        return {};
    Place place = std::move(m_aHistory.back());
    m_aHistory.pop_back();
    return place;
}

void CFolderBrowser::SetFilter(std::string_view filter)
{
    m_strFilter = os::ToLower(filter);
}

bool CFolderBrowser::List()
{
    m_aEntries.clear();
    auto found = os::ListFolder(GetStartPath() + '\\' + Prefix(m_place));
    if (!found)
        return false;
    for (os::FolderEntry& entry : *found) {
        // The order is the one that ListFolder gave. A file without an extension passes any
        // filter, since an empty text is found in every string.
        if (entry.isFolder || m_strFilter == kAllFiles
            || m_strFilter.find(ExtensionOf(entry.name)) != std::string::npos)
            m_aEntries.push_back({std::move(entry.name), entry.isFolder});
    }
    return true;
}

void CFolderBrowser::SortByBytes()
{
    std::ranges::sort(m_aEntries, [](const Entry& left, const Entry& right) {
        return left.bFolder != right.bFolder ? left.bFolder : left.strName < right.strName;
    });
}

std::vector<std::string> CFolderBrowser::ListStartFolders() const
{
    std::vector<std::string> names;
    for (const os::FolderEntry& entry : os::ListFolder(GetStartPath()).value_or(std::vector<os::FolderEntry>())) {
        if (entry.isFolder)
            names.push_back(entry.name);
    }
    return names;
}

std::string CFolderBrowser::GetStartPath() const
{
    return WithoutLastSeparator(os::kProgramFolder + ('\\' + Prefix(m_start)));
}

std::string CFolderBrowser::FromBase(std::string_view name) const
{
    return Prefix(m_start) + FromStart(name);
}

std::string CFolderBrowser::FromStart(std::string_view name) const
{
    return Prefix(m_place).append(name);
}

std::string CFolderBrowser::Remember() const
{
    return WithoutLastSeparator('\\' + FromBase(""));
}

bool CFolderBrowser::Recall(std::string_view text, Place& place) const
{
    const Place names = SplitPath(text);
    // With the start folder "data", the text "\Data\maps" leaves "maps" as the place, and "\other"
    // is refused. A ".." is refused too, because it could climb out of the start folder. The
    // caller's place changes only on success.
    const auto [startEnd, below] = std::ranges::mismatch(m_start, names, os::EqualsNoCase);
    if (startEnd != m_start.end() || std::ranges::count(names, "..") > 0)
        return false;
    place.assign(below, names.end());
    return true;
}
