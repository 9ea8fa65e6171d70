#pragma once

#include "foundation/math/V3DVector.h"

/// Where the starter stage's parts stand. The ground is flat around the dance floor and never below 0.
namespace stage {

inline constexpr const char* kWorldName = "starter";
inline constexpr const char* kFolder = "Maps/starter/";
inline constexpr const char* kSceneryFolder = "LitModels/starter/";
inline constexpr const char* kTextures = "Textures/Stage/";

inline constexpr float kSide = 256;       ///< of the terrain and the scene, centred on the floor
inline constexpr float kGround = 1;       ///< the height of the flat ground around the floor
inline constexpr float kFloorTop = 1.35f; ///< the dancer stands here
inline constexpr float kFloorHalf = 6;    ///< a square, centred on the origin
inline constexpr float kFlatRadius = 20;  ///< the ground is flat this far from the floor's centre

inline constexpr V3DVECTOR3 kPond = {14, 0, 11};
inline constexpr float kPondRadius = 7;
inline constexpr float kPondBottom = 0;
inline constexpr float kWaterHeight = 0.92f;

inline constexpr float kBackdropZ = 8;
inline constexpr float kTowerX = kFloorHalf + 0.6f;
inline constexpr float kTowerZ = 6.5f;
inline constexpr V3DVECTOR3 kCamera = {0, 2.5f, -5};
inline constexpr V3DVECTOR3 kDancer = {0, kFloorTop, -0.5f};

/// The ground's height: flat by the floor, a hollow for the pond, and hills that rise towards the edge.
float GroundHeight(float x, float z);
/// The pond's depth below the flat ground there, 0 outside it.
float PondDepth(float x, float z);
/// From 0 to 1, smooth, the same on every run. With a period it repeats after that many units both ways.
float Noise(float x, float z, int period = 0);

} // namespace stage
