#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/VRect.h"

#include <string_view>
#include <vector>

class V3DFlatCollector;
class V3DFTFont;

/// Draws one dialog's built-in look: its rectangles first, then its text, so that a later dialog covers an earlier
/// one. Positions are in window pixels; every colour is taken at the dialog's opacity.
class VUIPainter {
public:
    /// Either may be null: nothing of that kind is drawn.
    VUIPainter(V3DFlatCollector* pFlat, V3DFTFont* pDefaultFont, int iAlpha);

    V3DFTFont* GetDefaultFont() const { return m_pDefaultFont; }
    int GetAlpha() const { return m_iAlpha; }
    V3DCOLOR Fade(V3DCOLOR color) const;

    void FillRect(const VRect& rect, V3DCOLOR color);
    /// A line one pixel wide inside the rectangle's edge.
    void FrameRect(const VRect& rect, V3DCOLOR color);
    /// Text clipped to `clip`, in the font or the default one.
    void Text(int x, int y, std::u16string_view text, V3DCOLOR color, const VRect& clip, V3DFTFont* pFont = nullptr);
    /// Text centred in the rectangle.
    void CentredText(const VRect& rect, std::u16string_view text, V3DCOLOR color, V3DFTFont* pFont = nullptr);
    /// Text from the rectangle's left edge, centred from top to bottom.
    void RowText(const VRect& rect, std::u16string_view text, V3DCOLOR color, V3DFTFont* pFont = nullptr);
    /// Notes a font that was drawn with through other means, so that Flush draws it.
    void UseFont(V3DFTFont* pFont);

    /// Draws what is queued. The fonts count their frame only when the caller flushes them at its end.
    bool Flush();
    const std::vector<V3DFTFont*>& GetUsedFonts() const { return m_aFonts; }

private:
    V3DFlatCollector* m_pFlat;
    V3DFTFont* m_pDefaultFont;
    int m_iAlpha;
    std::vector<V3DFTFont*> m_aFonts;
};
