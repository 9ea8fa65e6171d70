/*
 * Starts whole engines on a headless GPU and checks them by the pixels, draw counts, log lines and
 * return values that they leave behind. The rig starts the engine in its constructor; a test then
 * hands it a callable that draws one frame and looks at the picture or at the counts of that
 * frame. Faults last for a scope and make chosen GPU operations fail, so a fault meant for the
 * start stands before the engine. The camera tests at the end need neither a device nor a rig.
 */
#include "engine/camera/V3DOrthoCamera.h"
#include "engine/collectors/V3DFlatCollector.h"
#include "engine/collectors/V3DWireCollector.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngineHooks.h"
#include "engine/font/V3DGDI.h"
#include "foundation/math/V3DCapsule.h"
#include "platform/gpu/ScopedFault.h"
#include "support/engine/EngineRig.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/platform/Picture.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {

using testing::HasSubstr;
using Engine = FileLayerTest;

constexpr V3DCOLOR kRed = 0xFFFF0000;

/// A lit triangle that faces the rig's camera, in a stream that a reset empties.
class Triangle {
public:
    explicit Triangle(V3DDevice& device, float x = 0) : m_device(device)
    {
        // The corners lie at x - 1, x and x + 1 with the apex two units up, so x = 3 puts the apex
        // at (3, 2, 0). The normals point along minus z, towards the camera.
        m_aVertices = {{{{x - 1, 0, 0}, -g_vAxisZ}, {{x, 2, 0}, -g_vAxisZ}, {{x + 1, 0, 0}, -g_vAxisZ}}};
        m_stream.Init(&device, V3DVT_POS_NORMAL_TEX1, 3, 0, V3DSTRM_DEFAULTPOOL, 0);
        m_stream.SetVerts(m_aVertices.data(), 3);
        // The stream refers to this array to be filled again after a reset, so the array must live
        // as long as the stream. Declared before the stream, it is destroyed after it.
        m_stream.SetVertexRef(m_aVertices.data());
    }

    // Sets the material at every call, so a frame after a reset does not lean on older state.
    // Tests hand the triangle over by std::ref, so that this object draws and no copy is made
    // whose stream would refer to this one's array.
    void operator()()
    {
        constexpr gpu::Color kGrey{0.5f, 0.5f, 0.5f, 1};
        m_device.SetMaterial({kGrey, kGrey, {}, {}});
        // The draw names no stream, so this one has to be put in place first.
        m_stream.Appear();
        m_device.DrawPrimitive(gpu::Primitive::TriangleList, 0, 1);
    }

private:
    V3DDevice& m_device;
    std::array<V3DVERTEX, 3> m_aVertices;
    V3DStream m_stream;
};

// Sits in a slot fixed at compile time and adds two characters to a shared string at each event:
// for the name g, "+g" at Init, "?g" at BeforeRelease and "-g" at Release. The string is held by
// reference and must outlive the module.
template <V3DModuleSlot slot, char name>
class NotingModule : public V3DEngineModule {
public:
    static constexpr V3DModuleSlot kSlot = slot;

    explicit NotingModule(std::string& notes) : m_notes(notes) {}

    bool Init(V3DEngine*) override { return Note('+'); }
    void BeforeRelease() override { Note('?'); }
    void Release() override { Note('-'); }

private:
    // Returns true so that Init can note the event and report success in one expression; the other
    // two callers drop the result.
    bool Note(char event)
    {
        m_notes += {event, name};
        return true;
    }

    std::string& m_notes;
};

TEST_F(Engine, StartsAndReleasesModulesAtTheirSetPlaces)
{
    // Declared before the rig, so that it outlives the modules that refer to it.
    std::string notes;
    EngineRig rig({.prepare = [&](V3DEngine& engine, gpu::Adapter&) {
        // Added as t, s, g but started as g, s, t: the slot decides the order, not the order of
        // the calls.
        engine.AddModule(std::make_unique<NotingModule<V3DModuleSlot::TerrainEnv, 't'>>(notes));
        engine.AddModule(std::make_unique<NotingModule<V3DModuleSlot::SkinModelMan, 's'>>(notes));
        engine.AddModule(std::make_unique<NotingModule<V3DModuleSlot::GFXMan, 'g'>>(notes));
    }});
    // The exchange leaves the string empty, so the check at the end sees the notes of the release
    // alone.
    EXPECT_EQ(std::exchange(notes, {}), "+g+s+t");
    rig.light.reset();
    rig.engine.Release();
    // All three modules hear BeforeRelease, in the order of the start, before the first Release.
    // The releases then run t, g, s, which is neither that order nor its reverse.
    EXPECT_EQ(notes, "?g?s?t-t-g-s");
}

