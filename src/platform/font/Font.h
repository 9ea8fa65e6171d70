#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace font {

struct Style {
    bool bold = false;
    bool italic = false;

    /// Glyphs get a rim one pixel wide, and their boxes grow by it.
    bool outlined = false;
};

struct Size {
    enum class Measure { Em, Cell };

    Measure measure = Measure::Em;
    double pixels = 0;

    static Size Em(double pixels) { return {Measure::Em, pixels}; }

    /// From the highest ascender to the lowest descender.
    static Size Cell(double pixels) { return {Measure::Cell, pixels}; }

    /// At 96 dots an inch.
    static Size TenthsOfPoint(int tenths) { return Em(tenths * 96 / 720.0); }
};

/// In pixels. The box is placed from the pen, which stands at the top left of the character's cell; y points down.
struct GlyphMetrics {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// The buffers have a byte for each pixel of the box, top row first.
struct Glyph : GlyphMetrics {
    std::vector<std::uint8_t> coverage;

    /// Of an outlined font only. It is 0 wherever the glyph itself shows.
    std::vector<std::uint8_t> rim;
};

/// Pixels in 16.16, from the pen on the baseline; y points up.
struct FixedPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

/// Begins where the one before it ends. Its points are the control points, if any, and then its end. Between two
/// quadratic control points an on-curve point lies midway.
struct Curve {
    enum class Kind { Line = 1, Quadratic = 2, Cubic = 3 };

    Kind kind = Kind::Line;
    std::vector<FixedPoint> points;
};

/// Closed: the last curve ends at the start.
struct Contour {
    FixedPoint start;
    std::vector<Curve> curves;
};

struct GlyphOutline {
    std::vector<Contour> contours;

    // In whole pixels, with y up: the top left corner of the box round the contours, and its size.
    int originX = 0;
    int originY = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
};

/// A scalable font at one size. A character that it lacks comes from the system's Chinese font. One thread at a time
/// may use it.
class Font {
public:
    /// The face is named in UTF-8; one that is not installed gives the system's nearest. Null on failure.
    static std::unique_ptr<Font> OpenFace(std::string_view face, Size size, Style style = {});

    /// From the bytes of a font file. Null when they are none. Of a file with several faces, the one that calls
    /// itself `face` (UTF-8; a family or full name in any of its languages, ASCII case aside); when none does, the
    /// first.
    static std::unique_ptr<Font> OpenFile(std::vector<std::uint8_t> file, Size size, Style style = {},
                                          std::string_view face = {});

    virtual ~Font() = default;

    virtual int CellHeight() const = 0;

    /// From the top of the cell to the baseline.
    virtual int Ascent() const = 0;

    // A box that holds any ordinary glyph.
    virtual int MaxWidth() const = 0;
    virtual int MaxHeight() const = 0;

    // A character that no font has is the font's box for a missing one. Nothing only for a broken glyph.
    virtual std::optional<GlyphMetrics> Measure(char32_t character) = 0;
    virtual std::optional<Glyph> Render(char32_t character) = 0;
    virtual std::optional<GlyphOutline> Outline(char32_t character) = 0;
};

} // namespace font
