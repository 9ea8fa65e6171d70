// The game's table "Sequence.data": the sequences, joined with their actions. docs/chart.md has its layout.
#include "chart/libraries/CActionLib.h"
#include "chart/libraries/CSequenceLib.h"
#include "foundation/file/VFilePath.h"
#include "foundation/file/VSafeFile.h"
#include "foundation/log/VLogOutput.h"
#include "foundation/record/Record.h"
#include "platform/os/Clock.h"
#include "platform/os/Format.h"

#include <algorithm>

namespace {

constexpr std::int32_t kMagic = 0x73716363;
constexpr std::int32_t kVersion = 2;

/// The game numbers a category's actions in one byte.
constexpr int kMaxSpecialActions = 255;

// Writes the table front to back in one pass, so each count must be known before the things it
// counts go out. A table method that returns false has already told the user why.
class TableWriter {
public:
    TableWriter(VFile& file, const CSequenceLib& sequences, const CSequenceLib::ShowMessage& showMessage)
        : m_writer(file), m_sequences(sequences), m_showMessage(showMessage)
    {
    }

    // The order of the two category arrays is the order of the tables in the file. The first
    // category that fails ends the run; Ok comes last, because the table methods do not report
    // write errors themselves.
    bool WriteAll()
    {
        m_writer.Write(kMagic, kVersion, static_cast<std::int32_t>(os::CalendarSeconds()));
        return std::ranges::all_of(kNormalCategories,
                                   [&](LibraryFolder category) { return WriteNormalTable(category); })
               && std::ranges::all_of(kSpecialCategories,
                                      [&](LibraryFolder category) { return WriteSpecialTable(category); })
               && m_writer.Ok();
    }

private:
    // A missing folder is only logged. Its null goes on to CollectItems or FindFolder, which both
    // accept it, so the folder appears in the table with a count of 0.
    template <class Library>
    static auto* FindCategory(const Library& library, std::initializer_list<LibraryFolder> path)
    {
        auto* pFolder = library.FindFolder(path);
        if (!pFolder)
            VLogOutput(kLogError, "CSequenceLib::Export, %s has no folder %s", Library::kPath,
                       FolderName(*std::prev(path.end())));
        return pFolder;
    }

    // The result is false in every case, so that a caller can report and give up in one return
    // statement.
    bool Stop(const std::string& text, bool bErrorIcon) const
    {
        m_showMessage(text, bErrorIcon);
        return false;
    }

    /// Writes their count, and gives them.
    std::vector<SEQUENCE_DATA*> BeginSequences(SEQUENCE_NODE* pFolder)
    {
        std::vector<SEQUENCE_DATA*> sequences;
        CSequenceLib::CollectSequences(pFolder, sequences);
        m_writer.Count("", sequences.size());
        return sequences;
    }

    void WriteKeys(const SequenceKeys& keys)
    {
        const std::int32_t count = CSequenceLib::KeyCount(keys);
        m_writer.Value(count);
        // Only the keys before the first 0 go out: three keys give the count 3 and then 12 bytes.
        // The copy is needed for a pointer that is not const.
        m_writer.Bytes(SequenceKeys(keys).data(), count * sizeof keys[0]);
    }

    // A record is the keys, followed by the name, ID and tempo of the action. An unknown action
    // ends the export even though the count and earlier records are written by then; Export does
    // not reach Commit in that case.
    bool WriteNormalTable(LibraryFolder category)
    {
        for (const SEQUENCE_DATA* pSequence :
             BeginSequences(FindCategory(m_sequences, {LibraryFolder::Normal, category}))) {
            // The first record of that name, in any category: a folder named like an action gives its own ID and
            // tempo.
            const ACTION_DATA* pAction = g_ActionLib.FindRecord(nullptr, pSequence->szName);
            if (!pAction)
                return Stop(
                    os::Format(Gbk("不能在动作库中查找到相应动作,请检查动作(%s)是否存在动作库中!"), pSequence->szName),
                    true);
            WriteKeys(pSequence->aKeys);
            m_writer.Value(std::string_view(pSequence->szName), pAction->nID, pAction->fBPM);
        }
        return true;
    }

    // Runs before anything of the category is written. A level that the sequences have must exist
    // among the actions too: L3 below Single4 in the sequence library alone stops the export,
    // while L3 among the actions alone passes. A null category has no levels, which leaves only
    // the number of actions to check.
    bool CheckSpecialCategory(SEQUENCE_NODE* pCategory, const char* szName) const
    {
        for (int level = 1; level <= kLevelCount; ++level) {
            const std::string name = LevelName(level);
            if (CSequenceLib::FindFolder(pCategory, name) && !g_ActionLib.HasLevel(szName, name))
                return Stop(os::Format(Gbk("动作库中没有与序列库相对应的等级! %s\\%s"), szName, name.c_str()), false);
        }
        return g_ActionLib.CountActions(szName) <= kMaxSpecialActions
               || Stop(os::Format(Gbk("动作库节点[%s]下面的动作数目大于255个，不能正确输出！"), szName), false);
    }

