/*
 * Shears the outline upright: x stays and y gains a share of x, so points at x = 0 do not move. No
 * box is needed, as nothing is divided by a size.
 */
#include "TBFWEditorLib/art/FWArtTilt.h"

#include "TBFWEditorLib/art/FWArtShaping.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

namespace {

// member, as the archive keeps it, caption, first value, minimum, maximum
constexpr FWArtTilt::Setting kRows[]{
    {&FWArtTiltSettings::iAngle, FWStoredAs::Int32, u"倾斜角度", 30, -60, 60},
};

} // namespace

constinit const FWRuntimeClass FWArtTilt::kRuntimeClass{"FWArtTilt", &FWNewObject<FWArtTilt>, &FWArt::kRuntimeClass};
constinit const FWSettingTable<FWArtTiltSettings> FWArtTilt::kSettings{kRows};

void FWArtTilt::Apply(CharOutline& outline) const
{
    // 30 degrees give about 0.577, so x = 100 rises by about 57.7.
    const double slope = std::tan(m_settings.iAngle * kArtPi / 180);
    MovePoints(outline, [&](double x, double y) { return y + slope * x; });
}
