#pragma once

#include "engine/texture/V3DTextureMan.h"
#include "support/engine/EngineRig.h"
#include "support/foundation/FileLayerTest.h"
#include "support/platform/Picture.h"

inline constexpr V3DCOLOR kRed = 0xFFFF0000;
inline constexpr V3DCOLOR kGreen = 0xFF00FF00;
inline constexpr V3DCOLOR kBlue = 0xFF0000FF;
inline constexpr V3DCOLOR kYellow = 0xFFFFFF00;

/// A running engine with a small screen, for tests that put a texture or a script on it.
class TexturingTest : public FileLayerTest {
protected:
    static constexpr int kSide = 64;

    explicit TexturingTest(int width = kSide, int height = kSide) : m_rig({width, height}) { m_log.Clear(); }

    V3DDevice& Device() { return m_rig.Device(); }
    V3DTextureMan& Textures() { return *m_rig.engine.GetTextureMan(); }
    int LiveTextures() { return m_rig.engine.GetStatistics().Get(V3DCounter::Texture); }

    /// A TGA file of one colour.
    void WritePlainImage(std::string_view path, V3DCOLOR color);

    /// Covers the target with an unlit quad of that diffuse colour, whose coordinates run from 0 to 1.
    void DrawQuad(V3DCOLOR diffuse = kColorWhite);
    /// A frame with only that quad, in the texture.
    image::Picture Show(V3DTexture& texture, V3DCOLOR diffuse = kColorWhite);

    EngineRig m_rig;
};

/// A picture in which no two texels are alike.
image::Picture Gradient(int width, int height);