    // The sequences of all levels come first, and then the actions, again by level. A single
    // category has one group of actions, directly below its folder; a couple category has one
    // below each gender folder, written in the order of kGenders.
    bool WriteSpecialTable(LibraryFolder category)
    {
        SEQUENCE_NODE* pCategory = FindCategory(m_sequences, {LibraryFolder::Special, category});
        if (!CheckSpecialCategory(pCategory, FolderName(category)))
            return false;

        WriteLevels<CSequenceLib>(pCategory, [&](SEQUENCE_NODE* pLevel) {
            for (const SEQUENCE_DATA* pSequence : BeginSequences(pLevel))
                WriteKeys(pSequence->aKeys);
        });
        if (!IsCouple(category)) {
            WriteSpecialActions({LibraryFolder::Special, category});
            return true;
        }
        for (const LibraryFolder gender : kGenders)
            WriteSpecialActions({LibraryFolder::Special, category, gender});
        return true;
    }

    /// The count of the group's levels, and of each its number and what `writeLevel` adds.
    template <class Library, class Function>
    void WriteLevels(typename Library::Node* pGroup, Function writeLevel)
    {
        // Gathered first, because the count precedes the levels. If only L1 and L3 exist, this
        // writes 2, then 1 with its content, then 3 with its content. The numbers are stored since
        // levels may be absent in between.
        std::vector<std::pair<std::int32_t, typename Library::Node*>> levels;
        for (std::int32_t number = 1; number <= kLevelCount; ++number) {
            if (auto* pLevel = Library::FindFolder(pGroup, LevelName(number)))
                levels.emplace_back(number, pLevel);
        }
        m_writer.Count("", levels.size());
        for (const auto& [number, pLevel] : levels) {
            m_writer.Value(number);
            writeLevel(pLevel);
        }
    }

    void WriteSpecialActions(std::initializer_list<LibraryFolder> group)
    {
        WriteLevels<CActionLib>(FindCategory(g_ActionLib, group), [&](ACTION_NODE* pLevel) {
            // Both lists go out for each level, with nothing to label them, so only their order
            // tells general actions from preparing ones.
            WriteLevelActions(pLevel, LibraryFolder::GeneralActions);
            WriteLevelActions(pLevel, LibraryFolder::PrepareActions);
        });
    }

    void WriteLevelActions(ACTION_NODE* pLevel, LibraryFolder kind)
    {
        std::vector<ACTION_DATA*> actions;
        CActionLib::CollectActions(CActionLib::FindFolder(pLevel, FolderName(kind)), actions);
        m_writer.Count("", actions.size());
        for (ACTION_DATA* pAction : actions)
            WriteAction(*pAction);
    }

    void WriteAction(ACTION_DATA& action)
    {
        m_writer.Value(std::string_view(action.szName), action.nID, action.fBPM, std::string_view(action.szIcon));
        // The length runs up to the terminator, which is not written: a name of five UTF-16 units
        // gives the count 5 and then 10 bytes.
        const std::size_t length = m_writer.Count("", std::u16string_view(action.wszName).size());
        m_writer.Bytes(action.wszName, length * sizeof(char16_t));
    }

    BinaryWriter m_writer;
    const CSequenceLib& m_sequences;
    // Bound to the local `show` in Export, so a writer must not outlive that call.
    const CSequenceLib::ShowMessage& m_showMessage;
};

} // namespace

// Checks the actions first and opens the table only when they pass. Although const, it changes
// global state: loading drops the old nodes of g_ActionLib, so pointers to them and unsaved
// changes are lost, even if the export fails afterwards.
bool CSequenceLib::Export(std::string_view folder, const ShowMessage& showMessage) const
{
    // Without a callback the messages go to the log, so that the code below can call `show`
    // untested.
    const ShowMessage show =
        showMessage ? showMessage : [](const std::string& text, bool) { VLogOutput(kLogError, "%s", text.c_str()); };
    if (!g_ActionLib.Load()) {
        show(Gbk("打开文件 Res\\Actions.dat 失败, 输出停止!"), true);
        return false;
    }
    // The table carries the ID of each action, and two actions that share one could not be told
    // apart by it.
    if (const ACTION_NODE* pGroup = g_ActionLib.FindDuplicateID()) {
        show(os::Format(Gbk("动作中有重复的ID,请检查节点(%s)!"), pGroup->pData->szName), true);
        return false;
    }

    VSafeFile file;
    // Commit is reached only after WriteAll has succeeded. A failure of Open or Commit returns
    // false without a call to `show`.
    return file.Open(VFGetFullPathOf(folder, "Sequence.data"), VFOPEN_CREATE | VFOPEN_BINARY | VFOPEN_NOTAG)
           && TableWriter(file, *this, show).WriteAll() && file.Commit();
}
