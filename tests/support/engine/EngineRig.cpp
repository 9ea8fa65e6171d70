/*
 * Starts an engine on a headless window and fixes camera, light, ambient colour and fog, so that
 * pictures depend on little but what a test draws. Each frame then runs from BeginRender to
 * Present, with the caller's drawing in between.
 */
#include "support/engine/EngineRig.h"

#include "engine/core/V3DConfig.h"
#include "engine/light/V3DLightMan.h"
#include "foundation/math/VScalar.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/LogCapture.h"
#include "support/platform/Picture.h"

#include <stdexcept>

EngineRig::EngineRig(const Options& options) : window(options.width, options.height)
{
    // Has to come before Init, which would otherwise start without the added modules or the
    // changed adapter.
    if (options.prepare)
        options.prepare(engine, window.GetAdapter());
    V3DDEVFMT format{.nWidth = options.width, .nHeight = options.height};
    if (!engine.Init(&window, &format, V3DDEV_MULTITHREADED | V3DDEV_ALPHA_TARGET))
        throw std::runtime_error("the engine did not start:\n" + Log());
    g_pV3DConfig->m_bShowFPS = false;

    // The cast keeps the aspect ratio a fraction: 800 by 600 gives 1.33, where whole numbers would
    // give 1.
    camera.Init(&Device(), V3DDegToRad(56), 0.1f, 2000, static_cast<float>(options.width) / options.height);
    camera.SetPos({0, 0, -10});
    viewport.Init(&Device(), {.width = options.width, .height = options.height}, true, true, kBackground);
    viewport.BindCamera(&camera);
    viewport.Active();

    light = engine.GetLightMan()->CreateDirectoinalLight(1, g_vOrigin, {0, -0.7f, 1}, {0.8f, 0.8f, 0.9f, 1},
                                                         {1, 1, 1, 1}, {});
    Device().SetAmbient(0xFF9696B4);
    Device().SetFogStart(5000);
    Device().SetFogEnd(5000);
    Device().SetFogEnable(false);
}

image::Picture EngineRig::Frame(const std::function<void()>& draw)
{
    engine.BeginRender();
    viewport.Active();
    viewport.ClearDevice();
    draw();
    engine.EndRender();
    // Read before Present, after which a back buffer's contents need not survive.
    image::Picture picture = ReadPicture(Device().GetBackBuffer());
    engine.Present();
    return picture;
}

std::string EngineRig::Log()
{
    // A log that cannot be read counts as empty.
    return WithRepeatsWrittenOut(os::ReadWholeFile("Logs\\V3D.log").value_or(""));
}