TEST_F(Engine, ProjectsToThePixelsOnWhichItDraws)
{
    EngineRig rig;
    V3DVECTOR3 screen, world;
    // Transform answers false for a point in view and true for one that is not, such as the one at
    // z = -20 below. One unit up moves the pixel from the middle row, 300, to 243.6, so a unit at
    // the origin measures about 56.4 pixels.
    EXPECT_FALSE(rig.viewport.Transform(g_vAxisY, screen));
    EXPECT_NEAR(screen.x, 400, 0.01);
    EXPECT_NEAR(screen.y, 243.6, 0.05);
    EXPECT_TRUE(rig.viewport.InvTransform(screen, world));
    EXPECT_THAT(world, IsNear(g_vAxisY, 0.01f));
    EXPECT_TRUE(rig.viewport.Transform({0, 0, -20}, world));

    const image::Picture picture = rig.Frame([&] {
        // The square is 0.1 units wide, some 5.6 pixels around (400, 243.6), so it covers the
        // pixel in row 244 and leaves the middle of the screen bare.
        g_pV3DGDI->Draw3DRect(g_vAxisY, g_vAxisY, -g_vAxisZ, 0.1f, 0.1f, kRed, true);
        rig.engine.GetFlatCollector()->AddRect_2D(10, 20, 30, 25, kColorWhite);
    });
    EXPECT_THAT(picture.At(400, 244), IsColor(kRed));
    EXPECT_EQ(picture.At(400, 300), EngineRig::kBackground);
    // Right and bottom are exclusive: the rectangle covers columns 10 to 29 and rows 20 to 24.
    EXPECT_EQ(BoundsOfPixels(picture, IsColor(kColorWhite)), (gpu::Rect{10, 20, 30, 25}));
}

TEST_F(Engine, CullsBackFacesButNotThoseThatAMirrorTurns)
{
    EngineRig rig;
    Triangle triangle(rig.Device(), 3);
    const auto lit = IsColor(159, 159, 184);
    // Three units to the right at 56.4 pixels each give column 400 + 169 = 569.
    EXPECT_THAT(rig.Frame(std::ref(triangle)).At(569, 270), lit);

    V3DCamera mirror;
    mirror.Init(&rig.Device(), rig.camera.GetFOV(), 0.1f, 2000, rig.camera.GetRatio());
    // The mirror plane passes through the origin across the x axis, so x = 3 shows at 400 - 169 =
    // 231. Mirroring reverses the winding of the triangle on the screen, and culling has to turn
    // with it or the front would vanish.
    mirror.SetMirror(&rig.camera, g_vOrigin, g_vAxisX);
    rig.viewport.BindCamera(&mirror);
    EXPECT_THAT(rig.Frame(std::ref(triangle)).At(231, 270), lit);

    rig.viewport.BindCamera(&rig.camera);
    // Half a turn about the y axis carries the camera behind the triangle, where it meets the
    // culled back, and all 480,000 pixels stay background.
    rig.camera.TurnAroundAxis(g_vOrigin, g_vAxisY, 3.14159f);
    EXPECT_EQ(CountPixels(rig.Frame(std::ref(triangle)), IsColor(EngineRig::kBackground)), 800 * 600);
}

