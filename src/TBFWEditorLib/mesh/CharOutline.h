#pragma once

#include "TBFWEditorLib/mesh/CharContour.h"

#include <memory>
#include <vector>

/// Closed contours in the plane, with y up for a glyph of a font; a glyph of the board fills in its own shapes.
class CharOutline {
public:
    /// Of the last character read, in whole pixels from the pen, y up.
    struct GlyphMetrics {
        int originX = 0; ///< the left of the box round the contours
        int originY = 0; ///< its top
        int width = 0;
        int height = 0;
        int advance = 0; ///< how far the pen moves on
    };

    CharOutline() = default;
    CharOutline(CharOutline&&) = default;
    CharOutline& operator=(CharOutline&&) = default;
    virtual ~CharOutline() = default;

    /// Reads the character's outline from the font, into an outline without contours. False when the font has
    /// none; a blank character gives no contours and true.
    bool Create(char16_t character, font::Font& font);

    void Simplify(float fCosLimit, float fMinLength);

    void AppendContour(std::unique_ptr<CharContour> pContour);
    /// Moves every contour of the other outline to the end of this one.
    void TakeContours(CharOutline& other);

    const std::vector<std::unique_ptr<CharContour>>& GetContours() const { return m_aContours; }
    const GlyphMetrics& GetGlyphMetrics() const { return m_metrics; }

private:
    std::vector<std::unique_ptr<CharContour>> m_aContours;
    GlyphMetrics m_metrics;
};
