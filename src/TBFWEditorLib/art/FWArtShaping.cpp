/*
 * Shared helpers for the text-art styles: a style measures the outline's box, then reshapes it in
 * place by giving each point a new y; x stays.
 */
#include "TBFWEditorLib/art/FWArtShaping.h"

#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

ArtBox GetArtBox(const CharOutline& outline)
{
    const VRect box = GetOutlineBoundingRect(outline);
    return ArtBox{box.left, box.top, box.Width(), box.Height()};
}

void MovePoints(CharOutline& outline, const std::function<double(double x, double y)>& shape)
{
    for (const auto& pContour : outline.GetContours()) {
        for (CharVertex& vertex : pContour->GetVertices())
            vertex.y = shape(vertex.x, vertex.y);
    }
}

double RootOrZero(double value)
{
    // A NaN fails the comparison too and gives 0.
    return value > 0.0 ? std::sqrt(value) : 0.0;
}
