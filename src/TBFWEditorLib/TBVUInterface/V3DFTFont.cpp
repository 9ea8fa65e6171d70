/*
 * Renders characters on demand into cells of texture pages and draws text as quads gathered per
 * page. TextOut and TextOutClipped go through Output, which gets a glyph with a cell from GetGlyph
 * and queues its quad; the device draws nothing until Flush or DrawQueued. Flush also advances
 * each page's frame stamp, against which FindFreeCell measures how long a cell has gone unused.
 * Glyphs hold raw pointers to pages and cells, so both must stay in place until Release.
 */
#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"

#include "TBFWEditorLib/TBVUInterface/VUICommon.h"
#include "engine/device/DeviceScopes.h"
#include "engine/device/V3DDevice.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexture.h"
#include "platform/font/Font.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLineFileMissing = 44;
constexpr int kLineDriverFailed = 59;
constexpr const char* kSourceName = "TBVUInterface/V3DFTFont";

constexpr int kVerticesPerQuad = 4;
// Two triangles over corners queued as upper left, upper right, lower left, lower right.
constexpr std::uint16_t kQuadIndices[] = {0, 1, 2, 2, 1, 3};
constexpr int kQuadsPerDraw = 256;
constexpr int kReservedVertices = 256;
constexpr int kReservedShadows = 64;
/// A new page counts as long unused, so that all its cells are free.
constexpr std::uint32_t kFirstFrameStamp = V3DFTFont::kCellLifetime + 1;
// The width of one texel in texture coordinates, 1 / 128 = 0.0078125.
constexpr float kTexel = 1.0f / V3DFTFont::kPageSide;
constexpr float kPenOffset = 0.5f;
constexpr int kBoldBit = 0x1;
constexpr int kItalicBit = 0x2;

/// In A4R4G4B4: white as opaque as the coverage, or, on an outline's rim, black.
std::uint16_t TexelOf(std::uint8_t coverage, std::uint8_t rim, bool bOutlined)
{
    // The rim wins over the coverage wherever it is not zero. Its upper four bits become the alpha
    // and the colour bits stay zero: a rim of 0xC8 gives 0xC000.
    if (bOutlined && rim != 0)
        return static_cast<std::uint16_t>((rim & 0xF0) << 8);
    // The coverage's lower four bits fall on colour bits that are set anyway, so 0xC8 gives
    // 0xCFFF.
    return static_cast<std::uint16_t>(coverage << 8 | 0x0FFF);
}

} // namespace

V3DFTFont::V3DFTFont(V3DDevice* pDevice) : m_pDevice(pDevice) {}

V3DFTFont::~V3DFTFont()
{
    Release();
}

bool V3DFTFont::Create(int iPointSize, const char* szFile, int iStyle, int iOutline, int iOption,
                       std::u16string_view face)
{
    // The old glyphs, pages and queued quads go first, so a failed creation leaves a font without
    // a driver, for which GetGlyph returns null.
    Release();
    std::optional<std::string> bytes = os::ReadWholeFile(szFile ? szFile : "");
    if (!bytes)
        return ReportError(kLineFileMissing, szFile ? szFile : "");

    const font::Style style{(iStyle & kBoldBit) != 0, (iStyle & kItalicBit) != 0, iOutline != 0};
    // Of a file with several faces the driver takes the one named. Our driver has no options of its own, so the option
    // is only kept for the next creation.
    m_pDriverFont = font::Font::OpenFile({bytes->begin(), bytes->end()}, font::Size::TenthsOfPoint(iPointSize), style,
                                         os::Utf16ToUtf8(face));
    if (!m_pDriverFont)
        return ReportError(kLineDriverFailed, kSourceName);

    m_iMaxWidth = m_pDriverFont->MaxWidth();
    m_iMaxHeight = m_pDriverFont->MaxHeight();
    // Cells have one size for the whole font, so they must also hold the glyph the driver gives
    // for character 0, should it exceed the stated maxima.
    if (const std::optional<font::GlyphMetrics> missing = m_pDriverFont->Measure(0)) {
        m_iMaxWidth = std::max(m_iMaxWidth, missing->width);
        m_iMaxHeight = std::max(m_iMaxHeight, missing->height);
    }
    // Making the first page here lets glyphs too large for a page fail the creation instead of the
    // first output.
    if (!CreatePage()) {
        Release();
        return false;
    }
    m_iPointSize = iPointSize;
    m_strFile = szFile;
    m_iStyle = iStyle;
    m_iOutline = iOutline;
    m_iOption = iOption;
    m_strFace = face;
    return true;
}

