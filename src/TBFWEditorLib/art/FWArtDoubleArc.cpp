#include "TBFWEditorLib/art/FWArtDoubleArc.h"

#include "TBFWEditorLib/art/FWArtShaping.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

namespace {

// member, as the archive keeps it, caption, first value, minimum, maximum
constexpr FWArtDoubleArc::Setting kRows[]{
    {&FWArtDoubleArcSettings::fCurvature, FWStoredAs::Float32, u"曲率系数", 0.5, -1.0, 1.0},
};

} // namespace

constinit const FWRuntimeClass FWArtDoubleArc::kRuntimeClass{"FWArtDoubleArc", &FWNewObject<FWArtDoubleArc>,
                                                             &FWArt::kRuntimeClass};
constinit const FWSettingTable<FWArtDoubleArcSettings> FWArtDoubleArc::kSettings{kRows};

void FWArtDoubleArc::Apply(CharOutline& outline) const
{
    // The bend is measured in halves of the height, which a flat outline does not have.
    const ArtBox box = GetArtBox(outline);
    if (box.height == 0)
        return;
    const double halfWidth = box.width / 2.0;
    const double halfHeight = box.height / 2.0;
    const double centre = (halfWidth * halfWidth - halfHeight * halfHeight) / (2 * halfHeight);
    MovePoints(outline, [&](double x, double y) {
        return y
               * (1
                  + m_settings.fCurvature * (RootOrZero(centre * centre - x * x) - (centre - halfHeight)) / halfHeight);
    });
}
