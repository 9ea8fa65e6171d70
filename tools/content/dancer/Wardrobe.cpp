/*
 * Paints the body's and the face's textures and makes the mappings that place surfaces on them.
 * The body's texture is a row of upright strips: PaintFabrics colours them from a palette by way
 * of FabricsOf and ColorAt, and Wearing points a surface at one of them. Both sides rely on the
 * strip constants and on the order of Fabric, so a new fabric needs its entry at the same place in
 * both lists. Since each outfit has the same layout, a mesh can wear either picture unchanged.
 * PaintFace and FaceAround are tied together in the same way by the face constants.
 */
#include "content/dancer/Wardrobe.h"

#include "content/art/Canvas.h"
#include "foundation/math/VScalar.h"

#include <algorithm>

namespace {

constexpr V3DCOLOR kSkin = 0xFFFFDCC4;
constexpr V3DCOLOR kWhite = 0xFFFAF8FF;
constexpr V3DCOLOR kPink = 0xFFFF4F93;
constexpr V3DCOLOR kTeal = 0xFF1FC4D0;
constexpr V3DCOLOR kDeepTeal = 0xFF1488B8;
constexpr V3DCOLOR kPlum = 0xFF4B3A86;
constexpr V3DCOLOR kGold = 0xFFFFD04A;
constexpr V3DCOLOR kChestnut = 0xFFA8502E;
constexpr V3DCOLOR kCopper = 0xFFE8894A;
constexpr V3DCOLOR kLash = 0xFF38201E;

// Sixteen strips of 16 pixels make a picture 256 wide. The nine fabrics fill 144 columns, and the
// rest keeps the skin colour.
constexpr int kStripCount = 16;
constexpr int kStripWidth = 16;
constexpr int kStripLength = 256;

/// The colour at one v. Between two of them it blends.
struct Stop {
    float v;
    V3DCOLOR color;
};

/// The colours that an outfit is made of; skin and the rest stay.
struct Palette {
    V3DCOLOR hair, hairLight, main, trim, skirt, skirtDeep, leggings;
};

/// In the order of `Outfit`.
constexpr Palette kPalettes[] = {
    {kChestnut, kCopper, kPink, kGold, kTeal, kDeepTeal, kPlum},
    {0xFF2A2238, 0xFF5A4A78, 0xFF3F6FE0, 0xFFF2F2F2, 0xFFB070E0, 0xFF6A3AA8, 0xFF2A2A3A},
};

/// In the order of `Fabric`.
std::vector<std::vector<Stop>> FabricsOf(const Palette& colors)
{
    // Two stops close together make a hard edge, two far apart a slow blend. A gap of 0.01 is
    // about two and a half of the 256 pixels. Each list must start at 0 and end at 1, as ColorAt
    // has no answer outside its stops.
    return {
        {{0, kSkin}, {1, kSkin}},
        {{0, colors.hair}, {0.3f, colors.hair}, {0.4f, colors.hairLight}, {0.5f, colors.hair}, {1, colors.hairLight}},
        {{0, kSkin},
         {0.24f, kSkin},
         {0.245f, kWhite},
         {0.33f, kWhite},
         {0.335f, colors.main},
         {0.70f, colors.main},
         {0.705f, kWhite},
         {1, kWhite}},
        {{0, kWhite}, {0.76f, kWhite}, {0.77f, colors.main}, {1, colors.main}},
        {{0, colors.trim},
         {0.2f, colors.trim},
         {0.21f, colors.skirtDeep},
         {0.76f, colors.skirt},
         {0.77f, kWhite},
         {0.83f, kWhite},
         {0.84f, colors.skirt},
         {1, colors.skirt}},
        {{0, colors.leggings}, {1, colors.leggings}},
        {{0, colors.main}, {0.3f, colors.main}, {0.31f, kWhite}, {1, kWhite}},
        {{0, kWhite}, {0.7f, kWhite}, {0.71f, colors.main}, {1, colors.main}},
        {{0, colors.trim}, {1, colors.trim}},
    };
}

V3DCOLOR ColorAt(const std::vector<Stop>& stops, float v)
{
    // The search leaves out the last stop, so `next` always points at a real one, and the stop at
    // 0 guarantees one before it. In the hair, v = 0.35 falls between 0.3 and 0.4, which gives t =
    // 0.5.
    const auto next = std::ranges::upper_bound(stops.begin(), stops.end() - 1, v, {}, &Stop::v);
    const float t = (v - next[-1].v) / (next->v - next[-1].v);
    return V3DColorWithAlpha(V3DLerp(V3DCOLORVALUE(next[-1].color), V3DCOLORVALUE(next->color), t).ToRGBA(),
                             kColorChannelMax);
}

/// The face is painted in these units, of which the picture has `kFaceHalfSize` to each side.
constexpr float kFaceUnit = 0.0025f;
// The picture is 128 units wide and so covers 128 * 0.0025 = 0.32 of the model's space.
constexpr float kFaceHalfSize = 64;

Shape Oval(Point center, float halfWidth, float halfHeight)
{
    return [=](Point point) {
        const Point scaled{(point.x - center.x) / halfWidth, (point.y - center.y) / halfHeight};
        // Negative inside, zero on the rim and positive outside. It is a true distance only along
        // the shorter half axis: for an oval of 8 by 4, a point 12 to the side gives (1.5 - 1) * 4
        // = 2, though it is 4 away.
        return (scaled.Length() - 1) * std::min(halfWidth, halfHeight);
    };
}

/// What is left of a shape beside a copy of it that is moved down.
Shape Crescent(const Shape& shape, float down)
{
    // The larger of the two values is negative only inside the shape and outside its copy. A
    // negative `down` moves the copy up and leaves the lower edge.
    return [shape, copy = Moved(shape, {0, down})](Point point) { return std::max(shape(point), -copy(point)); };
}

void PaintEye(Canvas& canvas, float side)
{
    // `side` is -1 or 1 and mirrors the eye. Later fills cover earlier ones, so the order runs
    // from the lash to the highlight. The highlight's extra -3 is not mirrored, which puts the
    // glint on the same side of both eyes.
    const float x = 21 * side;
    canvas.Fill(Oval({x + 9 * side, 26}, 8, 4), Solid(0x70FF7C8C), 7)
        .Fill(Crescent(Oval({x, -9}, 12, 6), 2), Solid(kChestnut))
        .Fill(Oval({x + side, 6}, 13.5f, 13), Solid(kLash))
        .Fill(Oval({x, 9}, 11.5f, 11.5f), Solid(kWhite))
        .Fill(Oval({x - side, 8}, 8.5f, 11.5f), Gradient(0xFF000030, 0xFF22A0C0, 18))
        .Fill(Oval({x - side, 7}, 4.5f, 6.5f), Solid(0xFF101830))
        .Fill(Oval({x - side - 3, 3}, 3, 3), Solid(kWhite));
}

} // namespace