bool V3DFTFont::SetPointSize(float fSize)
{
    const VScopedLock lock(m_cs);
    // Tenths of a point, cut toward zero: 9.75 becomes 97.
    const int iPointSize = static_cast<int>(fSize * 10);
    // An equal size is not enough to skip the work: without a driver font the file has to be
    // loaded again.
    if (iPointSize == m_iPointSize && m_pDriverFont)
        return true;
    // Copies, so that the arguments do not point into the members that Create assigns.
    const std::string file = m_strFile;
    const std::u16string face = m_strFace;
    return Create(iPointSize, file.c_str(), m_iStyle, m_iOutline, m_iOption, face);
}

void V3DFTFont::Release()
{
    // Glyphs point into the pages, so they go before them.
    m_glyphs.clear();
    m_aPages.clear();
    m_pStream.reset();
    m_pDriverFont.reset();
}

int V3DFTFont::GetCachedCount() const
{
    const VScopedLock lock(m_cs);
    int count = 0;
    for (const auto& pPage : m_aPages)
        count +=
            static_cast<int>(std::ranges::count_if(pPage->aCells, [](const Cell& cell) { return cell.character; }));
    return count;
}

bool V3DFTFont::CreatePage()
{
    // Each cell has a spare texel to its right and below. With a largest glyph of 15 by 17 a page
    // holds 128 / 16 = 8 columns and 128 / 18 = 7 rows, 56 cells. A glyph 128 texels wide or more
    // gives no column, and the page is refused.
    const int columns = kPageSide / (m_iMaxWidth + 1);
    const int rows = kPageSide / (m_iMaxHeight + 1);
    if (columns == 0 || rows == 0)
        return false;

    auto pPage = std::make_unique<Page>();
    // Without a device the page has cells but no texture, so measuring and the handing out of
    // cells work the same.
    if (m_pDevice) {
        pPage->pTexture = std::make_unique<V3DTexture>();
        if (!pPage->pTexture->Create(m_pDevice, kPageSide, kPageSide, gpu::PixelFormat::A4R4G4B4, 1))
            return false;
        const std::optional<gpu::LockedRect> texels = pPage->pTexture->Lock();
        if (!texels)
            return false;
        // PrintGlyph never writes the spare texels between cells. Cleared here, they stay
        // transparent, and a shadow sample one texel outside its glyph does not pick up the
        // neighbour.
        for (int y = 0; y < kPageSide; ++y)
            std::fill_n(texels->Row<std::uint16_t>(y), kPageSide, std::uint16_t{0});
        pPage->pTexture->UnlockRect();
    }
    pPage->aVertices.reserve(kReservedVertices);
    pPage->aShadows.reserve(kReservedShadows);
    // All cells are made here and none is added later, because growing the array would break the
    // glyphs' pointers into it.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            pPage->aCells.push_back({0, column * (m_iMaxWidth + 1), row * (m_iMaxHeight + 1), 0});
    }
    pPage->frameStamp = kFirstFrameStamp;
    m_aPages.push_back(std::move(pPage));
    return true;
}

V3DFTFont::Cell* V3DFTFont::FindFreeCell(Page*& pPage)
{
    for (const auto& page : m_aPages) {
        for (Cell& cell : page->aCells) {
            // A cell stamped 101 is still kept at frame 201, where its age is 100, and is free at
            // 202. One used in the current frame has age 0, so the texels behind a queued quad are
            // not overwritten before it is drawn. The unsigned difference stays right when the
            // frame stamp wraps.
            if (page->frameStamp - cell.stamp > kCellLifetime) {
                pPage = page.get();
                return &cell;
            }
        }
    }
    // With each cell in recent use the font grows by a page; pages are given back only by Release.
    if (!CreatePage())
        return nullptr;
    pPage = m_aPages.back().get();
    return &pPage->aCells.front();
}

