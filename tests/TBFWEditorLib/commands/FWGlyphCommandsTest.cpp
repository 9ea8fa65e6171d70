/*
 * Checks the commands that add, delete, move, combine and uncombine glyphs in a composition. Each
 * test compares the list's order, the selection and the particle and sound totals after a command,
 * its undo and its redo. Glyphs pass between the list and the commands without being copied, so
 * the tests compare addresses. The order in the list is not restored by undo: glyphs that come
 * back stand at the end.
 */
#include "EditedDoc.h"

#include "TBFWEditorLib/commands/FWCommandAdd.h"
#include "TBFWEditorLib/commands/FWCommandCombine.h"
#include "TBFWEditorLib/commands/FWCommandDelete.h"
#include "TBFWEditorLib/commands/FWCommandMove.h"
#include "TBFWEditorLib/commands/FWCommandUncombine.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "TBFWEditorLib/graph/FWGlyphRectangle.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class GlyphCommands : public EditedDoc {
protected:
    // The far corner is the near one plus the side: Square(10, 10, 20) covers (10, 10) to (30,
    // 30). The fill mesh is not built here.
    std::unique_ptr<FWGlyph> Square(int left, int top, int side)
    {
        auto pSquare = std::make_unique<FWGlyphRectangle>();
        pSquare->SetRect(left, top, left + side, top + side);
        pSquare->Attach(std::make_unique<FWFireworkGraph>(), u"方");
        return pSquare;
    }

    // Takes whatever is selected at the time, so Select has to come first.
    void Delete() { Commands().AddCommand(std::make_unique<FWCommandDelete>(m_doc)); }
};

TEST_F(GlyphCommands, UndoingTakesOutTheGlyphsOfItsOwnCommandWhereverTheyStand)
{
    FWGlyph& a = Add(Point(0, 0, 5, 1));
    FWGlyph& b = Add(Point(40, 0, 7, 2));
    Select(a);
    Delete();
    EXPECT_THAT(Glyphs(), ElementsAre(&b));

    Commands().Undo();
    // Back at the end, selected.
    EXPECT_THAT(Glyphs(), ElementsAre(&b, &a));
    EXPECT_THAT(Selected(), ElementsAre(&a));
    // Takes back the adding of b, which now stands first and not last. The command must go by the
    // glyph, not by its place.
    Commands().Undo();
    EXPECT_THAT(Glyphs(), ElementsAre(&a));
    EXPECT_EQ(m_doc.GetParticleTotal(), 5);
    EXPECT_EQ(m_doc.GetSoundTotal(), 1);

    // Adds b again, then deletes a again, which leaves b and its 7 particles.
    Commands().Redo();
    Commands().Redo();
    EXPECT_THAT(Glyphs(), ElementsAre(&b));
    EXPECT_EQ(m_doc.GetParticleTotal(), 7);
}

TEST_F(GlyphCommands, DeletesExactlyTheSelectedGlyphsAndBringsThemBackWithTheirCosts)
{
    std::vector<FWGlyph*> all;
    // Glyph i costs 2 to the power i particles, so the total tells exactly which glyphs are
    // counted: 127 for all seven, and 127 - (2 + 4 + 32) = 89 once 1, 2 and 5 are gone.
    for (int i = 0; i < 7; ++i)
        all.push_back(&Add(Point(30 * i, 0, 1 << i, i)));
    for (const int i : {1, 2, 5})
        Select(*all[i]);
    Delete();
    EXPECT_THAT(Glyphs(), ElementsAre(all[0], all[3], all[4], all[6]));
    EXPECT_THAT(Selected(), IsEmpty());
    EXPECT_EQ(m_doc.GetParticleTotal(), 1 + 8 + 16 + 64);
    EXPECT_EQ(m_doc.GetSoundTotal(), 0 + 3 + 4 + 6);

    Commands().Undo();
    EXPECT_THAT(Glyphs(), ElementsAre(all[0], all[3], all[4], all[6], all[1], all[2], all[5]));
    EXPECT_THAT(Selected(), ElementsAre(all[1], all[2], all[5]));
    EXPECT_EQ(m_doc.GetParticleTotal(), 127);
    EXPECT_EQ(m_doc.GetSoundTotal(), 21);
}

TEST_F(GlyphCommands, APasteAddsItsGlyphsInOrderAndItsUndoTakesThemAll)
{
    Add(Point(0, 0));
    FWGlyphChain pasted;
    std::vector<FWGlyph*> added;
    // The addresses are noted now because the chain is moved into the command below; the glyphs
    // themselves stay where they are in memory.
    for (int i = 0; i < 3; ++i)
        added.push_back(pasted.AddTail(Point(10 * i, 50, 2, 0))->data.get());
    Commands().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pasted)));
    const std::vector<FWGlyph*> glyphs = Glyphs();
    // Skips the glyph that was there before the paste.
    EXPECT_THAT(std::vector(glyphs.begin() + 1, glyphs.end()), ElementsAreArray(added));
    EXPECT_EQ(m_doc.GetParticleTotal(), 6);

    Commands().Undo();
    EXPECT_EQ(m_glyphs.GetCount(), 1);
    EXPECT_EQ(m_doc.GetParticleTotal(), 0);
}

