#pragma once

#include "chart/libraries/CLibrary.h"

#include <array>
#include <functional>

class Record;

inline constexpr int kKeyCodeCount = 8;

/// By key code: a blank for 0, and then the arrows ← → ↑ ↓ ↖ ↙ ↗ ↘, in GBK.
extern const std::array<const char*, kKeyCodeCount + 1> g_szKeySymbol;

/// Key codes; those before the first 0 count.
using SequenceKeys = std::array<std::int32_t, 16>;

/// A folder or a sequence of the key-sequence library.
struct SEQUENCE_DATA {
    static constexpr std::uint32_t kFolder = 0x1000000;
    static constexpr std::uint32_t kItem = 0x2000000;

    /// A special sequence names no action.
    static SEQUENCE_DATA Sequence(const SequenceKeys& keys, std::string_view action = {});

    void Fields(Record& record);

    char szName[128] = {}; ///< of a normal sequence, the action that it plays
    std::uint32_t dwFlags = 0;
    SequenceKeys aKeys{};
};

using SEQUENCE_NODE = LibraryNode<SEQUENCE_DATA>;

/// The arrow-key sequences that the player must press, "Res\Sequence.dat".
class CSequenceLib : public CLibrary<SEQUENCE_DATA> {
public:
    static constexpr const char* kPath = "Res\\Sequence.dat";

    /// Tells the user why an export stops. The text is GBK.
    using ShowMessage = std::function<void(const std::string& text, bool bErrorIcon)>;

    CSequenceLib();

    void CreateDefault() override { AddCategories(); }

    static void CollectSequences(SEQUENCE_NODE* pNode, std::vector<SEQUENCE_DATA*>& sequences)
    {
        CollectItems(pNode, sequences);
    }

    /// Whether a sequence other than `pSkip` has these 16 keys; without a start node, anywhere.
    bool HasSameKeys(const SequenceKeys& keys, const SEQUENCE_DATA* pSkip = nullptr,
                     SEQUENCE_NODE* pStart = nullptr) const;

    /// Each two bytes give a key, or 0 when they are no arrow.
    static SequenceKeys ParseKeys(std::string_view text);
    static std::string KeyText(const SequenceKeys& keys);
    static int KeyCount(const SequenceKeys& keys);

    /// Writes the game's table "Sequence.data" into the folder, from these sequences and the actions on disk, which it
    /// loads into g_ActionLib. After a failure the old table stands; one of the disk itself brings no message.
    bool Export(std::string_view folder, const ShowMessage& showMessage = {}) const;

    // From the sheet "Sheet" of a workbook, into the parent or the root. Its columns go in pairs (keys, action) or
    // singly. Keys that their half of the library has already are passed over. False, with nothing added, when the
    // sheet cannot be read.
    bool ImportNormal(std::string_view workbook, SEQUENCE_NODE* pParent)
    {
        return Import(workbook, pParent, LibraryFolder::Normal);
    }
    bool ImportSpecial(std::string_view workbook, SEQUENCE_NODE* pParent)
    {
        return Import(workbook, pParent, LibraryFolder::Special);
    }

private:
    bool Import(std::string_view workbook, SEQUENCE_NODE* pParent, LibraryFolder half);
};

extern CSequenceLib g_SequenceLib;
