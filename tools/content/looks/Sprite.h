#pragma once

#include "content/art/Canvas.h"

#include <span>
#include <string>

class ContentSet;

/// A texture among the effects' textures, and the size at which it was painted.
struct Artwork {
    std::string name;
    Point halfSize;
};

/// Where a sprite is at one moment. From there it moves evenly to its next pose.
struct SpritePose {
    static constexpr int kForEver = -1;

    int milliseconds = kForEver; ///< until the next pose
    float scale = 1;
    float alpha = 1;
    Point position = {};
    float turn = 0;
};

/// One animated picture of an effect.
struct Sprite {
    Artwork artwork;
    std::vector<SpritePose> poses = {{}};
    int layer = 0; ///< 0 to 6, from the back
    bool glows = false;
    V3DCOLOR tint = kColorWhite;
    int delay = 0;
    bool repeats = false;
    bool liesFlat = false; ///< on the floor, instead of facing the viewer
};

enum class SpritePlace {
    Screen,     ///< in pixels of a view of 1024 x 768
    ScreenBack, ///< the same, behind the others
    World,      ///< in the world's units, with y up
};

Artwork AddArtwork(ContentSet& content, std::string_view name, const Canvas& canvas);

/// The path lies in "Gfx".
void AddEffect(ContentSet& content, std::string_view path, SpritePlace place, std::span<const Sprite> sprites);
