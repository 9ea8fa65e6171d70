/*
 * Fills an action library and a sequence library with the same moves for each category, then saves
 * both and exports the sequences. The default folders are created first, because the records go
 * into folders that are looked up afterwards. The random generator keeps its default seed and the
 * clock is set by hand, so that runs repeat.
 */
#include "content/Libraries.h"

#include "chart/libraries/CActionLib.h"
#include "chart/libraries/CSequenceLib.h"
#include "platform/os/Clock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"

#include <random>

namespace {

// These agree with "script/constant.lua".
constexpr int kFewestKeys = 3;
constexpr int kMostKeys = 11;
constexpr float kMoveBpm = 120;

constexpr const char* kMoves[] = {"C_sidestep_120", "C_march_120", "C_disco_120", "C_kick_120",
                                  "C_wave_120",     "C_twist_120", "C_jump_120",  "C_spin_120"};

struct Category {
    LibraryFolder folder;
    unsigned keyCodes;
};

constexpr Category kCategories[] = {{LibraryFolder::Keys4, 4}, {LibraryFolder::Keys8, kKeyCodeCount}};

void AddMoves(CActionLib& actions, const Category& category)
{
    ACTION_NODE* pFolder = actions.FindFolder({LibraryFolder::Normal, category.folder});
    // Ids start again at 1 in each category: "C_sidestep_120" is 1 and "C_spin_120" is 8.
    int id = 0;
    for (const char* szMove : kMoves)
        actions.AddRecord(pFolder, ACTION_DATA::Action(szMove, kMoveBpm, ++id));
}

/// One sequence of each length for each move, and no two alike.
void AddSequences(CSequenceLib& sequences, const Category& category, std::mt19937& random)
{
    SEQUENCE_NODE* pCategory = sequences.FindFolder({LibraryFolder::Normal, category.folder});
    for (int count = kFewestKeys; count <= kMostKeys; ++count) {
        SEQUENCE_NODE* pFolder = sequences.AddFolder(pCategory, os::Format(Gbk("%d键"), count));
        for (const char* szMove : kMoves) {
            SequenceKeys keys{};
            do {
                // Only the first `count` keys are drawn and the rest stay 0. Drawn keys start at
                // 1: with 4 key codes the remainder is 0 to 3 and the key 1 to 4. So a shorter
                // sequence can't equal a longer one.
                for (int i = 0; i < count; ++i)
                    keys[i] = static_cast<std::int32_t>(1 + random() % category.keyCodes);
            } while (sequences.HasSameKeys(keys));
            sequences.AddRecord(pFolder, SEQUENCE_DATA::Sequence(keys, szMove));
        }
    }
}

} // namespace

bool WriteLibraries()
{
    CActionLib actions;
    CSequenceLib sequences;
    actions.CreateDefault();
    sequences.CreateDefault();

    std::mt19937 random;
    for (const Category& category : kCategories) {
        AddMoves(actions, category);
        AddSequences(sequences, category, random);
    }

    // The table stores when it was exported.
    os::SetLocalTime({.year = 2020, .month = 1, .day = 1});
    // The chain stops at the first failure, so a false result can leave part of the output
    // written.
    return os::CreateFolder("Res") && os::CreateFolder("Data") && actions.Save() && sequences.Save()
           && sequences.Export("Data");
}
