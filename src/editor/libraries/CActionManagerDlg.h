#pragma once

#include "chart/libraries/CActionLib.h"
#include "editor/libraries/CLibraryDlg.h"
#include "editor/libraries/CMetronome.h"
#include "foundation/text/VString.h"

class CPreviewPane;
class QFormLayout;
class QLabel;
class QLineEdit;

/// An action as it goes to and from the picker.
struct ACTION_INFO {
    VString strName;
    float fBPM = 0;
    std::u16string wszName = {};
    VString strIcon = {};
    int nID = 0;
};

/// The editor of the action library, with a dancer who performs the selected action; or, made with a current action,
/// the picker of one.
class CActionManagerDlg : public CLibraryDlg<ACTION_DATA> {
public:
    explicit CActionManagerDlg(QWidget* pParent, std::optional<ACTION_INFO> current = {});

    /// Of a picker, after OK.
    const ACTION_INFO& GetCurAction() const { return *m_curAction; }

protected:
    void accept() override;

private:
    QString TextOf(const ACTION_DATA& action) const override;
    bool TakesOnlyFolders(LibraryFolder folder) const override { return !IsCouple(folder); }
    bool ChecksOutAgain() const override { return false; }
    void OnAddLeaf() override;
    bool Import(std::string_view workbook, Node* pParent, bool special) override;
    void OnStateChanged() override;
    void OnOpened() override;

    QWidget* MakePreviewGroup();
    QWidget* MakeFieldGroup();
    QLineEdit* AddField(QFormLayout& form, const QString& label, void (CActionManagerDlg::*store)(const QString&),
                        std::initializer_list<QWidget*> beside = {});
    void SelectCurAction();
    void PlaySelected();
    void OnModelTick();

    // Each stores one field, when the user has edited it.
    void StoreName(const QString& text);
    void StoreBPM(const QString& text);
    void StoreID(const QString& text);
    void StoreIcon(const QString& text);
    void StoreDisplayName(const QString& text);
    /// What the tempo and the ID go back to when what is typed cannot be stored.
    void KeepValuesBeforeEdit();
    void OnChooseName();
    void OnChooseIcon();

    std::optional<ACTION_INFO> m_curAction;
    CMetronome m_metronome;
    CPreviewPane* m_pPane;
    QWidget* m_pFields = nullptr;
    QWidget* m_pSpecialFields = nullptr;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pBPM = nullptr;
    QLineEdit* m_pID = nullptr;
    QLabel* m_pBPMRefusal = nullptr;
    QLabel* m_pIDRefusal = nullptr;
    float m_fBPMBeforeEdit = 0;
    int m_iIDBeforeEdit = 0;
    QLineEdit* m_pIcon = nullptr;
    QLineEdit* m_pDisplayName = nullptr;
};
