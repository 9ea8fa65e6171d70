/*
 * Paints the pictures of the key bar and wraps them in effects and small models for the content
 * set. A picture goes through AddArtwork, and the Artwork that comes back is placed in sprites;
 * LookModel stores each list of sprites as an effect, ties it to an action and writes the model in
 * Finish. AddKeyBar paints one white glow first and lends it to the keys, the highlight and the
 * ball, which tint it in their own colours. The lights that move with the beat share BeatPulse and
 * count on the models' playing speed for their tempo.
 */
#include "content/looks/KeyBar.h"

#include "content/ContentSet.h"
#include "content/looks/Sprite.h"
#include "formats/models/HcmWriter.h"
#include "foundation/math/VScalar.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"

namespace {

// The bar's models are played at a speed that makes a second of theirs a beat.
constexpr int kBeat = 1000;

// The width that a board gives to each key. The largest disc in PaintKey is 49 across, so keys set
// at this distance keep a gap of 2.
constexpr float kKeySpacing = 51;
constexpr float kKeyRadius = 22;
constexpr float kBoardHalfHeight = 31;
constexpr float kBarHalfWidth = 90;
constexpr float kBarHalfHeight = 9;
constexpr float kMargin = 8; ///< room for shadows and glows

constexpr V3DCOLOR kInk = 0xFF0B1030;
constexpr V3DCOLOR kIce = 0xFF7FE3FF;
constexpr V3DCOLOR kGold = 0xFFFFD24A;

// Later values lie in front. The enum is unscoped so that its values convert to Sprite::layer,
// which AddEffect maps to a render layer.
enum Layer { kGround, kShine, kMark, kTop };

struct Direction {
    const char* szAction;
    const char* szFile;
    int eighths; ///< clockwise from "right"
};

constexpr Direction kDirections[] = {
    {"右", "right", 0}, {"右下", "downright", 1}, {"下", "down", 2}, {"左下", "downleft", 3},
    {"左", "left", 4},  {"左上", "upleft", 5},    {"上", "up", 6},   {"右上", "upright", 7},
};

/// A model without a skin, each of whose actions shows one effect until the next action replaces it.
class LookModel {
public:
    LookModel(ContentSet& content, std::string_view path) : m_content(content), m_strPath(path) {}

    // Stores the effect at once, but only notes the action in the description, so the action is
    // lost unless Finish follows. The file name must differ between actions that look different,
    // since it alone forms the effect's path.
    LookModel& Add(std::string_view action, std::string_view file, SpritePlace place, std::vector<Sprite> sprites)
    {
        const std::string effect = "interface\\keybar\\" + std::string(file) + ".gfx";
        AddEffect(m_content, effect, place, sprites);

        // Action names are UTF-8 in this source and GBK in the model. The effect's path is plain
        // ASCII and needs no conversion.
        CHCGfxEvent& event = m_desc.AddAction(os::Utf8ToGbk(action)).AddGfx(effect);
        // With no end of its own, the effect stays as long as its action does, and without a fade
        // it does not linger over the picture of the next.
        event.m_dwTimeSpan = CHCEvent::kNever;
        event.m_bBindParent = true;
        event.m_bFadeOut = false;
        return *this;
    }

