#pragma once

#include "engine/core/V3DEngine.h"
#include "engine/texture/V3DTexture.h"
#include "engine/texture/V3DTexturePtr.h"

class V3DStream;

inline constexpr char kGfxTextureFolder[] = "Gfx\\Textures";

/// Replaces the texture. An empty name gives none, and a missing image an empty one; neither is a failure.
bool LoadLegacyTexture(V3DDevice& device, const char* szName, V3DTexturePtr& pTexture,
                       const char* szFolder = kGfxTextureFolder);

/// Draws the beginning of a stream with a texture, which may be null.
bool DrawTriangles(V3DDevice& device, V3DStream& stream, V3DTexture* pTexture, int iVertCount, int iIndexCount);
