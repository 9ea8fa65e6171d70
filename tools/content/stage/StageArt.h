#pragma once

class ContentSet;

/// The stage's own textures, under "Textures\Stage": the terrain's layers, the floor's tiles, the backdrop, the
/// screen that shows the game's picture, and the pool of light that a spot throws.
void AddStageArt(ContentSet& content);

namespace stage {

inline constexpr const char* kGrassLayer = "Textures\\Stage\\meadow.dds";
inline constexpr const char* kSandLayer = "Textures\\Stage\\sand.dds";
inline constexpr const char* kRockLayer = "Textures\\Stage\\rock.dds";
inline constexpr const char* kTileTexture = "Textures\\Stage\\tile.tga";
inline constexpr const char* kPanelTexture = "Textures\\Stage\\panel.tga";
inline constexpr const char* kScreenTexture = "Textures\\Stage\\screen_stage.tga";
/// The screen's mesh names a script of one stage, which shows the screen texture until the game gives the stage its
/// own picture.
inline constexpr const char* kScreenScript = "Textures\\Stage\\screen_stage.sdr.tga";
inline constexpr const char* kSpotTexture = "Textures\\Stage\\spot.tga";

} // namespace stage
