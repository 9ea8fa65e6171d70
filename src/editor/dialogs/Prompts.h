#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPushButton;
class QWidget;

/// Shows a message with the program's title.
void ShowMessageBox(QWidget* pParent, const QString& text, bool isError = false);

enum class Answer { Yes, No, Cancel };

/// Without `mayCancel`, closing the box answers No. Enter gives `byDefault`, Yes or No.
Answer AskYesNo(QWidget* pParent, const QString& caption, const QString& text, bool mayCancel = false,
                Answer byDefault = Answer::Yes);

/// A button that Enter does not press.
QPushButton* MakeButton(const QString& text, std::function<void()> onClick);

/// As much of its screen's free area as a window may open in, leaving room for the title bar and borders that a window
/// manager puts around it.
QSize RoomOnScreen(const QWidget& window);
