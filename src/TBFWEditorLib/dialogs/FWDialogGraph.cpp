/*
 * Adds a thickness to the base property dialog: Init finds its edit box, UpdateControls fills it
 * and OnOK reads it back.
 */
#include "TBFWEditorLib/dialogs/FWDialogGraph.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/dialogs/FWDialogNumbers.h"

constinit const FWRuntimeClass FWDialogGraph::kRuntimeClass{"FWDialogGraph", &FWNewObject<FWDialogGraph>,
                                                            &FWDialogPropBase::kRuntimeClass};

bool FWDialogGraph::Init(VUIDialog* pDlg)
{
    FWDialogPropBase::Init(pDlg);
    m_pEditThickness = GetDlgItem("EDIT_THICKNESS");
    FW_ASSERT(m_pEditThickness);
    return true;
}

void FWDialogGraph::OnOK()
{
    // Stored first, so the base OnOK already sees the new thickness.
    m_fThickness = FWReadFloat(m_pEditThickness->GetText());
    FWDialogPropBase::OnOK();
}

void FWDialogGraph::UpdateControls()
{
    // 0.12345 shows as 0.123, which OnOK then reads back.
    m_pEditThickness->SetText(VWString::Formatted(u"%.3f", static_cast<double>(m_fThickness)).View());
    FWDialogPropBase::UpdateControls();
}
