/*
 * Checks the commands that change a glyph's shape: moving, copying and removing handles, setting
 * anchor modes, resizing and rotating. Most tests take a picture of every glyph's stored body, run
 * commands, undo them and expect the very same picture. That makes undo exact: rounding left over
 * from scaling or turning back would show as a difference.
 */
#include "EditedDoc.h"

#include "TBFWEditorLib/commands/FWCommandDuplicateHandle.h"
#include "TBFWEditorLib/commands/FWCommandMoveHandle.h"
#include "TBFWEditorLib/commands/FWCommandRemoveHandle.h"
#include "TBFWEditorLib/commands/FWCommandResize.h"
#include "TBFWEditorLib/commands/FWCommandRotate.h"
#include "TBFWEditorLib/commands/FWCommandSetHandleMode.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "TBFWEditorLib/graph/FWGlyphEllipse.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"

#include <gmock/gmock.h>

#include <numbers>

namespace {

using testing::ElementsAre;

class ShapeCommands : public EditedDoc {
protected:
    // Hands back the glyph in its own type, so callers reach its special methods without a cast.
    // The reference is taken before the pointer is given away.
    template <class Glyph>
    Glyph& AddGraph(std::unique_ptr<Glyph> pGlyph)
    {
        pGlyph->Attach(std::make_unique<FWFireworkGraph>(), u"形");
        Glyph& glyph = *pGlyph;
        Add(std::move(pGlyph));
        return glyph;
    }

    FWGlyphPolygon& Triangle()
    {
        auto pPolygon = std::make_unique<FWGlyphPolygon>();
        VArray<FWPoint> points;
        for (const FWPoint point : {FWPoint{0, 0}, FWPoint{40, 0}, FWPoint{0, 30}})
            points.Add(point);
        pPolygon->SetPoints(points);
        return AddGraph(std::move(pPolygon));
    }

    /// A curve in Smooth mode through four anchors.
    FWGlyphBezier& Curve()
    {
        // Anchors are the handles 2, 5, 8 and 11, each between two control handles, which makes
        // twelve in all.
        return AddGraph(SmoothCurve({FWPoint{0, 0}, FWPoint{60, 0}, FWPoint{60, 40}, FWPoint{0, 40}}));
    }

    std::vector<FWPoint> Handles(const FWGlyph& glyph) const
    {
        std::vector<FWPoint> handles;
        // Handles count from 1 up to and including the count.
        for (int handle = 1; handle <= glyph.GetHandleCount(); ++handle)
            handles.push_back(glyph.GetHandlePoint(handle));
        return handles;
    }

    void Rotate(FWGlyph& glyph, double angle)
    {
        // The old angle is read here, before the command runs, and is what Undo goes back to.
        Commands().AddCommand(std::make_unique<FWCommandRotate>(glyph, angle, glyph.GetAngle()));
    }

