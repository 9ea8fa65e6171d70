/*
 * Pulls one handle of a glyph about with the mouse. Each move reshapes the live glyph and rebuilds
 * its fill mesh, and the release hands the end point and the earlier shape to the command list.
 * The handle drag opened on entry is closed in Leave.
 */
#include "TBFWEditorLib/states/FWStateMoveHandle.h"

#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/commands/FWCommandMoveHandle.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyph.h"
#include "TBFWEditorLib/view/FWView.h"

constinit const FWRuntimeClass FWStateMoveHandle::kRuntimeClass{"FWStateMoveHandle", nullptr, &FWState::kRuntimeClass};

FWStateMoveHandle::FWStateMoveHandle(FWView& view, FWGlyph& glyph, int handle)
    : FWStateDrag(view), m_glyph(glyph), m_iHandle(handle), m_start(glyph.GetHandlePoint(handle)), m_before(glyph)
{
    // m_before has been copied by now, in the initialiser list, so it holds the shape as it was
    // before the drag began.
    m_glyph.BeginHandleDrag(m_iHandle);
}

FWPoint FWStateMoveHandle::OnBoard(int x, int y) const
{
    FWPoint point{x, y};
    ClampPoint(point, GetView().GetBoardArea());
    return point;
}

void FWStateMoveHandle::OnMouseMove(std::uint32_t /*flags*/, int x, int y)
{
    const FWPoint point = OnBoard(x, y);
    m_glyph.MoveHandle(m_iHandle, point.x, point.y);
    m_glyph.BuildFillMesh();
    GetView().SetCursor(m_glyph.GetHandleCursor(m_iHandle));
}

void FWStateMoveHandle::OnLButtonUp(std::uint32_t /*flags*/, int x, int y)
{
    GetDoc().GetCommandList().AddCommand(
        std::make_unique<FWCommandMoveHandle>(m_glyph, m_iHandle, OnBoard(x, y), m_before));
    Finish();
}

void FWStateMoveHandle::Leave()
{
    m_glyph.EndHandleDrag(m_iHandle);
    FWStateDrag::Leave();
}
