#pragma once

#include "engine/stream/V3DVertexType.h"
#include "foundation/containers/hashtab.h"
#include "foundation/containers/vector.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/VRect.h"
#include "foundation/thread/VScopedLock.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace font {
class Font;
}

class V3DDevice;
class V3DStream;
class V3DTexture;

/// Draws the user interface's text from a font file. Each character is rendered once into a free cell of a small
/// texture page and then drawn as one textured quad; a cell unused for more than 100 frames may take another
/// character. Several threads may share one font: text output, measuring and resizing hold its lock.
class V3DFTFont {
public:
    static constexpr int kPageSide = 128;
    /// Frames a cell must go unused before another character may take it.
    static constexpr int kCellLifetime = 100;

    struct Extent {
        int cx = 0;
        int cy = 0;
    };

    /// The device is not owned; null makes a font that measures but cannot draw.
    explicit V3DFTFont(V3DDevice* pDevice);
    ~V3DFTFont();
    V3DFTFont(const V3DFTFont&) = delete;
    V3DFTFont& operator=(const V3DFTFont&) = delete;

    /// `iPointSize` is in tenths of a point; bit 0 of `iStyle` is bold, bit 1 italic. A non-zero outline gives black
    /// rims. `szFile` is a path on disk. Of a file with several faces it takes the one called `face`, else the first.
    bool Create(int iPointSize, const char* szFile, int iStyle, int iOutline, int iOption, std::u16string_view face);
    bool SetPointSize(float fSize);
    void Release();

    /// Of the first `count` characters, or up to the end or a NUL with -1; the height is the font's largest.
    Extent GetTextExtent(std::u16string_view text, int count = -1);
    bool TextOut(int x, int y, std::u16string_view text, V3DCOLOR color, bool bShadow = false,
                 V3DCOLOR shadowColor = kColorBlack, float z = 0.0f, int count = -1);
    bool TextOutClipped(int x, int y, std::u16string_view text, const VRect& clip, V3DCOLOR color, bool bShadow = false,
                        V3DCOLOR shadowColor = kColorBlack, float z = 0.0f, int count = -1);

    /// Draws what is queued, page by page, each page's shadows under its glyphs, and counts one frame. Call it once
    /// a frame; `DrawQueued` draws without counting.
    bool Flush();
    bool DrawQueued();

    int GetPointSize() const { return m_iPointSize; }
    int GetMaxWidth() const { return m_iMaxWidth; }
    int GetMaxHeight() const { return m_iMaxHeight; }
    int GetPageCount() const { return static_cast<int>(m_aPages.size()); }
    /// The number of characters with a cell now, on every page.
    int GetCachedCount() const;
    /// How many times the driver has rendered a character, since creation.
    int GetRenderCount() const { return m_iRenderCount; }

private:
    struct Cell {
        char16_t character = 0;
        int x = 0;
        int y = 0;
        std::uint32_t stamp = 0;
    };

    /// A glyph's quad and, when it has one, the shadow's samples: the shadow quad with four texel offsets.
    struct ShadowSample {
        V3DTLVERTEX vertex;
        std::array<float, 8> offsets{};
    };

    struct Page {
        std::unique_ptr<V3DTexture> pTexture;
        std::vector<Cell> aCells;
        vector<V3DTLVERTEX> aVertices;
        vector<ShadowSample> aShadows;
        std::uint32_t frameStamp = 0;
    };

    struct Glyph {
        char16_t character = 0;
        Page* pPage = nullptr;
        Cell* pCell = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int offsetX = 0, offsetY = 0;
        int advanceX = 0, advanceY = 0;
        int width = 0, height = 0;
    };

    bool CreatePage();
    Glyph* GetGlyph(char16_t character, bool bWithCell);
    Cell* FindFreeCell(Page*& pPage);
    void PrintGlyph(const Glyph& glyph, const Cell& cell, Page& page);
    bool Output(int x, int y, std::u16string_view text, const VRect* pClip, V3DCOLOR color, bool bShadow,
                V3DCOLOR shadowColor, float z, int count);
    static void Queue(Page& page, const std::array<V3DTLVERTEX, 4>& quad, bool bShadow, V3DCOLOR shadowColor);
    bool DrawQuads(V3DTexture& texture, std::span<const V3DTLVERTEX> vertices);

    V3DDevice* m_pDevice = nullptr;
    std::unique_ptr<font::Font> m_pDriverFont;
    std::unique_ptr<V3DStream> m_pStream;
    hashtab<std::unique_ptr<Glyph>, char16_t> m_glyphs;
    std::vector<std::unique_ptr<Page>> m_aPages;
    int m_iPointSize = 0;
    int m_iStyle = 0;
    int m_iOutline = 0;
    int m_iOption = 0;
    std::string m_strFile;
    std::u16string m_strFace;
    int m_iMaxWidth = 0;
    int m_iMaxHeight = 0;
    int m_iRenderCount = 0;
    mutable VCriticalSection m_cs;
};
