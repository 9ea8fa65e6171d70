/*
 * Draws text as textured quads, rendering each character into a shared texture when it is first
 * needed and reusing it afterwards. OutputText has PrepareChars place and print new characters,
 * then queues four vertices per glyph with the texture slot that holds it. The queue reaches the
 * device on Flush, or earlier when a slot is full; all slots share one vertex stream, whose
 * indices are written once at creation. Callers must therefore Init first and Flush after their
 * text. On a server the device stays null and text output does nothing.
 */
#include "engine/font/V3DFont.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/font/V3DFontMan.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexture.h"
#include "platform/font/Font.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kVerticesPerQuad = 4;
constexpr int kTrianglesPerQuad = 2;
// Corners are numbered top left, top right, bottom left, bottom right. The triangles share the
// edge 1-2 and wind the same way, so culling treats them alike.
constexpr std::uint16_t kQuadIndices[] = {0, 1, 2, 2, 1, 3};
constexpr int kIndicesPerQuad = std::size(kQuadIndices);
/// The most quads that 16-bit indices reach.
constexpr int kMaxQuads = 0x10000 / kVerticesPerQuad;

/// Free texels between two glyphs, so that filtering does not mix them.
constexpr int kGlyphGap = 1;
/// Puts the centres of texels on those of pixels.
constexpr float kHalfPixel = 0.5f;

// One step in each of the eight directions around the glyph.
constexpr int kOutlineOffsets[][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};

V3DCOLOR OutlineColor(V3DCOLOR text)
{
    constexpr int kLightestDarkGrey = 100;
    // The weights add up to 10, so grey keeps the range of the channels. Pure red gives 765 / 10 =
    // 76 and a white outline, pure green 1275 / 10 = 127 and a black one.
    const int grey = (3 * V3DColorRed(text) + 5 * V3DColorGreen(text) + 2 * V3DColorBlue(text)) / 10;
    return grey <= kLightestDarkGrey ? kColorWhite : kColorBlack;
}

/// White in A4R4G4B4, as opaque as the coverage.
std::uint16_t TexelOf(std::uint8_t coverage)
{
    // Only the upper four bits fit: coverage 0x80 becomes alpha 8 and texel 0x8FFF, while anything
    // below 16 becomes a wholly zero texel.
    const int alpha = coverage >> 4;
    return alpha == 0 ? 0 : static_cast<std::uint16_t>(alpha << 12 | 0x0FFF);
}

/// Writes the part of the glyph that lies within `area`, whose corner is that of the glyph's cell.
void PrintGlyph(const font::Glyph& glyph, const gpu::LockedRect& texels, const VRect& area)
{
    const int left = area.left + glyph.left;
    const int top = area.top + glyph.top;
    // Clipping changes only which texels are visited. The coverage is still indexed from the
    // unclipped corner, so a glyph cut at the left starts partway into its rows.
    const VRect shown = VIntersectRect(area, {left, top, left + glyph.width, top + glyph.height});
    for (int y = shown.top; y < shown.bottom; ++y) {
        for (int x = shown.left; x < shown.right; ++x)
            texels.Row<std::uint16_t>(y)[x] = TexelOf(glyph.coverage[(y - top) * glyph.width + (x - left)]);
    }
}

std::size_t IndexOf(char character)
{
    // Where char is signed, byte 0xE9 would be -23 and index before the table; the cast makes it
    // 233.
    return static_cast<unsigned char>(character);
}

} // namespace

V3DFont::V3DFont() = default;
// Destroying the owned stream and textures needs their complete types, which are included above.
V3DFont::~V3DFont() = default;

bool V3DFont::Init(V3DDevice* pDevice, int iFontType, int iMaxChars, int iTextureWidth, int iTextureHeight)
{
    // Releasing first allows a repeated Init, and leaves the font empty if this one fails.
    Release();
    if (!pDevice || iFontType == 0)
        return false;
    m_iFontType = iFontType;
    if (V3DIsServer())
        return true;

    m_pFontMan = pDevice->GetV3DEngine()->GetFontMan();
    m_iCharHeight = m_pFontMan->GetMeasuredHeight(iFontType);
    // OutputText divides by this height, so zero must be refused. The device is not stored yet,
    // which keeps a refused font inert.
    if (m_iCharHeight == 0)
        return false;

    m_pDevice = pDevice;
    // The upper limit keeps indices within 16 bits: 65536 / 4 = 16384 quads, the last of which
    // ends at index 65535.
    m_iMaxChars = std::clamp(iMaxChars, kMinChars, kMaxQuads);
    m_iTextureWidth = std::max(iTextureWidth, kMinTextureSize);
    m_iTextureHeight = std::max(iTextureHeight, kMinTextureSize);
    if (!CreateStream()) {
        g_V3DErrLog.Log("V3DFont::Init, Failed to create stream !");
        Release();
        return false;
    }
    return true;
}