// Measures a character once and keeps the result in m_glyphs. Without bWithCell that is all, so
// measuring text renders nothing and takes no cell. With it, the glyph returned has a page and a
// cell stamped for the current frame. Null means no driver font, a character the driver cannot
// measure, or no page to put it on.
V3DFTFont::Glyph* V3DFTFont::GetGlyph(char16_t character, bool bWithCell)
{
    if (!m_pDriverFont)
        return nullptr;
    std::unique_ptr<Glyph>* pKnown = m_glyphs.get(character);
    if (!pKnown) {
        const std::optional<font::GlyphMetrics> metrics = m_pDriverFont->Measure(character);
        if (!metrics)
            return nullptr;
        auto pGlyph = std::make_unique<Glyph>();
        pGlyph->character = character;
        pGlyph->offsetX = metrics->left;
        pGlyph->offsetY = metrics->top;
        pGlyph->advanceX = metrics->advance;
        pGlyph->width = metrics->width;
        pGlyph->height = metrics->height;
        m_glyphs.put(character, std::move(pGlyph));
        pKnown = m_glyphs.get(character);
    }
    Glyph& glyph = **pKnown;
    if (!bWithCell)
        return &glyph;
    // Renewing the stamp at each use is what keeps FindFreeCell from giving the cell away.
    if (glyph.pCell) {
        glyph.pCell->stamp = glyph.pPage->frameStamp;
        return &glyph;
    }

    Page* pPage = nullptr;
    Cell* pCell = FindFreeCell(pPage);
    if (!pCell)
        return nullptr;
    // The former owner keeps its metrics but loses its cell, so its next output renders it again.
    // If its pointers stayed, it would be drawn with the new character's texels.
    if (pCell->character != 0) {
        if (std::unique_ptr<Glyph>* pFormer = m_glyphs.get(pCell->character)) {
            (*pFormer)->pPage = nullptr;
            (*pFormer)->pCell = nullptr;
        }
        pCell->character = 0;
    }
    pCell->character = character;
    pCell->stamp = pPage->frameStamp;
    glyph.pPage = pPage;
    glyph.pCell = pCell;
    // A cell at x 16 with a glyph 10 wide gives u0 = 16 / 128 = 0.125 and u1 = 26 / 128 =
    // 0.203125.
    glyph.u0 = static_cast<float>(pCell->x) * kTexel;
    glyph.v0 = static_cast<float>(pCell->y) * kTexel;
    glyph.u1 = static_cast<float>(pCell->x + glyph.width) * kTexel;
    glyph.v1 = static_cast<float>(pCell->y + glyph.height) * kTexel;
    PrintGlyph(glyph, *pCell, *pPage);
    return &glyph;
}

void V3DFTFont::PrintGlyph(const Glyph& glyph, const Cell& cell, Page& page)
{
    const std::optional<font::Glyph> picture = m_pDriverFont->Render(glyph.character);
    ++m_iRenderCount;
    if (!page.pTexture)
        return;
    const std::optional<gpu::LockedRect> texels = page.pTexture->Lock();
    if (!texels)
        return;
    const bool bOutlined = m_iOutline != 0;
    // Covers the largest glyph's area, not just this picture's, so that nothing of the cell's
    // former character remains beside a smaller one.
    for (int y = 0; y < m_iMaxHeight; ++y) {
        std::uint16_t* row = texels->Row<std::uint16_t>(cell.y + y) + cell.x;
        for (int x = 0; x < m_iMaxWidth; ++x) {
            const bool bInside = picture && x < picture->width && y < picture->height;
            if (!bInside) {
                row[x] = 0;
                continue;
            }
            const std::size_t at = static_cast<std::size_t>(y) * picture->width + x;
            // The rim may be shorter than the coverage or empty; such texels count as having none.
            const std::uint8_t rim = at < picture->rim.size() ? picture->rim[at] : 0;
            row[x] = TexelOf(picture->coverage[at], rim, bOutlined);
        }
    }
    page.pTexture->UnlockRect();
}

// Adds up the advances; a character without a glyph adds nothing. The height is the same for each
// text, even an empty one.
V3DFTFont::Extent V3DFTFont::GetTextExtent(std::u16string_view text, int count)
{
    const VScopedLock lock(m_cs);
    Extent extent{0, m_iMaxHeight};
    for (std::size_t at = 0; at < text.size() && text[at] != 0 && (count < 0 || std::cmp_less(at, count)); ++at) {
        if (const Glyph* pGlyph = GetGlyph(text[at], false))
            extent.cx += pGlyph->advanceX;
    }
    return extent;
}

bool V3DFTFont::TextOut(int x, int y, std::u16string_view text, V3DCOLOR color, bool bShadow, V3DCOLOR shadowColor,
                        float z, int count)
{
    const VScopedLock lock(m_cs);
    return Output(x, y, text, nullptr, color, bShadow, shadowColor, z, count);
}

bool V3DFTFont::TextOutClipped(int x, int y, std::u16string_view text, const VRect& clip, V3DCOLOR color, bool bShadow,
                               V3DCOLOR shadowColor, float z, int count)
{
    const VScopedLock lock(m_cs);
    // Rejects text wholly above, below or to the right before any glyph takes a cell. Text
    // starting left of the rectangle may still reach into it, so Output decides that glyph by
    // glyph.
    if (y >= clip.bottom || clip.top >= y + m_iMaxHeight || x >= clip.right)
        return true;
    return Output(x, y, text, &clip, color, bShadow, shadowColor, z, count);
}

