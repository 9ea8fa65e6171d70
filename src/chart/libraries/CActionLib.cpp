/*
 * Holds the action library: a tree of folders and actions with names, tempos and IDs. ACTION_DATA
 * stores one record and mends what older versions left in it, while CLibrary looks after the tree,
 * its file and its modified mark. CreateDefault builds the system folders whose paths
 * FindDuplicateID later walks. Import adds a workbook's rows without comparing IDs, and lookups by
 * name ignore case.
 */
#include "chart/libraries/CActionLib.h"

#include "chart/libraries/ImportRows.h"
#include "chart/sheet/CSheetTable.h"
#include "foundation/record/Record.h"
#include "platform/os/Numbers.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

CActionLib g_ActionLib;

namespace {

constexpr std::uint32_t kMagics[] = {0x6163746E};
constexpr std::uint32_t kFirstVersionWithIcon = 2;
constexpr std::uint32_t kFirstVersionWithID = 4;

// Version 2 left a few stray characters in texts that were not used.
constexpr std::size_t kShortestIcon = 4;
constexpr std::size_t kShortestDisplayName = 3;

// The enumerators serve as column indices and as counts: kSpecialColumns comes out as 5, and
// kNormalColumns equals kIcon, which is 3. A new column therefore shifts the counts.
enum Column { kName, kBPM, kID, kIcon, kDisplayName, kSpecialColumns, kNormalColumns = kIcon };

/// The marker keeps a spreadsheet from taking the cell for anything but text.
std::optional<double> MarkedNumber(std::string_view cell)
{
    constexpr std::string_view kMarker = "num";
    std::string text = os::ToLower(cell);
    for (std::size_t at = 0; (at = text.find(kMarker, at)) != std::string::npos;)
        text.erase(at, kMarker.size());
    // A cell counts as a number only if a marker was taken out: "num120" and "NUM120" give 120,
    // while a plain "120" gives none.
    return text.size() < cell.size() ? std::optional(os::ToDouble(text)) : std::nullopt;
}

std::int32_t Low32Bits(double number)
{
    constexpr double kWordValues = 4294967296.0;
    // fmod brings the value within the range of int64_t, and the narrowing then wraps: 4294967297
    // becomes 1 and 3000000000 becomes -1294967296. A fraction is dropped, and infinity or NaN
    // gives 0.
    return std::isfinite(number) ? static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(number, kWordValues)))
                                 : 0;
}

bool IsNamed(const ACTION_NODE& node, std::string_view name)
{
    return node.pData && os::EqualsNoCase(node.pData->szName, name);
}

bool HasRepeatedID(ACTION_NODE* pGroup)
{
    std::vector<ACTION_DATA*> actions;
    CActionLib::CollectActions(pGroup, actions);
    std::unordered_set<std::int32_t> seen;
    // insert reports false for an ID already in the set, so IDs 3, 5, 3 stop at the third. A null
    // group has no actions and so no repeat.
    return !std::ranges::all_of(actions, [&](const ACTION_DATA* pAction) { return seen.insert(pAction->nID).second; });
}

} // namespace

ACTION_DATA ACTION_DATA::Action(std::string_view name, float bpm, int id, std::string_view icon,
                                std::u16string_view displayName)
{
    ACTION_DATA action{.fBPM = bpm, .dwFlags = kItem, .nID = id};
    os::CopyText(action.szName, name);
    os::CopyText(action.szIcon, icon);
    action.SetDisplayName(displayName);
    return action;
}

void ACTION_DATA::SetDisplayName(std::u16string_view name)
{
    // The copy is needed because Fields passes wszName itself. At most 127 characters are kept,
    // and the fill clears the rest, which ends the text and wipes what stood behind it.
    const std::u16string kept(name.substr(0, std::size(wszName) - 1));
    std::fill(std::ranges::copy(kept, wszName).out, std::end(wszName), u'\0');
}

void ACTION_DATA::Fields(Record& record)
{
    record.Value(szName, dwFlags, fBPM);
    // A version 1 record has no icon or display name, and one before version 4 has no ID; on
    // reading, these keep what the record held before, which is empty or 0 for a new one.
    if (record.Since(kFirstVersionWithIcon))
        record.Value(szIcon, wszName);
    if (record.Since(kFirstVersionWithID))
        record.Value(nID);
    if (record.IsWriting())
        return;

    // The views below look for a terminator, and without this one a full array would send them
    // past its end.
    wszName[std::size(wszName) - 1] = u'\0';
    const bool bStrays = record.Version() == kFirstVersionWithIcon;
    if (bStrays && std::string_view(szIcon).size() < kShortestIcon)
        szIcon[0] = '\0';
    SetDisplayName(bStrays && std::u16string_view(wszName).size() < kShortestDisplayName ? u"" : wszName);
}

