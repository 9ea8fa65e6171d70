#pragma once

#include "gfx/core/V3DGFXElement.h"
#include "gfx/resources/GfxResMan.h"
#include "support/foundation/FileLayerTest.h"
#include "support/platform/Picture.h"
#include "support/skin/SkinRig.h"

/// An engine with the skin managers and the effect manager running, and the camera at (0, 0, -10). Effects must go
/// before it does.
class GfxRig : public SkinRig {
public:
    /// The device is made just able enough for the palette mode.
    explicit GfxRig(const TempProgramFolder& folder, GfxPaletteMode mode = GfxPaletteMode::IndexedBlend,
                    int width = 800, int height = 600);
    ~GfxRig();

    /// Empty, stopped, and never culled.
    std::unique_ptr<V3DGFXEx> MakeEffect() const;
    /// An element with its defaults and one key point.
    V3DGFXElement& AddElement(V3DGFXEx& effect, GfxElementType type, const GFX_KEY_POINT& value = {},
                              std::uint32_t timeSpanMs = V3DGFXKeyPoint::kEndless) const;

    /// A frame of these effects, each in its layer.
    image::Picture ShowEffects(std::initializer_list<V3DGFXEx*> effects);
};

/// Starts it and takes the tick of no length that gives its elements their first key point.
void Play(V3DGFXEx& effect);

class GfxTest : public FileLayerTest {
protected:
    GfxTest() { m_log.Clear(); }

    static GfxResMan& Manager() { return *GetGfxResMan(); }

    GfxRig m_rig{m_folder};
};
