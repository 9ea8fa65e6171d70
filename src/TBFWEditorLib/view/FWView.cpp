/*
 * Passes window input to the current state, with points in board coordinates, and gives the states
 * what they need in return. Each input handler holds a Dispatch while it runs, so a state that
 * replaces itself through SetState stays alive until the outermost handler returns. Board
 * coordinates are worked out from the board dialog's rectangle at each call, so they follow the
 * dialog when it moves. Property dialogs report back through a static callback whose data points
 * into m_propertyEdits.
 */
#include "TBFWEditorLib/view/FWView.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/commands/FWCommandSnapshot.h"
#include "TBFWEditorLib/dialogs/FWDialogPropBase.h"
#include "TBFWEditorLib/dialogs/FWVUIManager.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyph.h"
#include "TBFWEditorLib/states/FWState.h"
#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"

#include <numbers>
#include <utility>

namespace {

/// The board is the dialog without its frame.
constexpr int kBoardFrame = 8;

constexpr float kPreviewFov = 65.0f * std::numbers::pi_v<float> / 180.0f;
constexpr float kPreviewNear = 0.1f;
constexpr float kPreviewFar = 2000.0f;
/// Back from the composition along z, looking a little up.
const V3DVECTOR3 kPreviewPos(0.0f, 0.0f, -120.0f);
const V3DVECTOR3 kPreviewDir(0.0f, 0.6f, 1.0f);
// At right angles to kPreviewDir, as 0.6 × 1 + 1 × -0.6 = 0; neither is of unit length.
const V3DVECTOR3 kPreviewUp(0.0f, 1.0f, -0.6f);

constexpr char16_t kClipboardFormatName[] = u"FW_EDITOR_GLYPH";

} // namespace

// A count, not a flag, because handlers may nest: an inner one that returns must not free a state
// whose outer handler is still running. As the first local of a handler it is destroyed last,
// after the state's call has returned.
class FWView::Dispatch {
public:
    explicit Dispatch(FWView& view) : m_view(view) { ++m_view.m_iDispatchDepth; }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;
    ~Dispatch()
    {
        if (--m_view.m_iDispatchDepth == 0)
            m_view.m_aLeftStates.clear();
    }

private:
    FWView& m_view;
};

FWView::FWView(const Parts& parts) : m_parts(parts)
{
    // These two must be there from the start. The drawer and the stream are checked when asked
    // for, and the camera and viewport may stay null.
    FW_ASSERT(m_parts.pDoc);
    FW_ASSERT(m_parts.pVUIManager);
}

FWView::~FWView()
{
    // A property dialog still open on a glyph would call back into this view when it closes: it is closed now, as
    // cancelled, and calls nobody.
    for (auto& entry : m_propertyEdits) {
        PropertyEdit& edit = entry.second;
        // A null glyph marks a dialog that has closed. The entry's address is the data that was
        // given to DoModal, so it tells the dialog which callback to drop.
        if (edit.pGlyph && edit.pDialog->DetachCallback(reinterpret_cast<std::intptr_t>(&edit)))
            edit.pDialog->OnCancel();
    }
}

void FWView::OnLButtonDown(std::uint32_t flags, int x, int y)
{
    const Dispatch dispatch(*this);
    const FWPoint point = WindowToBoard({x, y});
    // A state must be installed by now, as the input handlers use m_pState unchecked.
    m_pState->OnLButtonDownTimed(flags, point.x, point.y);
}

void FWView::OnLButtonUp(std::uint32_t flags, int x, int y)
{
    const Dispatch dispatch(*this);
    const FWPoint point = WindowToBoard({x, y});
    m_pState->OnLButtonUpTimed(flags, point.x, point.y);
}

void FWView::OnRButtonDown(std::uint32_t flags, int x, int y)
{
    const Dispatch dispatch(*this);
    const FWPoint point = WindowToBoard({x, y});
    m_pState->OnRButtonDownTimed(flags, point.x, point.y);
}

void FWView::OnRButtonUp(std::uint32_t flags, int x, int y)
{
    const Dispatch dispatch(*this);
    const FWPoint point = WindowToBoard({x, y});
    m_pState->OnRButtonUpTimed(flags, point.x, point.y);
}

