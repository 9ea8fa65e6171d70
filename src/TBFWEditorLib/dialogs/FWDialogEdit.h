#pragma once

#include "TBFWEditorLib/dialogs/FWDialogBase.h"

class FWGlyph;
class VUIProgress;

/// The edit bar: the composition's glyphs with what each costs, two bars of the particle and sound totals against
/// their quotas, and deleting, undo and redo, selecting all, inverting the selection and centring it.
class FWDialogEdit : public FWDialogBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWEventMap* GetEventMap() const override { return &kEventMap; }

    static constexpr const char* kBlueFill = "Progress\\进度条_兰.bmp";
    static constexpr const char* kRedFill = "Progress\\进度条_红.bmp";

    bool Init(VUIDialog* pDlg) override;

private:
    void OnDelete(WPARAM wParam, LPARAM lParam);
    void OnUndo(WPARAM wParam, LPARAM lParam);
    void OnRedo(WPARAM wParam, LPARAM lParam);
    void OnSelectAll(WPARAM wParam, LPARAM lParam);
    void OnListDown(WPARAM wParam, LPARAM lParam);
    void OnCenter(WPARAM wParam, LPARAM lParam);
    void OnRefresh(WPARAM wParam, LPARAM lParam);
    void OnInvertSelect(WPARAM wParam, LPARAM lParam);
    void BackToSelecting();
    VUIListBox& GetGlyphListBox() const;
    void RefreshList();
    void RefreshQuota(int iTotal, int iQuota, const char* szLabel, const char16_t* szFormat, VUIProgress& bar);

    static const FWEventMapEntry kEventEntries[];
    static const FWEventMap kEventMap;

    VUIProgress* m_pPrgParticalQuota = nullptr;
    VUIProgress* m_pPrgSoundQuota = nullptr;
};
