#include "TBFWEditorLib/art/FWArtTilt.h"

#include "TBFWEditorLib/art/FWArtShaping.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

constinit const FWRuntimeClass FWArtTilt::kRuntimeClass{"FWArtTilt", &FWNewObject<FWArtTilt>, &FWArt::kRuntimeClass};

void FWArtTilt::Serialize(FWArchive& ar)
{
    FWArt::Serialize(ar);
    ar.Value(m_iAngle);
}

void FWArtTilt::Apply(CharOutline& outline) const
{
    const std::optional<ArtBox> box = GetArtBox(outline);
    if (!box)
        return;
    const double slope = std::tan(m_iAngle * kArtPi / 180);
    MovePoints(outline, [&](double x, double y) { return y + slope * x; });
}

void FWArtTilt::FillParams(FWPropertyRows& rows) const
{
    AddIntRow(rows, m_iAngle, -60, 60, u"倾斜角度");
}

void FWArtTilt::TakeParams(const FWPropertyRows& rows)
{
    TakeIntRow(rows, 0, m_iAngle);
}
