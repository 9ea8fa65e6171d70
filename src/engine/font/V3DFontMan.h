#pragma once

#include "foundation/text/VString.h"

#include <memory>
#include <string_view>
#include <vector>

namespace font {
class Font;
}

class V3DDevice;
class V3DFont;

enum V3DFontFlag : int { V3DFONT_BOLD = 0x1, V3DFONT_ITALIC = 0x2 };

/// Owns the typefaces of the 3D view, which it numbers from 1, and the fonts that draw with them.
class V3DFontMan {
public:
    V3DFontMan();
    virtual ~V3DFontMan();

    bool Init(V3DDevice* pDevice);
    void Release();

    /// `iHeight` is the em in pixels, `flags` is of V3DFONT_.... The same face again gives the same number; a
    /// failure gives 0.
    int RegisterFontType(std::string_view faceName, int iHeight, int flags = 0, char sample = 'W');
    /// 0 when it is not registered.
    int FindFontType(std::string_view faceName, int iHeight, int flags) const;
    /// The height of a line in pixels; 0 for an unknown type.
    int GetMeasuredHeight(int iFontType) const;

    /// The font is valid until `ReleaseFont`. Null on failure.
    V3DFont* CreateV3DFont(int iFontType, int iMaxChars, int iTextureWidth, int iTextureHeight);
    void ReleaseFont(V3DFont* pFont);
    /// Drops the text that no one has flushed.
    void ResetAllFonts();

    /// Chooses the typeface that measures and draws, until `RestoreSelection` goes back to the one before.
    bool SelectFontType(int iFontType);
    void RestoreSelection();
    /// Null when none is selected.
    font::Font* GetSelectedFace() const;
    /// What a byte is drawn as. Half of a two-byte character is no character, and shows as a question mark.
    static char32_t CharacterOf(char byte) { return static_cast<signed char>(byte) < 0 ? U'?' : byte; }
    /// Every byte is one character. False when no typeface is selected.
    bool GetTextExtent(const char* szText, int iLength, int* piWidth, int* piHeight) const;

private:
    struct FontType {
        std::unique_ptr<font::Font> pFace;
        VString strFaceName;
        char sample = 0;
        int iHeight = 0;
        int iMeasuredHeight = 0;
        int flags = 0;
    };

    const FontType* GetFontType(int iFontType) const;

    V3DDevice* m_pDevice = nullptr;
    std::vector<FontType> m_aFontTypes;
    std::vector<std::unique_ptr<V3DFont>> m_aFonts;
    int m_iSelectedType = 0;
    int m_iPreviousType = 0;
};