void V3DFont::Release()
{
    m_aSlots.clear();
    // The remembered glyphs name slots and places in the textures just dropped, so they have to go
    // with them.
    m_aGlyphs.fill(std::nullopt);
    m_iRowTop = m_iColumn = 0;
    m_pV3DStream.reset();
    m_pDevice = nullptr;
}

bool V3DFont::CreateStream()
{
    m_pV3DStream = std::make_unique<V3DStream>();
    if (!m_pV3DStream->Init(m_pDevice, V3DVT_SCREEN_COLOR_TEX1, m_iMaxChars * kVerticesPerQuad,
                            m_iMaxChars * kIndicesPerQuad, V3DSTRM_DEFAULTPOOL, V3DSTRM_STATIC))
        return V3DFail("V3DFont::CreateStream m_pV3DStream Init Fail!");

    std::uint16_t* pIndex = nullptr;
    if (!m_pV3DStream->LockIndexBuffer(0, 0, &pIndex))
        return V3DFail("V3DFont::CreateStream, Fail to lock index buffer!");
    // Quad 1, for example, gets the indices 4, 5, 6, 6, 5, 7. The pattern suits any text, so later
    // flushes replace only vertices.
    for (int quad = 0; quad < m_iMaxChars; ++quad) {
        for (const std::uint16_t corner : kQuadIndices)
            *pIndex++ = static_cast<std::uint16_t>(quad * kVerticesPerQuad + corner);
    }
    if (!m_pV3DStream->UnlockIndexBuffer())
        return V3DFail("V3DFont::CreateStream, Fail to unlock index buffer!");
    return true;
}

bool V3DFont::OutputText(int x, int y, std::string_view text, V3DCOLOR color, int iCharHeight, float z, bool bOutline)
{
    if (!m_pDevice)
        return true;
    // Text ends at the first NUL; without one, find gives npos and substr keeps everything.
    text = text.substr(0, text.find('\0'));
    // The result is not used, because a character that could not be placed has no glyph and is
    // skipped below.
    PrepareChars(text);

    // Height 0 means the font's own size. A font measured at 16 and asked for 24 is scaled by 1.5,
    // so a cell 8 wide advances the pen by 12.
    const float fScale = iCharHeight == 0 ? 1.0f : static_cast<float>(iCharHeight) / static_cast<float>(m_iCharHeight);
    Pen pen{static_cast<float>(x), static_cast<float>(y), z, fScale, color};
    for (const char character : text) {
        const std::optional<Glyph>& glyph = m_aGlyphs[IndexOf(character)];
        if (!glyph || glyph->rect.IsEmpty())
            continue;
        if (bOutline)
            QueueOutlinedGlyph(*glyph, pen);
        else
            QueueGlyph(*glyph, pen);
        pen.x += static_cast<float>(glyph->rect.Width()) * fScale;
    }
    return true;
}

bool V3DFont::PrepareChars(std::string_view text)
{
    std::vector<Glyph> newGlyphs;
    // Measuring and rendering both work on the selected face, so the selection must last until the
    // printing is done. The loop leaves by break, not return, so that RestoreSelection is always
    // reached.
    bool bPlaced = m_pFontMan->SelectFontType(m_iFontType);
    for (const char character : text) {
        std::optional<Glyph>& known = m_aGlyphs[IndexOf(character)];
        if (known)
            continue;
        Glyph glyph{character, 0, {}};
        bPlaced = bPlaced && CalculateCharPos(glyph);
        if (!bPlaced)
            break;
        // Stored at once, so a letter that occurs twice in the text is placed only once. An
        // oversized character is stored with its empty rectangle and not measured again.
        known = glyph;
        if (!glyph.rect.IsEmpty())
            newGlyphs.push_back(glyph);
    }

    // This runs even when placing failed midway, since the characters placed before that already
    // count as known and would not be printed later.
    const bool bPrinted = PrintCharsOnTextures(newGlyphs);
    m_pFontMan->RestoreSelection();
    return bPlaced && bPrinted;
}

