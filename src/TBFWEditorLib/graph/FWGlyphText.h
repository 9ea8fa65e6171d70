#pragma once

#include "TBFWEditorLib/graph/FWGlyphGraphBase.h"
#include "foundation/text/VWString.h"

#include <array>
#include <memory>

class FWArt;

/// A line of text whose letters, bent by a text-art style, become the firework's surface. It has no handles: its size
/// follows its text about a fixed centre, and it is only moved and turned. Owns its style.
class FWGlyphText : public FWGlyphGraphBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    enum StyleFlag : int { kBold = 0x01, kItalic = 0x10 };
    static constexpr int kDefaultSize = 40;

    FWGlyphText();
    ~FWGlyphText() override;

    /// Size and style flags keep their low bytes only; the corners are stored as they stand, turned while turned.
    void Serialize(FWArchive& ar) override;

    /// Fits the corners round the text, about the centre, then fills it.
    void BuildFillMesh() override;
    /// The letters about the glyph's centre, turned with it. Null when the font cannot be had.
    std::unique_ptr<CharOutline> CreateOutline() const override;
    VRect GetHandleRect(int /*handle*/) const override { return {-1, -1, -1, -1}; }
    void MoveHandle(int /*handle*/, int /*x*/, int /*y*/) override {}
    /// The corners' box with two pixels round it.
    VRect GetRect() const override;
    /// Only moves, by exactly the rectangle's offset: one of another size than its own leaves it where it is.
    void SetRect(int left, int top, int right, int bottom) override;
    void SetAngle(double angle) override;
    VRect GetBoundingRect() const override;
    void MoveCenterTo(int x, int y) override;
    int HitTestHandle(int /*x*/, int /*y*/) const override { return 0; }
    int GetHandleCount() const override { return 0; }
    FWPoint GetHandlePoint(int /*handle*/) const override { return {}; }
    bool HitTest(const FWPoint& point) const override;
    const char* GetDialogName() const override;
    /// The letters, their face, size and style and a copy of the art, then what every glyph writes.
    void FillDialog(FWDialogPropBase& dialog) const override;
    /// Takes them back, with a copy of the dialog's art, and fills the new letters.
    void ApplyDialog(const FWDialogPropBase& dialog) override;
    /// A black mark on each corner.
    void RenderHandles(FWView& view) const override;

    void MoveBy(int dx, int dy) override;

    const VWString& GetText() const { return m_strText; }
    void SetText(const VWString& text) { m_strText = text; }
    const VWString& GetFace() const { return m_strFace; }
    void SetFace(const VWString& face) { m_strFace = face; }
    /// The height of a line of the font, in pixels of the board.
    int GetSize() const { return m_iSize; }
    void SetSize(int size) { m_iSize = size; }
    int GetStyle() const { return m_iStyle; }
    void SetStyle(int style) { m_iStyle = style; }
    const FWArt& GetArt() const { return *m_pArt; }
    void SetArt(std::unique_ptr<FWArt> pArt);

    /// Bottom-left, top-left, top-right, bottom-right; turned while the glyph is.
    const std::array<FWPoint, 4>& GetCorners() const { return IsRotated() ? m_aTurned : m_aCorners; }

private:
    /// The letters laid along a line, centred on the origin and bent by the style.
    std::unique_ptr<CharOutline> BuildTextOutline() const;
    /// Moves the outline's centre onto the glyph's, and turns it with the glyph.
    void PlaceOutline(CharOutline& outline) const;
    void FitCorners(const CharOutline& outline);
    void TurnCorners();

    std::array<FWPoint, 4> m_aCorners{};
    std::array<FWPoint, 4> m_aTurned{};
    VWString m_strText;
    VWString m_strFace;
    int m_iSize = kDefaultSize;
    int m_iStyle = 0;
    std::unique_ptr<FWArt> m_pArt;
};
