/*
 * Turns a glyph live while the mouse circles its centre and records each finished drag as a
 * command. The angle shown is the one at the drag's start plus how far the mouse has turned since
 * the press, so rounding does not build up over the moves. BeginRotate on entry is paired with
 * EndRotate in Leave.
 */
#include "TBFWEditorLib/states/FWStateRotate.h"

#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/commands/FWCommandRotate.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyph.h"
#include "TBFWEditorLib/states/FWStateSelect.h"
#include "TBFWEditorLib/view/FWView.h"

#include <cmath>

constinit const FWRuntimeClass FWStateRotate::kRuntimeClass{"FWStateRotate", nullptr, &FWState::kRuntimeClass};

FWStateRotate::FWStateRotate(FWView& view, FWGlyph& glyph)
    : FWState(view), m_glyph(glyph), m_dStartAngle(glyph.GetAngle())
{
    m_glyph.BeginRotate();
}

bool FWStateRotate::IsCentre(int x, int y) const
{
    // At the centre itself the mouse has no direction, so presses and moves there are ignored.
    return m_glyph.GetCenter() == FWPoint{x, y};
}

double FWStateRotate::AngleOf(int x, int y) const
{
    const FWPoint centre = m_glyph.GetCenter();
    // Board y runs down, hence centre.y - y: a point 10 above the centre gives atan2(10, 0), a
    // quarter turn.
    return std::atan2(static_cast<double>(centre.y - y), static_cast<double>(x - centre.x));
}

bool FWStateRotate::OnKeyDown(unsigned key, unsigned /*repeatCount*/, unsigned /*flags*/)
{
    if (key != kEscapeKey)
        return false;
    m_glyph.SetAngle(m_dStartAngle);
    m_glyph.BuildFillMesh();
    GetView().SetState(std::make_unique<FWStateSelect>(GetView()));
    return true;
}

void FWStateRotate::OnLButtonDown(std::uint32_t /*flags*/, int x, int y)
{
    if (m_bDragging || IsCentre(x, y))
        return;
    m_bDragging = true;
    GetView().CaptureBoard();
    m_dStartMouseAngle = AngleOf(x, y);
}

void FWStateRotate::OnMouseMove(std::uint32_t /*flags*/, int x, int y)
{
    if (!m_bDragging || IsCentre(x, y))
        return;
    m_glyph.SetAngle(AngleOf(x, y) + m_dStartAngle - m_dStartMouseAngle);
    m_glyph.BuildFillMesh();
}

void FWStateRotate::OnLButtonUp(std::uint32_t /*flags*/, int x, int y)
{
    if (!m_bDragging)
        return;
    GetView().ReleaseBoard();
    m_bDragging = false;
    if (IsCentre(x, y)) {
        // No angle can be read here, so the glyph goes back to its start angle and no command is
        // recorded.
        m_glyph.SetAngle(m_dStartAngle);
        m_glyph.BuildFillMesh();
        return;
    }
    const double mouseAngle = AngleOf(x, y);
    GetDoc().GetCommandList().AddCommand(
        std::make_unique<FWCommandRotate>(m_glyph, mouseAngle + m_dStartAngle - m_dStartMouseAngle, m_dStartAngle));
    // The next drag, and Escape, count from the angle the glyph holds after the command.
    m_dStartAngle = m_glyph.GetAngle();
    m_dStartMouseAngle = mouseAngle;
}

void FWStateRotate::Leave()
{
    if (m_bDragging)
        GetView().ReleaseBoard();
    m_glyph.EndRotate();
}
