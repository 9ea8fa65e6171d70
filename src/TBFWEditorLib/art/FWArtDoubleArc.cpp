#include "TBFWEditorLib/art/FWArtDoubleArc.h"

#include "TBFWEditorLib/art/FWArtShaping.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

constinit const FWRuntimeClass FWArtDoubleArc::kRuntimeClass{"FWArtDoubleArc", &FWNewObject<FWArtDoubleArc>,
                                                             &FWArt::kRuntimeClass};

void FWArtDoubleArc::Serialize(FWArchive& ar)
{
    FWArt::Serialize(ar);
    ar.Value(m_fCurvature);
}

void FWArtDoubleArc::Apply(CharOutline& outline) const
{
    const std::optional<ArtBox> box = GetArtBox(outline);
    if (!box)
        return;
    const double halfWidth = box->width / 2.0;
    const double halfHeight = box->height / 2.0;
    const double centre = (halfWidth * halfWidth - halfHeight * halfHeight) / (2 * halfHeight);
    MovePoints(outline, [&](double x, double y) {
        return y * (1 + m_fCurvature * (RootOrZero(centre * centre - x * x) - (centre - halfHeight)) / halfHeight);
    });
}

void FWArtDoubleArc::FillParams(FWPropertyRows& rows) const
{
    AddFloatRow(rows, m_fCurvature, -1.0f, 1.0f, u"曲率系数");
}

void FWArtDoubleArc::TakeParams(const FWPropertyRows& rows)
{
    TakeFloatRow(rows, 0, m_fCurvature);
}
