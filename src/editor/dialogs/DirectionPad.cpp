/*
 * One table gives the direction codes to both the buttons on screen and the physical keypad, so a
 * button and the digit in the same place report the same code. Code 0 belongs to the digit 5 and
 * means no direction.
 */
#include "editor/dialogs/DirectionPad.h"

#include "editor/art/Icons.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace {

constexpr int kPadSide = 3;

/// The key codes of the digits 1 to 9.
constexpr int kCodeOfDigit[] = {6, 4, 8, 1, 0, 2, 5, 3, 7};

} // namespace

QWidget* MakeDirectionPad(const std::function<void(int code)>& onClick, QWidget* pMiddle)
{
    auto* pPad = new QWidget;
    auto* pLayout = new QGridLayout(pPad);
    pLayout->setContentsMargins({});
    for (int place = 0; place < std::ssize(kCodeOfDigit); ++place) {
        const int code = kCodeOfDigit[place];
        if (code == 0)
            continue;
        auto* pButton = new QToolButton;
        pButton->setIcon(KeyPixmap(code, kKeyPictureSize));
        pButton->setIconSize({kKeyPictureSize, kKeyPictureSize});
        QObject::connect(pButton, &QToolButton::clicked, pPad, [=] { onClick(code); });
        // The keypad counts from the bottom row up: digit 1, place 0, goes to row 2, column 0, and
        // digit 9, place 8, to row 0, column 2.
        pLayout->addWidget(pButton, kPadSide - 1 - place / kPadSide, place % kPadSide);
    }
    if (pMiddle)
        pLayout->addWidget(pMiddle, 1, 1, Qt::AlignCenter);
    return pPad;
}

int KeypadDirection(const QKeyEvent& event)
{
    const bool isDigit = event.key() >= Qt::Key_1 && event.key() <= Qt::Key_9;
    // The modifier tells the keypad from the digit row above the letters, which gives 0.
    return isDigit && event.modifiers().testFlag(Qt::KeypadModifier) ? kCodeOfDigit[event.key() - Qt::Key_1] : 0;
}
