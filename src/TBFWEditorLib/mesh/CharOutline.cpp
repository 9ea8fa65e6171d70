/*
 * Collects a character's contours and metrics from a font, and lets outlines be thinned or merged.
 * Contours are owned by pointer, so merging hands them over without copying a vertex.
 */
#include "TBFWEditorLib/mesh/CharOutline.h"

#include "TBFWEditorLib/base/FWAssert.h"

bool CharOutline::Create(char16_t character, font::Font& font)
{
    FW_ASSERT(m_aContours.empty());
    const std::optional<font::GlyphOutline> glyph = font.Outline(character);
    if (!glyph)
        return false;

    m_metrics = {glyph->originX, glyph->originY, glyph->width, glyph->height, glyph->advance};
    for (const font::Contour& polygon : glyph->contours) {
        auto pContour = std::make_unique<CharContour>();
        // A contour that cannot be read is left out, and the outline still counts as read.
        if (pContour->Create(polygon))
            m_aContours.push_back(std::move(pContour));
    }
    return true;
}

void CharOutline::Simplify(float fCosLimit, float fMinLength)
{
    for (const auto& pContour : m_aContours)
        pContour->Simplify(fCosLimit, fMinLength);
}

void CharOutline::AppendContour(std::unique_ptr<CharContour> pContour)
{
    FW_ASSERT(pContour);
    m_aContours.push_back(std::move(pContour));
}

void CharOutline::TakeContours(CharOutline& other)
{
    for (auto& pContour : other.m_aContours)
        m_aContours.push_back(std::move(pContour));
    // The moves leave null pointers behind, which must not stay in the list.
    other.m_aContours.clear();
}