bool V3DFont::CalculateCharPos(Glyph& glyph)
{
    int width = 0, height = 0;
    m_pFontMan->GetTextExtent(&glyph.character, 1, &width, &height);
    // A character larger than a whole texture is no error: its rectangle stays empty, and
    // OutputText passes over it.
    if (width > m_iTextureWidth || height > m_iTextureHeight)
        return true;

    // In a texture 256 wide, a glyph of width 10 at column 246 needs 257 with its gap and starts a
    // new row.
    if (m_aSlots.empty() || m_iColumn + width + kGlyphGap > m_iTextureWidth) {
        const int nextRowTop = m_iRowTop + height + kGlyphGap;
        // With height 16, the row after 0 starts at 17 and needs 17 + 16 + 1 = 34 texels; if the
        // texture is lower, a new one is begun.
        if (!m_aSlots.empty() && nextRowTop + height + kGlyphGap <= m_iTextureHeight) {
            m_iRowTop = nextRowTop;
        } else if (AllocTextureSlot()) {
            m_iRowTop = 0;
        } else {
            return V3DFail("V3DFont::CalculateCharPos, Failed to create texture slot.");
        }
        m_iColumn = 0;
    }

    // Glyphs go only into the newest texture; space left in earlier ones is not used again.
    glyph.iSlot = GetTextureCount() - 1;
    glyph.rect = {m_iColumn, m_iRowTop, m_iColumn + width, m_iRowTop + height};
    m_iColumn += width + kGlyphGap;
    return true;
}

bool V3DFont::AllocTextureSlot()
{
    TextureSlot slot{std::make_unique<V3DTexture>(), {}};
    if (!slot.pTexture->Create(m_pDevice, m_iTextureWidth, m_iTextureHeight, gpu::PixelFormat::A4R4G4B4, 1))
        return V3DFail("V3DFont::AllocTextureSlot, failed to create texture.");
    // Room for a full stream is reserved up front, so queueing does not reallocate. The slot joins
    // the list only after its texture exists.
    slot.aWaiting.reserve(static_cast<std::size_t>(m_iMaxChars) * kVerticesPerQuad);
    m_aSlots.push_back(std::move(slot));
    return true;
}

bool V3DFont::PrintCharsOnTextures(std::span<const Glyph> glyphs)
{
    for (const Glyph& glyph : glyphs) {
        V3DTexture& texture = *m_aSlots[glyph.iSlot].pTexture;
        const std::optional<gpu::LockedRect> texels = texture.Lock();
        if (!texels)
            return V3DFail("V3DFont::PrintCharsOnTextures failed to lock texture.");

        // What leans out of the cell may use the gap.
        const VRect withGap{glyph.rect.left, glyph.rect.top, glyph.rect.right + kGlyphGap,
                            glyph.rect.bottom + kGlyphGap};
        // The second clip is needed because a cell may end at the texture's edge, where its gap
        // would lie outside.
        if (const auto picture = m_pFontMan->GetSelectedFace()->Render(V3DFontMan::CharacterOf(glyph.character)))
            PrintGlyph(*picture, *texels, VIntersectRect(withGap, {0, 0, m_iTextureWidth, m_iTextureHeight}));
        texture.UnlockRect();
    }
    return true;
}

void V3DFont::QueueGlyph(const Glyph& glyph, const Pen& pen)
{
    const VRect& rect = glyph.rect;
    // Position and texture coordinate come from the same texel corner. For a cell from 20 to 30,
    // pen 100 and scale 1.5, the x positions are 99.5 and 114.5.
    const auto corner = [&](int column, int row) {
        const V3DVECTOR3 position(pen.x + static_cast<float>(column - rect.left) * pen.fScale - kHalfPixel,
                                  pen.y + static_cast<float>(row - rect.top) * pen.fScale - kHalfPixel, pen.z);
        return V3DTLVERTEX{position,
                           1.0f,
                           pen.color,
                           kColorBlack,
                           static_cast<float>(column) / static_cast<float>(m_iTextureWidth),
                           static_cast<float>(row) / static_cast<float>(m_iTextureHeight)};
    };
    // The order has to match the corner numbers in kQuadIndices.
    const V3DTLVERTEX quad[] = {corner(rect.left, rect.top), corner(rect.right, rect.top),
                                corner(rect.left, rect.bottom), corner(rect.right, rect.bottom)};
    AddToOutputBuf(glyph.iSlot, quad);
}

