/*
 * Adds text, font, size, style and a text-art effect to what the graph dialog edits. Init fills
 * the font, size and art lists once; UpdateControls copies the members into the controls and OnOK
 * copies them back, and both then hand on to FWDialogGraph. The art is handled apart: the dialog
 * keeps its own object, replaces it as soon as a list item is picked, and edits its parameters
 * through the shared parameter dialog.
 */
#include "TBFWEditorLib/dialogs/FWDialogText.h"

#include "TBFWEditorLib/TBVUInterface/VUIComboBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIRadioButton.h"
#include "TBFWEditorLib/art/FWArt.h"
#include "TBFWEditorLib/art/FWArtCreator.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/base/FWFontList.h"
#include "TBFWEditorLib/dialogs/FWDialogNumbers.h"
#include "foundation/text/VStringFunctions.h"

constinit const FWRuntimeClass FWDialogText::kRuntimeClass{"FWDialogText", &FWNewObject<FWDialogText>,
                                                           &FWDialogGraph::kRuntimeClass};

const FWEventMapEntry FWDialogText::kEventEntries[] = {
    {"LIST_ART", kVUILButtonDown, FWEvent(&FWDialogText::OnArtListDown)},
    {"BTN_ART", FW_EVENT_CLICK, FWEvent(&FWDialogText::OnArtButton)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogText::kEventMap{FWDialogPropBase::GetEventMapOf(), kEventEntries};

namespace {

constexpr const char* kNoDataName = "";
/// The text-art styles that the list offers, by number.
constexpr int kArtKinds = 6;

constexpr int kBoldBit = 0x01;
constexpr int kItalicBit = 0x10;

// Finds the art creator's entry with this ID, or null if there is none. The pointer is borrowed
// from the creator's list, and Init stores it as item data, so the entries must live as long as
// the dialog uses them.
const FWModifierEntry* ArtEntry(int number)
{
    FWArtCreator* const pCreator = FWGetArtCreator();
    pCreator->Init();
    for (const auto& pEntry : pCreator->GetEntries()) {
        if (pEntry->GetID() == number)
            return pEntry.get();
    }
    return nullptr;
}

} // namespace

FWDialogText::FWDialogText() = default;

FWDialogText::~FWDialogText() = default;

int FWDialogText::StyleToRadio(int iStyle)
{
    // Bold adds 1 and italic adds 2: 0x00 gives button 0, 0x01 gives 1, 0x10 gives 2 and 0x11
    // gives 3. OnOK goes back through kStyles, which must keep the same order.
    return ((iStyle & kItalicBit) ? 2 : 0) + ((iStyle & kBoldBit) ? 1 : 0);
}

bool FWDialogText::Init(VUIDialog* pDlg)
{
    FWDialogGraph::Init(pDlg);
    m_pEditText = GetDlgItem("EDIT_TEXT");
    FW_ASSERT(m_pEditText);
    m_pCmbFont = dynamic_cast<VUIComboBox*>(GetDlgItem("CMB_FONT"));
    FW_ASSERT(m_pCmbFont);
    m_pCmbPoint = dynamic_cast<VUIComboBox*>(GetDlgItem("CMB_POINT"));
    FW_ASSERT(m_pCmbPoint);
    for (int i = 0; i < kStyleCount; ++i) {
        const VString name = VString::Formatted("RAD_STYLE%d", i);
        m_ppRadStyle[i] = dynamic_cast<VUIRadioButton*>(GetDlgItem(name.c_str()));
        FW_ASSERT(m_ppRadStyle[i]);
    }
    m_pListArt = dynamic_cast<VUIListBox*>(GetDlgItem("LIST_ART"));
    FW_ASSERT(m_pListArt);

    // Without a font list, or if its Init fails, no fonts are added, and OnOK falls back on
    // kDefaultFace when nothing is selected.
    if (FWFontList* const pFonts = FWGetFontList(); pFonts && pFonts->Init()) {
        for (auto position = pFonts->GetNames().GetHeadPosition(); position;)
            m_pCmbFont->AddString(VList2<VWString>::GetNext(position).View());
    }
    // SelectPoint and OnOK read the size back from an item's text, so the items must stay plain
    // numbers.
    for (int point = 1; point <= kLargestPoint; ++point)
        m_pCmbPoint->AddString(VWString::Formatted(u"%d", point).View());
    for (int number = 0; number < kArtKinds; ++number) {
        const FWModifierEntry* const pEntry = ArtEntry(number);
        // A number without an entry is skipped, so an item's index can differ from its art number.
        // That is why the entry itself is kept as item data.
        if (!pEntry)
            continue;
        const int index = m_pListArt->AddString(VToWString(pEntry->GetName()).View()) - 1;
        m_pListArt->SetItemDataPtr(index, const_cast<FWModifierEntry*>(pEntry), 0, kNoDataName);
    }
    return true;
}

void FWDialogText::SetArt(const FWArt& art)
{
    // A clone, so that picking or editing an art here does not touch the caller's object.
    m_pArt = art.Clone();
}

void FWDialogText::UpdateControls()
{
    m_pEditText->SetText(m_strText.View());
    SelectFont();
    SelectPoint();
    const int radio = StyleToRadio(m_iStyle);
    for (int i = 0; i < kStyleCount; ++i)
        m_ppRadStyle[i]->SetChecked(i == radio);

    m_pListArt->SetCurSel(-1);
    for (int i = 0; m_pArt && i < m_pListArt->GetCount(); ++i) {
        const auto* const pEntry = static_cast<const FWModifierEntry*>(m_pListArt->GetItemDataPtr(i, 0, kNoDataName));
        // Compares the addresses of the runtime class objects, so each art class needs a single
        // one. An art whose class is not listed leaves nothing selected.
        if (pEntry && &pEntry->GetClass() == m_pArt->GetRuntimeClass()) {
            m_pListArt->SetCurSel(i);
            break;
        }
    }
    m_iArtSel = m_pListArt->GetCurSel();
    FWDialogGraph::UpdateControls();
}

void FWDialogText::SelectFont()
{
    // A face that is not in the list leaves the selection at -1, for which OnOK stores
    // kDefaultFace.
    m_pCmbFont->SetCurSel(-1);
    for (int i = 0; i < m_pCmbFont->GetCount(); ++i) {
        if (m_pCmbFont->GetText(i) == m_strFontName.View()) {
            m_pCmbFont->SetCurSel(i);
            return;
        }
    }
}

void FWDialogText::SelectPoint()
{
    m_pCmbPoint->SetCurSel(-1);
    for (int i = 0; i < m_pCmbPoint->GetCount(); ++i) {
        // Sizes are compared as numbers. One outside 1 to kLargestPoint matches no item, and OnOK
        // then stores kDefaultPoint.
        if (FWReadInt(m_pCmbPoint->GetText(i)) == m_iPointSize) {
            m_pCmbPoint->SetCurSel(i);
            return;
        }
    }
}

void FWDialogText::OnOK()
{
    m_strText = m_pEditText->GetText();
    const int font = m_pCmbFont->GetCurSel();
    m_strFontName = font >= 0 ? VWString(m_pCmbFont->GetText(font)) : VWString(kDefaultFace);
    const int point = m_pCmbPoint->GetCurSel();
    m_iPointSize = point >= 0 ? FWReadInt(m_pCmbPoint->GetText(point)) : kDefaultPoint;
    for (int i = 0; i < kStyleCount; ++i) {
        // The first checked button decides; if none is checked, m_iStyle keeps its value.
        if (m_ppRadStyle[i]->IsChecked()) {
            m_iStyle = kStyles[i];
            break;
        }
    }
    // Called last, so that the text members are up to date when the base finishes the dialog.
    FWDialogGraph::OnOK();
}

void FWDialogText::SelectArt(int index)
{
    // An index outside the list falls back on item 0.
    if (index < 0 || index >= m_pListArt->GetCount()) {
        m_pListArt->SetCurSel(0);
        index = 0;
    }
    const auto* const pEntry = static_cast<const FWModifierEntry*>(m_pListArt->GetItemDataPtr(index, 0, kNoDataName));
    if (!pEntry)
        return;
    m_pArt.reset();
    // The new art is built from the entry alone, so parameters set on the former one do not carry
    // over.
    m_pArt = FWGetArtCreator()->CreateArt(pEntry->GetID());
}

void FWDialogText::OnArtListDown(WPARAM, LPARAM lParam)
{
    SelectListItemAt(lParam, m_pListArt, &m_iArtSel, static_cast<ListHandler>(&FWDialogText::SelectArt));
}

void FWDialogText::OnArtButton(WPARAM, LPARAM)
{
    EnsureSelection(*m_pListArt, static_cast<ListHandler>(&FWDialogText::SelectArt));
    // An item without an entry makes no art, and there is then nothing to edit.
    if (!m_pArt)
        return;
    EditParams([this](FWPropertyRows& rows) { m_pArt->FillParams(rows); },
               [this](const FWPropertyRows& rows) {
                   // Tested again because this runs when the parameter dialog ends, not when the
                   // button was clicked.
                   if (m_pArt)
                       m_pArt->TakeParams(rows);
               });
}