void FWView::OnMouseMove(std::uint32_t flags, int x, int y)
{
    const Dispatch dispatch(*this);
    const FWPoint point = WindowToBoard({x, y});
    m_pState->OnMouseMove(flags, point.x, point.y);
}

void FWView::OnLButtonDblClk(std::uint32_t flags, int x, int y)
{
    const Dispatch dispatch(*this);
    const FWPoint point = WindowToBoard({x, y});
    m_pState->OnLButtonDblClk(flags, point.x, point.y);
}

bool FWView::OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags)
{
    const Dispatch dispatch(*this);
    return m_pState->OnKeyDown(key, repeatCount, flags);
}

bool FWView::OnKeyUp(unsigned key, unsigned repeatCount, unsigned flags)
{
    const Dispatch dispatch(*this);
    return m_pState->OnKeyUp(key, repeatCount, flags);
}

void FWView::OnTimer(unsigned id)
{
    const Dispatch dispatch(*this);
    m_pState->OnTimerEvent(id);
}

void FWView::SetState(std::unique_ptr<FWState> pState)
{
    // The new state is in place before the old one leaves, so GetState called from Leave already
    // gives the new one.
    std::unique_ptr<FWState> pOld = std::exchange(m_pState, std::move(pState));
    if (!pOld)
        return;
    pOld->Leave();
    // Within a handler the old state may be the very object whose method is running, so it is
    // parked; otherwise it is deleted when this returns.
    if (m_iDispatchDepth > 0)
        m_aLeftStates.push_back(std::move(pOld));
}

FWDoc& FWView::GetDoc() const
{
    return *m_parts.pDoc;
}

FWVUIManager& FWView::GetVUIManager() const
{
    return *m_parts.pVUIManager;
}

FWDialogBase* FWView::GetDialog(const char* szName) const
{
    return m_parts.pVUIManager->GetDialog(szName);
}

void FWView::SetTimer(unsigned id, unsigned milliseconds)
{
    m_parts.pHost->SetTimer(id, milliseconds);
}

bool FWView::KillTimer(unsigned id)
{
    return m_parts.pHost->KillTimer(id);
}

void FWView::SetCursor(FWCursor cursor)
{
    m_parts.pHost->SetCursor(cursor);
}

VRect FWView::GetBoardRect() const
{
    const VRect rect = GetDialog(kBoardDialog)->GetRect();
    // A dialog at {100, 50, 516, 466} gives a board of {108, 58, 508, 458}.
    return {rect.left + kBoardFrame, rect.top + kBoardFrame, rect.right - kBoardFrame, rect.bottom - kBoardFrame};
}

