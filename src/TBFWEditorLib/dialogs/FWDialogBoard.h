#pragma once

#include "TBFWEditorLib/dialogs/FWDialogBase.h"

/// The drawing board: the mouse, keys and timers on its background go to the view, and so to the current edit
/// state; when the view's grid is on it draws a red centre cross and a green grid of 5 world units over itself.
class FWDialogBoard : public FWDialogBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWEventMap* GetEventMap() const override { return &kEventMap; }

    /// The board within the dialog's frame, in window coordinates.
    VRect GetBoardRect() const;
    bool Render() override;

private:
    void OnLButtonDown(WPARAM wParam, LPARAM lParam);
    void OnLButtonUp(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    void OnTimer(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(WPARAM wParam, LPARAM lParam);
    void OnKeyUp(WPARAM wParam, LPARAM lParam);
    void OnRButtonDown(WPARAM wParam, LPARAM lParam);
    void OnRButtonUp(WPARAM wParam, LPARAM lParam);
    void OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    void RenderGrid(const VRect& board, float fStep) const;

    static const FWEventMapEntry kEventEntries[];
    static const FWEventMap kEventMap;
};
