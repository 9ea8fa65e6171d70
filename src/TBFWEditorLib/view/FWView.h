#pragma once

#include "TBFWEditorLib/geometry/FWPoint.h"
#include "TBFWEditorLib/view/FWViewHost.h"
#include "foundation/math/VRect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class FWDialogBase;
class FWDialogPropBase;
class FWDoc;
class FWFireworkPlayer;
class FWGlyph;
class FWState;
class FWStream;
class FWVUIManager;
class V3DCamera;
class V3DDevice;
class V3DFlatCollector;
class V3DViewport;

/// Joins a composition to the drawing board. It hands the board's input to the current edit state, in board
/// coordinates (pixels from the board's centre, y down), and serves the states with timers, the mouse capture,
/// drawing and the preview's camera. Owns the state; the rest is lent by the host, which installs the first state
/// before any input comes.
class FWView {
public:
    /// Everything that the host lends the view.
    struct Parts {
        FWDoc* pDoc = nullptr;
        FWVUIManager* pVUIManager = nullptr;
        FWViewHost* pHost = nullptr;
        V3DDevice* pDevice = nullptr;
        V3DCamera* pCamera = nullptr;
        V3DViewport* pViewport = nullptr;
        V3DFlatCollector* pDrawer = nullptr;
        FWStream* pStream = nullptr;
        FWFireworkPlayer* pPlayer = nullptr;
    };

    static constexpr const char* kBoardDialog = "FWDialogBoard";

    explicit FWView(const Parts& parts);
    FWView(const FWView&) = delete;
    FWView& operator=(const FWView&) = delete;
    ~FWView();

    // The board's input, in window coordinates.
    void OnLButtonDown(std::uint32_t flags, int x, int y);
    void OnLButtonUp(std::uint32_t flags, int x, int y);
    void OnRButtonDown(std::uint32_t flags, int x, int y);
    void OnRButtonUp(std::uint32_t flags, int x, int y);
    void OnMouseMove(std::uint32_t flags, int x, int y);
    void OnLButtonDblClk(std::uint32_t flags, int x, int y);
    /// True when the state took the key.
    bool OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
    bool OnKeyUp(unsigned key, unsigned repeatCount, unsigned flags);
    void OnTimer(unsigned id);

    /// The old state leaves at once, and is deleted as soon as no handler of it is running any more.
    void SetState(std::unique_ptr<FWState> pState);
    FWState* GetState() const { return m_pState.get(); }

    FWDoc& GetDoc() const;
    FWVUIManager& GetVUIManager() const;
    FWDialogBase* GetDialog(const char* szName) const;

    void SetTimer(unsigned id, unsigned milliseconds);
    /// True when the timer was running.
    bool KillTimer(unsigned id);
    void SetCursor(FWCursor cursor);

    /// In window coordinates: the board dialog's rectangle within its frame.
    VRect GetBoardRect() const;
    /// The same in board coordinates.
    VRect GetBoardArea() const;
    FWPoint WindowToBoard(FWPoint point) const;
    FWPoint BoardToWindow(FWPoint point) const;
    VRect BoardToWindow(const VRect& rect) const;
    void BoardToWindow(float& x, float& y) const;

    /// The board dialog holds the mouse, so its messages come even from outside it.
    void CaptureBoard();
    /// Nothing when no dialog holds the mouse.
    void ReleaseBoard();
    bool IsMouseCaptured() const;

    std::uint32_t GetClipboardFormat();
    /// The window's timers, pointer and clipboard.
    FWViewHost& GetHost() const;
    bool IsGridShown() const { return m_bGridShown; }
    void ShowGrid(bool bShow) { m_bGridShown = bShow; }

    /// Opens the glyph's property dialog, filled from the glyph, and returns it; null when the glyph has none. OK
    /// applies the dialog to the glyph as one step that can be undone; Cancel leaves the glyph as it was.
    FWDialogBase* EditGlyphProperties(FWGlyph& glyph);
    /// Shows the glyph's menu with its corner at the board point; null when it has none.
    FWDialogBase* ShowGlyphMenu(const FWGlyph& glyph, int x, int y);
    /// Looks at the composition over the board's rectangle, given in window coordinates.
    void SetupPreviewCamera(const VRect& rect);

    V3DDevice* GetDevice() const { return m_parts.pDevice; }
    V3DFlatCollector& GetDrawer() const;
    FWStream& GetStream() const;
    FWFireworkPlayer* GetPlayer() const { return m_parts.pPlayer; }

private:
    /// Counts the handlers that are running, and frees a replaced state once the last of them has returned.
    class Dispatch;

    /// A property dialog that is open on a glyph, or was; the glyph is forgotten when the dialog closes.
    struct PropertyEdit {
        FWView* pView = nullptr;
        FWGlyph* pGlyph = nullptr;
        FWDialogPropBase* pDialog = nullptr;
    };

    FWPoint BoardOrigin() const;
    static void OnPropertiesClosed(std::intptr_t data);

    Parts m_parts;
    std::unique_ptr<FWState> m_pState;
    /// States replaced while a handler ran, to be freed when it returns.
    std::vector<std::unique_ptr<FWState>> m_aLeftStates;
    int m_iDispatchDepth = 0;
    /// One for each property dialog that was opened, so that a dialog's callback never outlives what it is given.
    std::map<const FWDialogPropBase*, PropertyEdit> m_propertyEdits;
    std::uint32_t m_uClipboardFormat = 0;
    bool m_bGridShown = true;
};
