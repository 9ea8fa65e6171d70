#pragma once

#include "chart/libraries/CLibrary.h"

class Record;

/// A folder or an action of the action library.
struct ACTION_DATA {
    static constexpr std::uint32_t kFolder = 0x10000000;
    static constexpr std::uint32_t kItem = 0x20000000;

    /// The icon and the display name are a special action's. Texts that are too long are cut.
    static ACTION_DATA Action(std::string_view name, float bpm, int id, std::string_view icon = {},
                              std::u16string_view displayName = {});

    void SetDisplayName(std::u16string_view name);
    void Fields(Record& record);

    char szName[128] = {}; ///< of an action, the combined action that the dancers play
    char szIcon[256] = {}; ///< relative to the program folder
    char16_t wszName[128] = {};
    float fBPM = 50;
    std::uint32_t dwFlags = 0;
    std::int32_t nID = 0;
};

using ACTION_NODE = LibraryNode<ACTION_DATA>;

/// The catalogue of dance actions, "Res\Actions.dat".
class CActionLib : public CLibrary<ACTION_DATA> {
public:
    static constexpr const char* kPath = "Res\\Actions.dat";

    CActionLib();

    void CreateDefault() override;

    /// Has no tempo, unlike the system's folders.
    ACTION_NODE* AddUserFolder(ACTION_NODE* pParent, std::string_view name) override;

    /// Ignores a change of case alone.
    void SetIcon(ACTION_NODE* pNode, std::string_view icon);

    /// The first folder or action of that name; without a start node, from the root.
    ACTION_DATA* FindRecord(ACTION_NODE* pStart, std::string_view name) const;
    ACTION_DATA* FindAction(std::string_view name) const;

    static void CollectActions(ACTION_NODE* pNode, std::vector<ACTION_DATA*>& actions) { CollectItems(pNode, actions); }
    int CountActions(std::string_view folder) const;

    /// Whether the level lies directly in the folder, or in either of its gender folders.
    bool HasLevel(std::string_view folder, std::string_view level) const;

    /// The first category, or gender of one, in which two actions have one ID.
    ACTION_NODE* FindDuplicateID() const;

    // From the sheet "Sheet" of a workbook, into the parent or the root. Its columns go in threes (name, BPM, ID) or in
    // fives (and icon, display name); numbers are marked as in "num120". A row that lacks something is passed over.
    // False, with nothing added, when the sheet cannot be read.
    bool ImportNormal(std::string_view workbook, ACTION_NODE* pParent) { return Import(workbook, pParent, false); }
    bool ImportSpecial(std::string_view workbook, ACTION_NODE* pParent) { return Import(workbook, pParent, true); }

private:
    bool Import(std::string_view workbook, ACTION_NODE* pParent, bool bSpecial);
};

extern CActionLib g_ActionLib;
