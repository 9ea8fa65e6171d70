#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/commands/FWCommandAdd.h"
#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/dialogs/FWDialogBoard.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/graph/FWGlyphRectangle.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "TBFWEditorLib/library/FWFireworkPlayer.h"
#include "TBFWEditorLib/states/FWStateSelect.h"
#include "TBFWEditorLib/view/FWStream.h"
#include "TBFWEditorLib/view/FWView.h"
#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/collectors/V3DFlatCollector.h"
#include "support/TBFWEditorLib/DialogInput.h"
#include "support/TBFWEditorLib/UIHost.h"
#include "support/platform/Picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

// The board within the frame is (108, 58)-(493, 342): the centre cross stands on x = 299 and y = 200.
constexpr int kCrossX = 299;
constexpr int kCrossY = 200;
/// A point of the board away from the cross, for looking along a row or a column.
constexpr int kAwayX = 160;
constexpr int kAwayY = 92;
constexpr int kBoardLeft = 108;
constexpr int kBoardRight = 493;
constexpr int kBoardTop = 58;
constexpr int kBoardBottom = 342;

/// Timers that fire only when the test says so, and a clipboard in memory under one format.
class QuietHost : public FWViewHost {
public:
    static constexpr std::uint32_t kFormat = 0xC123;

    void SetTimer(unsigned id, unsigned /*milliseconds*/) override { m_timers[id] = true; }
    bool KillTimer(unsigned id) override { return m_timers.erase(id) > 0; }
    void SetCursor(FWCursor /*cursor*/) override {}
    std::uint32_t RegisterClipboardFormat(std::u16string_view name) override
    {
        return name == u"FW_EDITOR_GLYPH" ? kFormat : 0;
    }

    bool OpenClipboard() override
    {
        if (m_bOpen || m_bHeldElsewhere)
            return false;
        m_bOpen = true;
        return true;
    }
    void CloseClipboard() override
    {
        EXPECT_TRUE(m_bOpen);
        m_bOpen = false;
    }
    void SetClipboardData(std::uint32_t format, std::vector<std::uint8_t> block) override
    {
        EXPECT_TRUE(m_bOpen);
        m_clipboard = {{format, std::move(block)}};
    }
    std::optional<std::vector<std::uint8_t>> GetClipboardData(std::uint32_t format) override
    {
        EXPECT_TRUE(m_bOpen);
        const auto found = m_clipboard.find(format);
        return found == m_clipboard.end() ? std::nullopt : std::optional(found->second);
    }

    bool IsClipboardOpen() const { return m_bOpen; }
    /// Another window has the clipboard open.
    void HoldClipboardElsewhere(bool bHeld) { m_bHeldElsewhere = bHeld; }
    std::map<std::uint32_t, std::vector<std::uint8_t>>& Clipboard() { return m_clipboard; }

private:
    std::map<unsigned, bool> m_timers;
    std::map<std::uint32_t, std::vector<std::uint8_t>> m_clipboard;
    bool m_bOpen = false;
    bool m_bHeldElsewhere = false;
};

/// The board's glyphs and the editor's view of them. The preview has a camera and viewport of its own, so that the
/// window's are left for the dialogs. A fixture opens the view once its host stands, and lets the view go before
/// its view host.
class BoardView {
protected:
    void OpenView(UIHost& host, FWViewHost& viewHost, bool bPreviewClears)
    {
        V3DDevice& device = host.Rig().Device();
        m_stream.Init(&device, V3DVT_SCREEN_COLOR_TEX1, 0, 0, 0, 0);
        m_previewCamera.Init(&device, 1.0f, 0.1f, 2000.0f, 1.0f);
        m_previewViewport.Init(&device, {.width = 1, .height = 1}, bPreviewClears, bPreviewClears, 0);
        m_previewViewport.BindCamera(&m_previewCamera);
        m_pView = std::make_unique<FWView>(FWView::Parts{&m_doc, &host.UI(), &viewHost, &device, &m_previewCamera,
                                                         &m_previewViewport, host.Rig().engine.GetFlatCollector(),
                                                         &m_stream, &m_player});
        host.UI().SetView(m_pView.get());
        m_pView->SetState(std::make_unique<FWStateSelect>(*m_pView));
    }

