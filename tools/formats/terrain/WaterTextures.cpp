/*
 * Computes the water images from one periodic wave function and returns them as encoded files
 * keyed by path. Ripple sums a few wave trains, and each painter turns that sum into the colour of
 * one point. Paint samples a painter over a square picture, and MakeWaterTextures encodes the
 * results, stepping time from frame to frame for the sequences.
 */
#include "formats/terrain/WaterTextures.h"

#include "formats/engine/BmpWriter.h"
#include "formats/engine/DdsWriter.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DVector.h"
#include "foundation/text/VString.h"

#include <algorithm>

namespace {

constexpr int kSide = 32;

/// A train of waves with whole numbers of crests across the tile, and of turns in the loop.
struct Train {
    // Must stay whole, or the pattern would break at the tile's edge; iTurns likewise, or the last
    // frame would not lead back into the first.
    int iAcross;
    int iDown;
    int iTurns;
    float fPhase;
};

constexpr Train kTrains[] = {{1, 2, 1, 0}, {-2, 1, 1, 1.3f}, {3, -1, -1, 2.9f}, {-1, -3, 2, 4.1f}, {4, 3, -2, 5.3f}};

/// The two slopes in x and y, and the height in z; each from -1 to 1. All arguments run from 0 to 1.
V3DVECTOR3 Ripple(float u, float v, float time)
{
    V3DVECTOR3 sum;
    for (const Train& train : kTrains) {
        const float angle = kTwoPi * (train.iAcross * u + train.iDown * v + train.iTurns * time) + train.fPhase;
        // The height is the sine and the slope its cosine along the direction of travel, so slopes
        // vanish at crests. Dividing by the number of trains then keeps each component within -1
        // to 1.
        sum += V3DNormalize(V3DVECTOR3(train.iAcross, train.iDown, 0)) * std::cos(angle) + g_vAxisZ * std::sin(angle);
    }
    return sum / std::size(kTrains);
}

using Painter = V3DCOLOR (*)(float u, float v, float time);

V3DCOLOR Glints(float u, float v, float time)
{
    // Troughs are cut off before squaring, which would otherwise make them glint like crests.
    const float crest = std::max(Ripple(u, v, time).z, 0.0f);
    return V3DColorRGBA(0.85f, 0.95f, 1, crest * crest * 0.6f);
}

V3DCOLOR Normals(float u, float v, float time)
{
    const V3DVECTOR3 ripple = Ripple(u, v, time);
    // Moves components from -1..1 to 0..1, so a flat spot becomes (0.5, 0.5, 1).
    const V3DVECTOR3 packed = (V3DNormalize({-ripple.x, -ripple.y, 1}) + V3DVECTOR3(1)) / 2;
    return V3DColorRGBA(packed.x, packed.y, packed.z, 1);
}

V3DCOLOR Caustics(float u, float v, float time)
{
    // Bright where the height crosses zero, with a steep falloff: a height of 0.5 leaves 0.5^8,
    // about 0.004.
    const float light = std::pow(1 - std::fabs(Ripple(u, v, time).z), 8.0f);
    return V3DColorRGBA(light, light, light, 1);
}

/// A ragged band that is clear at the top and the bottom, where the texture is clamped.
V3DCOLOR Foam(float u, float v, float)
{
    // Peaks at v = 0.7 and reaches zero 0.25 away, at 0.45 and 0.95.
    const float band = std::max(1 - std::fabs(v - 0.7f) * 4, 0.0f);
    return V3DColorRGBA(1, 1, 1, band * (0.7f + 0.6f * Ripple(2 * u, 2 * v, 0).z));
}

V3DCOLOR CloudySky(float u, float v, float)
{
    const float cloud = 0.3f * Ripple(u, v, 0).z;
    return V3DColorRGBA(0.5f + cloud, 0.7f + cloud, 0.95f, 1);
}

image::Picture Paint(Painter painter, float time = 0)
{
    image::Picture picture(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        // Sampling at pixel centres, from 0.5/32 to 31.5/32, keeps the step across the tile's edge
        // equal to the others.
        for (int x = 0; x < kSide; ++x)
            picture.At(x, y) = painter((x + 0.5f) / kSide, (y + 0.5f) / kSide, time);
    }
    return picture;
}

std::vector<std::uint8_t> ToDds(const image::Picture& picture)
{
    return EncodeDds(picture, image::PixelFormat::A8R8G8B8, 0);
}

} // namespace

std::map<std::string, std::vector<std::uint8_t>> MakeWaterTextures()
{
    struct Sequence {
        const char* szFormat;
        int iCount;
        Painter painter;
    };
    constexpr Sequence kSequences[] = {{"l\\l%d.dds", 30, Glints},
                                       {"waternormal\\water_normal%02d.dds", 29, Normals},
                                       {"caust\\caust%02d.dds", 32, Caustics}};

    const std::string folder = "textures\\water\\";
    std::map<std::string, std::vector<std::uint8_t>> files{{folder + "wave1.dds", ToDds(Paint(Foam))},
                                                           {folder + "waterreflect.bmp", EncodeBmp(Paint(CloudySky))}};
    for (const auto& [szFormat, count, painter] : kSequences) {
        for (int frame = 0; frame < count; ++frame) {
            VString name;
            name.Format(szFormat, frame);
            // Time stops one step short of 1, at 29/30 for 30 frames, because time 1 would repeat
            // frame 0.
            files[folder + std::string(name.View())] = ToDds(Paint(painter, static_cast<float>(frame) / count));
        }
    }
    return files;
}
