#pragma once

#include "TBFWEditorLib/dialogs/FWDialogBase.h"

#include <array>

class FWGlyph;
class VUIButton;

/// The tool bar: selecting, rotating and resizing, combining and splitting groups, the scale and the grid. The
/// button of the current state stays pressed, and the grid button shows the grid.
class FWDialogTool : public FWDialogBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWEventMap* GetEventMap() const override { return &kEventMap; }

    static constexpr const char* kCombineMessage = "只能组合文字和定制效果";

    bool Init(VUIDialog* pDlg) override;

private:
    /// Which button stands for the states of a class.
    struct StateButton {
        const char* szStateClass;
        VUIButton* pButton;
    };
    static constexpr int kStateButtons = 6;

    void OnRefresh(WPARAM wParam, LPARAM lParam);
    void OnSelect(WPARAM wParam, LPARAM lParam);
    void OnRotate(WPARAM wParam, LPARAM lParam);
    void OnResize(WPARAM wParam, LPARAM lParam);
    void OnCombine(WPARAM wParam, LPARAM lParam);
    void OnUncombine(WPARAM wParam, LPARAM lParam);
    void OnScale(WPARAM wParam, LPARAM lParam);
    void OnGrid(WPARAM wParam, LPARAM lParam);
    void BackToSelecting();
    /// The only selected glyph, or null.
    FWGlyph* GetSingleSelected() const;
    static void OnScaleDone(std::intptr_t data);

    static const FWEventMapEntry kEventEntries[];
    static const FWEventMap kEventMap;

    VUIButton* m_pBtnSelect = nullptr;
    VUIButton* m_pBtnRotate = nullptr;
    VUIButton* m_pBtnResize = nullptr;
    VUIButton* m_pBtnGrid = nullptr;
    /// This bar's own buttons, so that another bar's never outlive it here.
    std::array<StateButton, kStateButtons> m_aStateButtons{};
};
