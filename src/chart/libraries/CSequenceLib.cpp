/*
 * Converts arrow-key sequences between GBK text and arrays of 16 key codes, and keeps them as
 * records in the library's tree. Both directions go through one symbol table, in which the
 * position of a symbol is its key code. An import takes the rows of a sheet, parses the keys of
 * each and adds a record only when the keys are new.
 */
#include "chart/libraries/CSequenceLib.h"

#include "chart/libraries/ImportRows.h"
#include "foundation/record/Record.h"

#include <algorithm>

// Saved sequences hold positions in this table, so a new order would change what they mean.
const std::array<const char*, kKeyCodeCount + 1> g_szKeySymbol{" ",      Gbk("←"), Gbk("→"), Gbk("↑"), Gbk("↓"),
                                                               Gbk("↖"), Gbk("↙"), Gbk("↗"), Gbk("↘")};

CSequenceLib g_SequenceLib;

namespace {

constexpr std::uint32_t kMagics[] = {0x73716363, 0x73716669};
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kSymbolBytes = 2;

} // namespace

SEQUENCE_DATA SEQUENCE_DATA::Sequence(const SequenceKeys& keys, std::string_view action)
{
    SEQUENCE_DATA sequence{.dwFlags = kItem, .aKeys = keys};
    os::CopyText(sequence.szName, action);
    return sequence;
}

void SEQUENCE_DATA::Fields(Record& record)
{
    record.Value(szName, dwFlags, std::span(aKeys));
    for (const std::int32_t key : aKeys)
        record.CheckIndex(key, g_szKeySymbol.size());
}

CSequenceLib::CSequenceLib() : CLibrary({kPath, kMagics, kVersion}) {}

bool CSequenceLib::HasSameKeys(const SequenceKeys& keys, const SEQUENCE_DATA* pSkip, SEQUENCE_NODE* pStart) const
{
    return (pStart ? pStart : GetRoot())->Find([&](const SEQUENCE_NODE& node) {
        return node.IsItem() && node.pData.get() != pSkip && node.pData->aKeys == keys;
    });
}

// The four bytes of "←→" fill slots 0 and 1 with 1 and 2; the other 14 slots stay 0, which ends
// the sequence.
SequenceKeys CSequenceLib::ParseKeys(std::string_view text)
{
    SequenceKeys keys{};
    for (std::size_t slot = 0; slot < keys.size() && slot * kSymbolBytes < text.size(); ++slot) {
        const auto found = std::ranges::find(g_szKeySymbol, text.substr(slot * kSymbolBytes, kSymbolBytes));
        if (found != g_szKeySymbol.end())
            keys[slot] = static_cast<std::int32_t>(found - g_szKeySymbol.begin());
    }
    return keys;
}

std::string CSequenceLib::KeyText(const SequenceKeys& keys)
{
    std::string text;
    // A code outside 1 to 8 shows as a blank instead of indexing past the table.
    for (const std::int32_t key : std::span(keys).first(KeyCount(keys)))
        text += g_szKeySymbol[key > 0 && key <= kKeyCodeCount ? key : 0];
    return text;
}

int CSequenceLib::KeyCount(const SequenceKeys& keys)
{
    // Without a 0 the search stops at the end, and the count is 16.
    return static_cast<int>(std::ranges::find(keys, 0) - keys.begin());
}

bool CSequenceLib::Import(std::string_view workbook, SEQUENCE_NODE* pParent, LibraryFolder half)
{
    const bool bNamed = half == LibraryFolder::Normal;
    return ImportRows(workbook, bNamed ? 2 : 1, [&](std::span<const std::string> cells) {
        const SequenceKeys keys = ParseKeys(cells[0]);
        // If the half has no folder, the null start makes HasSameKeys search from the root.
        if (KeyCount(keys) > 0 && !HasSameKeys(keys, nullptr, FindFolder({half})))
            AddRecord(pParent, SEQUENCE_DATA::Sequence(keys, bNamed ? cells[1] : ""));
    });
}
