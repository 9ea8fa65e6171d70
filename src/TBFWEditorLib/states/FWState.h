#pragma once

#include "TBFWEditorLib/base/FWObject.h"
#include "TBFWEditorLib/geometry/FWPoint.h"

#include <cstdint>

class FWDoc;
class FWView;

/// One way of editing the board, which gets the board's input while the view holds it. It turns presses into clicks
/// and holds: a release within 150 ms of its press, or where the press was, is a click; a press held for 150 ms is a
/// hold at the press point. Mouse points are in board coordinates. A state that installs the next one must not touch
/// itself afterwards.
class FWState : public FWObject {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr unsigned kLeftTimer = 1001;
    static constexpr unsigned kRightTimer = 1002;
    static constexpr unsigned kHoldMs = 150;
    /// The bit of the mouse messages' flags that says Shift is down.
    static constexpr std::uint32_t kShiftFlag = 0x4;
    static constexpr unsigned kEnterKey = 13;
    static constexpr unsigned kEscapeKey = 27;

    explicit FWState(FWView& view);

    // The entry points of the view.
    void OnLButtonDownTimed(std::uint32_t flags, int x, int y);
    void OnLButtonUpTimed(std::uint32_t flags, int x, int y);
    void OnRButtonDownTimed(std::uint32_t flags, int x, int y);
    void OnRButtonUpTimed(std::uint32_t flags, int x, int y);
    void OnTimerEvent(unsigned id);

    /// A timer other than the two of the buttons.
    virtual void OnTimer(unsigned /*id*/) {}
    virtual void OnLButtonDblClk(std::uint32_t /*flags*/, int /*x*/, int /*y*/) {}
    /// True when the state took the key.
    virtual bool OnKeyUp(unsigned /*key*/, unsigned /*repeatCount*/, unsigned /*flags*/) { return false; }
    virtual bool OnKeyDown(unsigned /*key*/, unsigned /*repeatCount*/, unsigned /*flags*/) { return false; }
    virtual void OnLButtonUp(std::uint32_t /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnLButtonDown(std::uint32_t /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnRButtonUp(std::uint32_t /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnRButtonDown(std::uint32_t /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnMouseMove(std::uint32_t /*flags*/, int /*x*/, int /*y*/) {}
    /// The composition's glyphs and the handles of the selected ones.
    virtual void Draw();
    virtual void OnLButtonClick(std::uint32_t /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnRButtonClick(std::uint32_t /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnLButtonHold(std::uint32_t /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnRButtonHold(std::uint32_t /*flags*/, int /*x*/, int /*y*/) {}

    /// Runs once, at the moment the view installs another state: gives back the mouse and whatever else it holds.
    virtual void Leave() {}

    FWView& GetView() const { return m_view; }
    FWDoc& GetDoc() const;

protected:
    /// False once another state has been installed.
    bool IsCurrent() const;

private:
    /// Where no press of this state was: no mouse point lies there.
    static constexpr FWPoint kNoPress{-0x7FFFFFFF, -0x7FFFFFFF};

    FWView& m_view;
    FWPoint m_leftPress = kNoPress;
    std::uint32_t m_uLeftFlags = 0;
    FWPoint m_rightPress = kNoPress;
    std::uint32_t m_uRightFlags = 0;
};
