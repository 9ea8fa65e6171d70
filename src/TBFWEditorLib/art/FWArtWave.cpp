#include "TBFWEditorLib/art/FWArtWave.h"

#include "TBFWEditorLib/art/FWArtShaping.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

constinit const FWRuntimeClass FWArtWave::kRuntimeClass{"FWArtWave", &FWNewObject<FWArtWave>, &FWArt::kRuntimeClass};

void FWArtWave::Serialize(FWArchive& ar)
{
    FWArt::Serialize(ar);
    // One byte, read back with its sign.
    ar.ValueAs<std::int8_t>(m_iCount);
    ar.Value(m_fHeightRatio);
}

void FWArtWave::Apply(CharOutline& outline) const
{
    const std::optional<ArtBox> box = GetArtBox(outline);
    if (!box)
        return;
    const double amplitude = box->height * m_fHeightRatio / 2;
    MovePoints(outline,
               [&](double x, double y) { return y + std::sin(m_iCount * kArtPi * x / box->width) * amplitude; });
}

void FWArtWave::FillParams(FWPropertyRows& rows) const
{
    AddIntRow(rows, m_iCount, 1, 4, u"波浪个数");
    AddFloatRow(rows, m_fHeightRatio, 0.0f, 1.0f, u"波浪高度比例");
}

void FWArtWave::TakeParams(const FWPropertyRows& rows)
{
    TakeIntRow(rows, 0, m_iCount);
    TakeFloatRow(rows, 1, m_fHeightRatio);
}
