/*
 * Loads an exported library of key sequences and dance actions and answers the script's searches
 * in it. Load fills a fresh object through the helpers below, which report bad input to the
 * Record, and keeps it only if the Record is still good at the end. The normal tables are sorted
 * once after reading, so that a key count with a prefix is found by binary search as one range of
 * indexes. Random picks draw from the caller's generator, so the number of draws affects whatever
 * is picked afterwards.
 */
#include "game/play/CHLSequenceData.h"

#include "foundation/log/VLogOutput.h"
#include "foundation/record/Record.h"
#include "game/play/CHLRandom.h"

#include <cmath>
#include <numeric>

namespace {

constexpr std::string_view kMagic = "ccqs";
constexpr std::int32_t kVersion = 2;
constexpr int kLongestName = 127;

/// A count, and then `readItem()` so many times.
template <class Function>
void ReadEach(Record& record, Function&& readItem)
{
    // The loop also stops at the first failure, so a caller may hold a partial list and has to ask
    // Ok() before relying on it.
    for (std::size_t left = record.Count({}, 0, sizeof(std::int32_t)); left > 0 && record.Ok(); --left)
        readItem();
}

/// The level's number is only a name: its records are found by their places, so a number that the library would not
/// make, such as 0 or 16, names records like any other.
template <class Function>
void ReadLevels(Record& record, Function&& readLevel)
{
    ReadEach(record, [&] {
        std::int32_t level = 0;
        record.Value(level);
        readLevel();
    });
}

CHLKeyList ReadKeys(Record& record)
{
    CHLKeyList keys;
    ReadEach(record, [&] {
        std::int32_t key = 0;
        record.Value(key);
        // Add silently drops a key that does not fit, so a 17th key has to fail here; otherwise
        // the sequence would pass as one of 16 keys.
        record.Check(keys.GetCount() < kMaxSequenceKeys, "too many keys");
        // The beat key, 9, is refused too.
        record.Check(key >= 1 && key <= kDirectionKeyCount, "no such key");
        keys.Add(key);
    });
    return keys;
}

CHLActionRecord ReadAction(Record& record)
{
    CHLActionRecord action;
    record.Value(action.strName, action.iId, action.fBPM);
    record.Check(action.strName.GetLength() <= kLongestName, "name too long");
    if (std::isnan(action.fBPM))
        action.fBPM = 0; // It could not be sorted.
    return action;
}

/// The preview shows neither the icon nor the display name that follow the action.
CHLActionRecord ReadActionEntry(Record& record)
{
    CHLActionRecord action = ReadAction(record);
    // Two counted strings follow, the first of one-byte and the second of two-byte characters.
    // Each count is in characters, hence the multiplication.
    for (const std::size_t charBytes : {sizeof(char), sizeof(char16_t)})
        record.Skip(record.Count({}, 0, charBytes) * charBytes);
    return action;
}

// Gives null outside the items. The index has 64 bits so that a caller can subtract from an int
// before this check without overflow.
template <class T>
const T* ItemAt(std::span<const T> items, std::int64_t index)
{
    return index >= 0 && index < std::ssize(items) ? &items[index] : nullptr;
}

/// Orders by the count, and then by as many keys as `others` has.
std::strong_ordering CompareKeys(const CHLKeyList& keys, int count, std::span<const int> others)
{
    // Past this test the counts are equal, so first() stays in bounds as long as `others` has at
    // most `count` keys. The sort passes a whole list of that count, and FindNormal turns longer
    // prefixes away.
    if (keys.GetCount() != count)
        return keys.GetCount() <=> count;
    const std::span own = keys.View().first(others.size());
    // Keys beyond the length of `others` are not compared, so a sequence that begins with the
    // prefix counts as equal to it.
    return std::lexicographical_compare_three_way(own.begin(), own.end(), others.begin(), others.end());
}

} // namespace

// An action made for 120 BPM gets the speed 1.25 in a song of 150.
std::optional<float> CHLActionRecord::GetSpeedAt(double dSongBPM) const
{
    if (fBPM > 0)
        return static_cast<float>(dSongBPM / fBPM);
    VLogOutput(kLogError, "CHLActionRecord::GetSpeedAt, action %s has the invalid BPM %f!", strName.c_str(), fBPM);
    return std::nullopt;
}

