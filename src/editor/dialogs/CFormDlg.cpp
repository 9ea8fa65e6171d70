/*
 * Runs a form whose fields are pairs of functions, one to show a variable and one to take it back.
 * Opening the dialog runs every show function; OK runs the take functions in the order of binding
 * and closes only if none refuses. The typed Bind overloads and AddChoice build such pairs around
 * references, so the bound variables must live as long as the dialog can use them. Making a text
 * field and placing it in a row are separate steps.
 */
#include "editor/dialogs/CFormDlg.h"

#include "filedialog/QtText.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

constexpr int kNumberFieldChars = 9;
constexpr int kTextFieldChars = 24;

template <class Number>
bool StoreIf(bool valid, Number parsed, Number& number)
{
    if (valid)
        number = parsed;
    return valid;
}

QLineEdit* ForNumbers(QLineEdit* pEdit)
{
    pEdit->setFixedWidth(pEdit->fontMetrics().horizontalAdvance('0') * kNumberFieldChars);
    return pEdit;
}

} // namespace

CFormDlg::CFormDlg(QWidget* pParent, const QString& caption)
    : QDialog(pParent), m_pForm(new QFormLayout), m_pButtons(new QDialogButtonBox)
{
    setWindowTitle(caption);
    m_pButtons->addButton("确定", QDialogButtonBox::AcceptRole)->setDefault(true);
    m_pButtons->addButton("取消", QDialogButtonBox::RejectRole);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CFormDlg::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &CFormDlg::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(m_pForm);
    pLayout->addWidget(m_pButtons);
    // The dialog keeps to the size its layout asks for, and the user cannot resize it.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
}

bool CFormDlg::DoModal()
{
    // The values come first, since setting a field's text afterwards would drop the selection.
    ShowValues();
    FocusOnOpening();
    return exec() == Accepted;
}

void CFormDlg::FocusOnOpening()
{
    // Typing at once replaces the first value, whether or not a window manager activates the dialog.
    const QList<QLineEdit*> fields = findChildren<QLineEdit*>();
    const auto first = std::ranges::find_if(fields, &QLineEdit::isEnabled);
    if (first != fields.end()) {
        (*first)->setFocus(Qt::TabFocusReason);
        (*first)->selectAll();
    }
}

void CFormDlg::accept()
{
    if (TakeValues())
        QDialog::accept();
}

void CFormDlg::ShowValues()
{
    for (const Binding& binding : m_aBindings)
        binding.show();
}

bool CFormDlg::TakeValues()
{
    // Stops at the first refusal, so the user gets one message; fields before it are already
    // stored, later ones are not.
    return std::ranges::all_of(m_aBindings, [](const Binding& binding) { return binding.take(); });
}

void CFormDlg::Bind(std::function<void()> show, std::function<bool()> take)
{
    m_aBindings.push_back({std::move(show), std::move(take)});
}

QLineEdit* CFormDlg::BindEdit(std::function<QString()> format, std::function<bool(const QString&)> parse,
                              const char* szRefusal)
{
    auto* pEdit = new QLineEdit(this);
    const auto take = [=, this] {
        // Unchanged text is not parsed, as it may be rounded: 0.1234567 shows as 0.123457, and
        // storing that would alter the variable.
        if (pEdit->text() == format() || parse(pEdit->text()))
            return true;
        ShowMessageBox(this, szRefusal);
        pEdit->setFocus();
        pEdit->selectAll();
        return false;
    };
    Bind([=] { pEdit->setText(format()); }, take);
    return pEdit;
}

QLineEdit* CFormDlg::Bind(VString& text)
{
    const auto parse = [&text](const QString& typed) { return StoreIf(true, FromQString(typed), text); };
    QLineEdit* pEdit = BindEdit([&text] { return ToQString(text); }, parse, "");
    pEdit->setMinimumWidth(pEdit->fontMetrics().horizontalAdvance('0') * kTextFieldChars);
    return pEdit;
}

QLineEdit* CFormDlg::Bind(int& number)
{
    const auto parse = [&number](const QString& typed) {
        bool valid = false;
        const int parsed = typed.toInt(&valid);
        return StoreIf(valid, parsed, number);
    };
    return ForNumbers(BindEdit([&number] { return QString::number(number); }, parse, "请键入一个整数。"));
}

QLineEdit* CFormDlg::Bind(float& number)
{
    const auto parse = [&number](const QString& typed) {
        bool valid = false;
        const float parsed = typed.toFloat(&valid);
        // toFloat also accepts "inf" and "nan", which are refused here.
        return StoreIf(valid && std::isfinite(parsed), parsed, number);
    };
    return ForNumbers(BindEdit([&number] { return QString::number(number); }, parse, "请键入一个数。"));
}

QWidget* CFormDlg::AsWidget(const char* szText)
{
    return new QLabel(szText);
}

void CFormDlg::PlaceRow(const QString& label, std::initializer_list<QWidget*> items)
{
    auto* pRow = new QHBoxLayout;
    // An item that can expand gets stretch 1 and takes the spare width; the others get 0 and keep
    // their size.
    for (QWidget* pItem : items)
        pRow->addWidget(pItem, pItem->sizePolicy().expandingDirections().testFlag(Qt::Horizontal));
    // Takes the spare width when no item expands, which keeps short fields at the left.
    pRow->addStretch();
    if (label.isEmpty())
        m_pForm->addRow(pRow);
    else
        m_pForm->addRow(label, pRow);
}

QButtonGroup* CFormDlg::AddChoice(const QStringList& labels, int& choice)
{
    auto* pGroup = new QButtonGroup(this);
    for (int id = 0; id < labels.size(); ++id) {
        pGroup->addButton(new QRadioButton(labels[id], this), id);
        m_pForm->addRow(pGroup->button(id));
    }
    const auto show = [pGroup, &choice] {
        // A choice without a button, such as -1, gives null here and leaves all buttons unchecked.
        if (QAbstractButton* pButton = pGroup->button(choice))
            pButton->setChecked(true);
    };
    // Never refuses; with no button checked, checkedId gives -1 and that is stored.
    Bind(show, [pGroup, &choice] { return StoreIf(true, pGroup->checkedId(), choice); });
    return pGroup;
}
