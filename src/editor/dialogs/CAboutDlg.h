#pragma once

#include <QMessageBox>

/// The program's name and version, with its icon.
class CAboutDlg : public QMessageBox {
public:
    explicit CAboutDlg(QWidget* pParent) : QMessageBox(NoIcon, "关于 Taktorin", "Taktorin 1.01 ", NoButton, pParent)
    {
        constexpr int kIconSize = 64;
        setIconPixmap(windowIcon().pixmap(kIconSize));
        addButton("确定", AcceptRole);
    }
};
