#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIManager.h"

#include <string>
#include <vector>

class FWDialogBase;
class FWView;

/// The user interface of the fireworks editor: it knows the editor's dialogs by name, lets one of them hold the
/// mouse, and keeps the view. The host enters the dialogs and sets the view; it owns both.
class FWVUIManager : public VUIManager {
public:
    struct DialogEntry {
        std::string strName;
        int iReserved = 0;
        FWDialogBase* pDialog = nullptr;
    };

    void RegisterDialog(std::string name, FWDialogBase* pDialog);
    /// The dialog entered under exactly that name; a name that is missing is a broken invariant. The user
    /// interface's own dialogs stay reachable as VUIManager::GetDialog.
    FWDialogBase* GetDialog(const char* szName) const;

    /// The dialog captures the mouse at the cursor.
    void SetCapture(FWDialogBase* pDialog);
    bool ReleaseCapture();
    FWDialogBase* GetCapture() const { return m_pCapture; }

    void SetView(FWView* pView) { m_pView = pView; }
    /// It must have been set.
    FWView* GetView() const;

private:
    FWDialogBase* m_pCapture = nullptr;
    FWView* m_pView = nullptr;
    std::vector<DialogEntry> m_aDialogs;
};
