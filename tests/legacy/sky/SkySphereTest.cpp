/*
 * Renders the sky from images of one or two plain colours and reads the middle pixel of a frame to
 * tell which image lies in that direction. The constructor writes the images before Init names
 * them. A change of sky is asked for with TransSky, loads while IsLoading is polled, and then
 * moves on with each TickAnimation, so the tests measure fades in ticks.
 */
#include "formats/engine/BmpWriter.h"
#include "legacy/sky/V3DSkySphere.h"
#include "support/engine/MeshRig.h"
#include "support/platform/Picture.h"

#include <gmock/gmock.h>

namespace {

constexpr V3DCOLOR kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

class SkySphere : public testing::Test, protected MeshRig {
protected:
    SkySphere()
    {
        WriteHalves("cap.bmp", kBlue, kBlue);
        WriteHalves("front.bmp", kRed, kYellow);
        WriteHalves("back.bmp", kGreen, kGreen);
        WriteHalves("night.bmp", kColorBlack, kColorBlack);

        // One row of 256 white texels whose alpha equals their x, from 0 at the left to 255 at the
        // right.
        image::Picture ramp(256, 1);
        for (int x = 0; x < ramp.width; ++x)
            ramp.At(x, 0) = V3DColorWithAlpha(kColorWhite, x);
        Write("Textures\\Sky\\trans.tga", EncodeTga(ramp));
        EXPECT_TRUE(m_sky.Init(&Device(), &camera, "cap.bmp", "front.bmp", "back.bmp"));
    }

    void WriteHalves(const std::string& name, V3DCOLOR upper, V3DCOLOR lower)
    {
        image::Picture picture(32, 32, lower);
        // The first 512 of the 1024 texels, 16 rows of 32, take the upper colour and the rest keep
        // the lower.
        std::fill_n(picture.texels.begin(), picture.texels.size() / 2, upper);
        Write("Textures\\Sky\\" + name, EncodeBmp(picture));
    }

    image::Picture Look(const V3DVECTOR3& direction)
    {
        // An up vector parallel to the view direction defines no camera, so a look straight up
        // takes Z instead.
        camera.SetDirAndUp(V3DNormalize(direction), direction == g_vAxisY ? g_vAxisZ : g_vAxisY);
        return Frame([&] { EXPECT_TRUE(m_sky.Render()); });
    }

    V3DCOLOR FrontLeft() { return Middle(Look({-1, 0.12f, 1})); }

    void FadeToNight(int time)
    {
        ASSERT_TRUE(m_sky.TransSky("night.bmp", "night.bmp", "night.bmp", time));
        // Waits for the images, so that the tick counts of a test don't depend on how long the
        // load takes.
        while (m_sky.IsLoading())
            std::this_thread::yield();
    }

    int TicksToRest()
    {
        int ticks = 0;
        for (; m_sky.GetFadeTimeLeft() != 0; ++ticks)
            m_sky.TickAnimation();
        return ticks;
    }

    // As a member it is destroyed before the MeshRig base, whose device it was initialised with.
    V3DSkySphere m_sky;
};

using SkySphereThread = SkySphere;

} // namespace

TEST_F(SkySphere, ShowsEachImageInItsPlaceWhereverTheEyeIs)
{
    EXPECT_EQ(m_sky.GetSurroundStream().GetVertCount(), 56);
    EXPECT_EQ(m_sky.GetSurroundStream().GetIndexCount(), 216);
    EXPECT_EQ(m_sky.GetCapStream().GetVertCount(), 145);
    EXPECT_EQ(m_sky.GetCapStream().GetIndexCount(), 792);

    for (const V3DVECTOR3& eye : {g_vOrigin, V3DVECTOR3(900, 300, -500)}) {
        camera.SetPos(eye);
        // The front image's upper half is seen to the left and its lower half to the right. The
        // second eye sees the same colours, so the sky moves with the camera.
        EXPECT_THAT(FrontLeft(), IsColor(kRed));
        EXPECT_THAT(Middle(Look({1, 0.12f, 1})), IsColor(kYellow));
        EXPECT_THAT(Middle(Look({0, -0.1f, -1})), IsColor(kGreen));
        EXPECT_THAT(Middle(Look(g_vAxisY)), IsColor(kBlue));
    }
}

