/*
 * Scales each point's y by a factor that changes linearly with x. Apply takes the width from the
 * outline's box, turns the two end factors into a line, and hands that line to MovePoints.
 */
#include "TBFWEditorLib/art/FWArtStepScale.h"

#include "TBFWEditorLib/art/FWArtShaping.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

namespace {

// member, as the archive keeps it, caption, first value, minimum, maximum
constexpr FWArtStepScale::Setting kRows[]{
    {&FWArtStepScaleSettings::fLeftScale, FWStoredAs::Float32, u"左端放缩比例", 0.5, 0.0, 2.0},
    {&FWArtStepScaleSettings::fRightScale, FWStoredAs::Float32, u"右端放缩比例", 1.5, 0.0, 2.0},
};

} // namespace

constinit const FWRuntimeClass FWArtStepScale::kRuntimeClass{"FWArtStepScale", &FWNewObject<FWArtStepScale>,
                                                             &FWArt::kRuntimeClass};
constinit const FWSettingTable<FWArtStepScaleSettings> FWArtStepScale::kSettings{kRows};

void FWArtStepScale::Apply(CharOutline& outline) const
{
    const ArtBox box = GetArtBox(outline);
    if (box.width == 0)
        return;
    const double middle = (m_settings.fLeftScale + m_settings.fRightScale) / 2.0;
    // With 0.5 and 1.5 and a width of 200, middle is 1 and slope 0.005: x = -100 gives 0.5, x =
    // 100 gives 1.5.
    const double slope = (static_cast<double>(m_settings.fRightScale) - m_settings.fLeftScale) / box.width;
    MovePoints(outline, [&](double x, double y) { return y * (middle + slope * x); });
}
