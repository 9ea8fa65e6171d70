/*
 * Turns text with inline markup into text where one marker character stands for each item, and
 * keeps the items in a fixed set of slots. ParseItemText walks the text, hands what follows each
 * marker to ParseEditBoxItem, and gives the item to Add, whose marker goes into the result. The
 * marker found in the input only announces an item; the slot taken decides the new one. GetItem
 * leads from that marker back to the item until Clear empties the table.
 */
#include "TBFWEditorLib/TBVUInterface/EditBoxItemTable.h"

namespace {

constexpr std::u16string_view kSeparator = u"><";

/// The decimal number at `at`, with an optional sign; 0 when there is none.
int ReadNumber(std::u16string_view text, std::size_t at)
{
    bool bNegative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        bNegative = text[at++] == u'-';
    long long value = 0;
    // Capping at each digit keeps a long run of digits from overflowing either the sum or the cast
    // to int.
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min<long long>(value * 10 + (text[at] - u'0'), 0x7FFFFFFF);
    return static_cast<int>(bNegative ? -value : value);
}

} // namespace

const EditBoxItemBase* EditBoxItemTable::GetItem(char16_t marker) const
{
    return IsMarker(marker) ? m_aSlots[marker - kFirstMarker].get() : nullptr;
}

char16_t EditBoxItemTable::Add(std::unique_ptr<EditBoxItemBase> pItem)
{
    if (m_iCount >= kSlotCount)
        return 0;
    int slot = m_iNextSlot;
    // Goes round the slots at most once; after slot 1023 comes (1023 + 1) % 1024 = 0.
    while (m_aSlots[slot]) {
        slot = (slot + 1) % kSlotCount;
        if (slot == m_iNextSlot)
            return 0;
    }
    // Must come before the move, which empties pItem. The type indexes the counts unchecked, so it
    // has to lie below kTypeCount.
    ++m_aTypeCounts[pItem->m_iType];
    ++m_iCount;
    m_aSlots[slot] = std::move(pItem);
    m_iNextSlot = (slot + 1) % kSlotCount;
    return static_cast<char16_t>(kFirstMarker + slot);
}

void EditBoxItemTable::Clear()
{
    for (auto& pSlot : m_aSlots)
        pSlot.reset();
    m_aTypeCounts.fill(0);
    m_iNextSlot = 0;
    m_iCount = 0;
}

std::unique_ptr<EditBoxItemBase> ParseEditBoxItem(std::u16string_view text, std::size_t& position)
{
    const std::size_t open = text.find(u'<', position);
    if (open == std::u16string_view::npos)
        return nullptr;
    const int iType = ReadNumber(text, open + 1);
    if (iType < 0 || iType >= EditBoxItemBase::kTypeCount)
        return nullptr;

    auto pItem = std::make_unique<EditBoxItemBase>(iType);
    // For "<2><255><Hi><x>" the type is 2, the colour 255, the text "Hi" and the info "x". Each
    // separator found ends one field and starts the next.
    std::size_t separator = text.find(kSeparator, open);
    if (separator == std::u16string_view::npos)
        return nullptr;
    const auto nextSeparator = [&] {
        separator = text.find(kSeparator, separator + kSeparator.size());
        return separator != std::u16string_view::npos;
    };
    const std::size_t fieldStart = separator + kSeparator.size();
    switch (iType) {
    case EditBoxItemBase::kColoredText: {
        pItem->m_iColor = ReadNumber(text, fieldStart);
        if (!nextSeparator())
            return nullptr;
        const std::size_t textStart = separator + kSeparator.size();
        if (!nextSeparator())
            return nullptr;
        pItem->m_strText = text.substr(textStart, separator - textStart);
        break;
    }
    case EditBoxItemBase::kImage:
        pItem->m_iImage = ReadNumber(text, fieldStart);
        if (!nextSeparator())
            return nullptr;
        pItem->m_iFrame = ReadNumber(text, separator + kSeparator.size());
        if (!nextSeparator())
            return nullptr;
        break;
    case EditBoxItemBase::kEmotion: pItem->m_strText = u"W"; break;
    // A name has no field but the info; ParseItemText fills in its text and colour.
    default: break;
    }
    const std::size_t infoStart = separator + kSeparator.size();
    const std::size_t close = text.find(u'>', infoStart);
    if (close == std::u16string_view::npos)
        return nullptr;
    pItem->m_strInfo = text.substr(infoStart, close - infoStart);
    // Moved only once the whole item has been read, so that each failing return leaves the
    // caller's position alone.
    position = close + 1;
    return pItem;
}

std::u16string ParseItemText(std::u16string_view text, EditBoxItemTable& table, std::intptr_t owner,
                             std::u16string_view nameText, int nameColor, std::uint32_t typeMask)
{
    std::u16string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const char16_t character = text[at++];
        if (!EditBoxItemTable::IsMarker(character)) {
            result += character;
            continue;
        }
        std::unique_ptr<EditBoxItemBase> pItem = ParseEditBoxItem(text, at);
        // A mask of 5 has bits 0 and 2 set, so it keeps emotions and coloured texts.
        if (!pItem || !(typeMask & 1u << pItem->m_iType))
            continue;
        pItem->m_owner = owner;
        if (pItem->m_iType == EditBoxItemBase::kName) {
            pItem->m_strText = nameText;
            pItem->m_iColor = nameColor;
        }
        if (const char16_t marker = table.Add(std::move(pItem)))
            result += marker;
    }
    return result;
}
