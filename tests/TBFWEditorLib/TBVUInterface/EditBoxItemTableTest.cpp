/*
 * Checks how ParseItemText replaces item markup with one marker character per item and stores the
 * item's fields in an EditBoxItemTable. The tests parse into a table of their own, then compare
 * the returned text and look items up by its markers. Besides the markup, a parse takes an owner,
 * a name and a colour that items can take over, and a mask of the types allowed.
 */
#include "TBFWEditorLib/TBVUInterface/EditBoxItemTable.h"

#include <gtest/gtest.h>

namespace {

// Bit n stands for item type n, so 0xF lets types 0 to 3 through and 0x2 only names.
constexpr std::uint32_t kAll = 0xF;

std::u16string Marker(int slot)
{
    return std::u16string(1, static_cast<char16_t>(EditBoxItemTable::kFirstMarker + slot));
}

TEST(ItemMarkup, EachTypeReadsItsFields)
{
    EditBoxItemTable table;
    // The character that opens an item need not name its slot: U+E3FF opens the first one here,
    // and the text still gets Marker(0), the slot the table gave out.
    const std::u16string text = ParseItemText(u"\uE3FF<0><1:7>|\uE000<1><who>|\uE000<2><65280><green><g>|"
                                              u"\uE000<3><4><2><pic>",
                                              table, 99, u"Name", 0x123456, kAll);
    EXPECT_EQ(text, Marker(0) + u"|" + Marker(1) + u"|" + Marker(2) + u"|" + Marker(3));
    const EditBoxItemBase* pEmotion = table.GetItem(text[0]);
    EXPECT_EQ(pEmotion->m_iType, 0);
    EXPECT_EQ(pEmotion->m_strText, u"W");
    EXPECT_EQ(pEmotion->m_strInfo, u"1:7");
    EXPECT_EQ(pEmotion->m_owner, 99);
    const EditBoxItemBase* pName = table.GetItem(text[2]);
    EXPECT_EQ(pName->m_strText, u"Name");
    EXPECT_EQ(pName->m_iColor, 0x123456);
    EXPECT_EQ(pName->m_strInfo, u"who");
    const EditBoxItemBase* pColored = table.GetItem(text[4]);
    EXPECT_EQ(pColored->m_iColor, 65280);
    EXPECT_EQ(pColored->m_strText, u"green");
    EXPECT_EQ(pColored->m_strInfo, u"g");
    const EditBoxItemBase* pImage = table.GetItem(text[6]);
    EXPECT_EQ(pImage->m_iImage, 4);
    EXPECT_EQ(pImage->m_iFrame, 2);
    EXPECT_EQ(pImage->m_strInfo, u"pic");
    EXPECT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.GetCount(EditBoxItemBase::kImage), 1);
}

TEST(ItemMarkup, MarkupThatIsNotWholeGivesNoItemAndTheTextGoesOn)
{
    // An unknown type, an open bracket or too few fields cost only the opening character; the rest
    // stays as plain text.
    for (const std::u16string_view markup :
         {u"\uE000<7><x>rest", u"\uE000<0><x", u"\uE000<0>", u"\uE000none", u"\uE000<2><5><t>"}) {
        EditBoxItemTable table;
        const std::u16string text = ParseItemText(markup, table, 0, {}, -1, kAll);
        EXPECT_EQ(text, markup.substr(1));
        EXPECT_EQ(table.GetCount(), 0);
    }
}

TEST(ItemMarkup, AnItemOfATypeOutsideTheMaskIsDroppedWithItsMarkup)
{
    EditBoxItemTable table;
    const std::u16string text = ParseItemText(u"a\uE000<3><1><1><i>b\uE000<1><n>", table, 0, {}, -1, 0x2);
    EXPECT_EQ(text, u"ab" + Marker(0));
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetItem(EditBoxItemTable::kFirstMarker)->m_iType, EditBoxItemBase::kName);
}

TEST(ItemMarkup, ATableKeepsTheFirst1024Items)
{
    std::u16string many;
    // One item more than there are slots. The last gets no marker, so the text ends with slot
    // 1023, U+E000 + 0x3FF.
    for (int item = 0; item < EditBoxItemTable::kSlotCount + 1; ++item)
        many += u"\uE000<1><n>";
    EditBoxItemTable table;
    const std::u16string text = ParseItemText(many, table, 0, {}, -1, kAll);
    ASSERT_EQ(text.size(), 1024u);
    EXPECT_EQ(text.back(), static_cast<char16_t>(0xE3FF));
    EXPECT_EQ(table.GetCount(), 1024);
}

TEST(ItemMarkup, AFreedSlotIsFoundFromWhereTheLastSearchEnded)
{
    EditBoxItemTable table;
    ParseItemText(u"\uE000<1><a>\uE000<1><b>", table, 0, {}, -1, kAll);
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(ParseItemText(u"\uE000<1><c>", table, 0, {}, -1, kAll), Marker(0));
}

} // namespace
