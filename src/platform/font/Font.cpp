/*
 * Turns characters into metrics, coverage bitmaps or curves by way of FreeType. The two factories
 * at the end make a FreeTypeFont, whose Open picks a face and whose SetSize fixes the em and the
 * cell; a font that fails either step is not handed out. Measure, Render and Outline then all go
 * through Load, which chooses the face, loads the glyph into that face's slot and imitates a
 * missing bold or italic. The next load into the same face overwrites the slot, so each of them
 * copies what it needs before it returns.
 */
#include "platform/font/Font.h"

#include "platform/font/SystemFonts.h"
#include "platform/os/Gbk.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace font {
namespace {

/// FreeType counts in 64ths of a pixel.
constexpr int kUnitsPerPixel = 64;
// From 64ths to 16.16 fixed point: a factor of 1024.
constexpr int kUnitsToFixed = 65536 / kUnitsPerPixel;
// Bounds both the size that is asked for and the em that is worked out from a cell height.
constexpr double kMaxPixels = 4096;

// Rounds towards minus infinity, where an integer division would round towards zero: -1 unit gives
// pixel -1, not 0.
int FloorPixels(FT_Pos units)
{
    return static_cast<int>(std::floor(static_cast<double>(units) / kUnitsPerPixel));
}

int CeilPixels(FT_Pos units)
{
    return -FloorPixels(-units);
}

// Halves go up: 96 units, a pixel and a half, give 2, and -32 give 0.
int RoundPixels(FT_Pos units)
{
    return FloorPixels(units + kUnitsPerPixel / 2);
}

/// Sets the whole-pixel box and the advance of the glyph in the slot.
void MeasureSlot(FT_GlyphSlot slot, GlyphOutline& outline)
{
    // The control box also encloses the off-curve points, so it may be larger than the shape but
    // never cuts it. Its y axis points up: a yMax of 650 and a yMin of -130 give an originY of 11
    // and a height of 11 - (-3) = 14.
    FT_BBox box{};
    FT_Outline_Get_CBox(&slot->outline, &box);
    outline.originX = FloorPixels(box.xMin);
    outline.originY = CeilPixels(box.yMax);
    outline.width = CeilPixels(box.xMax) - outline.originX;
    outline.height = outline.originY - FloorPixels(box.yMin);
    outline.advance = RoundPixels(slot->advance.x);
}

FixedPoint ToFixed(const FT_Vector* point)
{
    return {static_cast<std::int32_t>(point->x * kUnitsToFixed), static_cast<std::int32_t>(point->y * kUnitsToFixed)};
}

// The sums are taken in 64 bits, since two large coordinates could overflow 32.
FixedPoint Midpoint(FixedPoint a, FixedPoint b)
{
    return {static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
            static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2)};
}

/// A run of off-curve points between two on-curve ones stays one curve, as the font stores it: between two
/// quadratic controls an on-curve point lies midway.
class ContourReader {
public:
    // Both ends are inclusive. The outline is only referred to, so it must stay as it is until
    // Read is done.
    ContourReader(const FT_Outline& outline, int first, int last) : m_outline(outline), m_iFirst(first), m_iLast(last)
    {
    }

    // Collects off-curve points in m_curve until an on-curve point ends it. With A on, B and C off
    // and D on, the contour starts at A and holds a quadratic curve of B, C and D, then a line
    // back to A. It can be called only once, as it moves the result out.
    Contour Read()
    {
        // A contour may begin off the curve; then it starts at its last point, or midway to it.
        int from = m_iFirst;
        int to = m_iLast;
        if (IsOn(m_iFirst)) {
            m_contour.start = At(m_iFirst);
            ++from;
        } else if (IsOn(m_iLast) || Tag(m_iLast) == FT_CURVE_TAG_CUBIC) {
            m_contour.start = At(m_iLast);
            --to;
        } else {
            m_contour.start = Midpoint(At(m_iFirst), At(m_iLast));
        }

        for (int i = from; i <= to; ++i) {
            if (IsOn(i))
                EndCurve(At(i));
            else
                AddControl(i);
        }
        // Closes the contour. Controls left over at its end belong to this last curve; without any
        // it is a straight line.
        EndCurve(m_contour.start);
        return std::move(m_contour);
    }

private:
    int Tag(int i) const { return FT_CURVE_TAG(m_outline.tags[i]); }
    bool IsOn(int i) const { return Tag(i) == FT_CURVE_TAG_ON; }
    FixedPoint At(int i) const { return ToFixed(&m_outline.points[i]); }

