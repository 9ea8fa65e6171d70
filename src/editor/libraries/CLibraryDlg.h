#pragma once

#include "chart/libraries/CLibrary.h"

#include <QDialog>

class CLibraryTreeCtrl;
class QHBoxLayout;
class QLabel;
class QMenu;
class QTreeWidgetItem;

/// What the managers of both libraries share: the tree with its menu, the checked-out state, saving and closing.
/// Unsaved edits are never dropped unless the user has given them up.
template <class Data>
class CLibraryDlg : public QDialog {
public:
    using Node = LibraryNode<Data>;

    /// Loads the library and shows it. True after OK.
    bool DoModal();

    /// The menu for the selected item.
    void FillContextMenu(QMenu& menu);

protected:
    struct Texts {
        const char* szCaption;
        const char* szTopItem;
        const char* szFileName; ///< in the folder "Res"
        const char* szAddFolder;
        const char* szAddItem;
        const char* szReloadFailed;
    };

    /// A picker shows the library, but can change neither it nor its file.
    CLibraryDlg(QWidget* pParent, CLibrary<Data>& library, const Texts& texts, bool isPicker);

    /// The state icon, and the buttons for source control and saving.
    QHBoxLayout* MakeFileButtons();

    CLibraryTreeCtrl& Tree() const { return *m_pTree; }
    bool IsEditable() const { return !m_bPicker && !m_bReadOnly; }
    static Node* NodeOf(const QTreeWidgetItem* pItem);

    /// Null unless an action or a sequence is selected.
    Data* GetSelectedLeaf() const;
    bool IsSelectionBelow(LibraryFolder folder) const;

    /// Adds the record to the selected folder.
    void AddToSelection(const Data& data);

    /// After the selected record has been changed.
    void OnSelectedLeafEdited();
    void done(int result) override;

    virtual QString TextOf(const Data& leaf) const = 0;

    /// Whether the user may add folders to this folder of the system.
    virtual bool TakesOnlyFolders(LibraryFolder folder) const = 0;

    /// Whether a check-out also fetches a file that is checked out already.
    virtual bool ChecksOutAgain() const = 0;

    virtual void OnAddLeaf() = 0;
    virtual bool Import(std::string_view workbook, Node* pParent, bool special) = 0;

    /// The selection or the checked-out state has changed.
    virtual void OnStateChanged() {}

    /// The dialog is up, and shows the library.
    virtual void OnOpened() {}

private:
    struct Rights {
        bool bAddFolder = false;
        bool bAddLeaf = false;
        bool bDelete = false;
        bool bImport = false;
    };

    std::string GetPath() const;
    Rights GetRights(const QTreeWidgetItem* pItem) const;
    void ConnectTree();
    void FillTree();
    QTreeWidgetItem* AddItem(QTreeWidgetItem* pParent, Node& node);
    std::unique_ptr<Node> TakeNode(const QTreeWidgetItem& item);

    void OnAddFolder();
    void OnDelete();
    void OnImport();

    void Open();
    bool Reload();
    void ReadFileState();
    bool Save(const QString& failure);
    bool Save();
    bool SettleEdits();
    void OnCheckOut();
    void OnCheckIn();
    void OnRefresh();

    CLibrary<Data>& m_library;
    Texts m_texts;
    bool m_bPicker;
    bool m_bReadOnly = false;
    bool m_bFileUnreadable = false; ///< it exists, but is not what the tree shows
    CLibraryTreeCtrl* m_pTree;
    QLabel* m_pStateIcon = nullptr;
    QWidget* m_pSaveButton = nullptr;
};
