#pragma once

#include <QMessageBox>

class CAboutDlg : public QMessageBox {
public:
    explicit CAboutDlg(QWidget* pParent) : QMessageBox(NoIcon, "关于 Taktorin", "Taktorin 1.01 ", NoButton, pParent)
    {
        constexpr int kIconSize = 64;
        setIconPixmap(windowIcon().pixmap(kIconSize));
        addButton("确定", AcceptRole);
    }
};
