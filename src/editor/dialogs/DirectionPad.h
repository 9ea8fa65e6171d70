#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

inline constexpr int kKeyPictureSize = 32;

/// Eight arrow buttons, laid out as on the numeric keypad around an optional middle. Each reports its key code.
QWidget* MakeDirectionPad(const std::function<void(int code)>& onClick, QWidget* pMiddle = nullptr);

/// The key code of a digit of the numeric keypad; 0 for any other key.
int KeypadDirection(const QKeyEvent& event);
