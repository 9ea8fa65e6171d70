#include "content/looks/Grass.h"

#include "content/ContentSet.h"
#include "formats/engine/TgaWriter.h"
#include "formats/scene/plants/GrassBlade.h"
#include "foundation/math/V3DColor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 64;
constexpr V3DCOLORVALUE kRoot(0xFF2E5A1Cu);
constexpr V3DCOLORVALUE kTip(0xFF9CCB4Eu);

/// Blades that lean from their root and taper to a point: where each stands along the bottom, its lean at the tip
/// and its half width at the root, all in parts of the picture's width.
constexpr float kBlades[][3] = {
    {0.2f, -0.12f, 0.05f}, {0.38f, 0.06f, 0.06f}, {0.5f, -0.04f, 0.07f}, {0.64f, 0.14f, 0.05f}, {0.8f, 0.05f, 0.045f}};

image::Picture PaintTuft()
{
    image::Picture picture(kWidth, kHeight, 0x00000000);
    for (int y = 0; y < kHeight; ++y) {
        const float rise = 1 - (y + 0.5f) / kHeight;
        const auto mix = [&](float root, float tip) { return root + (tip - root) * rise; };
        const V3DCOLORVALUE color(mix(kRoot.r, kTip.r), mix(kRoot.g, kTip.g), mix(kRoot.b, kTip.b), 1);
        for (int x = 0; x < kWidth; ++x) {
            const float across = (x + 0.5f) / kWidth;
            const bool inBlade = std::ranges::any_of(kBlades, [&](const auto& blade) {
                const float centre = blade[0] + blade[1] * rise * rise;
                return std::fabs(across - centre) < blade[2] * (1 - rise);
            });
            if (inBlade)
                picture.At(x, y) = color.ToRGBA();
        }
    }
    return picture;
}

} // namespace

void AddGrass(ContentSet& content)
{
    content.Add("grasses/Textures/tuft.tga", EncodeTga(PaintTuft()));
    const FrameData tuft = GrassBladeFrame(0.5f, 0.45f, 3, "tuft.tga");
    content.Add("grasses/meadow.mox", EncodeFrame(tuft));
    content.Add("grasses/badgrass.mox", EncodeFrame(tuft));
}