void CHLSequenceData::NormalTable::Read(Record& record)
{
    // The initialisers of a braced list run in order.
    ReadEach(record, [&] { aSequences.push_back({ReadKeys(record), ReadAction(record)}); });

    // Indexes are sorted instead of the sequences, because the tempo index needs to know at which
    // place each one was read.
    std::vector<int> readOrder(aSequences.size());
    std::iota(readOrder.begin(), readOrder.end(), 0);
    std::ranges::stable_sort(readOrder, [&](int left, int right) {
        const CHLKeyList& rightKeys = aSequences[right].keys;
        return CompareKeys(aSequences[left].keys, rightKeys.GetCount(), rightKeys.View()) < 0;
    });

    // The tempo index starts in reading order, which equal tempos keep.
    std::vector<Sequence> sorted;
    aByTempo.resize(readOrder.size());
    for (const int read : readOrder) {
        // Slot `read` receives the sorted place of the sequence read at that position. If
        // readOrder is 2, 0, 1, the tempo index starts as 1, 2, 0.
        aByTempo[read] = static_cast<int>(sorted.size());
        sorted.push_back(std::move(aSequences[read]));
    }
    aSequences = std::move(sorted);
    // The projection looks into aSequences, so the sorted list has to be back in place by now.
    std::ranges::stable_sort(aByTempo, {}, [&](int index) {
        return std::pair(aSequences[index].keys.GetCount(), aSequences[index].action.fBPM);
    });
}

CHLSequenceData::Range CHLSequenceData::NormalTable::Find(int count, std::span<const int> prefix) const
{
    const auto order = [&](const Sequence& sequence) { return CompareKeys(sequence.keys, count, prefix); };
    // With four-key sequences that start 1 1, 1 2, 1 2 and 1 3, the prefix 1 2 gives the range
    // from 1 up to but not including 3. Without a match both points coincide and the range is
    // empty.
    const auto start = std::ranges::partition_point(aSequences, [&](const Sequence& each) { return order(each) < 0; });
    const auto end = std::ranges::partition_point(aSequences, [&](const Sequence& each) { return order(each) <= 0; });
    return {static_cast<int>(start - aSequences.begin()), static_cast<int>(end - aSequences.begin())};
}

void CHLSequenceData::ActionTable::Read(Record& record)
{
    ReadLevels(record, [&] {
        ReadEach(record, [&] {
            const CHLActionRecord action = ReadActionEntry(record);
            actionsById.put(action.iId, action);
        });
        // Every prepare action whole, as the library writes them: a reader that took the first one's name, ID and
        // tempo alone would take what follows it for the next level.
        ReadEach(record, [&] { aPrepareActions.push_back(ReadActionEntry(record)); });
    });
}

// The keys of all levels come before the first dancer's actions. Only couple kinds have a second
// table in the file, so a wrong flag would misplace everything read afterwards.
void CHLSequenceData::LevelTable::Read(Record& record, bool bCouple)
{
    ReadLevels(record, [&] { ReadEach(record, [&] { aKeys.push_back(ReadKeys(record)); }); });
    aDancers[0].Read(record);
    if (bCouple)
        aDancers[1].Read(record);
}

bool CHLSequenceData::Load(const char* szPath)
{
    VFile file;
    return file.Open(szPath, VFOPEN_READ) && Load(file);
}

bool CHLSequenceData::Load(VFile& file)
{
    BinaryReader record(file);
    std::int32_t version = 0;
    std::int32_t exportTime = 0;
    record.Signature(kMagic);
    record.Value(version, exportTime);
    record.Check(version == kVersion, "unknown version");

    CHLSequenceData loaded;
    for (NormalTable& table : loaded.m_aNormalTables)
        table.Read(record);
    for (int kind = kSingle4; kind <= kCouple8; ++kind)
        loaded.m_aLevelTables[kind - kSingle4].Read(record, IsCoupleKind(kind));

    // Success replaces the tables, so pointers obtained earlier from GetKeyRecord or
    // GetActionRecord must not be used after it.
    if (record.Ok())
        *this = std::move(loaded);
    return record.Ok();
}

