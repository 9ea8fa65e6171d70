/*
 * Fills three small forms: a name prompt, a list of a model's combined actions and the
 * source-control login. The first two leave their result in m_strName for the caller, while the
 * login fields write into g_VssLogin.
 */
#include "editor/libraries/SmallDialogs.h"

#include "chart/sourcecontrol/CVssClient.h"
#include "filedialog/QtText.h"
#include "models/CHCModel.h"
#include "models/data/CHCModelStaticData.h"

#include <QLineEdit>
#include <QListWidget>

CNameInputDlg::CNameInputDlg(QWidget* pParent) : CFormDlg(pParent, "请输入")
{
    AddRow("名字：", Bind(m_strName));
}

CModelActionDlg::CModelActionDlg(QWidget* pParent, const CHCModel* pModel, const VString& name)
    : CFormDlg(pParent, "基本动作列表"), m_strName(name)
{
    auto* pList = new QListWidget;
    if (pModel) {
        for (const auto& [actionName, action] : pModel->GetStaticData()->GetCombineActs())
            pList->addItem(ToQString(actionName));
    }
    pList->sortItems();
    // Without a match value(0) is null, and the list starts with nothing current. The connection
    // below comes later, so this first choice does not run its handler.
    pList->setCurrentItem(pList->findItems(ToQString(name), Qt::MatchExactly).value(0));
    connect(pList, &QListWidget::itemSelectionChanged, this, [this, pList, name] {
        const QListWidgetItem* pChosen = pList->selectedItems().value(0);
        m_strName = pChosen ? FromQString(pChosen->text()) : name;
    });
    AddRow({}, pList);
}

CVssConfigDlg::CVssConfigDlg(QWidget* pParent) : CFormDlg(pParent, "配置VSS")
{
    AddField("用户名：", g_VssLogin.strUserName, VssLogin::kMaxUserName);
    AddField("密码：", g_VssLogin.strPassword, VssLogin::kMaxPassword)->setEchoMode(QLineEdit::Password);
    AddField("服务器路径：", g_VssLogin.strServerPath, VssLogin::kMaxServerPath);
}

QLineEdit* CVssConfigDlg::AddField(const QString& label, std::string& value, int maxLength)
{
    auto* pEdit = new QLineEdit(ToQString(value));
    pEdit->setMaxLength(maxLength);
    // The field keeps a reference, so the string must outlive the dialog, as the global login
    // does. Cancel leaves it untouched.
    connect(this, &QDialog::accepted, pEdit, [pEdit, &value] { value = FromQString(pEdit->text()).View(); });
    AddRow(label, pEdit);
    return pEdit;
}
