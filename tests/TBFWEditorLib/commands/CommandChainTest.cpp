/*
 * Runs one long chain of edits on a composition, undoes all of it and redoes all of it, comparing
 * the state at each step. Do adds a command and then records a picture, so picture n shows the
 * document after step n and picture 0 the empty one. Later commands keep references to glyphs made
 * by earlier ones, so undo and redo have to bring back the same objects and not copies.
 */
#include "EditedDoc.h"

#include "TBFWEditorLib/commands/FWCommandAdd.h"
#include "TBFWEditorLib/commands/FWCommandCombine.h"
#include "TBFWEditorLib/commands/FWCommandDelete.h"
#include "TBFWEditorLib/commands/FWCommandDuplicateHandle.h"
#include "TBFWEditorLib/commands/FWCommandMove.h"
#include "TBFWEditorLib/commands/FWCommandMoveHandle.h"
#include "TBFWEditorLib/commands/FWCommandRemoveHandle.h"
#include "TBFWEditorLib/commands/FWCommandResize.h"
#include "TBFWEditorLib/commands/FWCommandRotate.h"
#include "TBFWEditorLib/commands/FWCommandSetHandleMode.h"
#include "TBFWEditorLib/commands/FWCommandSnapshot.h"
#include "TBFWEditorLib/commands/FWCommandUncombine.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "TBFWEditorLib/graph/FWGlyphEllipse.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/graph/FWGlyphRectangle.h"

#include <gmock/gmock.h>

namespace {

/// Every kind of edit, one after another, as the board makes them.
class CommandChain : public EditedDoc {
protected:
    // Each command has to add exactly one picture, otherwise the step numbers of the test no
    // longer match the pictures.
    void Do(std::unique_ptr<FWCommand> pCommand)
    {
        Commands().AddCommand(std::move(pCommand));
        m_aPictures.push_back(Picture());
    }

    template <class Glyph>
    Glyph& AddShape(std::unique_ptr<Glyph> pGlyph)
    {
        // The firework and the name are attached before the glyph enters the document, so the
        // first picture that shows it has them already.
        pGlyph->Attach(std::make_unique<FWFireworkGraph>(), m_glyphs.GetUniqueName());
        // Taken before the pointer is moved into the command. The reference stays usable because
        // the glyph lives on in the document or in a command.
        Glyph& glyph = *pGlyph;
        Do(std::make_unique<FWCommandAdd>(m_doc, std::move(pGlyph)));
        return glyph;
    }

    // The delete command is given only the document and works on the selection, so this has to run
    // before it.
    void Reselect(std::initializer_list<FWGlyph*> glyphs)
    {
        m_glyphs.ClearSelection();
        for (FWGlyph* pGlyph : glyphs)
            Select(*pGlyph);
    }

