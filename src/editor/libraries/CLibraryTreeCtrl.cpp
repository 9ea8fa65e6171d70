/*
 * Carries out drag and drop in the library tree from plain mouse events, without Qt's own drag
 * machinery. A left press is remembered, a move far enough from it sets m_pDragItem, and that
 * pointer marks the drag until the left button's release. Moves and scroll ticks choose
 * m_pDropTarget, the row that is framed and will receive the item. The owner must set m_canDrag
 * and m_moveNode before the first drag.
 */
#include "editor/libraries/CLibraryTreeCtrl.h"

#include "foundation/time/VTime.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kHoverMs = 800;
constexpr int kScrollTickMs = 40;

/// A slip of the hand in a quick click is no drag.
constexpr std::uint32_t kLeastPressMs = 60;

// In pixels. The scrolling gains one step of speed for every kScrollSpeedStep into its zone.
constexpr int kNoDropMargin = 20;
constexpr int kScrollZone = 10;
constexpr int kScrollSpeedStep = 20;
constexpr int kSlowestScrollTicks = 6;

/// Where the cursor holds the picture of the dragged item.
constexpr QPoint kDragHotSpot(8, 8);

bool IsWithin(const QTreeWidgetItem* pItem, const QTreeWidgetItem& ancestor)
{
    return pItem && (pItem == &ancestor || IsWithin(pItem->parent(), ancestor));
}

void CollectExpanded(QTreeWidgetItem& item, std::vector<QTreeWidgetItem*>& expanded)
{
    if (item.isExpanded())
        expanded.push_back(&item);
    for (int i = 0; i < item.childCount(); ++i)
        CollectExpanded(*item.child(i), expanded);
}

} // namespace

CLibraryTreeCtrl::CLibraryTreeCtrl()
{
    setHeaderHidden(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.callOnTimeout([this] { OnHover(); });
    m_scrollTimer.callOnTimeout([this] { OnScrollTick(); });
}

void CLibraryTreeCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    if (!m_pDragItem)
        QTreeWidget::keyPressEvent(pEvent);
}

void CLibraryTreeCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (m_pDragItem)
        return;
    m_pressedAt = pEvent->button() == Qt::LeftButton ? std::optional(pEvent->pos()) : std::nullopt;
    m_uPressTick = VGetMilliSecond32();
    // The menu that follows acts on what lies under the cursor: below the items, on nothing.
    if (pEvent->button() == Qt::RightButton)
        setCurrentItem(itemAt(pEvent->pos()));
    QTreeWidget::mousePressEvent(pEvent);
}

void CLibraryTreeCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    m_lastMouse = pEvent->pos();
    if (m_pressedAt && (m_lastMouse - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        // The exchange spends the press, drag or no drag: a slip too quick to count cannot become
        // a drag later. The item is the one under the press, not under the cursor now.
        QTreeWidgetItem* pItem = itemAt(*std::exchange(m_pressedAt, {}));
        if (pItem && state() != EditingState && VGetMilliSecond32() - m_uPressTick >= kLeastPressMs
            && m_canDrag(*pItem))
            BeginDrag(*pItem);
    }
    if (!m_pDragItem)
        return;

    m_hoverTimer.start(kHoverMs);
    // The left margin calls the drop off, since a release without a target moves nothing. Over
    // empty space the last target stays.
    if (m_lastMouse.x() < kNoDropMargin)
        SetDropTarget(nullptr);
    else if (QTreeWidgetItem* pTarget = itemAt(m_lastMouse))
        SetDropTarget(pTarget);
}

/// No menu and no key works during a drag: it would take the button's release, and could delete the dragged item.
void CLibraryTreeCtrl::BeginDrag(QTreeWidgetItem& item)
{
    m_pDragItem = &item;
    m_iScrollTicks = 0;
    m_scrollTimer.start(kScrollTickMs);
    setContextMenuPolicy(Qt::PreventContextMenu);

    QRect label = visualItemRect(&item);
    label.setWidth(std::min(label.width(), sizeHintForIndex(indexFromItem(&item)).width()));
    viewport()->setCursor(QCursor(viewport()->grab(label), kDragHotSpot.x(), kDragHotSpot.y()));
}

void CLibraryTreeCtrl::EndDrag()
{
    m_pDragItem = nullptr;
    m_hoverTimer.stop();
    m_scrollTimer.stop();
    setContextMenuPolicy(Qt::CustomContextMenu);
    viewport()->unsetCursor();
    SetDropTarget(nullptr);
}

void CLibraryTreeCtrl::SetDropTarget(QTreeWidgetItem* pTarget)
{
    m_pDropTarget = pTarget;
    viewport()->update();
}

void CLibraryTreeCtrl::drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidget::drawRow(pPainter, option, index);
    if (m_pDropTarget && itemFromIndex(index) == m_pDropTarget) {
        pPainter->setPen(palette().highlight().color());
        pPainter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
}

void CLibraryTreeCtrl::OnHover()
{
    if (QTreeWidgetItem* pItem = itemAt(m_lastMouse)) {
        setCurrentItem(pItem);
        pItem->setExpanded(true);
    }
}

void CLibraryTreeCtrl::OnScrollTick()
{
    const int above = kScrollZone - m_lastMouse.y();
    const int below = m_lastMouse.y() - (viewport()->height() - kScrollZone);
    const int depth = std::max(above, below);
    // With a tick of 40 ms, a depth of 10 pixels scrolls at every 6th tick, 45 at every 4th, and
    // 100 or more, far outside the view, at every one. The max keeps the divisor above zero.
    if (++m_iScrollTicks % std::max(kSlowestScrollTicks - depth / kScrollSpeedStep, 1) != 0 || depth <= 0)
        return;

    verticalScrollBar()->triggerAction(above > 0 ? QScrollBar::SliderSingleStepSub : QScrollBar::SliderSingleStepAdd);
    // The rows have moved under a cursor that may rest or be outside the viewport, so the target
    // is looked up again at the scrolled edge.
    SetDropTarget(itemAt(viewport()->width() / 2, above > 0 ? 0 : viewport()->height() - kScrollZone));
}

void CLibraryTreeCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    m_pressedAt.reset();
    if (!m_pDragItem)
        return QTreeWidget::mouseReleaseEvent(pEvent);
    if (pEvent->button() != Qt::LeftButton)
        return;

    // EndDrag clears both pointers, so they are copied first.
    QTreeWidgetItem* pItem = m_pDragItem;
    QTreeWidgetItem* pTarget = m_pDropTarget;
    EndDrag();
    if (!pTarget || pTarget == pItem)
        return;
    pTarget->setExpanded(true);
    // A folder put into its own subtree would be cut off from the tree. Dropping on the present
    // parent is allowed and moves the item to its end.
    if (pTarget->type() != kLeafItem && !IsWithin(pTarget, *pItem))
        Drop(*pItem, *pTarget);
}

void CLibraryTreeCtrl::Drop(QTreeWidgetItem& item, QTreeWidgetItem& target)
{
    // The view forgets the expanded state of items taken out of it, so open folders are noted
    // before the move and opened again afterwards.
    std::vector<QTreeWidgetItem*> expanded{&target};
    CollectExpanded(item, expanded);

    m_moveNode(item, target);
    // A top-level item has no parent, so m_canDrag must refuse it. addChild appends, which matches
    // where m_moveNode puts the node.
    item.parent()->removeChild(&item);
    target.addChild(&item);
    for (QTreeWidgetItem* pFolder : expanded)
        pFolder->setExpanded(true);
    setCurrentItem(&item);
}
