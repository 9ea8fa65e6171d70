#pragma once

#include "TBFWEditorLib/assembly/FWPropertyRow.h"
#include "TBFWEditorLib/dialogs/FWDialogBase.h"

/// Edits a list of named values, each within its range: the caller fills the list, runs the dialog modally and
/// reads the list back in its callback, whatever the result. The list shows the names; the selected value is edited
/// in a box beside a label with its name and range, and a typed value is clamped when it is stored, which happens
/// whenever the selection moves and on OK.
class FWDialogParam : public FWDialogBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWEventMap* GetEventMap() const override { return &kEventMap; }

    static constexpr int kGrowStep = 16;

    bool Init(VUIDialog* pDlg) override;
    /// Lists the values and selects the first.
    void Show(bool bShow, bool bModal) override;
    void OnOK() override;
    void OnCancel() override;

    FWPropertyRows& GetParams() { return m_aParams; }

private:
    void OnListDown(WPARAM wParam, LPARAM lParam);
    void SelectParam(int index);
    FWPropertyRow* GetEdited() const;
    void ShowEdited();
    void StoreEdited();

    static const FWEventMapEntry kEventEntries[];
    static const FWEventMap kEventMap;

    int m_iParamSel = -1;
    VUIListBox* m_pListParam = nullptr;
    VUIObject* m_pLabelParam = nullptr;
    VUIObject* m_pEditParam = nullptr;
    FWPropertyRows m_aParams{kGrowStep};
};
