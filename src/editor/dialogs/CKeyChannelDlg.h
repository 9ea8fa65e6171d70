#pragma once

#include "editor/dialogs/CFormDlg.h"

/// The name and the direction of a single-key channel.
class CKeyChannelDlg : public CFormDlg {
public:
    CKeyChannelDlg(QWidget* pParent, const VString& name, int direction);

    VString m_strName;
    int m_iDirection;
};
