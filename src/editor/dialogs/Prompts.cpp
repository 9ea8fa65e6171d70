#include "editor/dialogs/Prompts.h"

#include <QMessageBox>
#include <QPushButton>

void ShowMessageBox(QWidget* pParent, const QString& text, bool isError)
{
    QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Warning, "Taktorin", text, QMessageBox::NoButton,
                    pParent);
    box.addButton("确定", QMessageBox::AcceptRole);
    box.exec();
}

Answer AskYesNo(QWidget* pParent, const QString& caption, const QString& text, bool mayCancel)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, pParent);
    const QAbstractButton* pYes = box.addButton("是(&Y)", QMessageBox::YesRole);
    const QAbstractButton* pNo = box.addButton("否(&N)", QMessageBox::NoRole);
    if (mayCancel)
        box.addButton("取消", QMessageBox::RejectRole);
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
