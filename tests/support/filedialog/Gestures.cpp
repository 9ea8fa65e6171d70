/*
 * Plays a user's mouse on Qt widgets, finding targets by their text and throwing with a readable
 * message when there is none. Modal dialogs block their opener, so work on them is queued
 * beforehand and run from a timer inside the dialog's own event loop.
 */
#include "support/filedialog/Gestures.h"

#include <QAbstractButton>
#include <QPointer>

namespace {

QPoint CenterOfItem(const QListWidget& list, const QString& text)
{
    const QList<QListWidgetItem*> items = list.findItems(text, Qt::MatchExactly);
    if (items.isEmpty())
        throw std::runtime_error("no item " + text.toStdString() + " among " + ItemsOf(list));
    return list.visualItemRect(items.front()).center();
}

void WaitForDialogOver(const QList<QPointer<QWidget>>& present, std::function<void(QWidget&)> work)
{
    // Asks again on each pass of the event loop until a modal widget appears that was not there
    // before.
    QTimer::singleShot(0, [present, work = std::move(work)] {
        QWidget* pDialog = QApplication::activeModalWidget();
        if (pDialog && !present.contains(pDialog))
            work(*pDialog);
        else
            WaitForDialogOver(present, work);
    });
}

} // namespace

void WhenDialogOpens(std::function<void(QWidget& dialog)> work)
{
    // QPointer turns null when its window is destroyed, so a new dialog at a reused address is not
    // taken for an old one.
    QList<QPointer<QWidget>> present;
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        if (pWindow->isVisible())
            present << pWindow;
    }
    WaitForDialogOver(present, std::move(work));
}

void ClickButton(const QWidget& parent, const QString& name)
{
    for (QAbstractButton* pButton : parent.findChildren<QAbstractButton*>()) {
        // Clicks near the left edge, where a check box or radio button has its mark even when the
        // widget is much wider.
        if (pButton->text() == name || pButton->objectName() == name)
            return QTest::mouseClick(pButton, Qt::LeftButton, {}, {8, pButton->height() / 2});
    }
    throw std::runtime_error("no button " + name.toStdString());
}

void ClickItem(QListWidget& list, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, CenterOfItem(list, text));
}

void DoubleClickItem(QListWidget& list, const QString& text)
{
    // A plain click comes first, as it does when a user double-clicks.
    ClickItem(list, text);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CenterOfItem(list, text));
}

std::string ItemsOf(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts.join(' ').toStdString();
}
