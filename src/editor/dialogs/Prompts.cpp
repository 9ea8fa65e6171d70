#include "editor/dialogs/Prompts.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr double kMostOfTheScreen = 0.9;

/// Room in the title bar for the window manager's icon and buttons beside the caption.
constexpr int kTitleBarButtonsWidth = 160;

/// A box is as wide as its text and buttons, which can leave too little room for its caption in the title bar.
void LeaveRoomForTheCaption(QMessageBox& box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtonsWidth;
    if (auto* pGrid = qobject_cast<QGridLayout*>(box.layout()))
        pGrid->addItem(new QSpacerItem(width, 0), pGrid->rowCount(), 0, 1, pGrid->columnCount());
}

} // namespace

void ShowMessageBox(QWidget* pParent, const QString& text, bool isError)
{
    QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Warning, "Taktorin", text, QMessageBox::NoButton,
                    pParent);
    box.addButton("确定", QMessageBox::AcceptRole);
    LeaveRoomForTheCaption(box);
    box.exec();
}

Answer AskYesNo(QWidget* pParent, const QString& caption, const QString& text, bool mayCancel, Answer byDefault)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, pParent);
    QPushButton* pYes = box.addButton("是(&Y)", QMessageBox::YesRole);
    QPushButton* pNo = box.addButton("否(&N)", QMessageBox::NoRole);
    box.setDefaultButton(byDefault == Answer::No ? pNo : pYes);
    if (mayCancel)
        box.addButton("取消", QMessageBox::RejectRole);
    LeaveRoomForTheCaption(box);
    box.exec();
    if (box.clickedButton() == pYes)
        return Answer::Yes;
    return box.clickedButton() == pNo || !mayCancel ? Answer::No : Answer::Cancel;
}

QPushButton* MakeButton(const QString& text, std::function<void()> onClick)
{
    auto* pButton = new QPushButton(text);
    pButton->setAutoDefault(false);
    QObject::connect(pButton, &QPushButton::clicked, pButton, std::move(onClick));
    return pButton;
}

QSize RoomOnScreen(const QWidget& window)
{
    return window.screen()->availableGeometry().size() * kMostOfTheScreen;
}