// Expects the caller to hold m_cs. Characters without a glyph are skipped without moving the pen,
// and the result is true even then.
bool V3DFTFont::Output(int x, int y, std::u16string_view text, const VRect* pClip, V3DCOLOR color, bool bShadow,
                       V3DCOLOR shadowColor, float z, int count)
{
    float pen = static_cast<float>(x) + kPenOffset;
    const float top = static_cast<float>(y) + kPenOffset;
    for (std::size_t at = 0; at < text.size() && text[at] != 0 && (count < 0 || std::cmp_less(at, count)); ++at) {
        const Glyph* pGlyph = GetGlyph(text[at], true);
        if (!pGlyph)
            continue;
        float left = pen + static_cast<float>(pGlyph->offsetX);
        float upper = top + static_cast<float>(pGlyph->offsetY);
        float right = left + static_cast<float>(pGlyph->width);
        float lower = upper + static_cast<float>(pGlyph->height);
        float u0 = pGlyph->u0, v0 = pGlyph->v0, u1 = pGlyph->u1, v1 = pGlyph->v1;
        // Advanced before clipping, so a glyph hidden on the left still moves those after it.
        pen += static_cast<float>(pGlyph->advanceX);
        if (pClip) {
            const auto edge = [](int value) { return static_cast<float>(value); };
            // The pen moves on to the right, so the rest of the text is taken to be outside too.
            if (left >= edge(pClip->right))
                break;
            // Leaving out empty glyphs here also keeps the two divisions below from dividing by
            // zero.
            if (right <= edge(pClip->left) || right <= left || lower <= upper)
                continue;
            // Cut each side to the rectangle, moving the texture coordinates in proportion.
            const float du = (u1 - u0) / (right - left);
            const float dv = (v1 - v0) / (lower - upper);
            // With left 95.5, right 105.5 and the clip starting at 100, 4.5 of 10 pixels go. du is
            // one texel per pixel, so u0 moves by 4.5 texels and the visible part keeps its place.
            if (left < edge(pClip->left)) {
                u0 += (edge(pClip->left) - left) * du;
                left = edge(pClip->left);
            }
            if (right > edge(pClip->right)) {
                u1 -= (right - edge(pClip->right)) * du;
                right = edge(pClip->right);
            }
            if (upper < edge(pClip->top)) {
                v0 += (edge(pClip->top) - upper) * dv;
                upper = edge(pClip->top);
            }
            if (lower > edge(pClip->bottom)) {
                v1 -= (lower - edge(pClip->bottom)) * dv;
                lower = edge(pClip->bottom);
            }
            // A glyph wholly above or below the rectangle ends up with its edges crossed by the
            // cuts.
            if (lower <= upper)
                continue;
        }
        const auto corner = [&](float px, float py, float u, float v) {
            return V3DTLVERTEX{{px, py, z}, 1.0f, color, kColorBlack, u, v};
        };
        Queue(*pGlyph->pPage,
              {corner(left, upper, u0, v0), corner(right, upper, u1, v0), corner(left, lower, u0, v1),
               corner(right, lower, u1, v1)},
              bShadow, shadowColor);
    }
    return true;
}

void V3DFTFont::Queue(Page& page, const std::array<V3DTLVERTEX, 4>& quad, bool bShadow, V3DCOLOR shadowColor)
{
    for (const V3DTLVERTEX& vertex : quad)
        page.aVertices.push_back(vertex);
    if (!bShadow)
        return;
    // Works on a copy of each corner, moved one pixel right and down. The offsets are u, v pairs
    // for the samples to the left, right, above and below, in the order in which DrawQueued reads
    // them.
    for (V3DTLVERTEX vertex : quad) {
        vertex.pos.x += 1;
        vertex.pos.y += 1;
        vertex.diffuse = shadowColor;
        const float u = vertex.u, v = vertex.v;
        page.aShadows.push_back({vertex, {u - kTexel, v, u + kTexel, v, u, v - kTexel, u, v + kTexel}});
    }
}

bool V3DFTFont::Flush()
{
    const VScopedLock lock(m_cs);
    const bool bDrawn = DrawQueued();
    // Counted after drawing, so the cells behind the queued quads stay current until then. If
    // Flush is never called no cell ages, and new characters keep adding pages.
    for (const auto& pPage : m_aPages)
        ++pPage->frameStamp;
    return bDrawn;
}