void V3DFont::QueueOutlinedGlyph(const Glyph& glyph, const Pen& pen)
{
    // Truncating puts every copy on whole pixels: a pen at 10.7 gives 9, 10 and 11, so the outline
    // keeps an even width.
    const auto queueCopy = [&](int dx, int dy, V3DCOLOR color) {
        QueueGlyph(glyph, {std::trunc(pen.x + static_cast<float>(dx)), std::trunc(pen.y + static_cast<float>(dy)),
                           pen.z, pen.fScale, color});
    };
    // The outline is queued before the text colour, which is thus drawn over it. One outlined
    // glyph takes nine quads of the slot's room.
    for (const auto& [dx, dy] : kOutlineOffsets)
        queueCopy(dx, dy, OutlineColor(pen.color));
    queueCopy(0, 0, pen.color);
}

bool V3DFont::AddToOutputBuf(int iSlot, std::span<const V3DTLVERTEX> quads)
{
    std::vector<V3DTLVERTEX>& waiting = m_aSlots[iSlot].aWaiting;
    // For 100 characters the limit is 400 vertices: 396 waiting still accept a quad, 400 force a
    // flush first.
    const bool bHasRoom = std::ssize(waiting) + std::ssize(quads) <= m_iMaxChars * kVerticesPerQuad;
    const bool bFlushed = bHasRoom || FlushOutputBuf(iSlot);
    // There is room even after a failed flush, because FlushOutputBuf empties the queue either
    // way.
    waiting.insert(waiting.end(), quads.begin(), quads.end());
    return bFlushed;
}

bool V3DFont::Flush()
{
    bool bAllDrawn = true;
    // Using &= instead of && lets the remaining slots be drawn after one has failed.
    for (int slot = 0; slot < GetTextureCount(); ++slot)
        bAllDrawn &= FlushOutputBuf(slot);
    return bAllDrawn;
}

bool V3DFont::FlushOutputBuf(int iSlot)
{
    if (iSlot < 0 || iSlot >= GetTextureCount())
        return false;
    TextureSlot& slot = m_aSlots[iSlot];
    if (slot.aWaiting.empty())
        return true;

    const ScopedTiming timing(m_pDevice->GetV3DEngine()->GetStatistics(), V3DTiming::TextRender);
    const int vertexCount = static_cast<int>(slot.aWaiting.size());
    const bool bFilled = m_pV3DStream->SetVerts(slot.aWaiting.data(), vertexCount);
    // Cleared whether or not the copy worked, so that failed text is dropped instead of piling up
    // beyond the stream's size.
    slot.aWaiting.clear();
    if (!bFilled)
        return V3DFail("V3DFont::FlushOutputBuf, failed to lock stream.");
    return DrawQuads(*slot.pTexture, vertexCount / kVerticesPerQuad);
}

bool V3DFont::DrawQuads(V3DTexture& texture, int iQuadCount)
{
    m_pDevice->SetTextureFilterType(0, m_bLinearFilter ? gpu::TextureFilter::Linear : gpu::TextureFilter::Point);
    m_pDevice->SetDefaultBlend();
    m_pDevice->SetTextureAddress(0, gpu::TextureAddress::Clamp, gpu::TextureAddress::Clamp);
    texture.Appear(0);
    m_pV3DStream->Appear(0, true);

    // The result is kept, not returned at once, so that the states below are put back after a
    // failed draw too.
    const bool bDrawn = m_pDevice->DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, iQuadCount * kVerticesPerQuad,
                                                        0, iQuadCount * kTrianglesPerQuad);

    texture.Disappear(0);
    // These are fixed values, not the ones found on entry; a caller that had others must set them
    // again after a flush.
    m_pDevice->SetZTestEnable(true);
    m_pDevice->SetTextureFilterType(0, gpu::TextureFilter::Linear);
    m_pDevice->SetTextureAddress(0, gpu::TextureAddress::Wrap, gpu::TextureAddress::Wrap);
    return bDrawn;
}

bool V3DFont::ResetOutputBuf()
{
    // Queued text is discarded undrawn, but glyphs and textures stay, so later strings need no new
    // printing.
    for (TextureSlot& slot : m_aSlots)
        slot.aWaiting.clear();
    return true;
}