TEST_F(Engine, ShowsTheSamePictureAfterEveryKindOfReset)
{
    EngineRig rig;
    Triangle triangle(rig.Device());
    const image::Picture before = rig.Frame(std::ref(triangle));
    // Compares with the picture from before the first reset, so a small loss at one reset cannot
    // become the norm for the next.
    const auto expectSame = [&] { EXPECT_EQ(CountDifferences(rig.Frame(std::ref(triangle)), before), 0); };

    // The flags name the width and the height as what is to change. Pictures are compared only
    // once the size is 800 by 600 again, the size of the first one.
    ASSERT_TRUE(rig.engine.SetDisplayMode(320, 200, {}, true, false, V3DSDM_WIDTH | V3DSDM_HEIGHT));
    EXPECT_EQ(rig.Device().GetBackBuffer().GetDesc().width, 320);
    ASSERT_TRUE(rig.engine.SetDisplayMode(800, 600, {}, true, false, V3DSDM_WIDTH | V3DSDM_HEIGHT));
    expectSame();

    gpu::HeadlessWindow other(100, 100);
    // Each switch has to succeed, and the rig's own window is back in place before the other one
    // goes out of scope.
    ASSERT_TRUE(rig.Device().SetDeviceWnd(&other) && rig.Device().SetDeviceWnd(&rig.window));
    expectSame();

    rig.light->TurnOff();
    // The device is lost while the light is off, and a single Present has to recover from that.
    // The picture to match was taken before the light went off, so the light has to shine again.
    rig.Device().GetD3DDevice()->Lose(true);
    EXPECT_TRUE(rig.engine.Present());
    expectSame();
    EXPECT_TRUE(rig.Device().GetFogEnable());
}

TEST_F(Engine, PrintsItsRatesAtTheRightEdge)
{
    EngineRig rig;
    g_pV3DConfig->m_bShowFPS = true;
    // The frame draws nothing of its own, so whatever differs from the background is the text. Its
    // left edge belongs at 800 - 88 = 712, within 2 pixels.
    const gpu::Rect text = BoundsOfPixels(rig.Frame([] {}), testing::Not(IsColor(EngineRig::kBackground)));
    EXPECT_NEAR(text.left, 800 - 8 * 11, 2);
    EXPECT_LE(text.bottom, 32);
}

TEST_F(Engine, ShowsItsStatisticsOnAKeyOnlyBesideTheRates)
{
    // Reports F12 as held for good. It is declared before the rig because the engine is given a
    // pointer to it.
    struct HeldKey : V3DKeyState {
        bool IsKeyDown(int key) const override { return key == kF12; }
    } const keys;
    EngineRig rig;
    const auto inked = [&] { return CountPixels(rig.Frame([] {}), testing::Not(IsColor(EngineRig::kBackground))); };
    g_pV3DConfig->m_bShowFPS = true;
    const auto rates = inked();
    rig.engine.SetKeyState(&keys);
    // The same empty frame must carry more than twice the ink of the rates alone. With the rates
    // off, the held key shows nothing.
    EXPECT_GT(inked(), 2 * rates);
    g_pV3DConfig->m_bShowFPS = false;
    EXPECT_EQ(inked(), 0);
}

TEST_F(Engine, ResetsTheDeviceWhenALockGivesNoAddress)
{
    EngineRig rig;
    const V3DVERTEX vertices[3] = {};
    V3DStream stream;
    ASSERT_TRUE(stream.Init(&rig.Device(), V3DVT_POS_NORMAL_TEX1, 2, 0, V3DSTRM_DEFAULTPOOL, 0));
    // The stream was made for two vertices, so three are turned down, with no fault in place yet.
    EXPECT_FALSE(stream.SetVerts(vertices, 3));

    // Spares no lock and fails one. The call that meets it returns false even though the device
    // reset succeeds, so the caller has to fill the stream again; the last call does so with the
    // fault still in scope but used up.
    const gpu::ScopedFault fault(gpu::Operation::Lock, gpu::Error::DriverFault, 0, 1);
    EXPECT_FALSE(stream.SetVerts(vertices, 2));
    EXPECT_THAT(EngineRig::Log(), HasSubstr("V3DStream::SetVerts, ... device reset done successfully!"));
    EXPECT_TRUE(stream.SetVerts(vertices, 2));
}