    FWGlyphList m_glyphs;
    FWDoc m_doc{m_glyphs};
    FWStream m_stream;
    V3DCamera m_previewCamera;
    V3DViewport m_previewViewport;
    FWFireworkGroup m_group;
    FWFireworkPlayer m_player{m_group};
    std::unique_ptr<FWView> m_pView;
};

/// A board dialog at (100, 50)-(501, 350) over a composition, with the editor's view and select state; the
/// window's messages reach it through the user interface.
class BoardDialog : public UIHostTest, protected BoardView {
protected:
    BoardDialog()
    {
        VUIDialog* const pDialog = m_host.UI().CreateDialog("FWDialogBoard", 401, 300);
        m_board.Init(pDialog);
        pDialog->SetPosEx(100, 50, 0, 0);
        pDialog->Show(true, false, true);
        m_host.UI().SetKeyDialog(pDialog);
        m_host.UI().RegisterDialog("FWDialogBoard", &m_board);
        OpenView(m_host, m_viewHost, true);
    }

    ~BoardDialog() override { m_pView.reset(); }

    FWGlyph& AddSquare(int left, int top, int side)
    {
        auto pSquare = std::make_unique<FWGlyphRectangle>();
        pSquare->SetRect(left, top, left + side, top + side);
        pSquare->Attach(std::make_unique<FWFireworkGraph>(), u"方");
        pSquare->BuildFillMesh();
        FWGlyph& square = *pSquare;
        m_doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pSquare)));
        return square;
    }

    /// The user interface, then the board's glyphs and the flush, as the host draws a frame.
    image::Picture Frame()
    {
        return m_host.Rig().Frame([&] {
            m_host.UI().Render();
            m_pView->GetState()->Draw();
        });
    }

    /// Whether the column (or row) of the picture, inside the board, is tinted by a line of that colour.
    static bool GreenAt(const image::Picture& picture, int x, int y)
    {
        const std::uint32_t pixel = picture.At(x, y);
        return ((pixel >> 8) & 0xFF) > ((pixel >> 16) & 0xFF) + 20;
    }
    static bool RedAt(const image::Picture& picture, int x, int y)
    {
        const std::uint32_t pixel = picture.At(x, y);
        return ((pixel >> 16) & 0xFF) > ((pixel >> 8) & 0xFF) + 20;
    }

    /// A vertical grid line tints its whole column; the rows between the horizontal ones leave the others plain.
    static bool GreenColumn(const image::Picture& picture, int x)
    {
        int green = 0;
        for (int y = kBoardTop + 2; y < kBoardBottom - 2; ++y)
            green += GreenAt(picture, x, y) ? 1 : 0;
        return green > (kBoardBottom - kBoardTop - 4) * 9 / 10;
    }

    /// The gaps between the grid's columns right of the cross, and left of it.
    static std::vector<int> GapsRight(const image::Picture& picture)
    {
        return Gaps(picture, kCrossX + 2, kBoardRight, 1);
    }
    static std::vector<int> GapsLeft(const image::Picture& picture)
    {
        return Gaps(picture, kCrossX - 2, kBoardLeft, -1);
    }
    static std::vector<int> Gaps(const image::Picture& picture, int from, int to, int step)
    {
        std::vector<int> gaps;
        int last = kCrossX;
        for (int x = from; x != to; x += step) {
            if (GreenColumn(picture, x)) {
                gaps.push_back((x - last) * step);
                last = x;
            }
        }
        return gaps;
    }

    FWDialogBoard m_board;
    QuietHost m_viewHost;
};