bool V3DFTFont::DrawQueued()
{
    // Flush already holds this lock when it calls here, so the lock must let one thread enter
    // twice.
    const VScopedLock lock(m_cs);
    bool bDrawn = true;
    for (const auto& pPage : m_aPages) {
        if (pPage->pTexture) {
            // The four samples of a shadow spread it by a texel; each carries a quarter of its strength.
            std::vector<V3DTLVERTEX> shadow;
            shadow.reserve(pPage->aShadows.size() * 4);
            // The sample is the outer loop, so the four corners of a quad stay together, as
            // DrawQuads needs.
            for (int sample = 0; sample < 4; ++sample) {
                for (const ShadowSample& entry : pPage->aShadows) {
                    V3DTLVERTEX vertex = entry.vertex;
                    vertex.u = entry.offsets[sample * 2];
                    vertex.v = entry.offsets[sample * 2 + 1];
                    // A shadow of 0xFF000000 has alpha 255 / 4 = 63 and is drawn as 0x3F000000.
                    const std::uint32_t alpha = (vertex.diffuse >> 24) / 4;
                    vertex.diffuse = (vertex.diffuse & 0x00FFFFFF) | alpha << 24;
                    shadow.push_back(vertex);
                }
            }
            bDrawn &= DrawQuads(*pPage->pTexture, shadow);
            bDrawn &= DrawQuads(*pPage->pTexture, {pPage->aVertices.begin(), pPage->aVertices.size()});
        }
        // Cleared even when drawing failed or there is no texture, so quads do not pile up from
        // frame to frame.
        pPage->aShadows.clear();
        pPage->aVertices.clear();
    }
    return bDrawn;
}

// Draws vertices that come in whole quads of four. The stream is made at the first call with
// something to draw, and its indices serve each later batch.
bool V3DFTFont::DrawQuads(V3DTexture& texture, std::span<const V3DTLVERTEX> vertices)
{
    if (vertices.empty())
        return true;
    if (!m_pStream) {
        m_pStream = std::make_unique<V3DStream>();
        if (!m_pStream->Init(m_pDevice, V3DVT_SCREEN_COLOR_TEX1, kQuadsPerDraw * kVerticesPerQuad,
                             kQuadsPerDraw * static_cast<int>(std::size(kQuadIndices)), V3DSTRM_DEFAULTPOOL,
                             V3DSTRM_STATIC)) {
            m_pStream.reset();
            return false;
        }
        std::uint16_t* pIndex = nullptr;
        if (!m_pStream->LockIndexBuffer(0, 0, &pIndex))
            return false;
        // Quad 2 gets 8, 9, 10, 10, 9, 11. The highest index is 255 * 4 + 3 = 1023, well within 16
        // bits.
        for (int quad = 0; quad < kQuadsPerDraw; ++quad) {
            for (const std::uint16_t corner : kQuadIndices)
                *pIndex++ = static_cast<std::uint16_t>(quad * kVerticesPerQuad + corner);
        }
        m_pStream->UnlockIndexBuffer();
    }

    V3DDevice& device = *m_pDevice;
    const ScopedRenderState blend(device, gpu::RenderState::AlphaBlendEnable, true);
    const ScopedRenderState depth(device, gpu::RenderState::ZEnable, false);
    device.SetDefaultBlend();
    device.SetTextureFilterType(0, gpu::TextureFilter::Point);
    // A shadow sample of a cell at the page's edge lies one texel outside the texture; wrapping
    // would fetch the opposite edge.
    device.SetTextureAddress(0, gpu::TextureAddress::Clamp, gpu::TextureAddress::Clamp);
    texture.Appear(0);
    bool bDrawn = true;
    const int total = static_cast<int>(vertices.size());
    // For 300 quads, 1200 vertices, the batches are 1024 and 176; the second draws 176 / 4 * 2 =
    // 88 triangles. The batch size is a multiple of four, so no quad is split.
    for (int first = 0; first < total; first += kQuadsPerDraw * kVerticesPerQuad) {
        const int count = std::min(total - first, kQuadsPerDraw * kVerticesPerQuad);
        bDrawn &= m_pStream->SetVerts(vertices.data() + first, count);
        m_pStream->Appear(0, true);
        bDrawn &= device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, count, 0, count / kVerticesPerQuad * 2);
    }
    texture.Disappear(0);
    // These are fixed values, not the ones found on entry, so whatever draws next starts with
    // linear filtering and wrapping on stage 0.
    device.SetTextureFilterType(0, gpu::TextureFilter::Linear);
    device.SetTextureAddress(0, gpu::TextureAddress::Wrap, gpu::TextureAddress::Wrap);
    return bDrawn;
}
