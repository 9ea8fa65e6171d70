#include "TBFWEditorLib/art/FWArtStepScale.h"

#include "TBFWEditorLib/art/FWArtShaping.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

constinit const FWRuntimeClass FWArtStepScale::kRuntimeClass{"FWArtStepScale", &FWNewObject<FWArtStepScale>,
                                                             &FWArt::kRuntimeClass};

void FWArtStepScale::Serialize(FWArchive& ar)
{
    FWArt::Serialize(ar);
    ar.Value(m_fLeftScale);
    ar.Value(m_fRightScale);
}

void FWArtStepScale::Apply(CharOutline& outline) const
{
    const std::optional<ArtBox> box = GetArtBox(outline);
    if (!box)
        return;
    const double middle = (m_fLeftScale + m_fRightScale) / 2.0;
    const double slope = (static_cast<double>(m_fRightScale) - m_fLeftScale) / box->width;
    MovePoints(outline, [&](double x, double y) { return y * (middle + slope * x); });
}

void FWArtStepScale::FillParams(FWPropertyRows& rows) const
{
    AddFloatRow(rows, m_fLeftScale, 0.0f, 2.0f, u"左端放缩比例");
    AddFloatRow(rows, m_fRightScale, 0.0f, 2.0f, u"右端放缩比例");
}

void FWArtStepScale::TakeParams(const FWPropertyRows& rows)
{
    TakeFloatRow(rows, 0, m_fLeftScale);
    TakeFloatRow(rows, 1, m_fRightScale);
}