const CHLSequenceData::NormalTable* CHLSequenceData::NormalTableOf(int kind) const
{
    return ItemAt<NormalTable>(m_aNormalTables, kind);
}

const CHLSequenceData::LevelTable* CHLSequenceData::LevelTableOf(int kind) const
{
    // Widening comes before the subtraction, so even the lowest int cannot overflow. The normal
    // kinds turn negative and give null.
    return ItemAt<LevelTable>(m_aLevelTables, std::int64_t{kind} - kSingle4);
}

const CHLKeyList* CHLSequenceData::GetKeyRecord(int kind, int index) const
{
    if (const NormalTable* pTable = NormalTableOf(kind)) {
        const Sequence* pSequence = ItemAt<Sequence>(pTable->aSequences, index);
        return pSequence ? &pSequence->keys : nullptr;
    }
    const LevelTable* pTable = LevelTableOf(kind);
    return pTable ? ItemAt<CHLKeyList>(pTable->aKeys, index) : nullptr;
}

const CHLActionRecord* CHLSequenceData::GetActionRecord(int kind, int index, bool bSecondDancer) const
{
    if (const NormalTable* pTable = NormalTableOf(kind)) {
        const Sequence* pSequence = ItemAt<Sequence>(pTable->aSequences, index);
        return pSequence ? &pSequence->action : nullptr;
    }
    const LevelTable* pTable = LevelTableOf(kind);
    return pTable ? pTable->aDancers[bSecondDancer && IsCoupleKind(kind) ? 1 : 0].actionsById.get(index) : nullptr;
}

CHLSequenceData::Range CHLSequenceData::FindNormal(int kind, int count, std::span<const int> prefix) const
{
    const NormalTable* pTable = NormalTableOf(kind);
    // CompareKeys relies on the prefix being no longer than the count.
    return pTable && count >= 1 && count >= std::ssize(prefix) ? pTable->Find(count, prefix) : Range{};
}

int CHLSequenceData::RandNormalRec(CHLRandom& random, int kind, int count) const
{
    const Range range = FindNormal(kind, count);
    // A range of one sequence still draws a number; an empty one does not.
    return range.IsEmpty() ? kNone : random.Range(range.iStart, range.iEnd);
}

int CHLSequenceData::RandNormalBpmRec(CHLRandom& random, int kind, int count, float fLow, float fHigh) const
{
    const Range range = FindNormal(kind, count);
    if (range.IsEmpty())
        return kNone;

    const NormalTable& table = *NormalTableOf(kind);
    const auto tempoOf = [&](int index) { return table.aSequences[index].action.fBPM; };
    // Both orders put the count first, so the range found among the keys also cuts out the same
    // sequences here, with their tempos rising.
    const std::span byTempo = std::span(table.aByTempo).subspan(range.iStart, range.iEnd - range.iStart);
    // Take tempos 100, 120 and 140. Bounds 110 to 130 leave only 120. Bounds 125 to 130 put both
    // iterators on 140, and Range then gives 0 without a draw, so 140 is chosen. Bounds 150 to 160
    // lie above them all, so the choice restarts at 100 and covers all three.
    auto first = std::ranges::lower_bound(byTempo, fLow, {}, tempoOf);
    if (first == byTempo.end())
        first = byTempo.begin();
    const auto end = std::ranges::upper_bound(byTempo, fHigh, {}, tempoOf);
    return first[random.Range(0, static_cast<int>(end - first))];
}

std::vector<int> CHLSequenceData::FindSequences(CHLRandom* pRandom, int kind, int count, std::span<const int> prefix,
                                                std::span<const int> used) const
{
    std::vector<int> matches;
    const Range range = FindNormal(kind, count, prefix);
    for (int index = range.iStart; index < range.iEnd; ++index) {
        if (std::ranges::find(used, index) == used.end())
            matches.push_back(index);
    }
    // Fewer matches than kMaxMatches are returned whole in table order, and the generator stays
    // untouched.
    if (std::ssize(matches) < kMaxMatches)
        return matches;

    std::vector<int> picks;
    // Each draw is made from all the matches, so an index can come up more than once.
    for (int i = 0; i < kMaxMatches; ++i)
        picks.push_back(matches[pRandom ? pRandom->Range(0, static_cast<int>(matches.size())) : i]);
    return picks;
}