    void AddControl(int i)
    {
        m_curve.kind = Tag(i) == FT_CURVE_TAG_CUBIC ? Curve::Kind::Cubic : Curve::Kind::Quadratic;
        m_curve.points.push_back(At(i));
    }

    void EndCurve(FixedPoint end)
    {
        if (m_curve.points.empty())
            m_curve.kind = Curve::Kind::Line;
        // The end point comes last, after the controls. The start is not stored, being the end of
        // the curve before, or the contour's start.
        m_curve.points.push_back(end);
        m_contour.curves.push_back(std::move(m_curve));
        // A moved-from curve has no dependable content, so the next one begins from a fresh value.
        m_curve = {};
    }

    const FT_Outline& m_outline;
    int m_iFirst;
    int m_iLast;
    Contour m_contour;
    Curve m_curve;
};

// The outline stores only the last point of each contour: ends of 3 and 7 mean points 0 to 3 and 4
// to 7. An end that runs backwards or past the points rejects the whole outline, before any point
// is read. A glyph without contours, such as a space, gives an empty result and not nullopt.
std::optional<GlyphOutline> ReadOutline(const FT_Outline& outline)
{
    GlyphOutline result;
    int first = 0;
    for (int i = 0; i < outline.n_contours; ++i) {
        const int last = outline.contours[i];
        if (last < first || last >= outline.n_points)
            return std::nullopt;
        result.contours.push_back(ContourReader(outline, first, last).Read());
        first = last + 1;
    }
    return result;
}

// Looks at the pixel and its neighbours, up to eight, and stays inside the bitmap at its edges.
std::uint8_t StrongestAround(const Glyph& glyph, int column, int row)
{
    std::uint8_t strongest = 0;
    for (int y = std::max(row - 1, 0); y <= std::min(row + 1, glyph.height - 1); ++y) {
        for (int x = std::max(column - 1, 0); x <= std::min(column + 1, glyph.width - 1); ++x)
            strongest = std::max(strongest, glyph.coverage[y * glyph.width + x]);
    }
    return strongest;
}

// Folds the letters A to Z only; all other characters must match exactly.
char16_t FoldCase(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool EqualsNoCase(std::u16string_view left, std::u16string_view right)
{
    return std::ranges::equal(left, right, {}, FoldCase, FoldCase);
}

/// The family and full names that the face gives itself, in each of its languages: FreeType's own, from the
/// Latin names, and those of the Windows table, in UTF-16.
std::vector<std::u16string> NamesOf(FT_Face face)
{
    constexpr FT_UShort kWindows = 3, kUnicode = 1;
    constexpr FT_UShort kFamily = 1, kFullName = 4, kTypographicFamily = 16;

    std::vector<std::u16string> names;
    const auto latin = [](const char* szName) { return std::u16string(szName, szName + std::strlen(szName)); };
    if (face->family_name) {
        names.push_back(latin(face->family_name));
        // The last name in the list is still the family here, so this adds the family and the
        // style with a space between.
        if (face->style_name)
            names.push_back(names.back() + u' ' + latin(face->style_name));
    }
    for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face); ++i) {
        FT_SfntName entry{};
        if (FT_Get_Sfnt_Name(face, i, &entry) != 0 || entry.platform_id != kWindows || entry.encoding_id != kUnicode
            || (entry.name_id != kFamily && entry.name_id != kFullName && entry.name_id != kTypographicFamily))
            continue;
        std::u16string& name = names.emplace_back();
        // The table stores the high byte first: 0x5B and 0x8B make 0x5B8B. An odd byte at the end
        // is ignored.
        for (FT_UInt at = 0; at + 1 < entry.string_len; at += 2)
            name += static_cast<char16_t>(entry.string[at] << 8 | entry.string[at + 1]);
    }
    return names;
}

