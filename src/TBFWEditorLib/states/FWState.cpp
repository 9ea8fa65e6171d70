/*
 * Turns button messages and timer events into down, up, click and hold calls on the state. A press
 * stores its point and flags and starts a timer; if the timer fires first the state gets a hold,
 * and the release checks both the timer and the stored point to see whether it was a click.
 */
#include "TBFWEditorLib/states/FWState.h"

#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/view/FWView.h"
#include "engine/collectors/V3DFlatCollector.h"

constinit const FWRuntimeClass FWState::kRuntimeClass{"FWState", nullptr, &FWObject::kRuntimeClass};

FWState::FWState(FWView& view) : m_view(view) {}

FWDoc& FWState::GetDoc() const
{
    return m_view.GetDoc();
}

bool FWState::IsCurrent() const
{
    return m_view.GetState() == this;
}

// The press is stored and the timer started before OnLButtonDown, since that handler may install
// another state, after which no member may be touched.
void FWState::OnLButtonDownTimed(std::uint32_t flags, int x, int y)
{
    m_leftPress = {x, y};
    m_uLeftFlags = flags;
    m_view.SetTimer(kLeftTimer, kHoldMs);
    OnLButtonDown(flags, x, y);
}

// For a press at (10, 10): released at (30, 10) after 100 ms it is a click, after 400 ms only an
// up. Released at (10, 10) after 400 ms it is a hold and then a click. The click comes before the
// up.
void FWState::OnLButtonUpTimed(std::uint32_t flags, int x, int y)
{
    const bool soon = m_view.KillTimer(kLeftTimer);
    if (soon || m_leftPress == FWPoint{x, y}) {
        OnLButtonClick(flags, x, y);
        if (!IsCurrent())
            return;
    }
    OnLButtonUp(flags, x, y);
}

void FWState::OnRButtonDownTimed(std::uint32_t flags, int x, int y)
{
    m_rightPress = {x, y};
    m_uRightFlags = flags;
    m_view.SetTimer(kRightTimer, kHoldMs);
    OnRButtonDown(flags, x, y);
}

void FWState::OnRButtonUpTimed(std::uint32_t flags, int x, int y)
{
    const bool soon = m_view.KillTimer(kRightTimer);
    if (soon || m_rightPress == FWPoint{x, y}) {
        OnRButtonClick(flags, x, y);
        if (!IsCurrent())
            return;
    }
    OnRButtonUp(flags, x, y);
}

void FWState::OnTimerEvent(unsigned id)
{
    switch (id) {
    case kLeftTimer:
        // Stopped first, so that one press gives one hold.
        m_view.KillTimer(kLeftTimer);
        OnLButtonHold(m_uLeftFlags, m_leftPress.x, m_leftPress.y);
        break;
    case kRightTimer:
        m_view.KillTimer(kRightTimer);
        OnRButtonHold(m_uRightFlags, m_rightPress.x, m_rightPress.y);
        break;
    default: OnTimer(id); break;
    }
}

void FWState::Draw()
{
    const FWGlyphList& glyphs = GetDoc().GetGlyphList();
    glyphs.RenderAll(m_view);
    glyphs.RenderSelectionHandles(m_view);
    m_view.GetDrawer().Flush_2D();
}
