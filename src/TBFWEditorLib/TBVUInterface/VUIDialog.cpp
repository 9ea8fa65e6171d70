/*
 * Places a dialog in its manager's area, finds what lies under the mouse and draws the dialog with
 * its controls or menu rows. Positions are relative to the area's corner, so hit tests subtract
 * that corner and drawing adds it. Placing also stores an anchor for each axis, from which a new
 * position is worked out when the area changes size. Controls are owned in the order they were
 * added, which is the drawing order, and hit tests go through them backwards.
 */
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"

#include "TBFWEditorLib/TBVUInterface/VUIHost.h"
#include "TBFWEditorLib/TBVUInterface/VUILook.h"
#include "TBFWEditorLib/TBVUInterface/VUIManager.h"
#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"
#include "platform/os/Gbk.h"

#include <algorithm>

namespace {

/// From how close to an edge a dialog is held at that edge.
constexpr int kSnapDistance = 1;
constexpr int kTitleHeight = 20;

/// One axis of SetPosEx: the position, then the anchor.
std::pair<int, float> Place(int given, int align, int refStart, int refSize, int size, int areaSize, bool bFixed)
{
    // An alignment other than the three below keeps the given position.
    int position = given;
    switch (align) {
    case VUIDialog::kAlignStart: position = refStart; break;
    case VUIDialog::kAlignEnd: position = refStart + refSize - size; break;
    case VUIDialog::kAlignCentre: position = refSize / 2 + refStart - size / 2; break;
    default: break;
    }
    const int gapToEnd = areaSize - size - position;
    // A position beyond the start is pulled back to 0 as well. A dialog that touches both edges is
    // held at neither and is anchored by its centre.
    if (!bFixed && position <= kSnapDistance && gapToEnd > kSnapDistance)
        return {0, VUIDialog::kAnchorStart};
    if (!bFixed && position > kSnapDistance && gapToEnd <= kSnapDistance)
        return {areaSize - size, VUIDialog::kAnchorEnd};
    // The anchor is the dialog's centre as a share of the area: 200 wide at 300 in an area of 800
    // gives 0.5, which Follow turns into 400 in an area of 1000.
    const float anchor = areaSize == 0 ? 0.0f : (static_cast<float>(size) * 0.5f + position) / areaSize;
    return {position, anchor};
}

int Follow(float anchor, int size, int areaSize)
{
    // Exact comparison works because the two edge anchors are stored as constants and never
    // computed.
    if (anchor == VUIDialog::kAnchorStart)
        return 0;
    if (anchor == VUIDialog::kAnchorEnd)
        return areaSize - size;
    return static_cast<int>(anchor * static_cast<float>(areaSize)) - size / 2;
}

} // namespace

VUIDialog::VUIDialog(std::string name, VUIManager* pManager, int width, int height)
    : m_strName(std::move(name)), m_pManager(pManager), m_width(width), m_height(height)
{
}

// Releasing the capture goes through the manager, so the manager must outlive a dialog that is
// still capturing.
VUIDialog::~VUIDialog()
{
    if (m_bCapturing)
        SetCapture(false);
}

// The map and the focus hold plain pointers to controls the list owns. They stay valid as the list
// grows, because only the owning pointers move. The map entry must be made before the move empties
// pControl.
void VUIDialog::Adopt(std::unique_ptr<VUIObject> pControl)
{
    pControl->SetParent(this);
    m_controls.put(pControl->GetName(), pControl.get());
    m_aControls.push_back(std::move(pControl));
}

void VUIDialog::AddMenuItem(std::string command, std::u16string_view text)
{
    m_aMenuItems.push_back({false, true, std::move(command), std::u16string(text)});
    // The height only grows: a dialog 50 high becomes 66 with its third item. Add the items before
    // SetPosEx, which places by the current size.
    m_height = std::max(m_height, kMenuRowHeight * static_cast<int>(m_aMenuItems.size()));
}

VUIObject* VUIDialog::GetDlgItem(std::string_view name) const
{
    VUIObject* const* ppControl = m_controls.get(name);
    return ppControl ? *ppControl : nullptr;
}

void VUIDialog::SetPosEx(int x, int y, int iAlignX, int iAlignY, const VUIDialog* pReference)
{
    const VRect area = m_pManager ? m_pManager->GetArea() : VRect{};
    // The area as reference starts at 0, 0, because dialog positions are already relative to its
    // corner.
    const VRect reference = pReference ? pReference->GetRect() : VRect{0, 0, area.Width(), area.Height()};
    std::tie(m_x, m_fAnchorX) =
        Place(x, iAlignX, reference.left, reference.Width(), m_width, area.Width(), m_bFixedPlacement);
    std::tie(m_y, m_fAnchorY) =
        Place(y, iAlignY, reference.top, reference.Height(), m_height, area.Height(), m_bFixedPlacement);
}

// The anchors are not changed here, so rounding does not add up over many changes of size.
void VUIDialog::FollowArea(const VRect& area)
{
    m_x = Follow(m_fAnchorX, m_width, area.Width());
    m_y = Follow(m_fAnchorY, m_height, area.Height());
}