TEST_F(Engine, ReleasesCleanlyAfterAFailureAtAnyStep)
{
    // The steps of the start that make buffers, in the order in which they run.
    const std::vector<std::string_view> steps = {
        "Init V3DDevice Fail!",        "LightMan Init Fail!",         "2DSpriteTexMan Init Fail!",
        "TextureMan Init Fail!",       "V3DMeshCollector Init fail!", "V3DVertexCollector Init fail!",
        "Init Mesh Sorter Fail!",      "Init V3DFontMan fail!",       "V3DGFXMan Init Fail!",
        "MoxMan Init Fail!",           "ModelMan Init Fail!",         "SurfaceMan Init Fail!",
        "ShaderMan Init Fail!",        "Image model man Init Fail!",  "skin man Init Fail!",
        "lit model render init fail!", "skin model man init fail!",   "terrain environment init fail!",
        "Init V3DPlants Fail!",        "Init V3DGDI Fail!",           "Init V3DFlatCollector Fail!",
        "Init V3DWireCollector Fail!",
    };
    gpu::HeadlessWindow window(64, 64);
    std::size_t reached = 0;
    std::set<std::size_t> failedSteps;
    // Each round lets one more buffer through before the failures begin: with spared = 0 the first
    // buffer fails, with 1 the second. The loop has no bound of its own and ends when a start
    // succeeds because it needs no more buffers than are spared.
    for (int spared = 0;; ++spared) {
        const gpu::ScopedFault fault(gpu::Operation::CreateBuffer, gpu::Error::OutOfVideoMemory, spared);
        V3DEngine engine;
        V3DDEVFMT format;
        const bool started = engine.Init(&window, &format, 0);
        // Runs whether Init succeeded or broke off halfway. The count of streams is read
        // afterwards, while the engine object still exists, and must be back at 0 either way.
        engine.Release();
        EXPECT_EQ(engine.GetStatistics().Get(V3DCounter::Stream), 0) << spared;
        if (started)
            break;
        // The failed step says so, and each buffer spared moves the failure to the same step or a later one.
        // Each start begins the log anew.
        const std::string added = EngineRig::Log();
        // Finds the earliest listed message that the log contains. A failure with an unlisted
        // message stops the test at the ASSERT, so a new step that makes buffers has to be listed
        // above at its place in the order.
        const auto step = std::ranges::find_if(
            steps, [&](std::string_view message) { return added.find(message) != std::string::npos; });
        ASSERT_NE(step, steps.end()) << spared << ": " << added;
        const auto index = static_cast<std::size_t>(step - steps.begin());
        // A step that makes several buffers fails in several rounds with the same index, so equal
        // is allowed and only a step backwards is wrong.
        EXPECT_GE(index, reached) << spared << ": " << added;
        reached = index;
        failedSteps.insert(index);
    }
    // Without several different steps among the failures, the check of their order would prove
    // little.
    EXPECT_GE(failedSteps.size(), 3u);
}

TEST_F(Engine, StartsEvenWhenItsLogCannotBeOpened)
{
    // A file below this path makes V3D.log a folder, so no log file can be opened under that name.
    // It has to be there before Init.
    m_folder.Write("Logs\\V3D.log\\in the way", "");
    gpu::HeadlessWindow window(64, 64);
    V3DEngine engine;
    V3DDEVFMT format;
    EXPECT_TRUE(engine.Init(&window, &format, 0));
    EXPECT_TRUE(engine.BeginRender() && engine.EndRender());
    engine.Release();
}

TEST_F(Engine, FallsBackTo16BitsWhenVideoMemoryIsShort)
{
    // Stands before the rig, which creates the device. The first attempt fails and the second goes
    // through, with a 16 bit target and textures of 4 bits a channel.
    const gpu::ScopedFault fault(gpu::Operation::CreateDevice, gpu::Error::OutOfVideoMemory, 0, 1);
    EngineRig rig;
    EXPECT_EQ(rig.engine.GetDevFormat().fmtTarget, gpu::PixelFormat::R5G6B5);
    EXPECT_EQ(rig.Device().GetAlphaTextureFormat(), gpu::PixelFormat::A4R4G4B4);
}

