#include "TBFWEditorLib/art/FWArtWave.h"

#include "TBFWEditorLib/art/FWArtShaping.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cmath>

namespace {

// member, as the archive keeps it, caption, first value, minimum, maximum
constexpr FWArtWave::Setting kRows[]{
    // One byte, read back with its sign: a count of 200 comes back as -56.
    {&FWArtWaveSettings::iCount, FWStoredAs::SignedByte, u"波浪个数", 2, 1, 4},
    {&FWArtWaveSettings::fHeightRatio, FWStoredAs::Float32, u"波浪高度比例", 0.5, 0.0, 1.0},
};

} // namespace

constinit const FWRuntimeClass FWArtWave::kRuntimeClass{"FWArtWave", &FWNewObject<FWArtWave>, &FWArt::kRuntimeClass};
constinit const FWSettingTable<FWArtWaveSettings> FWArtWave::kSettings{kRows};

void FWArtWave::Apply(CharOutline& outline) const
{
    const ArtBox box = GetArtBox(outline);
    if (box.width == 0)
        return;
    const double amplitude = box.height * m_settings.fHeightRatio / 2;
    MovePoints(outline, [&](double x, double y) {
        return y + std::sin(m_settings.iCount * kArtPi * x / box.width) * amplitude;
    });
}
