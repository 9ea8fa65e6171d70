#include "TBFWEditorLib/art/FWArtArc.h"

#include "TBFWEditorLib/art/FWArtShaping.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

constinit const FWRuntimeClass FWArtArc::kRuntimeClass{"FWArtArc", &FWNewObject<FWArtArc>, &FWArt::kRuntimeClass};

void FWArtArc::Serialize(FWArchive& ar)
{
    FWArt::Serialize(ar);
    ar.Value(m_iAngle);
}

void FWArtArc::Apply(CharOutline& outline) const
{
    const std::optional<ArtBox> box = GetArtBox(outline);
    if (!box || m_iAngle == 0)
        return;
    const double side = m_iAngle > 0 ? 1.0 : -1.0;
    const double halfWidth = box->width / 2.0;
    const double radius = halfWidth / std::sin(m_iAngle / 2.0 * kArtPi / 180);
    const double rise = RootOrZero(radius * radius - halfWidth * halfWidth);
    MovePoints(outline,
               [&](double x, double y) { return y + side * RootOrZero(radius * radius - x * x) - side * rise; });
}

void FWArtArc::FillParams(FWPropertyRows& rows) const
{
    AddIntRow(rows, m_iAngle, -170, 170, u"张角");
}

void FWArtArc::TakeParams(const FWPropertyRows& rows)
{
    TakeIntRow(rows, 0, m_iAngle);
}
