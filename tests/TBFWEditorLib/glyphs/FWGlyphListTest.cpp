/*
 * Checks the list that holds the glyphs of a document: finding a glyph by point, keeping a
 * selection, removing glyphs and naming new effects. Glyphs are known by their position in the
 * list, and the selection is a second set of such positions that must follow the list's order and
 * lose an entry when its glyph goes. The last tests check the assertions on positions that the
 * list or the document cannot accept.
 */
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "support/TBFWEditorLib/BareFirework.h"

#include <gmock/gmock.h>

namespace {

FWGlyphPos AddPoint(FWGlyphList& list, const VRect& square, const char16_t* szName = u"")
{
    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->SetSquare(square);
    pPoint->Attach(std::make_unique<BareFirework>(), szName);
    return list.AddTail(std::move(pPoint));
}

std::vector<FWGlyphPos> Selected(const FWGlyphList& list)
{
    std::vector<FWGlyphPos> selected;
    // GetNextSelected moves the cursor on itself, so the loop has no step of its own and ends when
    // the cursor runs out.
    for (FWGlyphList::SelectionPos cursor = list.GetFirstSelected(); cursor;)
        selected.push_back(list.GetNextSelected(cursor));
    return selected;
}

TEST(FWGlyphList, FindsTheLastDrawnOfTheGlyphsUnderAPoint)
{
    FWGlyphList list;
    const FWGlyphPos lower = AddPoint(list, {0, 0, 20, 20});
    const FWGlyphPos upper = AddPoint(list, {10, 10, 30, 30});
    // The point lies in both squares. The glyph added later is drawn on top, so it is the one
    // found.
    EXPECT_EQ(list.FindGlyphAt({15, 15}), upper);
    EXPECT_EQ(list.FindGlyphAt({5, 5}), lower);
    EXPECT_EQ(list.FindGlyphAt({40, 5}), nullptr);
}

TEST(FWGlyphList, KeepsTheSelectionInTheOrderOfTheList)
{
    FWGlyphList list;
    const FWGlyphPos first = AddPoint(list, {0, 0, 1, 1});
    const FWGlyphPos second = AddPoint(list, {0, 0, 1, 1});
    const FWGlyphPos third = AddPoint(list, {0, 0, 1, 1});
    // Selected out of order on purpose: the result must follow the list and not the order of the
    // calls.
    list.Select(third);
    list.Select(first);
    list.Select(second);
    EXPECT_EQ(Selected(list), (std::vector{first, second, third}));

    list.ToggleSelect(second);
    EXPECT_EQ(Selected(list), (std::vector{first, third}));
    list.ToggleSelect(second);
    EXPECT_EQ(Selected(list), (std::vector{first, second, third}));
    list.ClearSelection();
    list.SelectAll();
    EXPECT_EQ(list.GetSelectedCount(), 3);
}

TEST(FWGlyphList, FramesTheSelectedGlyphsThatCoverAnything)
{
    FWGlyphList list;
    // It has no width, so it covers nothing. Were it counted, its bottom at 50 would stretch the
    // frame checked at the end beyond 30.
    const FWGlyphPos flat = AddPoint(list, {5, 5, 5, 50});
    list.Select(flat);
    EXPECT_EQ(list.GetSelectionRect(), VRect{});

    list.Select(AddPoint(list, {10, 10, 20, 20}));
    list.Select(AddPoint(list, {-4, 15, 0, 30}));
    // Not selected, so the frame must leave it out.
    AddPoint(list, {100, 100, 200, 200});
    EXPECT_EQ(list.GetSelectionRect(), (VRect{-4, 10, 20, 30}));
}

TEST(FWGlyphList, HandsTheSelectedGlyphsOverInItsOrder)
{
    FWGlyphList list;
    const FWGlyphPos first = AddPoint(list, {0, 0, 1, 1}, u"a");
    AddPoint(list, {0, 0, 1, 1}, u"b");
    const FWGlyphPos third = AddPoint(list, {0, 0, 1, 1}, u"c");
    list.Select(third);
    list.Select(first);

    // The glyphs move from the list into the returned chain, which owns them from here on. They
    // keep the list's order although c was selected before a.
    FWGlyphChain removed = list.RemoveSelected();
    ASSERT_EQ(removed.GetCount(), 2);
    EXPECT_EQ(removed.GetHead()->GetName(), VWString(u"a"));
    EXPECT_EQ(removed.GetTail()->GetName(), VWString(u"c"));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetSelectedCount(), 0);
}

TEST(FWGlyphList, ARemovedGlyphLeavesTheSelection)
{
    FWGlyphList list;
    const FWGlyphPos first = AddPoint(list, {0, 0, 1, 1});
    const FWGlyphPos second = AddPoint(list, {0, 0, 1, 1});
    list.SelectAll();
    EXPECT_TRUE(list.RemoveAt(first));
    EXPECT_EQ(Selected(list), (std::vector{second}));

    list.DeleteAll();
    EXPECT_EQ(list.GetSelectedCount(), 0);
    // A node of the list that is used again is not selected by an old entry.
    EXPECT_FALSE(list.IsSelected(AddPoint(list, {0, 0, 1, 1})));
}

TEST(FWGlyphList, NamesANewEffectOneAboveTheHighestNumber)
{
    // A name counts only if it begins with the effect prefix. Without a number it counts as 0,
    // while leading zeros and a space before the digits are accepted: "03" leads to 4 and " 2" to
    // 3. The -5 does not raise the highest number, and a number too large is held at the largest
    // 32-bit integer instead of overflowing when one is added.
    const std::pair<std::vector<const char16_t*>, const char16_t*> kCases[] = {
        {{}, u"效果1"},
        {{u"效果1", u"效果7"}, u"效果8"},
        {{u"效果", u"效果x", u"效果03"}, u"效果4"},
        {{u"效果-5", u"效果 2", u"烟花9"}, u"效果3"},
        {{u"效果99999999999"}, u"效果2147483647"},
    };
    for (const auto& [names, expected] : kCases) {
        FWGlyphList list;
        for (const char16_t* szName : names)
            AddPoint(list, {}, szName);
        EXPECT_EQ(list.GetUniqueName(), VWString(expected)) << names.size();
    }
}

TEST(FWGlyphListDeathTest, SelectsOnlyPositionsThatHoldAGlyph)
{
    FWGlyphList list;
    // The pattern matches the text of the failed condition followed by the source path in the
    // assertion's report.
    constexpr const char* kReport = "pos != NULL.*TBFWEditorLib/glyphs/FWGlyphList";
    EXPECT_DEATH(list.Select(nullptr), kReport);
    EXPECT_DEATH(list.Deselect(nullptr), kReport);
    EXPECT_DEATH(list.ToggleSelect(nullptr), kReport);
}

TEST(FWDocDeathTest, RemovesOnlyTheCostsOfABookedGlyph)
{
    FWGlyphList list;
    FWDoc doc(list);
    // The glyph goes straight into the list after the document was made, so the document has
    // booked no costs for it and has none to remove.
    const FWGlyphPos unbooked = AddPoint(list, {0, 0, 1, 1});
    EXPECT_DEATH(doc.RemoveGlyphQuota(unbooked), "pos1 && pos2 && pos3.*TBFWEditorLib/glyphs/FWDoc");
}

} // namespace