TEST_F(Engine, RunsOnAServerWithoutAWindow)
{
    // With these settings Init accepts a null window. The engine's own device object exists
    // without a GPU device behind it, and the steps of a frame must still report success.
    m_folder.Write("Configs\\velmarin.cfg", "[v3d]\r\nrun_env = 4\r\ntrilinear = 2\r\n");
    V3DEngine engine;
    V3DDEVFMT format;
    ASSERT_TRUE(engine.Init(nullptr, &format, 0));
    EXPECT_EQ(engine.GetV3DDevice()->GetD3DDevice(), nullptr);
    EXPECT_TRUE(engine.TickAnimation() && engine.BeginRender() && engine.EndRender() && engine.Present());
    engine.Release();
    // The run environment is a global and would otherwise carry over into later tests.
    g_iV3DRunEnv = -1;
}

TEST_F(Engine, BatchesWiresUntilADrawIsFull)
{
    EngineRig rig;
    V3DWireCollector& wires = *rig.engine.GetWireCollector();
    // The counts are read once the frame is over and what was gathered has been drawn. They stay
    // readable until the next frame, which the checks of iPrimitives rely on.
    const auto verticesDrawnBy = [&](const std::function<void()>& add) {
        rig.Frame(add);
        return rig.Device().GetFrameCounts().iVertices;
    };
    // The indices make one line between the first two points whatever the count is; further points
    // merely fill the stream.
    const auto addPoints = [&](std::size_t count) {
        constexpr std::uint16_t kLine[] = {0, 1};
        return wires.AddRenderData_3D(std::vector<V3DVECTOR3>(count), kLine, kRed);
    };

    rig.Frame([&] {
        // A shape of 2049 vertices is refused outright. 1500 and 1000 fit singly but not together,
        // so the second call draws the first 1500 to make room, which the count shows while the
        // frame is still open.
        EXPECT_FALSE(addPoints(2049));
        EXPECT_TRUE(addPoints(1500) && addPoints(1000));
        EXPECT_EQ(rig.Device().GetFrameCounts().iVertices, 1500);
    });
    // The detail follows the radius: 156 vertices at 1, but 42 at 0.1. A line takes two indices,
    // so the small sphere's 176 indices make 88 lines.
    EXPECT_EQ(verticesDrawnBy([&] { wires.AddSphere(g_vOrigin, 1, kRed); }), 156);
    EXPECT_EQ(verticesDrawnBy([&] { wires.AddSphere(g_vOrigin, 0.1f, kRed); }), 42);
    EXPECT_EQ(rig.Device().GetFrameCounts().iPrimitives, 176 / 2);
    EXPECT_EQ(verticesDrawnBy([&] { wires.AddCapsule({.Center = {}, .HalfLen = 1, .Radius = 1}, kRed); }), 66);
    EXPECT_EQ(rig.Device().GetFrameCounts().iPrimitives, 272 / 2);
}