    // Makes 20 steps in an order that matters: shapes are added, then changed one by one, then
    // grouped, changed as a group, ungrouped and at last deleted.
    void MakeEveryEdit()
    {
        auto pRectangle = std::make_unique<FWGlyphRectangle>();
        pRectangle->SetRect(-40, -30, 0, 0);
        FWGlyph& rectangle = AddShape(std::move(pRectangle));
        auto pEllipse = std::make_unique<FWGlyphEllipse>();
        pEllipse->SetRect(10, 10, 50, 35);
        FWGlyph& ellipse = AddShape(std::move(pEllipse));
        auto pPolygon = std::make_unique<FWGlyphPolygon>();
        VArray<FWPoint> vertices;
        for (const FWPoint vertex : {FWPoint{60, 0}, FWPoint{90, 5}, FWPoint{70, 40}})
            vertices.Add(vertex);
        pPolygon->SetPoints(vertices);
        FWGlyph& polygon = AddShape(std::move(pPolygon));
        FWGlyphBezier& curve =
            AddShape(SmoothCurve({FWPoint{-80, 40}, FWPoint{-40, 40}, FWPoint{-60, 80}, FWPoint{-90, 70}}));
        Add(Point(100, -60, 40, 1));
        // Add of the base class hands its command over without taking a picture, so it is taken
        // here. Left out, the pictures after it would be one step off.
        m_aPictures.push_back(Picture());

        Do(std::make_unique<FWCommandRotate>(polygon, 0.4, 0.0));
        Do(std::make_unique<FWCommandRotate>(curve, -0.7, 0.0));
        // The shape has to be copied before the handle moves, since the command gets it as the
        // state to go back to.
        const FWGlyphShape beforeDrag(curve);
        Do(std::make_unique<FWCommandMoveHandle>(curve, 5, FWPoint{-35, 30}, beforeDrag));
        Do(std::make_unique<FWCommandSetHandleMode>(curve, 8, FWGlyphBezier::kBezier));
        Do(std::make_unique<FWCommandDuplicateHandle>(polygon, 2));
        Do(std::make_unique<FWCommandRemoveHandle>(curve, 11));
        Do(std::make_unique<FWCommandResize>(ellipse, VRect{5, 5, 58, 40}));
        // Takes the glyphs, their present centres and the new ones as three lists in the same
        // order.
        Do(std::make_unique<FWCommandMove>(std::vector{&rectangle, &ellipse},
                                           std::vector{rectangle.GetCenter(), ellipse.GetCenter()},
                                           std::vector{FWPoint{-25, -10}, FWPoint{35, 30}}));

        auto pGroup = std::make_unique<FWGlyphComposite>();
        pGroup->Attach(std::make_unique<FWFireworkGraph>(), m_glyphs.GetUniqueName());
        FWGlyphComposite& group = *pGroup;
        Do(std::make_unique<FWCommandCombine>(m_doc, std::move(pGroup), std::vector<FWGlyph*>{&rectangle, &ellipse}));
        Do(std::make_unique<FWCommandResize>(group, VRect{-50, -30, 70, 50}));
        // The name is changed directly and not by a command, so the state is taken on both sides
        // of the change. The command gets both blocks, one for undoing and one for redoing.
        FWCommandSnapshot::Block before = FWCommandSnapshot::Take(group);
        group.SetName(u"焰");
        FWCommandSnapshot::Block after = FWCommandSnapshot::Take(group);
        Do(std::make_unique<FWCommandSnapshot>(m_doc, group, std::move(before), std::move(after)));
        // Puts the rectangle and the ellipse back into the document by themselves, so that the
        // rectangle can be selected and deleted below.
        Do(std::make_unique<FWCommandUncombine>(m_doc, group));

        Reselect({&polygon, &rectangle});
        Do(std::make_unique<FWCommandDelete>(m_doc));
        // Two glyphs go in with one command, as in a paste, and so count as a single step.
        FWGlyphChain pasted;
        pasted.AddTail(Point(-100, -60, 7, 2));
        pasted.AddTail(Point(-70, -60, 9, 0));
        Do(std::make_unique<FWCommandAdd>(m_doc, std::move(pasted)));
        Reselect({&curve});
        Do(std::make_unique<FWCommandDelete>(m_doc));
    }

    // Starts with the picture of the empty document, which the last undo has to reach again.
    std::vector<DocPicture> m_aPictures{Picture()};
};

TEST_F(CommandChain, EveryUndoGivesBackTheCompositionAsItWasBeforeThatStepAndRedoingGivesTheSame)
{
    MakeEveryEdit();
    // The pictures are keyed by glyph and don't show the order of the list, so that is kept apart
    // and compared at the very end.
    const std::vector<FWGlyph*> last = Glyphs();
    // One less than the pictures, as the first belongs to no step.
    const std::size_t steps = m_aPictures.size() - 1;
    for (std::size_t step = steps; step > 0; --step) {
        Commands().Undo();
        // Undoing step 20 has to give picture 19, and undoing step 1 picture 0.
        EXPECT_EQ(Picture(), m_aPictures[step - 1]) << "undoing step " << step;
    }
    // Checked in plain numbers too, since a wrong total in the starting picture would pass the
    // comparison above.
    EXPECT_EQ(m_glyphs.GetCount(), 0);
    EXPECT_EQ(m_doc.GetParticleTotal(), 0);
    EXPECT_EQ(m_doc.GetSoundTotal(), 0);

    for (std::size_t step = 1; step <= steps; ++step) {
        Commands().Redo();
        EXPECT_EQ(Picture(), m_aPictures[step]) << "redoing step " << step;
    }
    EXPECT_EQ(Glyphs(), last);
}

} // namespace
