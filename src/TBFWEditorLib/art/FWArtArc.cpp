#include "TBFWEditorLib/art/FWArtArc.h"

#include "TBFWEditorLib/art/FWArtShaping.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

namespace {

// member, as the archive keeps it, caption, first value, minimum, maximum
constexpr FWArtArc::Setting kRows[]{
    {&FWArtArcSettings::iAngle, FWStoredAs::Int32, u"张角", 45, -170, 170},
};

} // namespace

constinit const FWRuntimeClass FWArtArc::kRuntimeClass{"FWArtArc", &FWNewObject<FWArtArc>, &FWArt::kRuntimeClass};
constinit const FWSettingTable<FWArtArcSettings> FWArtArc::kSettings{kRows};

void FWArtArc::Apply(CharOutline& outline) const
{
    const ArtBox box = GetArtBox(outline);
    if (box.width == 0 || m_settings.iAngle == 0)
        return;
    const double side = m_settings.iAngle > 0 ? 1.0 : -1.0;
    const double halfWidth = box.width / 2.0;
    const double radius = halfWidth / std::sin(m_settings.iAngle / 2.0 * kArtPi / 180);
    const double rise = RootOrZero(radius * radius - halfWidth * halfWidth);
    MovePoints(outline,
               [&](double x, double y) { return y + side * RootOrZero(radius * radius - x * x) - side * rise; });
}
