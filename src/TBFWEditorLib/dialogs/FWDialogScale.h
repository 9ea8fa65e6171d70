#pragma once

#include "TBFWEditorLib/dialogs/FWDialogBase.h"

/// Asks for the board-to-world scale of the composition, run modally.
class FWDialogScale : public FWDialogBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr float kDefaultScale = 0.5f;

    bool Init(VUIDialog* pDlg) override;
    /// Shows the scale in the box first.
    void Show(bool bShow, bool bModal) override;
    /// Reads the box and hides.
    void OnOK() override;
    void OnCancel() override;

    float GetScale() const { return m_fScale; }
    void SetScale(float fScale) { m_fScale = fScale; }

private:
    VUIObject* m_pEditScale = nullptr;
    float m_fScale = kDefaultScale;
};