void VUIDialog::SetCapture(bool bCapture, int x, int y)
{
    VUIHost* const pHost = m_pManager ? m_pManager->GetHost() : nullptr;
    if (bCapture) {
        // Since -1 asks for the cursor, it cannot be given as a real coordinate.
        m_capturePoint = x == -1 || y == -1 ? (pHost ? pHost->GetCursorPos() : VUIPoint{}) : VUIPoint{x, y};
        m_bCapturing = true;
    } else {
        m_bCapturing = false;
        m_capturePoint = {kNoCapturePoint, kNoCapturePoint};
    }
    if (pHost)
        pHost->SetMouseCapture(bCapture);
}

// The pointer is good only until the next AddMenuItem, which may move the items.
VUIMenuItem* VUIDialog::FindMenuItem(std::string_view command)
{
    const auto found = std::ranges::find_if(
        m_aMenuItems, [&](const VUIMenuItem& item) { return os::EqualsNoCase(item.strCommand, command); });
    return found == m_aMenuItems.end() ? nullptr : &*found;
}

void VUIDialog::SetMenuItemEnabled(std::string_view command, bool bEnabled)
{
    if (VUIMenuItem* pItem = FindMenuItem(command))
        pItem->bEnabled = bEnabled;
}

void VUIDialog::SetMenuItemChecked(std::string_view command, bool bChecked)
{
    if (VUIMenuItem* pItem = FindMenuItem(command))
        pItem->bChecked = bChecked;
}

void VUIDialog::Show(bool bShow, bool bModal, bool bActivate)
{
    m_bVisible = bShow;
    // A hidden dialog is never left modal by this call, and hiding also drops the focus.
    m_bModal = bShow && bModal;
    if (!bShow)
        m_pFocus = nullptr;
    if (bShow && bActivate && m_pManager)
        m_pManager->BringToFront(this);
}

VUIObject* VUIDialog::ControlAt(int x, int y) const
{
    const VRect area = m_pManager ? m_pManager->GetArea() : VRect{};
    const int relativeX = x - area.left - m_x;
    const int relativeY = y - area.top - m_y;
    // Open overlays go first, because they are drawn over all controls, even ones added later.
    // Each control is tested in just one of the two rounds.
    for (const bool bOverlays : {true, false}) {
        for (auto control = m_aControls.rbegin(); control != m_aControls.rend(); ++control) {
            if ((*control)->IsOverlaying() == bOverlays && (*control)->IsAt(relativeX, relativeY))
                return control->get();
        }
    }
    return nullptr;
}

void VUIDialog::CloseOverlaysExcept(const VUIObject* pControl)
{
    // Null closes every overlay. Controls with nothing open are called too.
    for (const auto& pOther : m_aControls) {
        if (pOther.get() != pControl)
            pOther->CloseOverlay();
    }
}

int VUIDialog::MenuItemAt(int x, int y) const
{
    const VRect area = m_pManager ? m_pManager->GetArea() : VRect{};
    const int relativeX = x - area.left - m_x;
    const int relativeY = y - area.top - m_y;
    // A negative height must be caught before the division, which rounds toward zero and would put
    // -5 in row 0. A disabled item is still returned, so the caller has to check it.
    if (relativeX < 0 || relativeX >= m_width || relativeY < 0)
        return -1;
    const int row = relativeY / kMenuRowHeight;
    return row < static_cast<int>(m_aMenuItems.size()) ? row : -1;
}

bool VUIDialog::Render()
{
    if (!m_pManager)
        return false;
    VUIPainter painter = m_pManager->MakePainter(m_iAlpha);
    const VRect area = m_pManager->GetArea();
    const VRect rect{area.left + m_x, area.top + m_y, area.left + m_x + m_width, area.top + m_y + m_height};
    painter.FillRect(rect, vuilook::kDialogBack);
    painter.FrameRect(rect, vuilook::kDialogEdge);
    if (!m_strTitle.empty())
        painter.RowText({rect.left + vuilook::kPadding, rect.top, rect.right, rect.top + kTitleHeight}, m_strTitle,
                        vuilook::kText);
    if (IsMenu())
        RenderMenu(painter);
    for (const auto& pControl : m_aControls)
        pControl->Render(painter);
    // The controls are flushed before any overlay is drawn, so that an open list covers its
    // neighbours.
    bool bDrawn = painter.Flush();
    for (const auto& pControl : m_aControls)
        pControl->RenderOverlay(painter);
    // The second flush runs even if the first one failed.
    bDrawn &= painter.Flush();
    m_pManager->NoteFontsUsed(painter.GetUsedFonts());
    return bDrawn;
}

// Render has already checked the manager. The rows must be laid out as in MenuItemAt, or a press
// would choose another item than the one shown.
void VUIDialog::RenderMenu(VUIPainter& painter) const
{
    const VRect area = m_pManager->GetArea();
    for (std::size_t index = 0; index < m_aMenuItems.size(); ++index) {
        const VUIMenuItem& item = m_aMenuItems[index];
        const int top = area.top + m_y + static_cast<int>(index) * kMenuRowHeight;
        const VRect row{area.left + m_x, top, area.left + m_x + m_width, top + kMenuRowHeight};
        if (item.bChecked)
            painter.FillRect({row.left + 6, row.top + 8, row.left + 12, row.bottom - 8}, vuilook::kMark);
        // The text starts at 18 with or without a mark, so all rows line up.
        painter.RowText({row.left + 18, row.top, row.right, row.bottom}, item.strText,
                        item.bEnabled ? vuilook::kText : vuilook::kDisabledText);
    }
}
