/*
 * Drives the states that create shapes, from a new glyph to its entry in the document's list. A
 * state takes ownership of a glyph that already has its firework attached; clicks then place the
 * points, and a right click, Enter or the placing click itself ends the drawing, depending on the
 * kind. A finished shape ends up in the glyph list, while one with too few points, or one whose
 * state is left early, is dropped.
 */
#include "Board.h"

#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"
#include "TBFWEditorLib/states/FWStateCreateBezier.h"
#include "TBFWEditorLib/states/FWStateCreateFirework.h"
#include "TBFWEditorLib/states/FWStateCreatePolygon.h"
#include "TBFWEditorLib/states/FWStateCreateText.h"
#include "TBFWEditorLib/states/FWStateSelect.h"
#include "support/TBFWEditorLib/BareFirework.h"

#include <gmock/gmock.h>

namespace {

using testing::StrEq;

// Attach comes first, because the state takes the glyph over as soon as it is made and the test
// has no pointer to it afterwards.
template <class Glyph>
std::unique_ptr<Glyph> NewShape()
{
    auto pGlyph = std::make_unique<Glyph>();
    pGlyph->Attach(std::make_unique<FWFireworkGraph>(), u"新");
    return pGlyph;
}

class Drawing : public Board {
protected:
    void ClickAt(std::initializer_list<FWPoint> points)
    {
        for (const FWPoint& point : points)
            Click(point.x, point.y);
    }
};

TEST_F(Drawing, APolygonIsKeptWithThreeVerticesAndDroppedWithTwo)
{
    // Both rounds share one glyph list, so the single glyph at the end shows that the round with
    // two vertices added nothing.
    for (const int clicks : {2, 3}) {
        m_pView->SetState(std::make_unique<FWStateCreatePolygon>(*m_pView, NewShape<FWGlyphPolygon>()));
        ClickAt({{0, 0}, {40, 0}});
        if (clicks == 3)
            ClickAt({{0, 30}});
        RightClick(90, 90);
        EXPECT_THAT(StateName(), StrEq("FWStateSelect"));
    }
    ASSERT_EQ(m_glyphs.GetCount(), 1);
    const FWGlyph& polygon = *m_glyphs.GetGlyphs().GetHead();
    EXPECT_EQ(polygon.GetHandleCount(), 3);
    // Handles count from 1, so the third is the last click; the right click at (90, 90) only ends
    // the shape and adds no vertex.
    EXPECT_EQ(polygon.GetHandlePoint(3), (FWPoint{0, 30}));
}

TEST_F(Drawing, ACurveIsKeptWithThreeAnchorsEverySmoothAndUnturned)
{
    for (const int clicks : {2, 3}) {
        m_pView->SetState(std::make_unique<FWStateCreateBezier>(*m_pView, NewShape<FWGlyphBezier>()));
        ClickAt({{0, 0}, {60, 0}});
        if (clicks == 3)
            ClickAt({{30, 40}});
        m_pView->OnKeyDown(FWState::kEnterKey, 1, 0);
    }
    ASSERT_EQ(m_glyphs.GetCount(), 1);
    const auto& curve = static_cast<const FWGlyphBezier&>(*m_glyphs.GetGlyphs().GetHead());
    // An anchor sits between two control handles, so three anchors give 9 handles and the anchors
    // are numbers 2, 5 and 8.
    EXPECT_EQ(curve.GetHandleCount(), 9);
    EXPECT_EQ(curve.GetAngle(), 0.0);
    for (const int anchor : {2, 5, 8})
        EXPECT_EQ(curve.GetMode(anchor), FWGlyphBezier::kSmooth);
    EXPECT_FALSE(curve.GetFillMesh().aIndices.empty());
}

TEST_F(Drawing, AFireworkPlacedNearTheEdgeKeepsItsSizeAndTouchesTheEdge)
{
    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->Attach(std::make_unique<BareFirework>(), u"点");
    m_pView->SetState(std::make_unique<FWStateCreateFirework>(*m_pView, std::move(pPoint)));
    // The board's right edge is 193.
    Click(190, 0);
    ASSERT_EQ(m_glyphs.GetCount(), 1);
    // The glyph is 20 wide, so centred on 190 it would reach 200; it is moved left by 7 to end at
    // 193, and is not cut.
    EXPECT_EQ(m_glyphs.GetGlyphs().GetHead()->GetBoundingRect(), (VRect{173, -10, 193, 10}));
}

TEST_F(Drawing, ATextIsCentredOnTheClick)
{
    auto pText = NewShape<FWGlyphText>();
    pText->SetFace(u"Liberation Sans");
    pText->SetText(u"H");
    m_pView->SetState(std::make_unique<FWStateCreateText>(*m_pView, std::move(pText)));
    Click(-30, 20);
    ASSERT_EQ(m_glyphs.GetCount(), 1);
    // Its letters are fitted about that centre, which halving an odd width may shift by a pixel.
    const FWPoint centre = m_glyphs.GetGlyphs().GetHead()->GetCenter();
    EXPECT_NEAR(centre.x, -30, 1);
    EXPECT_NEAR(centre.y, 20, 1);
    EXPECT_FALSE(m_glyphs.GetGlyphs().GetHead()->GetFillMesh().aIndices.empty());
}

TEST_F(Drawing, ADrawingLeftUnfinishedAddsNothing)
{
    m_pView->SetState(std::make_unique<FWStateCreatePolygon>(*m_pView, NewShape<FWGlyphPolygon>()));
    // Three points are enough to keep a shape, so it is the way of leaving the state, not the
    // number of clicks, that drops it.
    ClickAt({{0, 0}, {40, 0}, {0, 30}});
    m_pView->OnKeyDown(FWState::kEscapeKey, 1, 0);
    m_pView->SetState(std::make_unique<FWStateCreateBezier>(*m_pView, NewShape<FWGlyphBezier>()));
    ClickAt({{0, 0}, {40, 0}, {0, 30}});
    // Another tool.
    m_pView->SetState(std::make_unique<FWStateSelect>(*m_pView));
    EXPECT_EQ(m_glyphs.GetCount(), 0);
    EXPECT_EQ(m_doc.GetCommandList().GetCount(), 0);
}

} // namespace