// Fills the rim in the same row order as the coverage. It needs the free pixel on every side that
// MetricsOf adds for outlined fonts, or the rim would be cut off at the box. Coverage is only
// read, so pixels done earlier don't affect later ones. A pixel of 40 beside one of 255 gets a rim
// of 255, while one of 96 or more gets none.
void AddRim(Glyph& glyph)
{
    // A faint edge pixel goes to the rim, or the background would show between the rim and the glyph.
    constexpr std::uint8_t kLeastShownCoverage = 96;

    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const bool shows = glyph.coverage[y * glyph.width + x] >= kLeastShownCoverage;
            glyph.rim.push_back(shows ? 0 : StrongestAround(glyph, x, y));
        }
    }
}

/// Has a FreeType library of its own, so that fonts on different threads share nothing.
class FreeTypeFont final : public Font {
public:
    explicit FreeTypeFont(Style style) : m_style(style)
    {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        m_pLibrary.reset(library);
    }

    bool Open(const std::optional<FontLocation>& location, Size size)
    {
        m_pFace = OpenInstalled(location);
        return SetSize(size);
    }

    bool Open(std::vector<std::uint8_t> file, Size size, std::string_view face)
    {
        // FreeType reads a memory face in place, so the bytes must be here before the first face
        // is opened and must not change afterwards.
        m_aFile = std::move(file);
        m_pFace = OpenInFile(ChooseFace(os::Utf8ToUtf16(face)));
        return SetSize(size);
    }

    int CellHeight() const override { return m_iAscent + m_iDescent; }
    int Ascent() const override { return m_iAscent; }
    // A cell may be lower than the em, so the larger of the two counts; the rim adds a pixel above
    // and below.
    int MaxHeight() const override { return std::max(CellHeight(), CeilPixels(m_emUnits)) + 2 * RimWidth(); }

    int MaxWidth() const override
    {
        // A few fonts claim an advance of many ems, for one ornament.
        const FT_Pos advance = std::clamp(m_pFace->size->metrics.max_advance, m_emUnits, m_emUnits * 3 / 2);
        // The quarter em leaves room for a slant or emboldening. At an em of 16 pixels, or 1024
        // units, a claimed advance of 5000 is cut to 1536; with 256 for the style that makes 28
        // pixels, and 30 with a rim.
        return CeilPixels(advance + (m_style.italic || m_style.bold ? m_emUnits / 4 : 0)) + 2 * RimWidth();
    }

    std::optional<GlyphMetrics> Measure(char32_t character) override
    {
        // Uses the same hinting as Render, so that the metrics fit the bitmap.
        const FT_GlyphSlot slot = Load(character, FT_LOAD_TARGET_LIGHT);
        return slot ? std::optional(MetricsOf(slot)) : std::nullopt;
    }

    std::optional<Glyph> Render(char32_t character) override
    {
        const FT_GlyphSlot slot = Load(character, FT_LOAD_TARGET_LIGHT);
        if (!slot)
            return std::nullopt;

        Glyph glyph{MetricsOf(slot), {}, {}};
        // The new bytes are zero, which matters because FreeType draws into the bitmap without
        // clearing it first. A blank glyph has no bytes and skips the drawing, but still returns
        // its advance.
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
        if (!glyph.coverage.empty() && !Rasterize(slot->outline, glyph))
            return std::nullopt;
        if (m_style.outlined)
            AddRim(glyph);
        return glyph;
    }