TEST_F(GlyphCommands, GlyphsGoWithTheCommandThatHoldsThem)
{
    // The counter is static and shared by all tests, so only the difference from here counts.
    const int before = CostlyFirework::Alive();
    Add(Point(0, 0));
    Add(Point(30, 0));
    Commands().Undo();
    // The undone add is dropped, and its glyph with it.
    Add(Point(60, 0));
    // Three points were made and one was dropped with its undone command.
    EXPECT_EQ(CostlyFirework::Alive(), before + 2);

    Select(*Glyphs()[0]);
    Delete();
    // A deleted glyph is out of the list but alive, held by the command that could bring it back.
    EXPECT_EQ(CostlyFirework::Alive(), before + 2);
    m_glyphs.DeleteAll();
    m_doc.ResetGlyphQuotas();
    // The glyph left in the list is destroyed; the other still belongs to the delete command.
    EXPECT_EQ(CostlyFirework::Alive(), before + 1);
}

TEST_F(GlyphCommands, MovesEveryGlyphsCentreAndBack)
{
    FWGlyph& a = Add(Point(0, 0));
    FWGlyph& b = Add(Square(10, 10, 20));
    // The three lists run in parallel: glyph, old centre, new centre. The square's centre goes
    // from (20, 20) to (25, 26), which shifts its rectangle by (5, 6) to (15, 16)-(35, 36).
    Commands().AddCommand(std::make_unique<FWCommandMove>(std::vector{&a, &b}, std::vector<FWPoint>{{0, 0}, {20, 20}},
                                                          std::vector<FWPoint>{{-5, 6}, {25, 26}}));
    EXPECT_EQ(a.GetCenter(), (FWPoint{-5, 6}));
    EXPECT_EQ(b.GetRect(), (VRect{15, 16, 35, 36}));
    // The fill follows.
    const std::vector<V3DVECTOR3>& fill = b.GetFillMesh().aVertices;
    // Stops the test here if there are no vertices, as the minimum of an empty range is undefined.
    ASSERT_FALSE(fill.empty());
    EXPECT_EQ(std::ranges::min(fill, {}, &V3DVECTOR3::x).x, 15.0f);
    Commands().Undo();
    EXPECT_EQ(a.GetCenter(), (FWPoint{0, 0}));
    EXPECT_EQ(b.GetRect(), (VRect{10, 10, 30, 30}));
}

class Groups : public GlyphCommands {
protected:
    /// Combines the glyphs as the tool bar does, with a new group.
    FWGlyphComposite& Combine(std::vector<FWGlyph*> members)
    {
        auto pGroup = std::make_unique<FWGlyphComposite>();
        pGroup->Attach(std::make_unique<FWFireworkGraph>(), m_glyphs.GetUniqueName());
        // Taken before the pointer is moved away; it stays valid as long as the list or a command
        // holds the group.
        FWGlyphComposite& group = *pGroup;
        Commands().AddCommand(std::make_unique<FWCommandCombine>(m_doc, std::move(pGroup), std::move(members)));
        return group;
    }

    // GetNext hands back the glyph and moves the position on, which is null after the last one.
    std::vector<FWGlyph*> Members(const FWGlyph& group) const
    {
        std::vector<FWGlyph*> members;
        for (FWGlyphPos position = group.GetHeadPosition(); position;)
            members.push_back(group.GetNext(position));
        return members;
    }
};

TEST_F(Groups, ACombinedGroupStandsInPlaceOfItsMembersUntilItIsUndone)
{
    // The members come back at the end of the list, not where they stood.
    FWGlyph& a = Add(Square(0, 0, 10));
    FWGlyph& lone = Add(Point(-50, 0, 3, 1));
    FWGlyph& b = Add(Square(20, 30, 10));
    // Only b is selected, yet undoing the combine selects both a and b: undo selects what it
    // brings back and does not restore the earlier selection.
    Select(b);
    const DocPicture before = Picture();

    FWGlyphComposite& group = Combine({&a, &b});
    EXPECT_THAT(Glyphs(), ElementsAre(&lone, &group));
    EXPECT_THAT(Selected(), ElementsAre(&group));
    EXPECT_THAT(Members(group), ElementsAre(&a, &b));
    // The union of (0, 0)-(10, 10) and (20, 30)-(30, 40).
    EXPECT_EQ(group.GetRect(), (VRect{0, 0, 30, 40}));
    EXPECT_FALSE(group.GetFillMesh().aIndices.empty());

    Commands().Undo();
    EXPECT_THAT(Glyphs(), ElementsAre(&lone, &a, &b));
    EXPECT_THAT(Selected(), ElementsAre(&a, &b));
    // Holds although the order has changed, because the picture is keyed by glyph and leaves the
    // order out.
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(m_doc.GetParticleTotal(), 3);

    Commands().Redo();
    EXPECT_THAT(Glyphs(), ElementsAre(&lone, &group));
    EXPECT_THAT(Members(group), ElementsAre(&a, &b));
}

TEST_F(Groups, AnUncombineUndoneGivesBackTheSameGroupWithTheSameMembers)
{
    FWGlyph& a = Add(Square(0, 0, 10));
    FWGlyph& b = Add(Square(20, 30, 10));
    FWGlyphComposite& group = Combine({&a, &b});
    const DocPicture combined = Picture();

    Commands().AddCommand(std::make_unique<FWCommandUncombine>(m_doc, group));
    EXPECT_THAT(Glyphs(), ElementsAre(&a, &b));
    EXPECT_THAT(Selected(), ElementsAre(&a, &b));

    Commands().Undo();
    EXPECT_THAT(Glyphs(), ElementsAre(&group));
    EXPECT_THAT(Members(group), ElementsAre(&a, &b));
    EXPECT_EQ(Picture(), combined);

    // Dropped while the members stand apart: the group goes, the members stay.
    Commands().Redo();
    Commands().Undo();
    Commands().Undo();
    // With the uncombine and the combine both undone, adding a point drops the two of them. The
    // wildcard below stands for that point.
    Add(Point(0, 0));
    EXPECT_THAT(Glyphs(), ElementsAre(&a, &b, testing::_));
}

} // namespace
