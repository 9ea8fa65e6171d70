#pragma once

#include "TBFWEditorLib/dialogs/FWDialogPropBase.h"

/// The properties of a shape or a group: those of every firework, and the depth of the solid that it becomes.
class FWDialogGraph : public FWDialogPropBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr float kDefaultThickness = 1.0f;

    bool Init(VUIDialog* pDlg) override;
    void OnOK() override;
    void UpdateControls() override;
    FWAssemblyKind GetProfileKind() const override { return FWAssemblyKind::Text; }

    float GetThickness() const { return m_fThickness; }
    void SetThickness(float fThickness) { m_fThickness = fThickness; }

private:
    VUIObject* m_pEditThickness = nullptr;
    float m_fThickness = kDefaultThickness;
};