Mapping Wearing(Fabric fabric)
{
    // Sampling the middle of a strip keeps the neighbours' colours out when the texture is
    // filtered. Top has index 2, so 2.5 / 16 = 0.156, which is pixel 40 in the strip from 32 to
    // 47.
    const float middle = (static_cast<float>(fabric) + 0.5f) / kStripCount;

    // The ends stay clear of the edge, across which the texture would wrap.
    static constexpr float kMargin = 0.02f;
    return [middle](const V3DVECTOR3&, float, float v) {
        return TexCoord{middle, std::clamp(v, kMargin, 1 - kMargin)};
    };
}

image::Picture PaintFabrics(Outfit outfit)
{
    const std::vector<std::vector<Stop>> fabrics = FabricsOf(kPalettes[static_cast<std::size_t>(outfit)]);
    image::Picture picture(kStripCount * kStripWidth, kStripLength, kSkin);
    for (int y = 0; y < kStripLength; ++y) {
        for (int x = 0; x < std::ssize(fabrics) * kStripWidth; ++x)
            picture.At(x, y) = ColorAt(fabrics[static_cast<std::size_t>(x / kStripWidth)], (y + 0.5f) / kStripLength);
    }
    return picture;
}

Mapping FaceAround(const V3DVECTOR3& center)
{
    // Behind the ears the sides of the picture, which are plain skin, are drawn out.
    return [center](const V3DVECTOR3& point, float u, float) {
        const V3DVECTOR3 place = (point - center) / (2 * kFaceHalfSize * kFaceUnit);
        // x is negated because her left, at -x, belongs on the right of the picture. Behind the
        // head, u below 0.5 means her left, as in Ellipsoid, and gets the fixed 0.95; the other
        // half gets 0.05. A head whose u runs the other way would swap them.
        const float x = place.z >= 0 ? -place.x : u < 0.5f ? 0.45f : -0.45f;
        return TexCoord{0.5f + x, 0.5f - place.y};
    };
}

image::Picture PaintFace()
{
    Canvas canvas(kFaceHalfSize, kFaceHalfSize);
    // The disc's radius of 128 reaches beyond the corners, about 91 from the middle, so skin
    // covers the whole picture before the features go on.
    canvas.Fill(Disc(2 * kFaceHalfSize), Solid(kSkin));
    PaintEye(canvas, -1);
    PaintEye(canvas, 1);
    // The mouth's copy is moved up by 5.5, which leaves the lower rim of the oval as a smile.
    canvas.Fill(Oval({0, 25}, 2, 1.2f), Solid(0xFFE8A890), 1)
        .Fill(Crescent(Oval({0, 33}, 9, 8), -5.5f), Solid(0xFFD8405C));
    return canvas.ToPicture();
}
