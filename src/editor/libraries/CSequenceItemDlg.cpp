/*
 * Edits a copy of one sequence, its keys and its action name, through two pickers. m_aKeys holds
 * the keys and m_strKeys only their text, so both change together, and ShowValues then brings the
 * bound fields up to date. The preview takes the device when the dialog is shown and returns it
 * when the dialog finishes.
 */
#include "editor/libraries/CSequenceItemDlg.h"

#include "editor/dialogs/CSeqKeyDlg.h"
#include "editor/libraries/CActionManagerDlg.h"
#include "editor/libraries/CPreviewPane.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

CSequenceItemDlg::CSequenceItemDlg(QWidget* pParent, const SEQUENCE_DATA& sequence)
    : CFormDlg(pParent, "序列"), m_aKeys(sequence.aKeys), m_strKeys(CSequenceLib::KeyText(m_aKeys)),
      m_strAction(sequence.szName), m_pPane(new CPreviewPane)
{
    auto* pPreview = new QGroupBox("预览");
    pPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    (new QVBoxLayout(pPreview))->addWidget(m_pPane);
    AddRow({}, pPreview);

    const auto addChoice = [this](const char* szLabel, VString& text, std::function<void()> choose) {
        QLineEdit* pShown = Bind(text);
        pShown->setReadOnly(true);
        QPushButton* pButton = MakeButton("...", std::move(choose));
        pButton->setObjectName(szLabel);
        AddRow(szLabel, pShown, pButton);
    };
    addChoice("序列", m_strKeys, [this] { OnChooseKeys(); });
    addChoice("动作", m_strAction, [this] { OnChooseAction(); });

    Buttons().buttons().constLast()->setText("放弃");
    connect(this, &QDialog::finished, m_pPane, &CPreviewPane::Close);
}

void CSequenceItemDlg::showEvent(QShowEvent* pEvent)
{
    CFormDlg::showEvent(pEvent);
    // A spontaneous show comes from the window system, as after minimising; Open must not run
    // again then.
    if (!pEvent->spontaneous())
        m_pPane->Open();
}

void CSequenceItemDlg::OnChooseKeys()
{
    CSeqKeyDlg dialog(this, std::span(m_aKeys).first(CSequenceLib::KeyCount(m_aKeys)), 0);
    if (!dialog.DoModal())
        return;
    // Cleared first, or two new keys over four old ones would leave the last two behind.
    m_aKeys = {};
    std::ranges::copy(dialog.GetKeys(), m_aKeys.begin());
    m_strKeys = CSequenceLib::KeyText(m_aKeys);
    ShowValues();
}

void CSequenceItemDlg::OnChooseAction()
{
    CActionManagerDlg picker(this, ACTION_INFO{m_strAction});
    // A name that differs only in case counts as unchanged.
    if (!picker.DoModal() || m_strAction.CompareNoCase(picker.GetCurAction().strName) == 0)
        return;
    m_strAction = picker.GetCurAction().strName;
    ShowValues();
}

void CSequenceItemDlg::accept()
{
    // Returning here leaves the dialog open.
    if (CSequenceLib::KeyCount(m_aKeys) == 0)
        return ShowMessageBox(this, "必须指定按键序列!");
    CFormDlg::accept();
}
