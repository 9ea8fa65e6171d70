/*
 * Binds one edit box to one row of the parameter list at a time: the box carries the row's address
 * as its data pointer, and both showing and storing go through it. A change of selection first
 * writes the old row back, clamped to its range, then binds and shows the new one. OK writes the
 * last row back as well, and Cancel leaves that step out. The pointer is raw, so the rows must not
 * be moved or removed between binding and storing.
 */
#include "TBFWEditorLib/dialogs/FWDialogParam.h"

#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/dialogs/FWDialogNumbers.h"
#include "foundation/text/VStringFunctions.h"

#include <algorithm>

constinit const FWRuntimeClass FWDialogParam::kRuntimeClass{"FWDialogParam", &FWNewObject<FWDialogParam>,
                                                            &FWDialogBase::kRuntimeClass};

const FWEventMapEntry FWDialogParam::kEventEntries[] = {
    {"LIST_PARAM", kVUILButtonDown, FWEvent(&FWDialogParam::OnListDown)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogParam::kEventMap{FWDialogBase::GetEventMapOf(), kEventEntries};

namespace {

constexpr const char* kNoDataName = "";

/// A bound or value of a row that shows whole numbers.
int AsInt(const GFX_PROPERTY& value)
{
    // A float loses its fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Bounds may be of
    // another type than the value they limit.
    return value.GetType() == GfxValueType::Float ? static_cast<int>(value.ToFloat()) : value.ToInt();
}

float AsFloat(const GFX_PROPERTY& value)
{
    return value.GetType() == GfxValueType::Float ? value.ToFloat() : static_cast<float>(value.ToInt());
}

} // namespace

bool FWDialogParam::Init(VUIDialog* pDlg)
{
    FWDialogBase::Init(pDlg);
    m_pListParam = dynamic_cast<VUIListBox*>(GetDlgItem("LIST_PARAM"));
    FW_ASSERT(m_pListParam);
    m_pLabelParam = GetDlgItem("LBL_PARAM");
    FW_ASSERT(m_pLabelParam);
    m_pEditParam = GetDlgItem("EDIT_PARAM");
    FW_ASSERT(m_pEditParam);
    return true;
}

void FWDialogParam::Show(bool bShow, bool bModal)
{
    m_pListParam->ResetContent();
    // Item i of the list stands for row i of m_aParams, which SelectParam relies on.
    for (const FWPropertyRow& row : m_aParams)
        m_pListParam->AddString(row.strName.View());
    m_iParamSel = -1;
    // Unbinds the box before SelectParam runs, because that stores the box's text first: the
    // caller may have refilled the rows, and the old pointer and text belong to the former list.
    // Hiding passes here too, which is how Cancel drops what was typed last.
    m_pEditParam->SetDataPtr(nullptr, kNoDataName);
    if (m_aParams.IsEmpty()) {
        SelectParam(-1);
    } else {
        m_pListParam->SetCurSel(0);
        SelectParam(0);
        m_iParamSel = 0;
    }
    FWDialogBase::Show(bShow, bModal);
}

void FWDialogParam::OnOK()
{
    // Must come before Show, which unbinds the box and would lose the typed text.
    StoreEdited();
    Show(false, false);
    FWDialogBase::OnOK();
}

void FWDialogParam::OnCancel()
{
    Show(false, false);
    FWDialogBase::OnCancel();
}

void FWDialogParam::OnListDown(WPARAM, LPARAM lParam)
{
    SelectListItemAt(lParam, m_pListParam, &m_iParamSel, static_cast<ListHandler>(&FWDialogParam::SelectParam));
}

void FWDialogParam::SelectParam(int index)
{
    // The old row is stored while the box still points at it; once the new row is bound, the text
    // would go to the wrong one.
    StoreEdited();
    if (index < 0 || index >= m_pListParam->GetCount()) {
        m_pEditParam->EnableWindow(false);
        m_pLabelParam->EnableWindow(false);
        return;
    }
    m_pEditParam->EnableWindow(true);
    m_pLabelParam->EnableWindow(true);
    FW_ASSERT(m_aParams.IsValidIndex(index));
    m_pEditParam->SetDataPtr(&m_aParams[index], kNoDataName);
    ShowEdited();
}

FWPropertyRow* FWDialogParam::GetEdited() const
{
    // SelectParam sets this pointer to a row of m_aParams. Null means that no row is bound, and
    // showing and storing then do nothing.
    return static_cast<FWPropertyRow*>(m_pEditParam->GetDataPtr(kNoDataName));
}

void FWDialogParam::ShowEdited()
{
    const FWPropertyRow* const pRow = GetEdited();
    if (!pRow)
        return;
    const char16_t* const szName = pRow->strName.c_str();
    // The type of the value picks the format; the bounds are converted to match it.
    switch (pRow->value.GetType()) {
    case GfxValueType::Int:
        m_pLabelParam->SetText(
            VWString::Formatted(u"%s：(%d ～ %d)", szName, AsInt(pRow->minimum), AsInt(pRow->maximum)).View());
        m_pEditParam->SetText(VWString::Formatted(u"%d", AsInt(pRow->value)).View());
        break;
    case GfxValueType::Float:
        m_pLabelParam->SetText(VWString::Formatted(u"%s：(%.3f ～ %.3f)", szName,
                                                   static_cast<double>(AsFloat(pRow->minimum)),
                                                   static_cast<double>(AsFloat(pRow->maximum)))
                                   .View());
        m_pEditParam->SetText(VWString::Formatted(u"%.3f", static_cast<double>(AsFloat(pRow->value))).View());
        break;
    case GfxValueType::Text:
        m_pLabelParam->SetText(VWString::Formatted(u"%s：", szName).View());
        m_pEditParam->SetText(VToWString(pRow->value.ToText()).View());
        break;
    default:
        // A switch, a colour or a vector cannot be typed: it is named, and keeps its value.
        m_pLabelParam->SetText(VWString::Formatted(u"%s：", szName).View());
        m_pEditParam->SetText(u"");
        // SelectParam has just enabled the box, and does so again for the next row, so this lasts
        // only while the row is selected.
        m_pEditParam->EnableWindow(false);
        break;
    }
}

void FWDialogParam::StoreEdited()
{
    FWPropertyRow* const pRow = GetEdited();
    if (!pRow)
        return;
    const std::u16string text = m_pEditParam->GetText();
    switch (pRow->value.GetType()) {
    case GfxValueType::Int: {
        int value = FWReadInt(text);
        // The maximum is applied last and wins if the bounds cross. In a range of 1 to 10, 25 is
        // stored as 10, and a text that is no number reads as 0 and becomes 1.
        value = std::max(value, AsInt(pRow->minimum));
        value = std::min(value, AsInt(pRow->maximum));
        pRow->value = GFX_PROPERTY(value);
        break;
    }
    case GfxValueType::Float: {
        // The box holds three decimals, so a row is stored as it was shown: 0.12345 comes back as
        // 0.123.
        float value = FWReadFloat(text);
        value = std::max(value, AsFloat(pRow->minimum));
        value = std::min(value, AsFloat(pRow->maximum));
        pRow->value = GFX_PROPERTY(value);
        break;
    }
    case GfxValueType::Text: pRow->value = GFX_PROPERTY(VToString(text.c_str())); break;
    default: break;
    }
}
