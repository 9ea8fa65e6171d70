#pragma once

#include "editor/dialogs/CFormDlg.h"

class CHCModel;

/// Asks for a folder's name.
class CNameInputDlg : public CFormDlg {
public:
    explicit CNameInputDlg(QWidget* pParent);

    VString m_strName;
};

/// Lists the combined actions of a model, which may be null. The name stays unless one is chosen.
class CModelActionDlg : public CFormDlg {
public:
    CModelActionDlg(QWidget* pParent, const CHCModel* pModel, const VString& name);

    VString m_strName;
};

/// The login for source control, which OK stores in g_VssLogin.
class CVssConfigDlg : public CFormDlg {
public:
    explicit CVssConfigDlg(QWidget* pParent);

private:
    QLineEdit* AddField(const QString& label, std::string& value, int maxLength);
};
