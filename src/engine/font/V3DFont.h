#pragma once

#include "engine/stream/V3DVertexType.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/VRect.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class V3DDevice;
class V3DFontMan;
class V3DStream;
class V3DTexture;

/// Draws text on the screen, one glyph for each byte. A glyph is rasterised when it is first met and kept in a
/// texture; the text is queued, and costs one draw for each texture when it is flushed.
class V3DFont {
public:
    static constexpr int kMinChars = 32;
    static constexpr int kMinTextureSize = 64;

    V3DFont();
    virtual ~V3DFont();

    /// `iMaxChars` is the most that one draw holds.
    bool Init(V3DDevice* pDevice, int iFontType, int iMaxChars, int iTextureWidth, int iTextureHeight);
    void Release();

    /// Queues text with its top-left corner at (x, y). A height of 0 is the font's own. An outline is white around
    /// dark text and black around light.
    bool OutputText(int x, int y, std::string_view text, V3DCOLOR color, int iCharHeight = 0, float z = 0.0f,
                    bool bOutline = false);
    /// Draws what is queued. The end of the frame drops what was not flushed.
    bool Flush();
    bool FlushOutputBuf(int iSlot);
    bool ResetOutputBuf();

    /// Linear filtering, or else point filtering.
    void SetFilter(bool bLinear) { m_bLinearFilter = bLinear; }
    int GetFontType() const { return m_iFontType; }
    int GetCharHeight() const { return m_iCharHeight; }
    int GetMaxChars() const { return m_iMaxChars; }
    int GetTextureCount() const { return static_cast<int>(m_aSlots.size()); }

private:
    struct Glyph {
        char character = 0;
        int iSlot = 0;
        VRect rect; ///< in texels; empty for a glyph that no texture can hold
    };

    struct TextureSlot {
        std::unique_ptr<V3DTexture> pTexture;
        std::vector<V3DTLVERTEX> aWaiting; ///< four for each glyph
    };

    /// Where and how one copy of a glyph is drawn.
    struct Pen {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float fScale = 1.0f;
        V3DCOLOR color = kColorWhite;
    };

    bool CreateStream();
    bool PrepareChars(std::string_view text);
    bool CalculateCharPos(Glyph& glyph);
    bool AllocTextureSlot();
    bool PrintCharsOnTextures(std::span<const Glyph> glyphs);
    void QueueGlyph(const Glyph& glyph, const Pen& pen);
    void QueueOutlinedGlyph(const Glyph& glyph, const Pen& pen);
    bool AddToOutputBuf(int iSlot, std::span<const V3DTLVERTEX> quads);
    bool DrawQuads(V3DTexture& texture, int iQuadCount);

    V3DDevice* m_pDevice = nullptr; ///< stays null when the engine runs without drawing
    V3DFontMan* m_pFontMan = nullptr;
    int m_iFontType = 0;
    std::unique_ptr<V3DStream> m_pV3DStream;
    bool m_bLinearFilter = true;
    int m_iMaxChars = 256;
    int m_iTextureWidth = 0;
    int m_iTextureHeight = 0;
    int m_iCharHeight = 0;
    int m_iRowTop = 0; ///< with the next, the free place in the newest texture
    int m_iColumn = 0;
    std::vector<TextureSlot> m_aSlots;
    std::array<std::optional<Glyph>, 256> m_aGlyphs; ///< by byte
};
