#pragma once

#include "content/dancer/Rig.h"
#include "formats/skin/SkinWriter.h"

#include <functional>

// Smooth surfaces that follow bones.

/// A point for each u and v from 0 to 1. It closes on itself along u; seen from outside with v running down, u runs to
/// the right.
using Surface = std::function<V3DVECTOR3(float u, float v)>;

/// How much each bone moves a point: at most four, with a sum of 1.
using Weights = std::vector<std::pair<int, float>>;
using Weighting = std::function<Weights(const V3DVECTOR3& point)>;

struct TexCoord {
    float u, v;
};
using Mapping = std::function<TexCoord(const V3DVECTOR3& point, float u, float v)>;

/// A cross-section of a tube.
struct Ring {
    V3DVECTOR3 center;
    float width;         ///< half of it
    float depth = width; ///< half of it, along `front`
};

/// A tube that flows through the rings. They lie square to `axis`, the way in which it runs.
Surface Loft(std::vector<Ring> rings, const V3DVECTOR3& axis = -g_vAxisY, const V3DVECTOR3& front = g_vAxisZ);

/// From its top to its bottom, with u = 0 at the front.
Surface Ellipsoid(const V3DVECTOR3& center, const V3DVECTOR3& radii);

/// What is given for her right, on either side.
Surface OnSide(rig::Side side, Surface surface);

/// 0 up to `from`, 1 from `to` on, and a smooth way between.
float SmoothStep(float from, float to, float value);

Weighting Rigid(int bone);

/// Hands a point from each bone to the next, along `axis`, within `softness` of their joint.
Weighting Chain(std::vector<int> bones, const V3DVECTOR3& axis, float softness);

struct Patch {
    Surface surface;
    Weighting weighting;
    Mapping mapping;
    int columns = 14;
    int rows = 12;
};

void AddPatch(SkinDesc::SkinMesh& mesh, const Patch& patch);
