#pragma once

#include <QTimer>
#include <QTreeWidget>

#include <functional>

/// The tree of a library, for both library dialogs: what differs between them (which items may be dragged, the menu,
/// the double click) the dialog hands in. It drags by itself, so that no item moves unless its node does: a folder
/// opens under a resting drag, and the tree scrolls under one that is held near or beyond its edge.
class CLibraryTreeCtrl : public QTreeWidget {
public:
    /// The types of its items.
    enum ItemType { kTopItem = QTreeWidgetItem::UserType, kFolderItem, kLeafItem };

    CLibraryTreeCtrl();

    std::function<bool(QTreeWidgetItem& item)> m_canDrag;

    /// Moves the item's node to the end of the target's. The item follows afterwards.
    std::function<void(QTreeWidgetItem& item, QTreeWidgetItem& target)> m_moveNode;

    /// Letters belong to the preview.
    void keyboardSearch(const QString&) override {}

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void BeginDrag(QTreeWidgetItem& item);
    void EndDrag();
    void SetDropTarget(QTreeWidgetItem* pTarget);
    void OnHover();
    void OnScrollTick();
    void Drop(QTreeWidgetItem& item, QTreeWidgetItem& target);

    std::optional<QPoint> m_pressedAt; ///< until the press becomes a drag, or cannot
    std::uint32_t m_uPressTick = 0;
    QPoint m_lastMouse;
    QTreeWidgetItem* m_pDragItem = nullptr;
    QTreeWidgetItem* m_pDropTarget = nullptr;
    QTimer m_hoverTimer;
    QTimer m_scrollTimer;
    int m_iScrollTicks = 0;
};