// Version 4 is what Save writes and the newest that Load takes, so a further stored field needs a
// higher number here and a Since check in Fields.
CActionLib::CActionLib() : CLibrary({kPath, kMagics, kFirstVersionWithID}) {}

void CActionLib::CreateDefault()
{
    AddCategories();
    // AddCategories adds the special folder last, so back() is that one. Only its two couple
    // categories get gender folders.
    for (const auto& pCategory : GetRoot()->children.back()->children) {
        if (!IsNamed(*pCategory, FolderName(LibraryFolder::Couple4))
            && !IsNamed(*pCategory, FolderName(LibraryFolder::Couple8)))
            continue;
        for (const LibraryFolder gender : kGenders)
            AddFolder(pCategory.get(), FolderName(gender));
    }
}

void CActionLib::SetIcon(ACTION_NODE* pNode, std::string_view icon)
{
    if (pNode && pNode->pData)
        SetText(pNode->pData->szIcon, icon);
}

ACTION_NODE* CActionLib::AddUserFolder(ACTION_NODE* pParent, std::string_view name)
{
    ACTION_NODE* pFolder = AddFolder(pParent, name);
    pFolder->pData->fBPM = 0;
    return pFolder;
}

ACTION_DATA* CActionLib::FindRecord(ACTION_NODE* pStart, std::string_view name) const
{
    const ACTION_NODE* pFound =
        (pStart ? pStart : GetRoot())->Find([=](const ACTION_NODE& node) { return IsNamed(node, name); });
    return pFound ? pFound->pData.get() : nullptr;
}

ACTION_DATA* CActionLib::FindAction(std::string_view name) const
{
    const ACTION_NODE* pFound =
        GetRoot()->Find([=](const ACTION_NODE& node) { return node.IsItem() && IsNamed(node, name); });
    return pFound ? pFound->pData.get() : nullptr;
}

int CActionLib::CountActions(std::string_view folder) const
{
    std::vector<ACTION_DATA*> actions;
    CollectActions(FindFolder(GetRoot(), folder), actions);
    return static_cast<int>(actions.size());
}

bool CActionLib::HasLevel(std::string_view folder, std::string_view level) const
{
    const auto isLevel = [=](const auto& pNode) { return IsNamed(*pNode, level); };
    // A gender folder is looked into and never counts as a level itself; any other child is
    // compared by name.
    const auto isOrHoldsLevel = [=](const auto& pNode) {
        const bool bGender =
            std::ranges::any_of(kGenders, [&](LibraryFolder gender) { return IsNamed(*pNode, FolderName(gender)); });
        return bGender ? std::ranges::any_of(pNode->children, isLevel) : isLevel(pNode);
    };
    const ACTION_NODE* pFolder = FindFolder(GetRoot(), folder);
    return pFolder && std::ranges::any_of(pFolder->children, isOrHoldsLevel);
}

ACTION_NODE* CActionLib::FindDuplicateID() const
{
    using enum LibraryFolder;
    const std::initializer_list<LibraryFolder> groups[] = {
        {Normal, Keys4},          {Normal, Keys8},
        {Special, Single4},       {Special, Single8},
        {Special, Couple4, Male}, {Special, Couple4, Female},
        {Special, Couple8, Male}, {Special, Couple8, Female},
    };
    // IDs have to differ only within one group, so the same ID under Keys4 and Keys8 is no
    // duplicate.
    for (const auto& path : groups) {
        if (ACTION_NODE* pGroup = FindFolder(path); HasRepeatedID(pGroup))
            return pGroup;
    }
    return nullptr;
}

bool CActionLib::Import(std::string_view workbook, ACTION_NODE* pParent, bool bSpecial)
{
    return ImportRows(workbook, bSpecial ? kSpecialColumns : kNormalColumns, [&](std::span<const std::string> cells) {
        const std::optional<double> bpm = MarkedNumber(cells[kBPM]);
        const std::optional<double> id = MarkedNumber(cells[kID]);
        if (!bpm || !id || std::ranges::any_of(cells, &std::string::empty))
            return;
        AddRecord(pParent,
                  ACTION_DATA::Action(cells[kName], static_cast<float>(*bpm), Low32Bits(*id),
                                      bSpecial ? cells[kIcon] : "", bSpecial ? ToWide(cells[kDisplayName]) : u""));
    });
}
