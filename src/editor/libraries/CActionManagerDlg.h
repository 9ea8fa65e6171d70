#pragma once

#include "chart/libraries/CActionLib.h"
#include "editor/libraries/CLibraryDlg.h"
#include "editor/libraries/CMetronome.h"
#include "foundation/text/VString.h"

class CPreviewPane;
class QFormLayout;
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
                        QWidget* pBeside = nullptr);
    void SelectCurAction();
    void PlaySelected();
    void OnModelTick();

    // Each stores one field, when the user has edited it.
    void StoreName(const QString& text);
    void StoreBPM(const QString& text);
    void StoreID(const QString& text);
    void StoreIcon(const QString& text);
    void StoreDisplayName(const QString& text);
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
    QLineEdit* m_pIcon = nullptr;
    QLineEdit* m_pDisplayName = nullptr;
};
