#pragma once

#include "TBFWEditorLib/dialogs/FWDialogPropBase.h"

#include <memory>

class FWModifier;

/// The properties of a custom firework: those of every firework, the number of shots and the modifier that sends
/// them apart, whose settings the parameter dialog edits. Owns its copy of the modifier.
class FWDialogCustom : public FWDialogPropBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWEventMap* GetEventMap() const override { return &kEventMap; }

    /// A firework stores its number of shots in one byte.
    static constexpr int kMaxCount = 255;

    FWDialogCustom();
    ~FWDialogCustom() override;

    bool Init(VUIDialog* pDlg) override;
    /// The count is kept within 0 to 255, and a modifier is always chosen.
    void OnOK() override;
    void UpdateControls() override;
    FWAssemblyKind GetProfileKind() const override { return FWAssemblyKind::Component; }

    int GetCount() const { return m_iCount; }
    void SetCount(int iCount) { m_iCount = iCount; }
    /// Keeps a copy.
    void SetModifier(const FWModifier& modifier);
    FWModifier* GetModifier() const { return m_pModifier.get(); }

private:
    void OnModifierListDown(WPARAM wParam, LPARAM lParam);
    void OnModifierButton(WPARAM wParam, LPARAM lParam);
    void SelectModifier(int index);

    static const FWEventMapEntry kEventEntries[];
    static const FWEventMap kEventMap;

    std::unique_ptr<FWModifier> m_pModifier;
    VUIListBox* m_pListModifier = nullptr;
    int m_iModifierSel = -1;
    VUIObject* m_pEditCount = nullptr;
    int m_iCount = 0;
};
