#pragma once

#include "TBFWEditorLib/assembly/FWAssemblyInfo.h"
#include "TBFWEditorLib/assembly/FWAssemblyProfile.h"
#include "TBFWEditorLib/dialogs/FWDialogBase.h"
#include "foundation/text/VWString.h"

#include <functional>

/// What every property dialog edits: the effect's name, its start time and its profile, chosen from the assemblies
/// of the dialog's kind, whose values the parameter dialog edits. A glyph writes its values into the dialog's members
/// before the dialog is shown, and reads them back after OK. The dialogs are made once and serve every glyph of
/// their kind in turn.
class FWDialogPropBase : public FWDialogBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWEventMap* GetEventMap() const override { return &kEventMap; }
    static const FWEventMap* GetEventMapOf() { return &kEventMap; }

    bool Init(VUIDialog* pDlg) override;
    /// Writes the members into the controls before it shows.
    void Show(bool bShow, bool bModal) override;
    /// Reads the controls into the members and hides; a profile is always chosen.
    void OnOK() override;
    void OnCancel() override;

    virtual void UpdateControls();
    virtual void FillProfileList();
    virtual FWAssemblyKind GetProfileKind() const = 0;

    const VWString& GetName() const { return m_strName; }
    void SetName(const VWString& name) { m_strName = name; }
    /// Seconds.
    float GetTime() const { return m_fTime; }
    void SetTime(float fTime) { m_fTime = fTime; }
    FWAssemblyProfile& GetProfile() { return m_profile; }
    const FWAssemblyProfile& GetProfile() const { return m_profile; }

protected:
    using FillParams = std::function<void(FWPropertyRows& rows)>;
    using TakeParams = std::function<void(const FWPropertyRows& rows)>;

    /// Gives the list a selection when it has none that it holds: item 0, passed to the handler.
    void EnsureSelection(VUIListBox& list, ListHandler pfnHandler);
    /// Runs the parameter dialog on the rows that `fill` gives; `take` gets them back however it ends.
    void EditParams(const FillParams& fill, TakeParams take);
    /// Selects the item of the list whose data in column 0 is the value, after clearing the selection.
    static void SelectItemWithData(VUIListBox& list, int value);

private:
    void OnProfileListDown(WPARAM wParam, LPARAM lParam);
    void OnProfileButton(WPARAM wParam, LPARAM lParam);
    void SelectProfile(int index);
    static void OnParamsDone(std::intptr_t data);

    static const FWEventMapEntry kEventEntries[];
    static const FWEventMap kEventMap;

    int m_iProfileSel = -1;
    VUIObject* m_pEditName = nullptr;
    VUIObject* m_pEditTime = nullptr;
    VUIListBox* m_pListProfile = nullptr;
    VWString m_strName;
    float m_fTime = 0.0f;
    FWAssemblyProfile m_profile;
    TakeParams m_takeParams;
};
