/*
 * A bar without text that sizes itself to 45 digit widths by one text line and adds itself to the
 * given status bar.
 */
#pragma once

#include <QProgressBar>
#include <QStatusBar>

/// The status bar's progress of loading a song.
class CStatusProgress : public QProgressBar {
public:
    explicit CStatusProgress(QStatusBar& statusBar)
    {
        constexpr int kWidthInDigits = 45;
        setFixedSize(fontMetrics().horizontalAdvance('1') * kWidthInDigits, fontMetrics().height());
        setTextVisible(false);
        setValue(0);
        statusBar.addPermanentWidget(this);
    }
};