FWPoint FWView::BoardOrigin() const
{
    const VRect rect = GetBoardRect();
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

VRect FWView::GetBoardArea() const
{
    const VRect rect = GetBoardRect();
    const FWPoint origin = BoardOrigin();
    // That board has its origin at (308, 258) and becomes {-200, -200, 200, 200}. The halving
    // drops a remainder: a board from 0 to 401 runs from -200 to 201.
    return {rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
}

FWPoint FWView::WindowToBoard(FWPoint point) const
{
    const FWPoint origin = BoardOrigin();
    return {point.x - origin.x, point.y - origin.y};
}

FWPoint FWView::BoardToWindow(FWPoint point) const
{
    const FWPoint origin = BoardOrigin();
    return {point.x + origin.x, point.y + origin.y};
}

VRect FWView::BoardToWindow(const VRect& rect) const
{
    const FWPoint origin = BoardOrigin();
    return {rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
}

void FWView::BoardToWindow(float& x, float& y) const
{
    const FWPoint origin = BoardOrigin();
    x += static_cast<float>(origin.x);
    y += static_cast<float>(origin.y);
}

void FWView::CaptureBoard()
{
    m_parts.pVUIManager->SetCapture(GetDialog(kBoardDialog));
}

void FWView::ReleaseBoard()
{
    m_parts.pVUIManager->ReleaseCapture();
}

bool FWView::IsMouseCaptured() const
{
    return m_parts.pVUIManager->GetCapture() != nullptr;
}

std::uint32_t FWView::GetClipboardFormat()
{
    // 0 stands for not yet registered, so the host is asked on the first call and the number is
    // kept.
    if (m_uClipboardFormat == 0)
        m_uClipboardFormat = m_parts.pHost->RegisterClipboardFormat(kClipboardFormatName);
    return m_uClipboardFormat;
}

FWViewHost& FWView::GetHost() const
{
    FW_ASSERT(m_parts.pHost);
    return *m_parts.pHost;
}

FWDialogBase* FWView::EditGlyphProperties(FWGlyph& glyph)
{
    const char* const szDialog = glyph.GetDialogName();
    if (!szDialog)
        return nullptr;
    // The cast gives null both for a dialog that was not found and for one of another kind.
    auto* const pDialog = dynamic_cast<FWDialogPropBase*>(GetDialog(szDialog));
    if (!pDialog)
        return nullptr;
    glyph.FillDialog(*pDialog);
    // Entries of a std::map keep their address when others are added, so the pointer handed to
    // DoModal stays good. Opening the same dialog again reuses its entry.
    PropertyEdit& edit = m_propertyEdits[pDialog];
    edit = {this, &glyph, pDialog};
    pDialog->DoModal(&FWView::OnPropertiesClosed, reinterpret_cast<std::intptr_t>(&edit));
    return pDialog;
}

void FWView::OnPropertiesClosed(std::intptr_t data)
{
    PropertyEdit& edit = *reinterpret_cast<PropertyEdit*>(data);
    // Forgets the glyph first, so that the destructor, or a second call, finds nothing to do.
    FWGlyph* const pGlyph = std::exchange(edit.pGlyph, nullptr);
    if (!pGlyph || edit.pDialog->GetResult() != FWDialogBase::kResultOk)
        return;
    // The command is added once the dialog is applied, so its first execution reads back what the glyph holds.
    FWCommandSnapshot::Block before = FWCommandSnapshot::Take(*pGlyph);
    // One snapshot must be taken ahead of this call and the other behind it, or the command would
    // hold two equal blocks.
    pGlyph->ApplyDialog(*edit.pDialog);
    FWCommandSnapshot::Block after = FWCommandSnapshot::Take(*pGlyph);
    FWDoc& doc = edit.pView->GetDoc();
    doc.GetCommandList().AddCommand(
        std::make_unique<FWCommandSnapshot>(doc, *pGlyph, std::move(before), std::move(after)));
}

FWDialogBase* FWView::ShowGlyphMenu(const FWGlyph& glyph, int x, int y)
{
    const char* const szMenu = glyph.GetMenuName();
    if (!szMenu)
        return nullptr;
    FWDialogBase* const pMenu = GetDialog(szMenu);
    if (!pMenu)
        return nullptr;
    // The menu looks for a handle at its corner, so it stays exactly there.
    const FWPoint corner = BoardToWindow(FWPoint{x, y});
    pMenu->SetPosEx(corner.x, corner.y, 0, 0, nullptr);
    pMenu->Show(true, false);
    return pMenu;
}

void FWView::SetupPreviewCamera(const VRect& rect)
{
    const int width = rect.Width();
    const int height = rect.Height();
    if (m_parts.pViewport) {
        // Starts from the current parameters, so that fields not set here keep their values.
        gpu::Viewport param = m_parts.pViewport->GetParam();
        param.x = rect.left;
        param.y = rect.top;
        param.width = width;
        param.height = height;
        param.minZ = 0.0f;
        param.maxZ = 1.0f;
        m_parts.pViewport->SetParam(param);
    }
    // The viewport is set even for an empty rectangle; the camera is not, since the aspect ratio
    // divides by the height. 400 × 300 gives about 1.333.
    if (!m_parts.pCamera || height <= 0)
        return;
    m_parts.pCamera->SetProjectionParam(kPreviewFov, kPreviewNear, kPreviewFar,
                                        static_cast<float>(width) / static_cast<float>(height));
    m_parts.pCamera->SetPos(kPreviewPos);
    m_parts.pCamera->SetDirAndUp(kPreviewDir, kPreviewUp);
}

V3DFlatCollector& FWView::GetDrawer() const
{
    FW_ASSERT(m_parts.pDrawer);
    return *m_parts.pDrawer;
}

FWStream& FWView::GetStream() const
{
    FW_ASSERT(m_parts.pStream);
    return *m_parts.pStream;
}
