/*
 * Holds the glyph while it is drawn and ends the drawing in one of two ways: HandOver passes the
 * glyph to an add command, Abandon lets it die with the state. Both install the select state, so
 * callers must not touch this object afterwards.
 */
#include "TBFWEditorLib/states/FWStateCreate.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/commands/FWCommandAdd.h"
#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/states/FWStateSelect.h"
#include "TBFWEditorLib/view/FWDraw.h"
#include "TBFWEditorLib/view/FWView.h"

FWStateCreate::FWStateCreate(FWView& view, std::unique_ptr<FWGlyph> pGlyph) : FWState(view), m_pGlyph(std::move(pGlyph))
{
    FW_ASSERT(m_pGlyph);
}

FWStateCreate::~FWStateCreate() = default;

void FWStateCreate::HandOver()
{
    // The move empties m_pGlyph, so a derived state must make its last changes to the glyph before
    // this.
    GetDoc().GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(GetDoc(), std::move(m_pGlyph)));
    Abandon();
}

void FWStateCreate::Abandon()
{
    GetView().SetState(std::make_unique<FWStateSelect>(GetView()));
}

void FWStateCreate::DrawLine(const FWPoint& from, const FWPoint& to, V3DCOLOR color) const
{
    const FWPoint a = GetView().BoardToWindow(from);
    const FWPoint b = GetView().BoardToWindow(to);
    FWDrawLine(GetView().GetDrawer(), a.x, a.y, b.x, b.y, color, false);
}