TEST_F(Engine, ShapesStayInTheirStreamsLockedAndOutliveAFailedFlush)
{
    EngineRig rig;
    V3DWireCollector& wires = *rig.engine.GetWireCollector();
    V3DFlatCollector& flats = *rig.engine.GetFlatCollector();
    const auto addPoints = [&](std::size_t count) {
        constexpr std::uint16_t kLine[] = {0, 1};
        return wires.AddRenderData_3D(std::vector<V3DVECTOR3>(count), kLine, kRed);
    };
    const auto verticesDrawnBy = [&](const std::function<void()>& add) {
        rig.Frame(add);
        return rig.Device().GetFrameCounts().iVertices;
    };

    {
        // Fails every lock until the block ends, so neither collector can take a shape.
        const gpu::ScopedFault fault(gpu::Operation::Lock);
        EXPECT_FALSE(addPoints(2));
        EXPECT_FALSE(flats.AddRect_2D(0, 0, 4, 4, kRed));
        EXPECT_FALSE(wires.LockStream3D(true));
    }
    EXPECT_THAT(EngineRig::Log(), HasSubstr("V3DWireCollector::AddRenderData_3D(), Failed to lock stream!"));
    EXPECT_THAT(EngineRig::Log(), HasSubstr("V3DFlatCollector::AddRenderData_2D, Failed to lock stream!"));

    // The first shape leaves the stream locked for those that follow, so the second needs no lock
    // of its own and 10 + 10 vertices arrive. The fault ends with the lambda, before the frame
    // goes on to draw them.
    EXPECT_EQ(verticesDrawnBy([&] {
                  ASSERT_TRUE(addPoints(10));
                  const gpu::ScopedFault fault(gpu::Operation::Lock);
                  EXPECT_TRUE(addPoints(10)) << "the stream is still locked from the first shape";
                  EXPECT_FALSE(flats.AddRect_2D(0, 0, 4, 4, kRed)) << "the screen stream was never locked";
              }),
              20);
    EXPECT_EQ(
        verticesDrawnBy([&] { EXPECT_TRUE(addPoints(10) && wires.LockStream3D(true) && wires.LockStream3D(false)); }),
        0)
        << "locking forgets what was gathered";

    // A failed flush keeps the 1500 vertices and puts lighting back on. Another 100 fit beside
    // them, but 1000 would need a flush, which fails again. Once the fault is gone, 1500 + 100 =
    // 1600 are drawn.
    EXPECT_EQ(verticesDrawnBy([&] {
                  ASSERT_TRUE(addPoints(1500));
                  const gpu::ScopedFault fault(gpu::Operation::Draw);
                  EXPECT_FALSE(wires.Flush_3D());
                  EXPECT_TRUE(rig.Device().GetDeviceRenderState(gpu::RenderState::Lighting).As<bool>());
                  EXPECT_TRUE(addPoints(100)) << "it fits beside them";
                  EXPECT_FALSE(addPoints(1000)) << "they cannot be drawn to make room";
              }),
              1600);
}

TEST(Camera, KeepsItsLimits)
{
    V3DCamera camera;
    camera.Init(nullptr, 0.5f, 1, 100, 1);
    camera.PitchDelta(120);
    EXPECT_EQ(camera.GetPitch(), 89);
    // A back plane that lies before the front one is not taken over, and the distance of 100
    // stays.
    camera.SetZFrontAndBack(0, -1);
    EXPECT_EQ(camera.GetZBack(), 100);

    // Active moves the field of view by at most 0.01 a call: from 0.5 to 0.51, then by the
    // remaining 0.005 to land on the target and not beyond it.
    camera.SetTargetFOV(0.515f);
    camera.Active();
    EXPECT_FLOAT_EQ(camera.GetFOV(), 0.51f);
    camera.Active();
    EXPECT_EQ(camera.GetFOV(), 0.515f);
}

TEST(Camera, FrustumAgreesWithTheProjection)
{
    V3DCamera perspective;
    perspective.Init(nullptr, 1, 1, 9, 2);
    V3DOrthoCamera ortho;
    ortho.Init(nullptr, -1, 4, -3, 2, 1, 9);

    for (V3DCameraBase* pCamera : std::initializer_list<V3DCameraBase*>{&perspective, &ortho}) {
        pCamera->SetPos({1, 2, 3});
        // Away from the origin and tilted, so that the planes of the frustum line up with none of
        // the world's axes.
        pCamera->SetDirAndUp({1, -0.3f, 0.5f}, g_vAxisY);
        for (int axis = 0; axis < 3; ++axis) {
            // Moves one coordinate at a time just inside or just outside the limits while the
            // others stay in the middle. Projected x and y run from -1 to 1 and depth from 0 to 1,
            // hence the different low value for axis 2.
            for (const float at : {axis == 2 ? -0.02f : -1.02f, 0.02f, 0.98f, 1.02f}) {
                V3DVECTOR3 projected(0, 0, 0.5f), world;
                projected[axis] = at;
                pCamera->InvTransform(projected, world);
                // Above 0 and below 1 is enough to mean inside, because the negative values tried,
                // -1.02 and -0.02, both lie outside.
                EXPECT_EQ(pCamera->PointInViewFrustum(world), at > 0 && at < 1) << axis << ' ' << at;
            }
        }
    }
}

} // namespace
