#pragma once

#include "TBFWEditorLib/TBVUInterface/EditBoxItemBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// The inline items of one text, by slot. A slot's private-use character is U+E000 plus its number.
class EditBoxItemTable {
public:
    static constexpr int kSlotCount = 1024;
    static constexpr char16_t kFirstMarker = 0xE000;

    /// Null for an empty slot or a character that is no marker.
    const EditBoxItemBase* GetItem(char16_t marker) const;
    int GetCount() const { return m_iCount; }
    int GetCount(int iType) const { return m_aTypeCounts[iType]; }

    /// Takes the item into the next free slot from where the last search ended; its marker, or 0 when the table is
    /// full (the item is then deleted).
    char16_t Add(std::unique_ptr<EditBoxItemBase> pItem);
    void Clear();

    static bool IsMarker(char16_t character)
    {
        return character >= kFirstMarker && character < kFirstMarker + kSlotCount;
    }

private:
    std::array<std::unique_ptr<EditBoxItemBase>, kSlotCount> m_aSlots;
    std::array<int, EditBoxItemBase::kTypeCount> m_aTypeCounts{};
    int m_iNextSlot = 0;
    int m_iCount = 0;
};

/// Reads the fields of one item, "<type><...><info>", from the text right after its marker, and moves `position`
/// past the last '>'. Null, with `position` unchanged, for markup that is not whole.
std::unique_ptr<EditBoxItemBase> ParseEditBoxItem(std::u16string_view text, std::size_t& position);

/// The text with each item's markup replaced by its marker in `table`. An item whose type is not in `typeMask`
/// (bit n for type n), or that finds no slot, is dropped with its markup. Names take `nameText` and `nameColor`.
std::u16string ParseItemText(std::u16string_view text, EditBoxItemTable& table, std::intptr_t owner,
                             std::u16string_view nameText, int nameColor, std::uint32_t typeMask);
