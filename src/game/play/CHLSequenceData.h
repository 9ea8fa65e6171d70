#pragma once

#include "foundation/containers/hashtab.h"
#include "foundation/text/VString.h"
#include "game/play/DanceKeys.h"

#include <optional>
#include <vector>

class CHLRandom;
class Record;
class VFile;

/// A dance action and the tempo that it was made for.
struct CHLActionRecord {
    VString strName = {};
    float fBPM = 0;
    int iId = 0;

    /// The speed that fits it to a song. Nothing, and a log line, for an action without a tempo.
    std::optional<float> GetSpeedAt(double dSongBPM) const;
};

/// The key sequences and actions from which the script chooses, as the sequence library exports them. Callers name a
/// table by its kind; a kind or an index that names nothing gives null or kNone.
class CHLSequenceData {
public:
    enum Kind : int { kNormal4, kNormal8, kSingle4, kSingle8, kCouple4, kCouple8 };

    static constexpr int kNone = -1;
    static constexpr int kMaxMatches = 3;

    static bool IsCoupleKind(int kind) { return kind == kCouple4 || kind == kCouple8; }

    // A failure changes nothing.
    bool Load(const char* szPath);
    bool Load(VFile& file);

    const CHLKeyList* GetKeyRecord(int kind, int index) const;
    /// In a normal table `index` is that of the sequence, in the others the action's id.
    const CHLActionRecord* GetActionRecord(int kind, int index, bool bSecondDancer) const;

    // These search the normal tables, for sequences of `count` keys.

    int RandNormalRec(CHLRandom& random, int kind, int count) const;
    /// Falls back to the first faster one, or, when all are too slow, to any.
    int RandNormalBpmRec(CHLRandom& random, int kind, int count, float fLow, float fHigh) const;
    /// At most kMaxMatches that begin with the prefix and are not used: the first ones, or with a generator any.
    std::vector<int> FindSequences(CHLRandom* pRandom, int kind, int count, std::span<const int> prefix,
                                   std::span<const int> used) const;

private:
    struct Sequence {
        CHLKeyList keys;
        CHLActionRecord action;
    };

    struct Range {
        int iStart = 0;
        int iEnd = 0;

        bool IsEmpty() const { return iStart == iEnd; }
    };

    struct NormalTable {
        std::vector<Sequence> aSequences; ///< by count, then by keys, so that those with one prefix lie together
        std::vector<int> aByTempo;        ///< their indexes by count, then by BPM: a count has one range in both

        void Read(Record& record);
        Range Find(int count, std::span<const int> prefix = {}) const;
    };

    struct ActionTable {
        hashtab<CHLActionRecord, int> actionsById;
        std::vector<CHLActionRecord> aPrepareActions;

        void Read(Record& record);
    };

    struct LevelTable {
        std::vector<CHLKeyList> aKeys; ///< level after level
        std::array<ActionTable, 2> aDancers;

        void Read(Record& record, bool bCouple);
    };

    const NormalTable* NormalTableOf(int kind) const;
    const LevelTable* LevelTableOf(int kind) const;
    Range FindNormal(int kind, int count, std::span<const int> prefix = {}) const;

    std::array<NormalTable, 2> m_aNormalTables;
    std::array<LevelTable, 4> m_aLevelTables;
};
