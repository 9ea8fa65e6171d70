#pragma once

#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/light/V3DLight.h"
#include "platform/gpu/HeadlessWindow.h"
#include "platform/image/Picture.h"
#include "support/sound/SoundRig.h"

#include <functional>
#include <string>

/// An engine that draws off screen, set up as the editor's: the camera at (0, 0, -10) looks along z over 56 degrees,
/// and one directional light shines. Make it after the program folder. It shows no frame rate.
class EngineRig {
public:
    static constexpr V3DCOLOR kBackground = 0xFF404040;

    struct Options {
        int width = 800;
        int height = 600;

        /// Runs before the engine starts: the place to add modules, or to make the adapter a lesser one.
        std::function<void(V3DEngine&, gpu::Adapter&)> prepare = {};
    };

    EngineRig() : EngineRig(Options{}) {}

    /// Throws when the engine does not start.
    explicit EngineRig(const Options& options);

    /// Clears, draws and finishes a frame, and reads it back.
    image::Picture Frame(const std::function<void()>& draw);

    V3DDevice& Device() const { return *engine.GetV3DDevice(); }

    /// All of "V3D.log" so far.
    static std::string Log();

    NoSoundCard noSoundCard;
    gpu::HeadlessWindow window;
    V3DEngine engine;
    V3DCamera camera;
    V3DViewport viewport;
    std::unique_ptr<V3DLight> light;
};
