/*
 * Checks that a glyph's state can be taken as a block of bytes before and after an edit and
 * switched between the two by undo and redo. Each test builds a glyph, adds it through a command,
 * changes it in Edit and then compares names, fireworks, geometry or text. The glyph object itself
 * stays the same throughout, so references to it hold across undo and redo.
 */
#include "EditedDoc.h"

#include "TBFWEditorLib/art/FWArtTilt.h"
#include "TBFWEditorLib/base/FWExceptionArchive.h"
#include "TBFWEditorLib/commands/FWCommandSnapshot.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace {

using testing::ElementsAre;

class Snapshot : public EditedDoc {
protected:
    /// Edits the glyph as a property dialog would, between its two snapshots, and records the change.
    void Edit(FWGlyph& glyph, const std::function<void()>& edit)
    {
        // Has to be taken before the edit runs, as it is what Undo goes back to.
        FWCommandSnapshot::Block before = FWCommandSnapshot::Take(glyph);
        edit();
        FWCommandSnapshot::Block after = FWCommandSnapshot::Take(glyph);
        // The list executes what it is given, so the "after" block is applied once to a glyph that
        // already looks like that.
        Commands().AddCommand(std::make_unique<FWCommandSnapshot>(m_doc, glyph, std::move(before), std::move(after)));
    }

    // The cast is unchecked: it holds only for glyphs that carry an FWFireworkGraph, as the ones
    // built here do.
    static float Depth(const FWGlyph& glyph) { return static_cast<FWFireworkGraph*>(glyph.GetFirework())->GetDepth(); }
};

// A right-angled triangle 40 wide and 30 high with its corner at (x, 0), ready to be a group's
// member.
std::unique_ptr<FWGlyphPolygon> Triangle(int x)
{
    auto pPolygon = std::make_unique<FWGlyphPolygon>();
    VArray<FWPoint> points;
    for (const FWPoint point : {FWPoint{x, 0}, FWPoint{x + 40, 0}, FWPoint{x, 30}})
        points.Add(point);
    pPolygon->SetPoints(points);
    pPolygon->Attach(std::make_unique<FWFireworkGraph>(), u"角");
    return pPolygon;
}

TEST_F(Snapshot, SwitchesAGroupsFireworkAndNameButKeepsItsMembers)
{
    auto pGroup = std::make_unique<FWGlyphComposite>();
    FWGlyph& first = *pGroup->GetAt(pGroup->AddTail(Triangle(0)));
    FWGlyph& second = *pGroup->GetAt(pGroup->AddTail(Triangle(50)));
    pGroup->RecalcLayout();
    pGroup->Attach(std::make_unique<FWFireworkGraph>(), u"组");
    FWGlyph& group = Add(std::move(pGroup));

    Edit(group, [&] {
        group.SetName(u"新组");
        static_cast<FWFireworkGraph*>(group.GetFirework())->SetDepth(3.0f);
    });
    EXPECT_EQ(group.GetName(), u"新组");
    EXPECT_EQ(Depth(group), 3.0f);

    Commands().Undo();
    EXPECT_EQ(group.GetName(), u"组");
    EXPECT_EQ(Depth(group), 1.0f);
    // Compares addresses: the members must be the same objects, not equal ones read back from the
    // block.
    EXPECT_EQ(group.GetHead(), &first);
    EXPECT_EQ(group.GetTail(), &second);
    // The second triangle starts at 50 and is 40 wide, so the group reaches to 90.
    EXPECT_EQ(group.GetRect(), (VRect{0, 0, 90, 30}));
    Commands().Redo();
    EXPECT_EQ(group.GetName(), u"新组");
    EXPECT_EQ(group.GetHead(), &first);
}

TEST_F(Snapshot, LeavesATurnedCurveTurnedAndAGlyphWholeWhenItsBlockIsCutShort)
{
    auto pCurve = SmoothCurve({FWPoint{0, 0}, FWPoint{60, 0}, FWPoint{30, 40}});
    pCurve->Attach(std::make_unique<FWFireworkGraph>(), u"线");
    pCurve->SetAngle(0.5);
    FWGlyphBezier& curve = static_cast<FWGlyphBezier&>(Add(std::move(pCurve)));
    // Copied after the turn, so the comparison below would catch a restore that turned the points
    // a second time.
    const VArray<FWPoint> points = curve.GetPoints();

    Edit(curve, [&] { curve.SetName(u"弧"); });
    Commands().Undo();
    EXPECT_EQ(curve.GetAngle(), 0.5);
    EXPECT_TRUE(std::ranges::equal(curve.GetPoints(), points));
    EXPECT_EQ(curve.GetName(), u"线");

    FWCommandSnapshot::Block whole = FWCommandSnapshot::Take(curve);
    // Cuts three bytes off the end, so that reading starts well and fails late.
    whole.resize(whole.size() - 3);
    FWCommandSnapshot cut(m_doc, curve, {}, std::move(whole));
    // Executed directly, since the command list would catch the exception. The "before" block may
    // stay empty because Undo is never called.
    EXPECT_THROW(cut.Execute(), FWExceptionArchive);
    EXPECT_EQ(curve.GetName(), u"线");
    EXPECT_NE(curve.GetFirework(), nullptr);
}

TEST_F(Snapshot, UndoingAChangeOfTextShowsTheOldTextInItsFill)
{
    auto pText = std::make_unique<FWGlyphText>();
    pText->SetFace(u"Liberation Sans");
    pText->SetText(u"I");
    pText->Attach(std::make_unique<FWFireworkGraph>(), u"字");
    pText->BuildFillMesh();
    FWGlyphText& text = static_cast<FWGlyphText&>(Add(std::move(pText)));
    // Measured with the single letter, as the width that undo has to bring back.
    const int narrow = text.GetRect().Width();
    const FWRuntimeClass* const plain = text.GetArt().GetRuntimeClass();

    Edit(text, [&] {
        text.SetText(u"WWWW");
        text.SetSize(60);
        text.SetArt(std::make_unique<FWArtTilt>());
        text.BuildFillMesh();
    });
    EXPECT_GT(text.GetRect().Width(), narrow);

    // Nothing is rebuilt by hand after this, so the old width must come from the restore itself.
    Commands().Undo();
    EXPECT_EQ(text.GetText(), u"I");
    EXPECT_EQ(text.GetSize(), FWGlyphText::kDefaultSize);
    EXPECT_EQ(text.GetArt().GetRuntimeClass(), plain);
    EXPECT_EQ(text.GetRect().Width(), narrow);
}

} // namespace

namespace {

TEST_F(Snapshot, KeepsAGlyphWhoseStoredFormIsLargerThanAKilobyteWhole)
{
    auto pPolygon = std::make_unique<FWGlyphPolygon>();
    VArray<FWPoint> points;
    // The heights stay between 0 and 30: for i = 5, 35 % 31 gives 4.
    for (int i = 0; i < 400; ++i)
        points.Add({i, (i * 7) % 31});
    pPolygon->SetPoints(points);
    pPolygon->Attach(std::make_unique<FWFireworkGraph>(), u"长");
    FWGlyph& polygon = Add(std::move(pPolygon));
    // Makes sure of the premise: a block of 1024 bytes or less would not test the large case.
    EXPECT_GT(FWCommandSnapshot::Take(polygon).size(), 1024u);

    Edit(polygon, [&] { polygon.SetName(u"短"); });
    Commands().Undo();
    EXPECT_EQ(polygon.GetName(), u"长");
    Commands().Redo();
    EXPECT_EQ(polygon.GetName(), u"短");
    EXPECT_EQ(polygon.GetHandleCount(), 400);
}

} // namespace
