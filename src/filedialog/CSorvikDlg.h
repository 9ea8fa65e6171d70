#pragma once

#include "filedialog/CFolderBrowser.h"
#include "filedialog/DialogPictures.h"

#include <QDialog>

class CFilePreview;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class V3DEngine;

/// Picks files below one folder, out of which it never leads, and previews textures and sounds. Its names are GBK.
class CSorvikDlg : public QDialog {
public:
    enum class Variant {
        Editor,  ///< one file of one type, which must be chosen
        Library, ///< any number of items; it remembers its folder, and can end with no file
    };

    /// The folder is relative to the program folder. The engine, which plays the sounds, may be null.
    CSorvikDlg(V3DEngine* pEngine, std::string_view startFolder, std::string_view extension, QWidget* pParent = nullptr,
               Variant variant = Variant::Editor);

    /// Such as "*.ogg". Empty offers the usual types.
    void SetFileExtension(std::string_view extension) { m_strExtension = extension; }

    /// False when it was cancelled.
    bool DoModal();

    /// From the program folder.
    std::string GetRelativeFileName() const { return m_browser.FromBase(m_strChosen); }

    const CFolderBrowser& GetBrowser() const { return m_browser; }
    const std::string& GetChosenName() const { return m_strChosen; }
    const std::vector<std::string>& GetSelectedNames() const { return m_aSelected; }
    bool WasCleared() const { return m_bCleared; }

protected:
    void accept() override;

private:
    bool IsLibrary() const { return m_variant == Variant::Library; }
    QIcon Picture(DialogPicture picture) const { return LoadDialogPicture(picture, !IsLibrary()); }
    QLayout* MakeNavigationRow();
    QLayout* MakeButtons();
    void LayOut();
    void ConnectLists();

    void FillTypes();
    void ApplyType();
    bool RestoreLastFolder();
    void SaveLastFolder() const;

    void GoTo(CFolderBrowser::Place place);
    void GoUpTo(std::size_t depth);
    bool Relist();
    void FillLookIn();
    void FillFiles();
    void OnDoubleClick(int row);
    void OnSelectionChanged();
    void Choose(int row);
    void UpdatePreview(bool bothKinds);

    Variant m_variant;
    CFolderBrowser m_browser;
    std::string m_strExtension;
    std::string m_strChosen;
    std::vector<std::string> m_aSelected;
    bool m_bCleared = false;

    QListWidget* m_pFolderBar;
    QComboBox* m_pLookIn;
    QListWidget* m_pFiles;
    QLineEdit* m_pName;
    QComboBox* m_pTypes;
    QCheckBox* m_pShowPreview;
    CFilePreview* m_pPreview;
};