    std::optional<GlyphOutline> Outline(char32_t character) override
    {
        // Without hinting the curves keep the font's own shape, not one fitted to the pixel grid.
        // The box measured from them has no rim, and its origin counts from the baseline, not from
        // the top of the cell.
        const FT_GlyphSlot slot = Load(character, FT_LOAD_NO_HINTING);
        if (!slot)
            return std::nullopt;
        std::optional<GlyphOutline> outline = ReadOutline(slot->outline);
        if (outline)
            MeasureSlot(slot, *outline);
        return outline;
    }

private:
    int RimWidth() const { return m_style.outlined ? 1 : 0; }

    /// Null when the file has no such face. Faces stay with the library until it is done.
    FT_Face OpenInFile(FT_Long index) const
    {
        FT_Face face = nullptr;
        return FT_New_Memory_Face(m_pLibrary.get(), m_aFile.data(), std::ssize(m_aFile), index, &face) == 0 ? face
                                                                                                            : nullptr;
    }

    /// The first face of that name, among the first few hundred; else the first.
    FT_Long ChooseFace(std::u16string_view name) const
    {
        // Without a name the first face is taken, and the file isn't opened here at all.
        const FT_Face first = name.empty() ? nullptr : OpenInFile(0);
        if (!first)
            return 0;
        // A collection's own count may claim a face for every four of its bytes.
        constexpr FT_Long kMostFacesSearched = 256;
        const FT_Long count = first->num_faces;
        // Each face is closed once it has been looked at; otherwise all of them would stay open as
        // long as the library.
        FT_Done_Face(first);
        for (FT_Long index = 0; index < std::min(count, kMostFacesSearched); ++index) {
            const FT_Face face = OpenInFile(index);
            // A face that can't be opened is passed over, and the search goes on.
            const bool named = face && std::ranges::any_of(NamesOf(face), [&](std::u16string_view own) {
                                   return EqualsNoCase(own, name);
                               });
            if (face)
                FT_Done_Face(face);
            if (named)
                return index;
        }
        return 0;
    }

    FT_Face OpenInstalled(const std::optional<FontLocation>& location) const
    {
        FT_Face face = nullptr;
        if (!location || FT_New_Face(m_pLibrary.get(), location->diskPath.c_str(), location->faceIndex, &face) != 0)
            return nullptr;
        return face;
    }

    bool SetSize(Size size)
    {
        // The ascender must lie above the descender, because the cell height derived from them is
        // a divisor below.
        if (!m_pFace || !FT_IS_SCALABLE(m_pFace) || m_pFace->ascender <= m_pFace->descender
            || !(size.pixels > 0 && size.pixels <= kMaxPixels))
            return false;

        // With an ascender of 1900, a descender of -500 and 2000 units to the em, a cell is 1.2
        // ems high. A cell of 24 pixels then means an em of 20, which is 1280 units, an ascent of
        // 19 and a descent of 5.
        const double cellInEms = static_cast<double>(m_pFace->ascender - m_pFace->descender) / m_pFace->units_per_EM;
        const double em = size.measure == Size::Measure::Cell ? size.pixels / cellInEms : size.pixels;
        m_emUnits = std::lround(std::min(em, kMaxPixels) * kUnitsPerPixel);
        m_iAscent = static_cast<int>(std::lround(em * m_pFace->ascender / m_pFace->units_per_EM));
        // The descent is what the ascent leaves of the rounded cell. Rounded by itself, it could
        // make the two add up to a pixel more or less.
        m_iDescent = static_cast<int>(std::lround(em * cellInEms)) - m_iAscent;
        return ApplySize(m_pFace);
    }

    // A width of 0 means the same as the height, and resolutions of 0 mean 72 dots per inch, at
    // which a point is a pixel.
    bool ApplySize(FT_Face face) const { return FT_Set_Char_Size(face, 0, m_emUnits, 0, 0) == 0; }

