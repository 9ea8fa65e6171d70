/*
 * Keeps the registered typefaces and the fonts made from them, and tracks which typeface is
 * selected for measuring and drawing. A type's number is its place in the list plus one, so 0 can
 * mean "none", and numbers hold until Release empties the list. The selection remembers a single
 * step back, so SelectFontType and RestoreSelection belong in pairs.
 */
#include "engine/font/V3DFontMan.h"

#include "engine/core/V3DLog.h"
#include "engine/font/V3DFont.h"
#include "platform/font/Font.h"

#include <algorithm>
#include <utility>

namespace {

/// Callers may set this bit; it makes no other typeface.
constexpr int kIgnoredFlag = 0x100;

} // namespace

V3DFontMan::V3DFontMan() = default;

V3DFontMan::~V3DFontMan()
{
    Release();
}

bool V3DFontMan::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    return true;
}

// Fonts still listed are logged and then destroyed with the list, so pointers from CreateV3DFont
// end here.
void V3DFontMan::Release()
{
    if (!m_aFonts.empty())
        g_V3DErrLog.Log("V3DFontMan::Release, %d V3DFont object found unreleased.", static_cast<int>(m_aFonts.size()));
    m_aFonts.clear();
    m_aFontTypes.clear();
    m_iSelectedType = m_iPreviousType = 0;
}

int V3DFontMan::RegisterFontType(std::string_view faceName, int iHeight, int flags, char sample)
{
    // FindFontType compares flags exactly, so the bit has to go before both the search and the
    // storing: 0x101 and 0x1 then give one type.
    flags &= ~kIgnoredFlag;
    if (const int known = FindFontType(faceName, iHeight, flags))
        return known;

    const font::Style style{.bold = (flags & V3DFONT_BOLD) != 0, .italic = (flags & V3DFONT_ITALIC) != 0};
    std::unique_ptr<font::Font> pFace = font::Font::OpenFace(os::GbkToUtf8(faceName), font::Size::Em(iHeight), style);
    if (!pFace) {
        g_V3DErrLog.Log("V3DFontMan::RegisterFontType, Failed to register font.");
        return 0;
    }

    // Every character's cell is as high as the sample's.
    const int iMeasuredHeight = pFace->CellHeight();
    m_aFontTypes.push_back({std::move(pFace), faceName, sample, iHeight, iMeasuredHeight, flags});
    return static_cast<int>(m_aFontTypes.size());
}

int V3DFontMan::FindFontType(std::string_view faceName, int iHeight, int flags) const
{
    const auto found = std::ranges::find_if(m_aFontTypes, [&](const FontType& type) {
        return type.iHeight == iHeight && type.flags == flags && type.strFaceName == faceName;
    });
    return found == m_aFontTypes.end() ? 0 : static_cast<int>(found - m_aFontTypes.begin()) + 1;
}

const V3DFontMan::FontType* V3DFontMan::GetFontType(int iFontType) const
{
    // The pointer leads into the vector, and a later registration may move its elements, so it is
    // not for keeping.
    return iFontType >= 1 && iFontType <= std::ssize(m_aFontTypes) ? &m_aFontTypes[iFontType - 1] : nullptr;
}

int V3DFontMan::GetMeasuredHeight(int iFontType) const
{
    const FontType* pType = GetFontType(iFontType);
    return pType ? pType->iMeasuredHeight : 0;
}

V3DFont* V3DFontMan::CreateV3DFont(int iFontType, int iMaxChars, int iTextureWidth, int iTextureHeight)
{
    // The font joins the list only after a successful Init; one that fails is destroyed on return.
    auto pFont = std::make_unique<V3DFont>();
    if (!pFont->Init(m_pDevice, iFontType, iMaxChars, iTextureWidth, iTextureHeight)) {
        g_V3DErrLog.Log("V3DFontMan::CreateV3DFont, Failed to initialize V3DFont !");
        return nullptr;
    }
    return m_aFonts.emplace_back(std::move(pFont)).get();
}

void V3DFontMan::ReleaseFont(V3DFont* pFont)
{
    std::erase_if(m_aFonts, [pFont](const std::unique_ptr<V3DFont>& pListed) { return pListed.get() == pFont; });
}

void V3DFontMan::ResetAllFonts()
{
    for (const std::unique_ptr<V3DFont>& pFont : m_aFonts)
        pFont->ResetOutputBuf();
}

bool V3DFontMan::SelectFontType(int iFontType)
{
    // The number is stored before it is checked, so a failed selection needs RestoreSelection too.
    // With 2 selected, choosing an unknown 9 gives false and remembers 2; restoring brings 2 back
    // and leaves 0 as the one before.
    m_iPreviousType = std::exchange(m_iSelectedType, iFontType);
    return GetSelectedFace() != nullptr;
}

void V3DFontMan::RestoreSelection()
{
    m_iSelectedType = std::exchange(m_iPreviousType, 0);
}

font::Font* V3DFontMan::GetSelectedFace() const
{
    const FontType* pType = GetFontType(m_iSelectedType);
    return pType ? pType->pFace.get() : nullptr;
}

bool V3DFontMan::GetTextExtent(const char* szText, int iLength, int* piWidth, int* piHeight) const
{
    font::Font* pFace = GetSelectedFace();
    if (!pFace)
        return false;

    *piWidth = 0;
    *piHeight = pFace->CellHeight();
    for (int i = 0; i < iLength; ++i) {
        // A byte that has no metrics adds no width.
        if (const std::optional<font::GlyphMetrics> metrics = pFace->Measure(CharacterOf(szText[i])))
            *piWidth += metrics->advance;
    }
    return true;
}
