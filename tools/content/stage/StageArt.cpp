#include "content/stage/StageArt.h"

#include "content/ContentSet.h"
#include "content/stage/StageLayout.h"
#include "formats/engine/DdsWriter.h"
#include "formats/engine/TgaWriter.h"
#include "foundation/math/V3DColor.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kLayerSide = 128;
constexpr int kTileSide = 64;
constexpr int kScreenWidth = 256;
constexpr int kScreenHeight = 144;

template <class ColorAt>
image::Picture Paint(int width, int height, ColorAt colorAt)
{
    image::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.At(x, y) = colorAt((x + 0.5f) / width, (y + 0.5f) / height).ToRGBA();
    }
    return picture;
}

/// Noise that repeats after one unit both ways, so that a layer tiles without a seam.
float TiledNoise(float u, float v, int cells)
{
    return stage::Noise(u * cells, v * cells, cells);
}

image::Picture Layer(V3DCOLORVALUE dark, V3DCOLORVALUE light, int coarse, int fine)
{
    return Paint(kLayerSide, kLayerSide, [&](float u, float v) {
        const float mix = 0.6f * TiledNoise(u, v, coarse) + 0.4f * TiledNoise(u, v, fine);
        return V3DLerp(dark, light, mix);
    });
}

/// A glass tile with a bevelled rim and a glow in its middle; the floor's vertex colours tint it.
image::Picture Tile()
{
    return Paint(kTileSide, kTileSide, [](float u, float v) {
        const float edge = std::min({u, v, 1 - u, 1 - v});
        const float rim = edge < 0.06f ? 0.35f : edge < 0.1f ? 0.95f : 0;
        const float glow = 1 - std::hypot(u - 0.5f, v - 0.5f) * 1.1f;
        const float body = 0.55f + 0.35f * glow * glow;
        const float shade = rim > 0 ? rim : body;
        return V3DCOLORVALUE(shade, shade, shade, 1);
    });
}

/// Dark panels with thin light seams, for the backdrop and the towers.
image::Picture Panel()
{
    return Paint(kTileSide, kTileSide, [](float u, float v) {
        const bool seam = std::fmod(u * 4, 1.0f) < 0.04f || std::fmod(v * 4, 1.0f) < 0.04f;
        const float shade = seam ? 0.8f : 0.32f + 0.06f * std::sin(v * 25.0f);
        return V3DCOLORVALUE(shade * 0.9f, shade * 0.92f, shade, 1);
    });
}

/// What the screen shows until the game gives it its picture: bars of colour behind a ring.
image::Picture Screen()
{
    return Paint(kScreenWidth, kScreenHeight, [](float u, float v) {
        const V3DCOLORVALUE top(0.1f, 0.05f, 0.3f, 1);
        const V3DCOLORVALUE bottom(0.85f, 0.2f, 0.55f, 1);
        V3DCOLORVALUE color = V3DLerp(top, bottom, v);
        const float aspect = static_cast<float>(kScreenWidth) / kScreenHeight;
        const float ring = std::abs(std::hypot((u - 0.5f) * aspect, v - 0.5f) - 0.3f);
        if (ring < 0.03f)
            color = V3DLerp(V3DCOLORVALUE(1, 0.95f, 0.7f, 1), color, ring / 0.03f);
        const float bar = std::floor(u * 16);
        if (v > 0.88f && std::fmod(bar, 2.0f) == 0)
            color = V3DLerp(color, V3DCOLORVALUE(0.3f, 0.9f, 1, 1), 0.7f);
        return color;
    });
}

/// A soft round pool of light in the middle of a dark square. The game lights the floor only within a short way of
/// where a spot aims, so the pool stays well inside the picture, which the beam spreads over more than that.
image::Picture Spot()
{
    constexpr float kPoolRadius = 0.2f;
    // The pool adds to a floor that the sun lights or that glows at night, the dancer's own spot adds to it and the
    // glow brightens them all: any brighter, and its middle burns out to white.
    constexpr float kPoolLight = 0.34f;
    return Paint(kTileSide, kTileSide, [](float u, float v) {
        const float distance = std::min(std::hypot(u - 0.5f, v - 0.5f) / kPoolRadius, 1.0f);
        const float light = kPoolLight * (1 - distance * distance);
        return V3DCOLORVALUE(light, light, light, light);
    });
}

/// The script that the screen's mesh names: one stage, which shows the screen texture.
ContentSet::Bytes ScreenScript()
{
    // Doubled, as the scenery's plain images are.
    const std::string script =
        std::string("version 2\r\nscreen_stage\r\n{\r\n{\r\ntexture TEX_NORMAL ") + stage::kScreenTexture
        + "\r\ncolorop TOP_MODULATE2X\r\ncolorarg1 TA_TEXTURE\r\ncolorarg2 TA_DIFFUSE\r\n}\r\n}\r\n";
    return {script.begin(), script.end()};
}

void AddDds(ContentSet& content, const char* szPath, const image::Picture& picture)
{
    content.Add(szPath, EncodeDds(picture, image::PixelFormat::X8R8G8B8));
}

} // namespace

void AddStageArt(ContentSet& content)
{
    AddDds(content, stage::kGrassLayer, Layer(V3DCOLORVALUE(0xFF35602Au), V3DCOLORVALUE(0xFF7FA84Au), 4, 16));
    AddDds(content, stage::kSandLayer, Layer(V3DCOLORVALUE(0xFFA8925Eu), V3DCOLORVALUE(0xFFE0CF9Au), 6, 24));
    AddDds(content, stage::kRockLayer, Layer(V3DCOLORVALUE(0xFF5E5A58u), V3DCOLORVALUE(0xFFA39C92u), 3, 20));
    content.Add(stage::kTileTexture, EncodeTga(Tile(), false));
    content.Add(stage::kPanelTexture, EncodeTga(Panel(), false));
    content.Add(stage::kScreenTexture, EncodeTga(Screen(), false));
    content.Add("Shaders\\screen_stage.sdr", ScreenScript());
    content.Add(stage::kSpotTexture, EncodeTga(Spot()));
}
