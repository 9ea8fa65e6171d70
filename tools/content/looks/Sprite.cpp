/*
 * Turns painted canvases into textures, and lists of sprites into effect files. AddArtwork comes
 * first, since a sprite carries the texture name and half size that it returns. AddEffect then
 * makes one decal of each sprite, with one key point for each pose, and encodes them as one
 * effect.
 */
#include "content/looks/Sprite.h"

#include "content/ContentSet.h"
#include "engine/math/V3DRotation.h"
#include "formats/engine/DdsWriter.h"
#include "formats/gfx/EffectWriter.h"
#include "foundation/math/VScalar.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/elements/V3DGFXDecal.h"

namespace {

/// The render layers in the order in which they are drawn.
constexpr int kRenderLayers[] = {5, 3, 1, 0, 2, 4, 6};

// Ordinary alpha blending, which hides what lies behind. Glowing sprites take the default GfxBlend
// instead.
constexpr GfxBlend kCovering{gpu::Blend::SrcAlpha, gpu::Blend::InvSrcAlpha};
// Lifts flat sprites off the floor, so that the two do not compete for the same depth.
constexpr float kFloorClearance = 0.01f;

V3DGFXKeyPoint ToKeyPoint(const SpritePose& pose, const Sprite& sprite)
{
    GFX_KEY_POINT value{.vPos = {pose.position.x, pose.position.y, 0},
                        .color = V3DColorWithAlpha(sprite.tint, V3DClampChannel(pose.alpha * kColorChannelMax)),
                        .fScale = pose.scale,
                        .fRad2D = pose.turn};
    // On the floor, the pose's y becomes the world's z, and a quarter turn about the x axis lays
    // the picture down.
    if (sprite.liesFlat) {
        value.vPos = {pose.position.x, kFloorClearance, pose.position.y};
        value.qDir = AxisAngleToQuat(g_vAxisX, kHalfPi);
    }
    // An endless pose has -1 here, which the cast turns into the largest unsigned value.
    return {value, static_cast<std::uint32_t>(pose.milliseconds), V3DGFXKeyPoint::Mode::Interpolate};
}

std::unique_ptr<V3DGFXElement> ToPatch(const Sprite& sprite, V3DGFXEx& effect)
{
    auto pPatch =
        std::make_unique<V3DGFXDecal>(&effect, sprite.liesFlat ? GfxElementType::Decal3D : GfxElementType::Decal2D);
    // Decals take full sizes: a half size of 30 becomes 60.
    pPatch->SetProperty(V3DGFXDecal::kWidth, 2 * sprite.artwork.halfSize.x);
    pPatch->SetProperty(V3DGFXDecal::kHeight, 2 * sprite.artwork.halfSize.y);

    GfxElementSettings& settings = pPatch->GetSettings();
    settings.strTexFile = sprite.artwork.name;
    settings.blend = sprite.glows ? GfxBlend() : kCovering;
    // The layer is an index and is not checked, so it must be from 0 to 6. Layer 0 becomes render
    // layer 5, and layer 3 becomes 0.
    settings.iRenderLayer = kRenderLayers[sprite.layer];
    settings.iPriority = 0;
    settings.bNoDownSample = true;

    V3DGFXKeyPointSet& track = pPatch->GetKeyPointSet();
    track.SetStartTime(static_cast<std::uint32_t>(sprite.delay));
    track.SetRepeatCount(sprite.repeats ? V3DGFXKeyPointSet::kRepeatForEver : 1);
    for (const SpritePose& pose : sprite.poses)
        track.AddKeyPoint(ToKeyPoint(pose, sprite));
    return pPatch;
}

} // namespace

Artwork AddArtwork(ContentSet& content, std::string_view name, const Canvas& canvas)
{
    constexpr int kAllLevels = 0;
    // The name is relative to "Gfx/Textures/", the form in which ToPatch passes it on.
    const Artwork artwork{"interface\\" + std::string(name) + ".dds", canvas.GetHalfSize()};
    content.Add("Gfx/Textures/" + artwork.name,
                EncodeDds(canvas.ToPicture(), image::PixelFormat::A8R8G8B8, kAllLevels));
    return artwork;
}

void AddEffect(ContentSet& content, std::string_view path, SpritePlace place, std::span<const Sprite> sprites)
{
    GfxEffectSettings settings;
    settings.bUseAABB = false;
    settings.b2DRender = place != SpritePlace::World;
    settings.b2DBackLayer = place == SpritePlace::ScreenBack;

    V3DGFXEx effect;
    effect.SetSettings(settings);
    for (const Sprite& sprite : sprites)
        effect.AddElement(ToPatch(sprite, effect));
    content.Add("Gfx/" + std::string(path), EncodeEffect(effect));
}
