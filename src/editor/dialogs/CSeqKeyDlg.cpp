/*
 * Edits a sequence of direction codes as a row of pictures, together with its length. Pad clicks
 * and keypad digits both end in AddKey, right clicks and Delete both in DeleteSelectedKey. Each of
 * these changes m_aKeys and then has FillList rebuild the whole list from it. Row n of the list
 * therefore stands for m_aKeys[n], and one more row after the last key stands for the end.
 */
#include "editor/dialogs/CSeqKeyDlg.h"

#include "chart/blocks/CHLBlocks.h"
#include "editor/art/Icons.h"
#include "editor/dialogs/DirectionPad.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr int kItemWidth = 40;

} // namespace

CSeqKeyDlg::CSeqKeyDlg(QWidget* pParent, std::span<const int> keys, int length)
    : CFormDlg(pParent, "序列键"), m_iLength(length), m_aKeys(keys.begin(), keys.end()), m_pList(new QListWidget),
      m_pLength(Bind(m_iLength))
{
    const int itemHeight = kItemWidth + fontMetrics().height();
    m_pList->setViewMode(QListView::IconMode);
    m_pList->setMovement(QListView::Static);
    m_pList->setIconSize({kKeyPictureSize, kKeyPictureSize});
    m_pList->setGridSize({kItemWidth, itemHeight});
    m_pList->setWrapping(false);
    // One cell for each possible key and one for the end item, with a quarter cell, 10 pixels, to
    // spare in both directions.
    m_pList->setFixedSize(kItemWidth * (CHLSequenceBlock::kMaxKeys + 1) + kItemWidth / 4, itemHeight + kItemWidth / 4);
    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pList->installEventFilter(this);
    connect(m_pList, &QWidget::customContextMenuRequested, this, [this] { DeleteSelectedKey(); });

    AddRow({}, m_pList);
    AddRow({}, MakeDirectionPad([this](int code) { AddKey(code); }));
    AddRow("长度：", m_pLength, "1/8拍");
    AddRow({}, "小键盘[1]，[2]，[3]，[4]，[6]，[7]，[8]，[9]分别对应各个方向；[鼠标右键]或[Delete]键删除当前选中键");
    FillList(static_cast<int>(m_aKeys.size()));
}

/// The list would take a digit for a search among its items.
bool CSeqKeyDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A key that HandleKey takes is reported as handled and never reaches the list.
    return (pEvent->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(pEvent)))
           || CFormDlg::eventFilter(pWatched, pEvent);
}

void CSeqKeyDlg::keyPressEvent(QKeyEvent* pEvent)
{
    // Keys that the length field leaves unhandled come up to the dialog, and must not change the
    // sequence from there.
    if (m_pLength->hasFocus() || !HandleKey(*pEvent))
        CFormDlg::keyPressEvent(pEvent);
}

void CSeqKeyDlg::FocusOnOpening()
{
    // The number pad adds keys only while the length field is not being typed in.
    m_pList->setFocus();
}

bool CSeqKeyDlg::HandleKey(const QKeyEvent& event)
{
    const int code = KeypadDirection(event);
    if (code != 0)
        AddKey(code);
    else if (event.key() == Qt::Key_Delete)
        DeleteSelectedKey();
    return code != 0 || event.key() == Qt::Key_Delete;
}

int CSeqKeyDlg::GetPosition() const
{
    // With nothing selected this is the end position, so a new key is appended and a deletion
    // finds nothing to remove.
    return m_pList->selectedItems().isEmpty() ? static_cast<int>(m_aKeys.size()) : m_pList->currentRow();
}

void CSeqKeyDlg::AddKey(int code)
{
    if (m_aKeys.size() >= CHLSequenceBlock::kMaxKeys)
        return;
    const int position = GetPosition();
    m_aKeys.insert(m_aKeys.begin() + position, code);
    // Selecting the item after the new key keeps typed keys in order: with {6, 4} and row 1
    // selected, adding 8 gives {6, 8, 4} and selects the 4, so the next key follows the 8.
    FillList(position + 1);
}

void CSeqKeyDlg::DeleteSelectedKey()
{
    const int position = GetPosition();
    if (position >= std::ssize(m_aKeys))
        return;
    m_aKeys.erase(m_aKeys.begin() + position);
    // The same row now holds the key that followed, or the end item, so repeated deletions work
    // forwards and stop at the end.
    FillList(position);
}

void CSeqKeyDlg::FillList(int position)
{
    m_pList->clear();
    for (const int code : m_aKeys)
        new QListWidgetItem(KeyPixmap(code, kKeyPictureSize), QString::asprintf("0%d", m_pList->count() + 1), m_pList);
    new QListWidgetItem(KeyPixmap(0, kKeyPictureSize), "结束", m_pList);
    m_pList->setCurrentRow(position);
    m_pList->setFocus();
}
