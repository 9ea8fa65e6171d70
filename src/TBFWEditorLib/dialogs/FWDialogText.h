#pragma once

#include "TBFWEditorLib/dialogs/FWDialogGraph.h"

#include <array>
#include <memory>

class FWArt;
class VUIComboBox;
class VUIRadioButton;

/// The properties of a text: those of a shape, and the letters, their face, size and style, and the text-art style
/// that bends them, whose settings the parameter dialog edits. Owns its copy of the style.
class FWDialogText : public FWDialogGraph {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWEventMap* GetEventMap() const override { return &kEventMap; }

    static constexpr int kStyleCount = 4;
    /// The style that each radio button stands for.
    static constexpr std::array<int, kStyleCount> kStyles{0x00, 0x01, 0x10, 0x11};
    static constexpr int kLargestPoint = 99;
    /// What a confirmed dialog without a chosen face or size gives.
    static constexpr int kDefaultPoint = 9;
    static constexpr const char16_t* kDefaultFace = u"宋体";

    FWDialogText();
    ~FWDialogText() override;

    bool Init(VUIDialog* pDlg) override;
    void OnOK() override;
    void UpdateControls() override;

    const VWString& GetText() const { return m_strText; }
    void SetText(const VWString& text) { m_strText = text; }
    const VWString& GetFontName() const { return m_strFontName; }
    void SetFontName(const VWString& name) { m_strFontName = name; }
    int GetPointSize() const { return m_iPointSize; }
    void SetPointSize(int iSize) { m_iPointSize = iSize; }
    int GetStyle() const { return m_iStyle; }
    void SetStyle(int iStyle) { m_iStyle = iStyle; }
    /// Keeps a copy.
    void SetArt(const FWArt& art);
    FWArt* GetArt() const { return m_pArt.get(); }

    /// The radio button of a style: only its bits 0 and 4 count.
    static int StyleToRadio(int iStyle);

private:
    void OnArtListDown(WPARAM wParam, LPARAM lParam);
    void OnArtButton(WPARAM wParam, LPARAM lParam);
    void SelectArt(int index);
    void SelectFont();
    void SelectPoint();

    static const FWEventMapEntry kEventEntries[];
    static const FWEventMap kEventMap;

    VUIObject* m_pEditText = nullptr;
    VUIComboBox* m_pCmbFont = nullptr;
    VUIComboBox* m_pCmbPoint = nullptr;
    std::array<VUIRadioButton*, kStyleCount> m_ppRadStyle{};
    VUIListBox* m_pListArt = nullptr;
    std::unique_ptr<FWArt> m_pArt;
    int m_iArtSel = -1;
    VWString m_strText;
    VWString m_strFontName;
    int m_iPointSize = 0;
    int m_iStyle = 0;
};
