#pragma once

#include "content/dancer/Sculpt.h"
#include "platform/image/Picture.h"

// The dancer's two textures, and the ways onto them.

/// Each is a strip of the body's texture, which runs along a surface's v.
enum class Fabric { Skin, Hair, Top, Sleeve, Skirt, Leggings, Boot, Shoe, Ribbon };

/// What the dancer of the sample wears, and the second dancer's clothes and hair.
enum class Outfit { Pink, Blue };

Mapping Wearing(Fabric fabric);
image::Picture PaintFabrics(Outfit outfit);

/// Lays the face over the front of a head with this centre.
Mapping FaceAround(const V3DVECTOR3& center);
image::Picture PaintFace();