    // Encodes what the Add calls have gathered, so it has to come after the last of them.
    void Finish() { m_content.Add("Models/interface/" + m_strPath + ".hcm", EncodeHcm(m_desc)); }

private:
    ContentSet& m_content;
    std::string m_strPath;
    HcmDesc m_desc;
};

// Paints from the back to the front, and the order matters because each fill covers the ones
// before: a dark rim of radius 24.5, a bright ring of 23, the face of 21, the gloss, the arrow's
// dark edge and the arrow.
Canvas PaintKey(const Direction& direction, V3DCOLOR light, V3DCOLOR dark)
{
    const Shape pointingRight = Polygon({{14, 0}, {1, 12}, {1, 4}, {-12, 4}, {-12, -4}, {1, -4}, {1, -12}});
    // The outline points right, so a direction of 0 needs no turn. "downleft" has 3 eighths, which
    // makes 3 * pi / 4, or 135 degrees.
    const Shape arrow = Turned(Grown(pointingRight, 1), static_cast<float>(direction.eighths) * kPi / 4);
    return Canvas(kKeyRadius + kMargin, kKeyRadius + kMargin)
        .Fill(Disc(kKeyRadius + 2.5f), Solid(kInk), 2)
        .Fill(Disc(kKeyRadius + 1), Gradient(kColorWhite, light, kKeyRadius))
        .Fill(Disc(kKeyRadius - 1), Gradient(light, dark, kKeyRadius))
        .Fill(Moved(Capsule(13, 8), {0, -11}), Gradient(0xA0FFFFFF, 0x00FFFFFF, 12), 3)
        .Fill(Grown(arrow, 1.5f), Solid(V3DColorWithAlpha(kInk, 200)), 1.5f)
        .Fill(arrow, Solid(kColorWhite));
}

void AddKeys(ContentSet& content, const Artwork& glow)
{
    // Gets two actions for each direction: the plain one, and the pressed one under the same name
    // with a suffix.
    LookModel model(content, "按键/按键");
    for (const Direction& direction : kDirections) {
        const std::string file = std::string("key_") + direction.szFile;
        const Artwork plain = AddArtwork(content, file, PaintKey(direction, 0xFF4FB4FF, 0xFF1233B0));
        model.Add(direction.szAction, file, SpritePlace::Screen, {{.artwork = plain}});

        const Artwork pressed = AddArtwork(content, file + "_pressed", PaintKey(direction, 0xFFB4F53C, 0xFF12922E));
        // The key jumps to 1.25 times its size and is back to normal after 160 ms. The last pose
        // has no end, so the key then rests there.
        const std::vector<SpritePose> pop = {{160, 1.25f}, {}};
        // Shrinks from 2.6 to 2 and dims to 0.45 within 400 ms, then goes on shining behind the
        // key for as long as the action lasts.
        const std::vector<SpritePose> flash = {{400, 2.6f}, {.scale = 2, .alpha = 0.45f}};
        model.Add(direction.szAction + std::string("按下"), file + "_pressed", SpritePlace::Screen,
                  {{.artwork = glow, .poses = flash, .layer = kShine, .glows = true, .tint = 0xFF7CFF5A},
                   {.artwork = pressed, .poses = pop, .layer = kMark}});
    }
    model.Finish();
}

/// Bright on every beat, and fading until the next.
std::vector<SpritePose> BeatPulse(float peakScale, float restAlpha)
{
    // The last pose takes no time, so a repeating track starts again as soon as it gets there;
    // with the default of kForEver it would stay dim after the first beat. The sprite has to set
    // `repeats`.
    return {{kBeat, peakScale}, {0, 1, restAlpha}};
}

Canvas PaintTrough(float halfWidth, float halfHeight)
{
    // The rim is painted second, so that it lies over the edge of the filling.
    const Shape trough = Capsule(halfWidth, halfHeight);
    return Canvas(halfWidth + kMargin, halfHeight + kMargin)
        .Fill(trough, Gradient(0xE0080B26, 0xD0262C66, halfHeight))
        .Fill(Outline(trough, 2), Gradient(0xFFE4F4FF, 0xFF5C74D8, halfHeight));
}

// White, so that the sprite's tint alone gives the colour. The canvas is as large as PaintTrough's
// for the same half sizes, which keeps the light on the trough's rim when both are shown at one
// place.
Canvas PaintRimLight(float halfWidth, float halfHeight)
{
    return Canvas(halfWidth + kMargin, halfHeight + kMargin)
        .Fill(Outline(Capsule(halfWidth, halfHeight), 3), Solid(kColorWhite), kMargin);
}

Sprite RimLight(const Artwork& artwork)
{
    return {
        .artwork = artwork, .poses = BeatPulse(1, 0.1f), .layer = kShine, .glows = true, .tint = kIce, .repeats = true};
}

void AddBoards(ContentSet& content)
{
    // The name is not always the number of keys: board 20 is only 15 keys wide.
    struct Board {
        int name;
        float keys;
    };
    constexpr Board kBoards[] = {{10, 10}, {13, 13}, {20, 15}};

    LookModel boards(content, "backboard");
    LookModel lights(content, "backboard_move");
    // This has to stay a reference: the test below knows the last board by its address, which a
    // copy would not share.
    for (const Board& board : kBoards) {
        const std::string name = os::Format("backboard_%d", board.name);
        // Ten keys give 10 * 51 / 2 + 8 = 263, and the board named 20 gets 390.5.
        const float halfWidth = board.keys * kKeySpacing / 2 + kMargin;
        boards.Add(name, name, SpritePlace::ScreenBack,
                   {{.artwork = AddArtwork(content, name, PaintTrough(halfWidth, kBoardHalfHeight))}});

        // The game keeps the middle board's light for the longest groups too.
        if (&board != std::end(kBoards) - 1) {
            const Artwork light = AddArtwork(content, name + "_move", PaintRimLight(halfWidth, kBoardHalfHeight));
            lights.Add(name, name + "_move", SpritePlace::ScreenBack, {RimLight(light)});
        }
    }
    boards.Finish();
    lights.Finish();
}

void AddBar(ContentSet& content)
{
    // The round ends are added to the bar's own half width: 90 + 9 = 99.
    const float halfWidth = kBarHalfWidth + kBarHalfHeight;
    const Artwork bar = AddArtwork(content, "bar", PaintTrough(halfWidth, kBarHalfHeight));
    LookModel(content, "bar").Add("bar", "bar", SpritePlace::Screen, {{.artwork = bar}}).Finish();

    const Artwork light = AddArtwork(content, "bar_move", PaintRimLight(halfWidth, kBarHalfHeight));
    LookModel(content, "bar_move").Add("bar_move", "bar_move", SpritePlace::Screen, {RimLight(light)}).Finish();
}

/// Marks where the ball stands on the bar line.
void AddHighlight(ContentSet& content, const Artwork& glow)
{
    const Artwork target = AddArtwork(
        content, "highlight",
        Canvas(32, 12).Fill(Capsule(24, 6.5f), Solid(0xC020A8FF), 4).Fill(Capsule(11, 5), Solid(0xFFD8F6FF), 6));
    LookModel(content, "highlight")
        .Add("动作1", "highlight", SpritePlace::Screen, {{.artwork = target, .layer = kShine}})
        .Finish();

    // Swells to 2.2 times the glow's size on the beat, 44 to each side, and falls back to 20 while
    // it dims to 0.2.
    const Sprite pulse{
        .artwork = glow, .poses = BeatPulse(2.2f, 0.2f), .layer = kMark, .glows = true, .tint = kIce, .repeats = true};
    LookModel(content, "highlight_move").Add("动作1", "highlight_move", SpritePlace::Screen, {pulse}).Finish();
}

void AddBall(ContentSet& content, const Artwork& glow)
{
    const Artwork ball = AddArtwork(content, "ball",
                                    Canvas(12, 12)
                                        .Fill(Disc(9.5f), Solid(kInk))
                                        .Fill(Disc(8), Gradient(kGold, 0xFFF0301C, 8))
                                        .Fill(Moved(Disc(2.5f), {-2, -3}), Solid(kColorWhite), 3));
    // The glow needs the lower layer, or it would shine over the ball instead of around it.
    LookModel(content, "ball")
        .Add("ball", "ball", SpritePlace::Screen,
             {{.artwork = glow, .layer = kMark, .glows = true, .tint = 0xFFFF7A2A}, {.artwork = ball, .layer = kTop}})
        .Finish();
}

} // namespace

void AddKeyBar(ContentSet& content)
{
    // Half of the canvas is left free around the disc, as room for its wide soft edge.
    const Artwork glow = AddArtwork(content, "glow", Canvas(20, 20).Fill(Disc(10), Solid(kColorWhite), 19));
    AddKeys(content, glow);
    AddBoards(content);
    AddBar(content);
    AddHighlight(content, glow);
    AddBall(content, glow);
}
