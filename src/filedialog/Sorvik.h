#pragma once

// The whole interface of libSorvik.so. The host owns the QApplication, and is built from the same engine sources.

#include <memory>

class CSorvikDlg;
class QWidget;
class V3DEngine;

/// A modal dialog for picking files below one folder, with previews of textures and sounds.
///
/// Names are GBK, with backslashes. A "Full" name is relative to the working directory at the time of DoModal, a
/// "Rel" one to the start folder. All getters share one buffer; a name too long for it comes back empty. Copies of the
/// object share the dialog. When the parent destroys the dialog, the names are empty from then on and DoModal cancels.
class __attribute__((visibility("default"))) CSorvikName {
public:
    static constexpr int kOpened = 1;
    static constexpr int kCancelled = 2;

    /// The start folder is relative to the working directory, and may be empty. The number is ignored.
    CSorvikName(V3DEngine* pEngine, unsigned long ignored, const char* szStartFolder, QWidget* pParent = nullptr);
    CSorvikName(const CSorvikName& other);
    CSorvikName& operator=(const CSorvikName& other);
    ~CSorvikName();

    /// Offers one type, such as "*.tga", in place of the usual four.
    void SetFileExtension(const char* szExtension);

    /// kOpened also after the button that clears the choice.
    int DoModal();

    // The chosen file. Empty when the choice was cleared.
    const char* GetFullFileName();
    const char* GetRelativeFileName();

    // The selected items, folders included.
    int GetSelectedNum();
    const char* GetFirstSelectedFullName();
    const char* GetFirstSelectedRelName();

    /// Counts from 0.
    const char* GetNextSelectedFullName(int index);

    /// Counts from 1.
    const char* GetNextSelectedRelName(int number);

private:
    struct Dialog;

    /// The dialog, or null when it is gone.
    CSorvikDlg* Alive() const;

    std::shared_ptr<Dialog> m_pDialog;
    char m_szResult[260] = {};
};
