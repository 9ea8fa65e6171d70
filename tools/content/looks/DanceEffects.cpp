/*
 * Draws the pictures for the dance's feedback and writes the sprite effects that animate them.
 * AddOrnaments comes first, because the grades, the countdown and the step effect all reuse its
 * ring and spark. AddWord draws each lettering, and a Sprite joins a picture with a list of poses.
 * In a pose the first number is the time in milliseconds until the next one, so the last pose has
 * 0. Everything ends up in the ContentSet under fixed paths.
 */
#include "content/looks/DanceEffects.h"

#include "content/ContentSet.h"
#include "content/art/Lettering.h"
#include "content/looks/Sprite.h"
#include "formats/engine/DdsWriter.h"
#include "formats/engine/TgaWriter.h"
#include "foundation/math/VScalar.h"

#include <cmath>

namespace {

constexpr V3DCOLOR kInk = 0xFF140A2E;
constexpr int kBurstLayer = 4;
constexpr int kWordLayer = 5;

struct Word {
    const char* szFile;
    const char* szText;
    V3DCOLOR light;
    V3DCOLOR dark;
    // A word that gives no count keeps 0, and AddSparks then adds nothing.
    int sparks = 0;
};

constexpr Word kHitGrades[] = {
    {"perfect", "PERFECT", 0xFFFFF3A0, 0xFFFF3D9A, 12},
    {"great", "GREAT", 0xFFE6FF9A, 0xFF18B848, 6},
    {"cool", "COOL", 0xFFC8F4FF, 0xFF2878FF},
    {"bad", "BAD", 0xFFF0D0FF, 0xFF9040D8},
};
// Kept apart from kHitGrades, whose loop gives every entry a ripple and the stamp motion.
constexpr Word kMissGrade = {"miss", "MISS", 0xFFFFB0A0, 0xFFD01020};
constexpr Word kHint = {"hint", "SPACE", 0xFFFFFFFF, 0xFFFFD24A};
constexpr Word kCountdown[] = {
    {"count_3", "3", 0xFFC8F4FF, 0xFF2878FF},
    {"count_2", "2", 0xFFE6FF9A, 0xFF18B848},
    {"count_1", "1", 0xFFFFF3A0, 0xFFFF8A1C},
    {"count_go", "GO!", 0xFFFFF3A0, 0xFFFF3D9A},
};

struct Ornaments {
    Artwork ring;
    Artwork spark;
};

Artwork AddWord(ContentSet& content, const Word& word, float height)
{
    const Lettering lettering(word.szText, height);
    const Shape shape = lettering.GetShape();
    const Point half = lettering.GetHalfSize();
    // All borders scale with the letters: at height 44 a rim is about 3.1. The ink grows by 2
    // rims, and the canvas leaves 4 on each side, so the outline isn't cut off.
    const float rim = height / 14;
    // The fills go from the widest to the narrowest. The white covers all but the outer 1.5 rims
    // of the ink, and the letters cover all but half a rim of the white.
    return AddArtwork(content, word.szFile,
                      Canvas(half.x + 4 * rim, half.y + 4 * rim)
                          .Fill(Grown(shape, 2 * rim), Solid(kInk), 2 * rim)
                          .Fill(Grown(shape, rim / 2), Solid(kColorWhite))
                          .Fill(shape, Gradient(word.light, word.dark, height / 2)));
}

Ornaments AddOrnaments(ContentSet& content)
{
    // The corners alternate between 11 and about 2.8 from the middle, which makes a star with four
    // thin points.
    const Shape star = Polygon({{11, 0}, {2, 2}, {0, 11}, {-2, 2}, {-11, 0}, {-2, -2}, {0, -11}, {2, -2}});
    // Both ornaments are painted in white, so that one picture serves every grade and each sprite
    // brings its own tint.
    return {
        AddArtwork(content, "ring",
                   Canvas(64, 64)
                       .Fill(Outline(Disc(48), 10), Solid(0x90FFFFFF), 18)
                       .Fill(Outline(Disc(52), 3), Solid(kColorWhite), 2)),
        AddArtwork(content, "spark",
                   Canvas(14, 14).Fill(Disc(6), Solid(0x90FFFFFF), 12).Fill(star, Solid(kColorWhite), 1.5f)),
    };
}

Sprite Ripple(const Artwork& ring, V3DCOLOR tint, float lastScale, int delay = 0)
{
    // The ring grows from a quarter of lastScale to all of it within 450 ms.
    return {.artwork = ring,
            .poses = {{450, lastScale / 4}, {0, lastScale, 0}},
            .layer = kBurstLayer,
            .glows = true,
            .tint = tint,
            .delay = delay};
}

/// Sparks that fly out to the rim of an ellipse.
void AddSparks(std::vector<Sprite>& sprites, const Artwork& spark, int count, Point reach, V3DCOLOR tint)
{
    for (int i = 0; i < count; ++i) {
        // The half step centres each spark in its share of the circle. Twelve sparks start at 15
        // degrees and follow every 30, so none flies out exactly level with the word.
        const float angle = kTwoPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const auto along = [&](float part) {
            return Point{std::cos(angle) * reach.x * part, std::sin(angle) * reach.y * part};
        };
        // The sparks slow down on their way: they cover half of the reach in the first 200 ms and
        // only a fifth in the next 400.
        sprites.push_back(
            {.artwork = spark,
             .poses = {{200, 0.6f, 1, along(0.3f)}, {400, 1.5f, 1, along(0.8f), 1}, {0, 0.4f, 0, along(1), 2}},
             .layer = kBurstLayer,
             .glows = true,
             .tint = tint});
    }
}

void AddGradeEffect(ContentSet& content, std::string_view name, std::span<const Sprite> sprites)
{
    AddEffect(content, "grade/" + std::string(name) + ".gfx", SpritePlace::Screen, sprites);
}

void AddGrades(ContentSet& content, const Ornaments& ornaments)
{
    constexpr float kHeight = 44;
    // The word lands large, dips just below its size and settles. Two equal poses in a row hold it
    // still for 600 ms before it leaves; all the steps add up to 1000 ms.
    const std::vector<SpritePose> stamp = {{90, 1.7f, 0.3f}, {70, 0.92f}, {600}, {240}, {0, 1.1f, 0, {0, -24}}};
    for (const Word& grade : kHitGrades) {
        std::vector<Sprite> sprites = {
            Ripple(ornaments.ring, grade.dark, 2.2f),
            {.artwork = AddWord(content, grade, kHeight), .poses = stamp, .layer = kWordLayer}};
        AddSparks(sprites, ornaments.spark, grade.sparks, {220, 90}, grade.light);
        AddGradeEffect(content, grade.szFile, sprites);
    }

    // Also lasts 1000 ms, but the word sinks by 50 and tilts, where a hit moves the other way.
    const std::vector<SpritePose> droop = {{100, 1.3f, 0.3f}, {550}, {350}, {0, 0.9f, 0, {0, 50}, -0.2f}};
    AddGradeEffect(content, kMissGrade.szFile,
                   {{{.artwork = AddWord(content, kMissGrade, kHeight), .poses = droop, .layer = kWordLayer}}});

    // The last pose equals the first, so the 500 ms loop repeats without a jump.
    const std::vector<SpritePose> throb = {{250}, {250, 1.12f, 0.75f}, {0}};
    AddGradeEffect(content, kHint.szFile,
                   {{{.artwork = AddWord(content, kHint, 18), .poses = throb, .layer = kWordLayer, .repeats = true}}});
}

/// Its four counts fill the two seconds before the dance.
void AddCountdown(ContentSet& content, const Ornaments& ornaments)
{
    // The steps add up to 100 + 280 + 120 = 500 ms, the same as kCountMs. If only one of them
    // changes, the counts overlap or leave gaps.
    const std::vector<SpritePose> count = {{100, 1.8f, 0.2f}, {280}, {120, 0.95f}, {0, 0.6f, 0}};
    constexpr int kCountMs = 500;

    // All four counts go into one effect and are set apart by their delays of 0, 500, 1000 and
    // 1500 ms. A ripple of 450 ms is over before the next count starts.
    std::vector<Sprite> sprites;
    int delay = 0;
    for (const Word& word : kCountdown) {
        sprites.push_back(Ripple(ornaments.ring, word.dark, 3.5f, delay));
        sprites.push_back(
            {.artwork = AddWord(content, word, 110), .poses = count, .layer = kWordLayer, .delay = delay});
        delay += kCountMs;
    }
    AddGradeEffect(content, "321go", sprites);
}

void AddStepEffect(ContentSet& content, const Ornaments& ornaments)
{
    // The same picture under a new size, since this effect stands in the world, where the screen's
    // measures would be far too large.
    const Artwork ring{ornaments.ring.name, {0.3f, 0.3f}};
    std::vector<Sprite> sprites = {Ripple(ring, 0xFF60D8FF, 2), Ripple(ring, 0xFFFF60C0, 1.3f, 90)};
    // This must run before the sparks are added, because only the two ripples are to lie flat.
    for (Sprite& ripple : sprites)
        ripple.liesFlat = true;

    // At the middle pose a spark has gone 0.7 of its way in x but 0.8 in y, so its path bends: the
    // first passes (-0.238, 0.16) on its way to (-0.34, 0.2).
    for (const Point end : {Point{-0.34f, 0.2f}, {-0.16f, 0.36f}, {0.14f, 0.4f}, {0.32f, 0.24f}}) {
        sprites.push_back({.artwork = {ornaments.spark.name, {0.08f, 0.08f}},
                           .poses = {{220, 0.5f}, {260, 1, 1, {end.x * 0.7f, end.y * 0.8f}, 1}, {0, 0.4f, 0, end, 2}},
                           .layer = kBurstLayer,
                           .glows = true,
                           .tint = 0xFFFFE070});
    }
    AddEffect(content, "interface/grade/TB_caidian.gfx", SpritePlace::World, sprites);
}

void AddLightAndShadow(ContentSet& content)
{
    // The spot is added and clamped, so its rim must be black. It falls on a pool of the stage's own, and the glow
    // brightens both, so its middle adds only a little light: brighter, the pool under the dancer burns out to white.
    constexpr V3DCOLOR kSpotMiddle = 0xFF242424;
    Canvas spot(32, 32);
    // The black disc of 64 reaches past the corners, about 45 from the middle, so the ground is
    // black everywhere before the light goes on.
    spot.Fill(Disc(64), Solid(kColorBlack)).Fill(Disc(23), Solid(kSpotMiddle), 12);
    content.Add("textures/dev/spotlight.dds", EncodeDds(spot.ToPicture(), image::PixelFormat::A8R8G8B8));

    // No ground is painted here, unlike under the spot: black all around would leave no round
    // shape to see.
    content.Add("Surfaces/ingame/simpleshadow.tga",
                EncodeTga(Canvas(16, 16).Fill(Disc(9), Solid(kColorBlack), 12).ToPicture()));
}

} // namespace

void AddDanceEffects(ContentSet& content)
{
    const Ornaments ornaments = AddOrnaments(content);
    AddGrades(content, ornaments);
    AddCountdown(content, ornaments);
    AddStepEffect(content, ornaments);
    AddLightAndShadow(content);
}