TEST_F(SkySphere, ScrollsItsCap)
{
    WriteHalves("stripes.bmp", kRed, kBlue);
    ASSERT_TRUE(m_sky.TransSky("stripes.bmp", "front.bmp", "back.bmp", 0));
    m_sky.SetScrollSpeed(0, 7.5f);
    m_sky.TickAnimation();
    EXPECT_THAT(Middle(Look(g_vAxisY)), IsColor(kRed));
    m_sky.TickAnimation();
    m_sky.TickAnimation();
    EXPECT_THAT(Middle(Look(g_vAxisY)), IsColor(kBlue));
}

TEST_F(SkySphere, HangsUpsideDownInAMirror)
{
    camera.SetPos({0, 200, 0});
    camera.SetDirAndUp(-g_vAxisY, g_vAxisZ);
    V3DCamera mirror;
    mirror.Init(&Device(), V3DDegToRad(56), 0.2f, 1000, 1);
    mirror.SetMirror(&camera, g_vOrigin, g_vAxisY);
    m_sky.SetCamera(&mirror);

    const image::Picture picture = Frame([&] {
        mirror.Active();
        // A reflection reverses the winding of triangles, so culling is off. The camera looks down
        // from 200 above the plane, and its mirror image looks up at the cap.
        Device().SetFaceCull(gpu::Cull::None);
        m_sky.Render();
    });
    EXPECT_THAT(Middle(picture), IsColor(kBlue));
}

TEST_F(SkySphereThread, CrossFadesAndSwapsAfterItsTime)
{
    EXPECT_FALSE(m_sky.CanTransSky("CAP.bmp", "front.bmp", "back.bmp"));
    EXPECT_TRUE(m_sky.CanTransSky("night.bmp", "front.bmp", "back.bmp"));
    FadeToNight(1000);
    // Still refused during the fade, though front and back differ from the night images being
    // faded in.
    EXPECT_FALSE(m_sky.CanTransSky("night.bmp", "front.bmp", "back.bmp"));

    for (int tick = 0; tick < 15; ++tick)
        m_sky.TickAnimation();
    // At 33 ms a tick, 15 ticks are 495 of 1000 ms, which leaves about half of 255. The full 1000
    // ms need 31 ticks, while 990 ms take exactly 30.
    EXPECT_THAT(FrontLeft(), IsColor(128, 0, 0, {}, 6));
    EXPECT_THAT(Middle(Look(g_vAxisY)), IsColor(0, 0, 128, {}, 6));
    EXPECT_EQ(TicksToRest(), 31 - 15);
    EXPECT_THAT(FrontLeft(), IsColor(kColorBlack));

    ASSERT_TRUE(m_sky.TransSky("cap.bmp", "front.bmp", "back.bmp", 0));
    EXPECT_THAT(FrontLeft(), IsColor(kRed));
    FadeToNight(990);
    EXPECT_EQ(TicksToRest(), 30);
    EXPECT_THAT(FrontLeft(), IsColor(kColorBlack));
}

TEST_F(SkySphereThread, TurnsBackInMidFadeAndCanBeReleasedDuringALoad)
{
    FadeToNight(1000);
    for (int tick = 0; tick < 10; ++tick)
        m_sky.TickAnimation();
    m_sky.TransSky("cap.bmp", "front.bmp", "back.bmp", 1000);
    // Turning back takes as long as the fade had already run, 10 ticks, and not the 31 of a new
    // one.
    EXPECT_EQ(TicksToRest(), 10);
    EXPECT_THAT(FrontLeft(), IsColor(kRed));

    const int textures = engine.GetStatistics().Get(V3DCounter::Texture);
    m_sky.TransSky("night.bmp", "night.bmp", "night.bmp", 1000);
    // Released without waiting for the load, which must leave no texture of its own counted.
    m_sky.Release();
    EXPECT_EQ(engine.GetStatistics().Get(V3DCounter::Texture), textures - 4);
}
