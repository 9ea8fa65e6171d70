#pragma once

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>

/// Works the modal dialog that opens next, as soon as it is up. `work` must end it.
void WhenDialogOpens(std::function<void(QWidget& dialog)> work);

/// The descendant with this object name. Throws when there is none.
template <class Widget>
Widget& Child(const QWidget& parent, const QString& name = {})
{
    Widget* pChild = parent.findChild<Widget*>(name);
    if (!pChild)
        throw std::runtime_error("no widget named " + name.toStdString());
    return *pChild;
}

/// Clicks the button with this text or object name.
void ClickButton(const QWidget& parent, const QString& name);

void ClickItem(QListWidget& list, const QString& text, Qt::KeyboardModifiers modifiers = {});
void DoubleClickItem(QListWidget& list, const QString& text);

/// The texts of the items, separated by blanks.
std::string ItemsOf(const QListWidget& list);
