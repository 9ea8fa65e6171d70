#pragma once

#include "editor/dialogs/Prompts.h"
#include "foundation/text/VString.h"

#include <QDialog>

#include <functional>
#include <vector>

class QButtonGroup;
class QDialogButtonBox;
class QFormLayout;
class QLineEdit;

/// A modal dialog of labelled fields with OK and Cancel. Each field is bound to a variable, which it shows when the
/// dialog opens and fills at OK. A number's field refuses other text, and the dialog stays open.
class CFormDlg : public QDialog {
public:
    /// True after OK.
    bool DoModal();

protected:
    CFormDlg(QWidget* pParent, const QString& caption);

    // These make a field; it still has to be placed. Text that the user leaves alone leaves the variable alone.
    QLineEdit* Bind(VString& text);
    QLineEdit* Bind(int& number);
    QLineEdit* Bind(float& number);

    /// For other controls. `take` may refuse by giving false.
    void Bind(std::function<void()> show, std::function<bool()> take);

    /// Places a row of the form; a text among its items becomes a label.
    template <class... Items>
    void AddRow(const QString& label, const Items&... items)
    {
        PlaceRow(label, {AsWidget(items)...});
    }

    /// The variable is the position of the chosen button, or anything else for none.
    QButtonGroup* AddChoice(const QStringList& labels, int& choice);
    QFormLayout& Form() const { return *m_pForm; }
    QDialogButtonBox& Buttons() const { return *m_pButtons; }

    void ShowValues();

    /// False after telling the user which field is wrong.
    bool TakeValues();
    void accept() override;

    /// Where typing goes as the dialog opens: the first field that is enabled, with its text selected.
    virtual void FocusOnOpening();

private:
    struct Binding {
        std::function<void()> show;
        std::function<bool()> take;
    };

    QLineEdit* BindEdit(std::function<QString()> format, std::function<bool(const QString&)> parse,
                        const char* szRefusal);
    void PlaceRow(const QString& label, std::initializer_list<QWidget*> items);
    static QWidget* AsWidget(QWidget* pWidget) { return pWidget; }
    static QWidget* AsWidget(const char* szText);

    QFormLayout* m_pForm;
    QDialogButtonBox* m_pButtons;
    std::vector<Binding> m_aBindings;
};
