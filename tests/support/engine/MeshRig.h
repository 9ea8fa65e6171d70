#pragma once

#include "formats/engine/TgaWriter.h"
#include "support/engine/EngineRig.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/platform/Picture.h"

/// A small engine in a program folder of its own, with the camera at (0, 0, -10), for tests that draw from files.
class MeshRig : public TempProgramFolder, public EngineRig {
public:
    static constexpr int kSide = 64;

    explicit MeshRig(std::function<void(V3DEngine&, gpu::Adapter&)> prepare = {})
        : EngineRig({kSide, kSide, std::move(prepare)})
    {
    }

    /// A texture of one colour. The engine takes one for transparent only when its name ends in ".tga".
    void WriteTexture(std::string_view path, V3DCOLOR color) const
    {
        Write(path, EncodeTga(image::Picture(4, 4, color)));
    }

    static V3DCOLOR Middle(const image::Picture& picture) { return picture.At(kSide / 2, kSide / 2); }
    int DrawCount() const { return Device().GetFrameCounts().iDraws; }
};