    void DragHandle(FWGlyph& glyph, int handle, FWPoint to)
    {
        // Copied before the drag begins, because the drag changes the glyph long before the
        // command exists.
        const FWGlyphShape before(glyph);
        glyph.BeginHandleDrag(handle);
        // Stops 3 short on both axes, as a drag in progress would: for (50, 10) it goes to (47,
        // 7). The command then has to bring the handle to its final place.
        glyph.MoveHandle(handle, to.x - 3, to.y - 3);
        Commands().AddCommand(std::make_unique<FWCommandMoveHandle>(glyph, handle, to, before));
        glyph.EndHandleDrag(handle);
    }
};

TEST_F(ShapeCommands, AHandleEditUndoneGivesBackTheTurnBeforeIt)
{
    FWGlyphPolygon& triangle = Triangle();
    const std::vector<FWPoint> upright = Handles(triangle);
    Rotate(triangle, std::numbers::pi / 6);
    const std::vector<FWPoint> turned = Handles(triangle);
    const DocPicture turnedPicture = Picture();

    DragHandle(triangle, 2, {50, 10});
    // A handle edit sets the angle to zero, so undo has to restore the angle as well as the
    // points.
    EXPECT_EQ(triangle.GetAngle(), 0.0);
    EXPECT_EQ(triangle.GetHandlePoint(2), (FWPoint{50, 10}));

    Commands().Undo();
    EXPECT_EQ(triangle.GetAngle(), std::numbers::pi / 6);
    EXPECT_EQ(Handles(triangle), turned);
    EXPECT_EQ(Picture(), turnedPicture);
    Commands().Undo();
    EXPECT_EQ(Handles(triangle), upright);

    Commands().Redo();
    Commands().Redo();
    EXPECT_EQ(triangle.GetHandlePoint(2), (FWPoint{50, 10}));
}

TEST_F(ShapeCommands, ModesSetOnEveryAnchorComeBackOneByOneWithTheirControls)
{
    FWGlyphBezier& curve = Curve();
    // Set without a command, so that one anchor differs from the rest. An undo that gave all
    // anchors one mode would fail.
    curve.SetMode(2, FWGlyphBezier::kBezier);
    const DocPicture before = Picture();
    // Handle 0 stands for every anchor, and the whole change is one step to undo.
    Commands().AddCommand(std::make_unique<FWCommandSetHandleMode>(curve, 0, FWGlyphBezier::kSharp));
    for (const int anchor : {2, 5, 8, 11})
        EXPECT_EQ(curve.GetMode(anchor), FWGlyphBezier::kSharp);
    const DocPicture sharp = Picture();

    Commands().Undo();
    EXPECT_THAT(
        (std::vector{curve.GetMode(2), curve.GetMode(5), curve.GetMode(8), curve.GetMode(11)}),
        ElementsAre(FWGlyphBezier::kBezier, FWGlyphBezier::kSmooth, FWGlyphBezier::kSmooth, FWGlyphBezier::kSmooth));
    EXPECT_EQ(Picture(), before);
    Commands().Redo();
    EXPECT_EQ(Picture(), sharp);
}

TEST_F(ShapeCommands, ResizesAndHandleCopiesAreUndoneExactly)
{
    FWGlyphBezier& curve = Curve();
    auto pEllipse = std::make_unique<FWGlyphEllipse>();
    pEllipse->SetRect(-33, -17, 12, 20);
    FWGlyphEllipse& ellipse = AddGraph(std::move(pEllipse));
    Rotate(ellipse, 0.3);
    FWGlyphPolygon& triangle = Triangle();

    // Taken after the rotation, so five undos end at the turned ellipse and not at the upright
    // one.
    const DocPicture before = Picture();
    Commands().AddCommand(std::make_unique<FWCommandResize>(curve, VRect{-7, -7, 20, 13}));
    Commands().AddCommand(std::make_unique<FWCommandResize>(ellipse, VRect{0, 0, 7, 9}));
    Commands().AddCommand(std::make_unique<FWCommandDuplicateHandle>(curve, 5));
    Commands().AddCommand(std::make_unique<FWCommandRemoveHandle>(triangle, 1));
    Commands().AddCommand(std::make_unique<FWCommandRemoveHandle>(curve, 2));
    // Copying an anchor adds as many handles as removing one takes away, so the count is twelve
    // again.
    EXPECT_EQ(curve.GetHandleCount(), 12);
    EXPECT_EQ(triangle.GetHandleCount(), 2);
    EXPECT_EQ(ellipse.GetRect(), (VRect{0, 0, 7, 9}));
    const DocPicture after = Picture();

    for (int i = 0; i < 5; ++i)
        Commands().Undo();
    EXPECT_EQ(Picture(), before);
    for (int i = 0; i < 5; ++i)
        Commands().Redo();
    EXPECT_EQ(Picture(), after);
}

TEST_F(ShapeCommands, AGroupResizedAndUndoneHasItsMembersAsBefore)
{
    auto pGroup = std::make_unique<FWGlyphComposite>();
    auto pSquare = std::make_unique<FWGlyphEllipse>();
    pSquare->SetRect(0, 0, 11, 13);
    pSquare->Attach(std::make_unique<FWFireworkGraph>(), u"圆");
    pGroup->AddTail(std::move(pSquare));
    pGroup->AddTail(std::make_unique<FWGlyphPolygon>());
    pGroup->GetTail()->Attach(std::make_unique<FWFireworkGraph>(), u"角");
    VArray<FWPoint> points;
    for (const FWPoint point : {FWPoint{20, 3}, FWPoint{37, 5}, FWPoint{29, 21}})
        points.Add(point);
    // The polygon joined the group without points, so they must be set before RecalcLayout works
    // out the group's rectangle.
    static_cast<FWGlyphPolygon*>(pGroup->GetTail())->SetPoints(points);
    pGroup->RecalcLayout();
    FWGlyphComposite& group = AddGraph(std::move(pGroup));
    const DocPicture before = Picture();

    // The height shrinks from 21 to 7. A member 13 high would become 4.33; rounded to 4 and scaled
    // back by 3 it would be 12, so undo cannot rely on scaling back.
    Commands().AddCommand(std::make_unique<FWCommandResize>(group, VRect{5, 5, 19, 12}));
    // Shows that the resize did change something; otherwise the match after Undo would prove
    // nothing.
    EXPECT_NE(Picture(), before);
    Commands().Undo();
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(group.GetRect(), (VRect{0, 0, 37, 21}));
}

} // namespace
