/*
 * Passes one number through an edit box: the caller sets the scale before the dialog is shown and
 * reads it afterwards. Showing writes it with three decimals, OK parses the text back into the
 * member, and Cancel leaves the member as it was.
 */
#include "TBFWEditorLib/dialogs/FWDialogScale.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/dialogs/FWDialogNumbers.h"
#include "foundation/text/VWString.h"

constinit const FWRuntimeClass FWDialogScale::kRuntimeClass{"FWDialogScale", &FWNewObject<FWDialogScale>,
                                                            &FWDialogBase::kRuntimeClass};

bool FWDialogScale::Init(VUIDialog* pDlg)
{
    FWDialogBase::Init(pDlg);
    m_pEditScale = GetDlgItem("EDIT_SCALE");
    FW_ASSERT(m_pEditScale);
    return true;
}

void FWDialogScale::Show(bool bShow, bool bModal)
{
    if (bShow)
        m_pEditScale->SetText(VWString::Formatted(u"%.3f", static_cast<double>(m_fScale)).View());
    FWDialogBase::Show(bShow, bModal);
}

void FWDialogScale::OnOK()
{
    m_fScale = FWReadFloat(m_pEditScale->GetText());
    Show(false, false);
    FWDialogBase::OnOK();
}

void FWDialogScale::OnCancel()
{
    Show(false, false);
    FWDialogBase::OnCancel();
}
