/*
 * Builds curves, polygons and rectangles with a graph firework attached, and passes glyphs through
 * an archive and back. StoredGlyph writes a glyph as an object, and LoadedGlyph reads such bytes
 * again through the base class, so one pair serves every shape.
 */
#include "support/TBFWEditorLib/GraphGlyphs.h"

#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"

#include <gtest/gtest.h>

std::unique_ptr<FWGlyphBezier> MakeCurve(std::initializer_list<FWPoint> anchors, int mode)
{
    auto pCurve = std::make_unique<FWGlyphBezier>();
    for (const FWPoint& anchor : anchors) {
        // The same point fills all the handles of an anchor, so the controls lie on the anchor
        // itself.
        VList2<FWPoint> triple;
        for (int i = 0; i < FWGlyphBezier::kHandlesPerAnchor; ++i)
            triple.AddTail(anchor);
        // The index one past the present count appends, which keeps the anchors in the caller's
        // order.
        pCurve->InsertHandle(pCurve->GetHandleCount() + 1, triple);
    }
    // Comes after the loop so that the mode reaches every anchor.
    pCurve->ResetModes(mode);
    AttachGraphFirework(*pCurve);
    return pCurve;
}

std::unique_ptr<FWGlyphPolygon> MakePolygon(std::initializer_list<FWPoint> vertices)
{
    auto pPolygon = std::make_unique<FWGlyphPolygon>();
    VArray<FWPoint> points;
    for (const FWPoint& vertex : vertices)
        points.Add(vertex);
    pPolygon->SetPoints(points);
    AttachGraphFirework(*pPolygon);
    return pPolygon;
}

std::unique_ptr<FWGlyphRectangle> MakeRectangle(const VRect& rect)
{
    auto pRectangle = std::make_unique<FWGlyphRectangle>();
    pRectangle->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    AttachGraphFirework(*pRectangle);
    return pRectangle;
}

void AttachGraphFirework(FWGlyph& glyph)
{
    glyph.Attach(std::make_unique<FWFireworkGraph>(), u"图形");
}

Bytes StoredGlyph(FWGlyph& glyph)
{
    return StoreArchive([&](FWArchive& ar) { ar.WriteObject(glyph); });
}

std::unique_ptr<FWGlyph> LoadedGlyph(ByteView bytes)
{
    std::unique_ptr<FWGlyph> pGlyph;
    const std::optional<FWArchiveCause> cause =
        LoadArchive(bytes, [&](FWArchive& ar) { pGlyph = ar.ReadObjectOf<FWGlyph>(); });
    // The expectation does not stop the test: when reading throws, the caller gets a null glyph.
    EXPECT_EQ(cause, std::nullopt);
    return pGlyph;
}
