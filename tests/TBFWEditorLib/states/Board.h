#pragma once

#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/dialogs/FWDialogBase.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/states/FWState.h"
#include "TBFWEditorLib/view/FWStream.h"
#include "TBFWEditorLib/view/FWView.h"
#include "support/TBFWEditorLib/UIHost.h"

#include <map>
#include <memory>
#include <vector>

/// The window's side of the view, on a clock that the test moves.
class BoardHost : public FWViewHost {
public:
    void SetTimer(unsigned id, unsigned milliseconds) override { m_timers[id] = m_uNow + milliseconds; }
    bool KillTimer(unsigned id) override { return m_timers.erase(id) > 0; }
    void SetCursor(FWCursor cursor) override { m_cursor = cursor; }
    std::uint32_t RegisterClipboardFormat(std::u16string_view /*name*/) override { return ++m_uRegistered + 0xC000; }
    /// The board's states never use the clipboard: it is always held by another window.
    bool OpenClipboard() override { return false; }
    void CloseClipboard() override {}
    void SetClipboardData(std::uint32_t /*format*/, std::vector<std::uint8_t> /*block*/) override {}
    std::optional<std::vector<std::uint8_t>> GetClipboardData(std::uint32_t /*format*/) override
    {
        return std::nullopt;
    }

    /// Moves the clock on, and sends the view each timer that falls due.
    void Wait(FWView& view, unsigned milliseconds);

    FWCursor GetCursor() const { return m_cursor; }
    int GetRegistrations() const { return static_cast<int>(m_uRegistered); }

private:
    std::map<unsigned, unsigned> m_timers;
    unsigned m_uNow = 0;
    FWCursor m_cursor = FWCursor::Arrow;
    unsigned m_uRegistered = 0;
};

/// A composition on a board dialog at (100, 50)-(501, 350), whose board points are the window's less (300, 200),
/// edited from the select state. The input goes to the view as the board dialog passes it on.
class Board : public UIHostTest {
protected:
    static constexpr FWPoint kOrigin{300, 200};

    Board();

    // Board points; the view gets them as window points.
    void Press(int x, int y, std::uint32_t flags = 0);
    void Release(int x, int y, std::uint32_t flags = 0);
    void Move(int x, int y, std::uint32_t flags = 0);
    void RightClick(int x, int y);
    void Wait(unsigned milliseconds) { m_viewHost.Wait(*m_pView, milliseconds); }
    /// Press, hold past the hold time, move there and release.
    void Drag(FWPoint from, FWPoint to, std::uint32_t flags = 0);
    void Click(int x, int y, std::uint32_t flags = 0);

    const char* StateName() const { return m_pView->GetState()->GetRuntimeClass()->m_lpszClassName; }
    std::vector<FWGlyph*> Selected() const;
    FWGlyph& AddPoint(int x, int y);
    FWGlyph& AddSquare(int left, int top, int side);

    FWGlyphList m_glyphs;
    FWDoc m_doc{m_glyphs};
    FWDialogBase m_board;
    BoardHost m_viewHost;
    FWStream m_stream;
    std::unique_ptr<FWView> m_pView;
};
