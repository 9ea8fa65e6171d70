/*
 * Loads controllers from short text records, runs them on key points and compares the outcome with
 * values worked out by hand. Ctrl turns a '|'-separated string into a controller, and After puts a
 * clone of it on a fresh track, restarts the track and ticks it, so one controller can serve
 * several runs. The Track fixture leaves the loader out and builds its key points in code, to
 * check how a track shares time among them.
 */
#include "gfx/controllers/V3DGFXCtrlCurveMove.h"
#include "gfx/keypoints/V3DGFXKeyPointSet.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/foundation/TestClock.h"

#include <algorithm>

namespace {

using Mode = V3DGFXKeyPoint::Mode;

/// The lines of a record, with '|' between them.
std::string Lines(std::string text)
{
    std::ranges::replace(text, '|', '\n');
    return "MOXT" + text + "\n";
}

/// Reads it in a version that has no time window, and requires that every line is used.
std::unique_ptr<V3DGFXKeyPointCtrl> Ctrl(const std::string& lines, std::uint32_t version = 20)
{
    MemoryFile file(Lines(lines));
    auto pCtrl = V3DGFXKeyPointCtrl::LoadFromFile(&file, version);
    // A leftover byte means that the loader stopped early, which in a longer file would put the
    // next record out of step.
    EXPECT_EQ(file.GetBytesLeft(), 0u) << lines;
    return pCtrl;
}

/// From (1, 0, 0), in grey.
GFX_CUR_KEY_POINT After(const V3DGFXKeyPointCtrl& ctrl, int ticks, std::uint32_t tickMs, std::uint32_t span = 1000)
{
    V3DGFXKeyPoint keyPoint({g_vAxisX, 0x80808080}, span);
    // The clone takes the run, so no elapsed time builds up in the caller's controller; pTrans
    // below is run twice from its start.
    keyPoint.AddCtrl(ctrl.Clone());
    V3DGFXKeyPointSet track;
    track.AddKeyPoint(keyPoint);
    track.Restart();
    for (int i = 0; i < ticks; ++i)
        track.Tick(tickMs);
    return track.GetCurState();
}

constexpr char kNoise[] = "BufLen: 64|Amplitude: 40|WaveLen: 30|Persistence: 0.5|OctaveNum: 2";
constexpr char kCurve[] = "CtrlType: 110|Count: 3|Pos: 0, 0, 0|Pos: 0, 1, 0|Pos: 0, 4, 0";

TEST(Controller, MovesAsItsFormulaSays)
{
    // Velocities are per second. Type 100 does not normalize Dir: 2 * 3 * 0.5 s gives 3. With Acc
    // 8, a 500 ms tick first raises the speed to 4, then moves 4 * 0.5 + 8 * 0.25 / 2 = 3. Type
    // 104 going inwards stops at Pos, 0.05 away, instead of moving the full 0.1; with Vel 0 it
    // stays put in spite of its Acc. kCurve is 4 long and 750 of 1000 ms give 3, so it is run
    // evenly by length. Two points are too few for a curve and leave the position alone.
    const struct {
        const char* lines;
        int ticks;
        std::uint32_t tickMs;
        V3DVECTOR3 position;
    } cases[] = {
        {"CtrlType: 100|Dir: 0, 2, 0|Vel: 3|Acc: 0", 5, 100, {1, 3, 0}},
        {"CtrlType: 100|Dir: 0, 1, 0|Vel: 0|Acc: 8", 1, 500, {1, 3, 0}}, // at the speed of the tick's end
        {"CtrlType: 103|Pos: 2, 0, 0|Axis: 0, 1, 0|Vel: 3.1415927|Acc: 0", 5, 100, {2, 0, 1}},
        {"CtrlType: 104|Pos: 0.95, 0, 0|Vel: -10|Acc: 0", 1, 10, {0.95f, 0, 0}},
        {"CtrlType: 104|Pos: 0, 0, 0|Vel: 2|Acc: 0", 1, 500, {2, 0, 0}},
        {"CtrlType: 104|Pos: 0, 0, 0|Vel: 0|Acc: 5", 5, 100, {1, 0, 0}},
        {kCurve, 3, 250, {0, 3, 0}},
        {"CtrlType: 110|Count: 2|Pos: 0, 0, 0|Pos: 0, 1, 0", 1, 500, {1, 0, 0}},
        {"CtrlType: 110|Count: 3|Pos: 0, 0, 0|Pos: 0, 0, 0|Pos: 0, 0, 0", 1, 500, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(After(*Ctrl(c.lines), c.ticks, c.tickMs).vPos, IsNear(c.position)) << c.lines;
}

TEST(Controller, TurnsAndScales)
{
    // Half a second at pi a second is a quarter turn, for the position and the direction alike.
    const auto turned = After(*Ctrl("CtrlType: 102|Pos: 0, 0, 0|Axis: 0, 1, 0|Vel: 3.1415927|Acc: 0"), 5, 100);
    EXPECT_THAT(turned.vPos, IsNear(-g_vAxisZ));
    EXPECT_THAT(V3DRotateVector(g_vAxisZ, turned.qDir), IsNear(g_vAxisX));
    // The length of an axis changes only how far the direction turns: here by 2 atan(sqrt 3), or 120 degrees.
    const auto overturned =
        After(*Ctrl("CtrlType: 102|Pos: 0, 0, 0|Axis: 0, 1.7320508, 0|Vel: 3.1415927|Acc: 0"), 1, 500);
    EXPECT_THAT(overturned.vPos, IsNear(-g_vAxisZ));
    // 120 degrees take the z axis to (sin 120, 0, cos 120), while the position above still turned
    // by 90.
    EXPECT_THAT(V3DRotateVector(g_vAxisZ, overturned.qDir), IsNear(V3DVECTOR3(0.8660254f, 0, -0.5f)));
    EXPECT_FLOAT_EQ(After(*Ctrl("CtrlType: 101|Vel: 3|Acc: 0"), 2, 250).fRad2D, 1.5f);
    // The scale would fall from 1 by 4 * 0.5 to -1, but is held at the lower limit of 0.25.
    EXPECT_FLOAT_EQ(After(*Ctrl("CtrlType: 106|ScaleChage: -4, 0.25, 9"), 5, 100).fScale, 0.25f);

    const auto pTrans = Ctrl("CtrlType: 111|Scale: 2|Count: 2|Scale: 4|TimeSpan: 100|Scale: 0|TimeSpan: 200");
    EXPECT_FLOAT_EQ(After(*pTrans, 1, 50).fScale, 3);
    // The first tick ends 150 ms into the second span of 200, at 4 - 4 * 0.75 = 1. The second ends
    // past both spans and does not go on to 0.
    EXPECT_NEAR(After(*pTrans, 2, 250).fScale, 1, 1e-4); // keeps what it was given last
}

TEST(Controller, ChangesColours)
{
    const std::string twoTargets = "CtrlType: 108|Color: 0|Count: 2|Color: 254|TimeSpan: 100|Color: -1|TimeSpan: 200";
    // Deltas are per second, in the order red, green, blue, alpha: 525 ms change red by 10.5, of
    // which 10 shows, and the last two stop at 255 and 0. Each tick adds only half a step, so
    // fractions must carry over. Version 10 has one target and its span in seconds, so 500 ms is
    // halfway there. A negative count leaves the colour alone, and a noise buffer of length 0
    // gives the base colour.
    const struct {
        std::string lines;
        std::uint32_t version;
        int ticks;
        std::uint32_t tickMs;
        V3DCOLOR color;
    } cases[] = {
        {"CtrlType: 105|ColorDelta: 20, -20, 1000, -1000", 20, 21, 25, 0x008A76FF},
        {twoTargets, 20, 1, 50, 126}, // entry 63 of the first ramp
        {twoTargets, 11, 1, 50, 126},
        {twoTargets, 20, 1, 400, 0xFFFFFFFF},
        {"CtrlType: 108|Color: 0|Color: 254|TimeSpan: 1", 10, 1, 500, 126},
        {"CtrlType: 108|Color: 0|Count: -1", 20, 1, 50, 0x80808080},
        {"CtrlType: 107|BufLen: 0|Amplitude: 9|WaveLen: 1|Persistence: 1|OctaveNum: 1|BaseColor: 77", 20, 1, 50, 77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(After(*Ctrl(c.lines, c.version), c.ticks, c.tickMs).color, c.color) << c.lines;
}

TEST(Controller, NoiseMovesOnlyAlphaOrExtraScale)
{
    // Both controllers run under this one clock, because the last check needs them to yield the
    // same noise.
    const TestClock clock(1234);
    const auto flickered = After(*Ctrl(std::string("CtrlType: 107|") + kNoise + "|BaseColor: 1193046"), 1, 70);
    EXPECT_EQ(flickered.color & kColorRGBMask, 0x123456u);
    EXPECT_THAT(V3DColorAlpha(flickered.color), testing::AllOf(testing::Gt(0), testing::Le(40)));

    const auto trembled = After(*Ctrl(std::string("CtrlType: 109|") + kNoise + "|Spare: 1", 12), 1, 70);
    EXPECT_EQ(trembled.fScale, 1.0f);
    EXPECT_EQ(static_cast<int>(trembled.fExtraScale), V3DColorAlpha(flickered.color));
}

TEST(Controller, ACurveOfThreePointsHasThirteenSamplesAndMayFaceAlongThem)
{
    const auto pCtrl =
        Ctrl("CtrlType: 110|StartTime: 0|EndTime: -1|CalcDir: 1|Count: 3|Pos: 0, 0, 0|Pos: 6, 0, 6|Pos: 12, 0, 0", 44);
    const auto samples = dynamic_cast<V3DGFXCtrlCurveMove&>(*pCtrl).GetSamples();
    ASSERT_EQ(samples.size(), 13u);
    // The curve passes through (6, 0, 6) as the parabola z = 6 - (x - 6)^2 / 6, which is 4.5 at x
    // = 3 and x = 9.
    EXPECT_THAT(samples[3].vPos, IsNear(V3DVECTOR3(3, 0, 4.5f)));
    EXPECT_THAT(samples[9].vPos, IsNear(V3DVECTOR3(9, 0, 4.5f)));
    EXPECT_LT(V3DRotateVector(g_vAxisZ, After(*pCtrl, 1, 900).qDir).z, -0.7f);
}

TEST(Controller, ActsOnlyWithinItsWindow)
{
    const auto pCtrl = Ctrl("CtrlType: 101|StartTime: 0.25|EndTime: 0.55|Vel: 10|Acc: 0", 21);
    // The record gives the window in seconds, the properties in milliseconds. Of the 900 ms only
    // 300 count: 10 * 0.3 = 3.
    EXPECT_FLOAT_EQ(After(*pCtrl, 9, 100).fRad2D, 3);
    EXPECT_EQ(pCtrl->GetProperty(kGfxCtrlPropStartTime), GFX_PROPERTY(250));
    pCtrl->SetProperty(kGfxCtrlPropEndTime, -5);
    EXPECT_EQ(pCtrl->GetProperty(kGfxCtrlPropEndTime), GFX_PROPERTY(-1));
}

TEST(Controller, ReadsPastTargetsThatItHasNoRoomFor)
{
    std::string lines = "CtrlType: 111|Scale: 1|Count: 7";
    for (int i = 1; i <= 7; ++i)
        lines += "|Scale: " + std::to_string(i) + "|TimeSpan: 10";
    const auto pCtrl = Ctrl(lines);
    // Five targets fit: the count is cut to 5 and 10006 is the fifth scale. The lines of the other
    // two must still be consumed, as Ctrl checks.
    EXPECT_EQ(pCtrl->GetProperty(10001), GFX_PROPERTY(5));
    EXPECT_EQ(pCtrl->GetProperty(10006), GFX_PROPERTY(5.0f));
    EXPECT_FALSE(Ctrl("CtrlType: 99"));
}

TEST(Controller, PropertiesConvertTheirUnits)
{
    const auto pCtrl = CreateKeyPointCtrl(GfxCtrlType::AxisRevolve);
    pCtrl->SetProperty(10001, V3DVECTOR3(0, 0, 5));
    pCtrl->SetProperty(10002, 180);
    // The axis comes back normalized, and the speed is set in degrees a second. With the pivot at
    // (0, 1, 0), a quarter turn about z takes the offset (1, -1, 0) to (1, 1, 0), hence (1, 2, 0).
    pCtrl->TranslatePivot(g_vAxisY);
    EXPECT_EQ(pCtrl->GetProperty(10001), GFX_PROPERTY(g_vAxisZ));
    EXPECT_THAT(After(*pCtrl, 1, 500).vPos, IsNear(V3DVECTOR3(1, 2, 0)));
    EXPECT_FALSE(pCtrl->SetProperty(10004, 1));

    const auto pColors = CreateKeyPointCtrl(GfxCtrlType::ColorTrans);
    pColors->SetProperty(10001, 99);
    pColors->SetProperty(10016, 0x11223344u);
    pColors->SetProperty(10021, 1);
    EXPECT_EQ(After(*pColors, 1, 950).color, 0x11223344u);
}

class Track : public testing::Test {
protected:
    /// A key point that moves along the axis by one unit a millisecond.
    void AddMover(std::uint32_t span, const V3DVECTOR3& axis)
    {
        // The scale is a label that tells the key points apart; the mover leaves it as it is.
        V3DGFXKeyPoint keyPoint({.fScale = static_cast<float>(span)}, span);
        keyPoint.AddCtrl(CreateKeyPointCtrl(GfxCtrlType::Move));
        keyPoint.GetCtrls()[0]->SetProperty(10000, axis);
        keyPoint.GetCtrls()[0]->SetProperty(10001, 1000);
        m_track.AddKeyPoint(keyPoint);
        m_track.Restart();
    }

    V3DVECTOR3 Tick(std::uint32_t ms)
    {
        m_track.Tick(ms);
        return m_track.GetCurKeyPoint().value_or(GFX_KEY_POINT{kNowhere}).vPos;
    }

    // Stands for having no current key point: before the start, in a repeat delay or after the
    // end. The movers go from the origin along positive axes and cannot reach it.
    static constexpr V3DVECTOR3 kNowhere{-1, -1, -1};
    V3DGFXKeyPointSet m_track;
};

TEST_F(Track, ALongTickRunsEveryKeyPointForItsShare)
{
    AddMover(100, g_vAxisX);
    AddMover(200, g_vAxisY);
    // The first mover gets 100 ms and the second the other 150, going on from where the first left
    // off.
    EXPECT_THAT(Tick(250), IsNear(V3DVECTOR3(100, 150, 0)));
    EXPECT_EQ(m_track.GetCurKeyPoint()->fScale, 100); // not the second key point's own

    m_track.Restart();
    Tick(29);
    EXPECT_THAT(Tick(221), IsNear(V3DVECTOR3(100, 150, 0)));
    EXPECT_EQ(Tick(50), kNowhere);
    EXPECT_TRUE(m_track.IsFinished());
}

TEST_F(Track, WaitsRepeatsAndRunsOverIntoTheNextPass)
{
    AddMover(300, g_vAxisX);
    m_track.SetRepeatCount(V3DGFXKeyPointSet::kRepeatForEver);
    EXPECT_THAT(Tick(350), IsNear(V3DVECTOR3(50, 0, 0)));

    m_track.SetStartTime(100);
    m_track.SetRepeatDelay(40);
    m_track.Restart();
    EXPECT_EQ(Tick(99), kNowhere);
    EXPECT_THAT(Tick(11), IsNear(V3DVECTOR3(10, 0, 0)));
    // The pass is 10 ms old, so 290 more end it and the other 30 fall within the delay of 40.
    EXPECT_EQ(Tick(320), kNowhere);
    EXPECT_THAT(Tick(20), IsNear(V3DVECTOR3(20, 0, 0)));
}

TEST_F(Track, InterpolatesTheDirectionOnlyInModeOne)
{
    // A w of 0 is a turn of 180 degrees, so halfway is 90, which takes z to x.
    const V3DQUATERNION halfTurn(0, g_vAxisY);
    m_track.AddKeyPoint({{.color = 0, .fScale = 0}, 100, Mode::Interpolate});
    m_track.AddKeyPoint({{{2, 4, 6}, 0xFFFFFFFF, 3, halfTurn, 1}, 100, Mode{2}});
    m_track.AddKeyPoint({{}, V3DGFXKeyPoint::kEndless, Mode::Interpolate});
    EXPECT_THAT(Tick(50), IsNear(V3DVECTOR3(1, 2, 3)));
    const GFX_KEY_POINT halfway = *m_track.GetCurKeyPoint();
    EXPECT_EQ(halfway.color, 0x7F7F7F7Fu);
    EXPECT_EQ(halfway.fScale, 1.5f);
    EXPECT_THAT(V3DRotateVector(g_vAxisZ, halfway.qDir), IsNear(g_vAxisX));
    Tick(125);
    // The second key point leaves the direction as the tick before it set it, without completing
    // the half turn.
    EXPECT_EQ(m_track.GetCurKeyPoint()->qDir, halfway.qDir);
    Tick(1000000);
    EXPECT_EQ(m_track.GetCurKeyPoint(), GFX_KEY_POINT());
}

} // namespace