    // Glyph index 0 stands for a character that the face lacks. Such a character is looked up in
    // the Chinese font, and if that lacks it too, the font's own face draws its substitute for
    // missing glyphs. Control characters never leave the own face.
    FT_Face FaceFor(char32_t character)
    {
        if (character < U' ' || FT_Get_Char_Index(m_pFace, character) != 0)
            return m_pFace;
        if (!m_chineseFace) {
            const FT_Face face = OpenInstalled(FindChineseFont());
            // When no fallback can be used, the own face takes its place, so the search isn't
            // repeated for every missing character.
            m_chineseFace = face && ApplySize(face) ? face : m_pFace;
        }
        return FT_Get_Char_Index(*m_chineseFace, character) != 0 ? *m_chineseFace : m_pFace;
    }

    FT_GlyphSlot Load(char32_t character, FT_Int32 hinting)
    {
        const FT_Face face = FaceFor(character);
        // Embedded bitmaps are refused, because measuring, styling and drawing all work on the
        // slot's outline.
        if (FT_Load_Char(face, character, hinting | FT_LOAD_NO_BITMAP) != 0)
            return nullptr;
        // The flags are those of the face in use, since the fallback may lack a style that the
        // main face has, or the reverse.
        if (m_style.bold && !(face->style_flags & FT_STYLE_FLAG_BOLD))
            FT_GlyphSlot_Embolden(face->glyph);
        if (m_style.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC))
            FT_GlyphSlot_Oblique(face->glyph);
        return face->glyph;
    }

    // Moves the box from the baseline, with y up, to the cell's top, with y down. With an ascent
    // of 19, an originY of 11, a height of 14 and a rim of 1, the top is 19 - 11 - 1 = 7 and the
    // height 16. A blank glyph gets no rim and so stays empty. The ascent is the main face's even
    // for a fallback glyph, which keeps both on one baseline.
    GlyphMetrics MetricsOf(FT_GlyphSlot slot) const
    {
        GlyphOutline box;
        MeasureSlot(slot, box);
        const int rim = box.width > 0 ? RimWidth() : 0;
        return {box.advance, box.originX - rim, m_iAscent - box.originY - rim, box.width + 2 * rim,
                box.height + 2 * rim};
    }

    bool Rasterize(FT_Outline& outline, Glyph& glyph) const
    {
        FT_Bitmap bitmap{};
        bitmap.width = glyph.width;
        bitmap.rows = glyph.height;
        // A positive pitch puts the top row first.
        bitmap.pitch = glyph.width;
        bitmap.buffer = glyph.coverage.data();
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        bitmap.num_grays = 256;

        // The bottom edge above the baseline: an ascent of 19, a top of 7 and a height of 16 give
        // -4, so the outline moves up by 4 pixels to start at 0. The move changes the slot itself,
        // so the metrics must have been taken before.
        const int bottom = m_iAscent - glyph.top - glyph.height;
        FT_Outline_Translate(&outline, -glyph.left * kUnitsPerPixel, -bottom * kUnitsPerPixel);
        return FT_Outline_Get_Bitmap(m_pLibrary.get(), &outline, &bitmap) == 0;
    }

    Style m_style;
    // Declared before the library and so destroyed after it, when no face reads the bytes any
    // more.
    std::vector<std::uint8_t> m_aFile;

    /// Owns the faces, which read m_aFile.
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> m_pLibrary{nullptr, FT_Done_FreeType};
    FT_Face m_pFace = nullptr;
    // Empty until a character is first missing; then the fallback, or m_pFace if there is none.
    std::optional<FT_Face> m_chineseFace;

    FT_Pos m_emUnits = 0;
    int m_iAscent = 0;
    int m_iDescent = 0;
};

} // namespace

// The style takes part in the search for a font; what the face found still lacks is imitated in
// Load.
std::unique_ptr<Font> Font::OpenFace(std::string_view face, Size size, Style style)
{
    auto font = std::make_unique<FreeTypeFont>(style);
    return font->Open(FindFont(face, style.bold, style.italic), size) ? std::move(font) : nullptr;
}

std::unique_ptr<Font> Font::OpenFile(std::vector<std::uint8_t> file, Size size, Style style, std::string_view face)
{
    auto font = std::make_unique<FreeTypeFont>(style);
    return font->Open(std::move(file), size, face) ? std::move(font) : nullptr;
}

} // namespace font
