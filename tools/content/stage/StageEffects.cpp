/*
 * Draws three small white pictures and builds the stage's four looping effects from them.
 * AddStageEffects adds the pictures first and hands them to each effect, which sizes and tints
 * them for its own sprites. Positions are relative to the spot where the scene places the effect.
 * Stage.cpp refers to the effects by file name, so a renamed file has to be renamed there as well.
 */
#include "content/stage/StageEffects.h"

#include "content/looks/Sprite.h"
#include "foundation/math/VScalar.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kGlowLayer = 4;

struct Artworks {
    Artwork glow;
    Artwork ring;
    Artwork spark;
};

Artworks AddArtworks(ContentSet& content)
{
    // Points at 12 from the centre alternate with notches at (2, 2), which makes a slim star with
    // four rays.
    const Shape star = Polygon({{12, 0}, {2, 2}, {0, 12}, {-2, 2}, {-12, 0}, {-2, -2}, {0, -12}, {2, -2}});
    // The values fill Artworks by position. All three have the same type, so swapping two would
    // still compile and give the effects the wrong pictures.
    return {
        AddArtwork(content, "stage_glow",
                   Canvas(32, 32).Fill(Disc(26), Solid(0x50FFFFFF), 24).Fill(Disc(8), Solid(0xE0FFFFFF), 8)),
        AddArtwork(content, "stage_ring",
                   Canvas(64, 64)
                       .Fill(Outline(Disc(50), 6), Solid(0xA0FFFFFF), 12)
                       .Fill(Outline(Disc(50), 2), Solid(kColorWhite), 2)),
        AddArtwork(content, "stage_spark",
                   Canvas(16, 16).Fill(Disc(7), Solid(0x80FFFFFF), 10).Fill(star, Solid(kColorWhite), 1.5f)),
    };
}

Artwork Sized(const Artwork& artwork, float halfSize)
{
    // Keeps the picture's name and replaces only its size, so one stored picture serves sprites of
    // several sizes: the spark is used at 0.5, 0.12 and 0.16.
    return {artwork.name, {halfSize, halfSize}};
}

/// A soft light that breathes, for the lamps on the towers.
void AddLampGlow(ContentSet& content, const Artworks& art)
{
    const std::vector<Sprite> sprites = {
        {.artwork = Sized(art.glow, 1.6f),
         .poses = {{900, 1, 0.8f}, {900, 1.15f, 1}, {0, 1, 0.8f}},
         .layer = kGlowLayer,
         .glows = true,
         .tint = 0xFFFFE2A0,
         .repeats = true},
        {.artwork = Sized(art.spark, 0.5f),
         .layer = kGlowLayer + 1,
         .glows = true,
         .tint = 0xFFFFFFFF,
         .repeats = true},
    };
    AddEffect(content, "stage/lamp_glow.gfx", SpritePlace::World, sprites);
}

/// Rings of light that spread over the floor from the dancer's feet.
void AddHalo(ContentSet& content, const Artworks& art)
{
    std::vector<Sprite> sprites;
    const V3DCOLOR tints[] = {0xFFFF60C8, 0xFF60D8FF, 0xFFB080FF};
    // The delays of 0, 500 and 1000 divide the 1500 of a ring's spread into equal parts, so the
    // rings follow one another evenly. With another number of tints, the step of 500 would have to
    // change to keep that.
    int delay = 0;
    for (const V3DCOLOR tint : tints) {
        sprites.push_back({.artwork = Sized(art.ring, 0.6f),
                           .poses = {{1500, 0.3f, 1}, {0, 5, 0}},
                           .layer = kGlowLayer,
                           .glows = true,
                           .tint = tint,
                           .delay = delay,
                           .repeats = true,
                           .liesFlat = true});
        delay += 500;
    }
    AddEffect(content, "stage/halo.gfx", SpritePlace::World, sprites);
}

/// Stars that rise around the dancer and fade as they climb.
void AddSparkle(ContentSet& content, const Artworks& art)
{
    constexpr int kSparks = 12;
    std::vector<Sprite> sprites;
    for (int i = 0; i < kSparks; ++i) {
        // A fixed scatter instead of random numbers, so each run makes the same effect. The values
        // stay within 1.3 of the middle: spark 0 gets 0, spark 1 about 0.88 and spark 2 about
        // -1.29.
        const float across = std::sin(static_cast<float>(i) * 2.4f) * 1.3f;
        // Sparks drift outwards in proportion to their distance from the middle: spark 1 goes from
        // 0.88 to about 1.23, while spark 0 rises straight.
        const float lean = across * 0.4f;
        sprites.push_back({.artwork = Sized(art.spark, 0.12f),
                           .poses = {{250, 0.4f, 0, {across, 0.2f}},
                                     {950, 1.2f, 1, {across, 0.6f}, 1},
                                     {0, 0.5f, 0, {across + lean, 2.8f}, 3}},
                           .layer = kGlowLayer,
                           .glows = true,
                           .tint = i % 2 == 0 ? 0xFFFFF0A0 : 0xFFFF90E0,
                           .delay = i * 110,
                           .repeats = true});
    }
    AddEffect(content, "stage/sparkle.gfx", SpritePlace::World, sprites);
}

/// Two columns of sparks that shoot up on either side of the screen.
void AddFountains(ContentSet& content, const Artworks& art)
{
    constexpr int kSparksEach = 8;
    std::vector<Sprite> sprites;
    for (const float x : {-4.2f, 4.2f}) {
        for (int i = 0; i < kSparksEach; ++i) {
            // Gives -0.375, -0.125, 0.125 and 0.375 in turn, so each direction serves two of the
            // eight sparks. In the left column, spark 0 starts at -4.2, passes -4.575 and ends at
            // -4.95.
            const float spread = (static_cast<float>(i % 4) - 1.5f) * 0.25f;
            sprites.push_back({.artwork = Sized(art.spark, 0.16f),
                               .poses = {{700, 1, 1, {x, 0}},
                                         {500, 1.1f, 0.9f, {x + spread, 4.5f}},
                                         {0, 0.6f, 0, {x + 2 * spread, 5.2f}}},
                               .layer = kGlowLayer,
                               .glows = true,
                               .tint = x < 0 ? 0xFFFF70D0 : 0xFF70E0FF,
                               .delay = i * 150,
                               .repeats = true});
        }
        // A glow at the foot of each column, where its sparks start. It too ends in the pose it
        // began with.
        sprites.push_back(
            {.artwork = Sized(art.glow, 0.8f),
             .poses = {{600, 0.9f, 0.7f, {x, 0.3f}}, {600, 1.2f, 1, {x, 0.3f}}, {0, 0.9f, 0.7f, {x, 0.3f}}},
             .layer = kGlowLayer,
             .glows = true,
             .tint = 0xFFFFFFFF,
             .repeats = true});
    }
    AddEffect(content, "stage/fountains.gfx", SpritePlace::World, sprites);
}

} // namespace

void AddStageEffects(ContentSet& content)
{
    // The pictures are added once here, and the four effects share them by name.
    const Artworks art = AddArtworks(content);
    AddLampGlow(content, art);
    AddHalo(content, art);
    AddSparkle(content, art);
    AddFountains(content, art);
}
