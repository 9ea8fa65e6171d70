#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"

#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "engine/collectors/V3DFlatCollector.h"

#include <algorithm>

VUIPainter::VUIPainter(V3DFlatCollector* pFlat, V3DFTFont* pDefaultFont, int iAlpha)
    : m_pFlat(pFlat), m_pDefaultFont(pDefaultFont), m_iAlpha(std::clamp(iAlpha, 0, 255))
{
}

V3DCOLOR VUIPainter::Fade(V3DCOLOR color) const
{
    const std::uint32_t alpha = (color >> 24) * static_cast<std::uint32_t>(m_iAlpha) / 255;
    return (color & 0x00FFFFFF) | alpha << 24;
}

void VUIPainter::FillRect(const VRect& rect, V3DCOLOR color)
{
    if (m_pFlat && !rect.IsEmpty())
        m_pFlat->AddRect_2D(rect.left, rect.top, rect.right, rect.bottom, Fade(color));
}

void VUIPainter::FrameRect(const VRect& rect, V3DCOLOR color)
{
    FillRect({rect.left, rect.top, rect.right, rect.top + 1}, color);
    FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
    FillRect({rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, color);
    FillRect({rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}, color);
}

void VUIPainter::Text(int x, int y, std::u16string_view text, V3DCOLOR color, const VRect& clip, V3DFTFont* pFont)
{
    V3DFTFont* const pUsed = pFont ? pFont : m_pDefaultFont;
    if (!pUsed)
        return;
    UseFont(pUsed);
    pUsed->TextOutClipped(x, y, text, clip, Fade(color));
}

void VUIPainter::CentredText(const VRect& rect, std::u16string_view text, V3DCOLOR color, V3DFTFont* pFont)
{
    V3DFTFont* const pUsed = pFont ? pFont : m_pDefaultFont;
    if (!pUsed)
        return;
    const V3DFTFont::Extent extent = pUsed->GetTextExtent(text);
    Text(rect.left + (rect.Width() - extent.cx) / 2, rect.top + (rect.Height() - extent.cy) / 2, text, color, rect,
         pUsed);
}

void VUIPainter::RowText(const VRect& rect, std::u16string_view text, V3DCOLOR color, V3DFTFont* pFont)
{
    V3DFTFont* const pUsed = pFont ? pFont : m_pDefaultFont;
    if (pUsed)
        Text(rect.left, rect.top + (rect.Height() - pUsed->GetMaxHeight()) / 2, text, color, rect, pUsed);
}

void VUIPainter::UseFont(V3DFTFont* pFont)
{
    if (pFont && std::ranges::find(m_aFonts, pFont) == m_aFonts.end())
        m_aFonts.push_back(pFont);
}

bool VUIPainter::Flush()
{
    bool bDrawn = !m_pFlat || m_pFlat->Flush_2D();
    for (V3DFTFont* pFont : m_aFonts)
        bDrawn &= pFont->DrawQueued();
    return bDrawn;
}
