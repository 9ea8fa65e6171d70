/*
 * Builds effect records as text, plays them through the legacy effect code and checks what comes
 * out. Most tests go through the fixture's Start, which writes the text to one shared file name,
 * loads it past any preloaded copy and starts it; Tick then advances the engine, and the drawn
 * picture is measured by colour, so each element has a colour of its own. The other tests load a
 * single element from memory and tick it by hand, which lets them compare sizes, cells and
 * particles exactly. The run environment is a global that some tests change, so the fixture saves
 * and restores it.
 */
#include "formats/engine/TgaWriter.h"
#include "legacy/elements/V3DBillBoard.h"
#include "legacy/elements/V3DSuperDecal.h"
#include "legacy/particles/V3DSuperSpray.h"
#include "platform/os/Gbk.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/LogCapture.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/legacy/LegacyRig.h"
#include "support/platform/Picture.h"

#include <gmock/gmock.h>

namespace {

constexpr V3DCOLOR kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

/// Green, three units to the right; it widens from 1 to 3 in 10 ticks.
std::string BillBoardRecord(int kind = 1, int repeat = 1,
                            const std::string& grid = "1\nTextureCol: 1\nTextureInterval: 0")
{
    // The grid argument begins with the row count itself, because the text before it ends in
    // "TextureRow: ". Its column and interval lines must follow in that order.
    return "Pos: (3, 0, 0)\nDir: (0, 0, 1)\nUp: (0, 1, 0)\nTextureMap: green.tga\nTextureRow: " + grid
           + "\nType: " + std::to_string(kind)
           + "\nKeyNumber: 2\nKey: (0, 0, 1, 1, 2, 0, ffffffff)\nKey: (1, 10, 3, 1, 2, 0, ffffffff)\nRepeatNumber: "
           + std::to_string(repeat) + "\n";
}

/// Red, three units to the left; it widens from 2 to 4 in 20 ticks.
constexpr char kDecalRecord[] = "KeyPointNum: 2\nKeyPoint: (0, 0, 2, 1, ffff0000, 0, -3, 0, 0\n"
                                "KeyPoint: (1, 20, 4, 1, ffff0000, 0, -3, 0, 0\nRepeatTime: 1\n"
                                "TexRow: 1\nTexCol: 1\nTexInterval: 1\nSrcBlend: 2\nDestBlend: 1\nTextureMap: \n";

// The element is named by its type, such as "billboard". The caller has to put a matching
// PLAYEVENTCOUNT line in front of the events.
std::string PlayEvent(int tick, const std::string& element)
{
    return "PLAYEVENT: e\n{\nType: 0\nStartBegin: " + std::to_string(tick) + "\nStartEnd: 0\nITEMELEMENT: " + element
           + "\n}\n";
}

LegacyEffectText ThreeElements()
{
    // The spray outlasts the other two: the billboard's keys end at 10 and the decal's at 20,
    // while particles with a life of 30 go on being emitted up to 5. It therefore decides when the
    // whole effect ends.
    return {.spray = SprayRecord({{"EmitEnd", "5"}, {"Life", "30"}, {"Size", "1"}}),
            .decal = kDecalRecord,
            .billboard = BillBoardRecord()};
}

class LegacyEffect : public testing::Test, protected LegacyRig {
protected:
    LegacyEffect() { WriteTexture("Gfx\\Textures\\green.tga", kGreen); }
    // Some tests play in the effect editor's run environment; the tests after them do not.
    ~LegacyEffect() override { g_iV3DRunEnv = m_iRunEnv; }

    // Throws with the engine's log as its message when loading or starting fails, so a test never
    // goes on with a null or idle effect.
    std::unique_ptr<V3DGraphicsFX> Start(const LegacyEffectText& text)
    {
        Write("Gfx\\effect.gfx", text.Text());
        // Tests reuse this one file name for different records, some of them in a loop. Reading
        // from the file makes sure that the text just written is the one played.
        auto gfx = Effects().LoadGFXFromFile("effect.gfx", {.bLoadFromFile = true});
        if (!gfx || !gfx->Start())
            throw std::runtime_error(Log());
        return gfx;
    }

    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper: the
    // calling test carries on.
    template <class Element>
    void Load(Element& element, const std::string& record)
    {
        MemoryFile file(record);
        ASSERT_TRUE(element.Load(&Device(), &file));
    }

    // Draws a new picture at each call, so the result belongs to the current tick.
    gpu::Rect BoundsOf(V3DCOLOR color) { return BoundsOfPixels(Show(), IsColor(color)); }
    // In pixels, and 0 when nothing of that colour is drawn, which some tests use to show that an
    // element is hidden.
    int WidthOf(V3DCOLOR color) { return BoundsOf(color).right - BoundsOf(color).left; }

    /// Pixels to a unit at the origin.
    const float m_scale = kSide / 2 / (10 * std::tan(V3DDegToRad(28)));

private:
    // Initialised before any test body can change the global, so it holds the value that the
    // destructor has to put back.
    const int m_iRunEnv = g_iV3DRunEnv;
};

} // namespace

TEST_F(LegacyEffect, DrawsFinishesAndComesBackFromThePool)
{
    for (const int runEnv : {0, kRunEnvEffectEditor}) {
        g_iV3DRunEnv = runEnv;
        auto gfx = Start(ThreeElements());
        // Kept because the pointer is moved away on the next line; it is only compared later,
        // never followed.
        const V3DGraphicsFX* address = gfx.get();
        Effects().ReleaseWhenStopped(std::move(gfx));

        Tick();
        const image::Picture picture = Show();
        // The elements stand three units either side of the centre, at about 6 pixels to a unit:
        // 32 - 18 = 14 and 32 + 18 = 50.
        EXPECT_THAT(picture.At(14, 32), IsColor(kRed));
        EXPECT_THAT(picture.At(32, 32), IsColor(kColorWhite));
        EXPECT_THAT(picture.At(50, 32), IsColor(kGreen));
        // A key's width is measured from the centre to the edge, so the first key's 1 is drawn 2
        // units wide.
        EXPECT_NEAR(WidthOf(kGreen), 2 * m_scale, 1.5);

        // Makes 34 ticks in all, the last on which the effect is still listed; the 35th ends it.
        Tick(33);
        EXPECT_EQ(Effects().GetListedCount(), 1);
        Tick();
        EXPECT_EQ(Effects().GetListedCount(), 0);
        // The same address shows that the finished effect was pooled and handed out again, not
        // built anew. The returned pointer is a temporary that dies with this statement, so the
        // count on the next line can be 0.
        EXPECT_EQ(Effects().LoadGFXFromFile("effect.gfx").get(), address);
        EXPECT_EQ(Count(V3DCounter::GFX), 0);
    }
}

TEST_F(LegacyEffect, APlayEventAtFiveStartsItsElementOnTheSixthTick)
{
    LegacyEffectText text = ThreeElements();
    // An event for an unknown element is logged and passed over; it does not keep the effect from
    // starting.
    text.tail = "PLAYEVENTCOUNT: 2\n" + PlayEvent(0, "nobody") + PlayEvent(5, "billboard");
    const auto gfx = Start(text);
    EXPECT_THAT(Log(), testing::HasSubstr("Item effect [nobody] missing!"));

    Tick(5);
    // Once a file has play events, elements wait for them. Spray and decal have none here and stay
    // unseen, and the billboard's tick 5 is not reached until the sixth tick.
    EXPECT_EQ(CountPixels(Show(), testing::Not(IsColor(kBackground))), 0);
    Tick();
    EXPECT_GT(WidthOf(kGreen), 0);
    EXPECT_EQ(WidthOf(kRed), 0);
}

TEST_F(LegacyEffect, StopLetsParticlesLiveOnOnlyInTheGamesEnvironments)
{
    for (const int runEnv : {0, kRunEnvEffectEditor}) {
        g_iV3DRunEnv = runEnv;
        const auto gfx = Start({.spray = SprayRecord({{"Life", "10"}})});
        // Stopped before any tick, so only the particles that Start itself emitted can keep the
        // effect listed.
        gfx->Stop();
        Tick(10);
        // With a life of 10 those particles last through ten ticks in environment 0, while in the
        // editor's the effect has already gone. One more tick ends it in both.
        EXPECT_EQ(Effects().IsGFXListed(*gfx), runEnv == 0);
        Tick();
        EXPECT_TRUE(gfx->IsStopped());
    }
}

TEST_F(LegacyEffect, BillBoardsAndDecalsPassThroughTheirKeys)
{
    V3DBillBoard board;
    // A repeat number of -2 gives two passes of ten ticks here. The grid has 2 by 2 cells, each
    // shown for two ticks.
    Load(board, BillBoardRecord(1, -2, "2\nTextureCol: 2\nTextureInterval: 2"));
    V3DSuperDecal decal, twice;
    Load(decal, kDecalRecord);
    std::string twiceRecord = kDecalRecord;
    // The 13 characters replaced are exactly "RepeatTime: 1", so the rest of the record stays as
    // it was.
    Load(twice, twiceRecord.replace(twiceRecord.find("RepeatTime: 1"), 13, "RepeatTime: 2"));
    board.Start();
    decal.Start();
    twice.Start();

    for (int tick = 0; tick < 20; ++tick) {
        board.TickAnimation();
        decal.TickAnimation();
        // The billboard shows its first key on its first tick and starts over every ten: tick 13
        // gives 1 + 0.2 * 3 = 1.6.
        EXPECT_FLOAT_EQ(board.GetCurrent().fWidth, 1 + 0.2f * (tick % 10));
        // Cells are counted row by row. At tick 7 it is 7 / 2 = 3, row 1 and column 1; at tick 9
        // it is 4 % 4 = 0, the first cell again.
        EXPECT_EQ(board.GetTexGrid().iRow * 2 + board.GetTexGrid().iColumn, tick % 10 / 2 % 4);
        // The decal has already moved on when its first tick returns: 2.1 at tick 0, and its full
        // 4 at tick 19.
        EXPECT_NEAR(decal.GetSize().fWidth, 2.1f + 0.1f * tick, 1e-4);
    }
    EXPECT_FALSE(board.IsFinished() || decal.IsFinished());
    board.TickAnimation();
    decal.TickAnimation();
    EXPECT_TRUE(board.IsFinished() && decal.IsFinished());
    // One pass of the decal takes 21 ticks, as the single one above did, so two passes take 42.
    // This one has not been ticked until now.
    for (int tick = 0; tick < 21; ++tick)
        twice.TickAnimation();
    EXPECT_FALSE(twice.IsFinished());
    for (int tick = 0; tick < 21; ++tick)
        twice.TickAnimation();
    EXPECT_TRUE(twice.IsFinished());
}

TEST_F(LegacyEffect, ADecalShowsTheFirstCellOfItsTextureGrid)
{
    // The left half is red and the right half green, so with two columns each cell has one plain
    // colour.
    image::Picture halves(4, 4, kRed);
    for (int y = 0; y < 4; ++y)
        halves.At(2, y) = halves.At(3, y) = kGreen;
    Write("Gfx\\Textures\\halves.tga", EncodeTga(halves));
    // The key's colour is white, which leaves the texture's own colours to be counted.
    const auto gfx = Start({.decal = "KeyPointNum: 1\nKeyPoint: (0, 0, 2, 2, ffffffff, 0, 0, 0, 0\nRepeatTime: 1\n"
                                     "TexRow: 1\nTexCol: 2\nTexInterval: 100\nSrcBlend: 2\nDestBlend: 1\n"
                                     "TextureMap: halves.tga\n"});
    Tick();
    const image::Picture picture = Show();
    EXPECT_GT(CountPixels(picture, IsColor(kRed)), 0);
    EXPECT_EQ(CountPixels(picture, IsColor(kGreen)), 0) << "the second column";
}

TEST_F(LegacyEffect, AStandingBillBoardFacesTheCameraAndACrossedOneHasDepth)
{
    // Ten units from the billboard at x = 3, the distance for which m_scale is worked out, so the
    // widths below can use it.
    camera.SetPos({13, 0, 0});
    camera.SetDirAndUp(-g_vAxisX, g_vAxisY);
    // Seen from the side, kind 1 is edge-on and has no width, while kinds 3 and 0 still show their
    // full 2 units.
    for (const auto& [kind, width] : {std::pair{1, 0}, {3, 2}, {0, 2}}) {
        const auto gfx = Start({.billboard = BillBoardRecord(kind)});
        EXPECT_NEAR(WidthOf(kGreen), width * m_scale, 1.5) << kind;
    }
}

TEST_F(LegacyEffect, ASceneHidesElementsAndLaysMarksInTheirOwnPass)
{
    // Stands in for the game's scene: it answers what is visible, and it returns a fixed triangle
    // for a mark while noting what it was asked.
    struct Scene : V3DMarkSplitter {
        // Hides the decal at x = -3 and keeps the billboard at x = 3.
        bool IsVisible(const V3DVECTOR3& point) override { return point.x > 0; }
        Mark SplitMark(const V3DAABB& box, const V3DVECTOR3& dir, float) override
        {
            asked = box;
            askedDir = dir;
            return {{{{0, 0, 0}}, {{0, 4, 0}}, {{4, 0, 0}}}, {0, 1, 2}};
        }
        V3DAABB asked;
        V3DVECTOR3 askedDir;
    } scene;
    engine.SetVisibility(&scene);
    const auto gfx = Start({.decal = kDecalRecord, .billboard = BillBoardRecord(4)});
    // The box is centred on the billboard and reaches as far as its first key's width of 1. Start
    // alone has already asked for it, without a tick.
    EXPECT_EQ(scene.asked, V3DAABB::FromCenterExts({3, 0, 0}, {1, 1, 1}));

    EXPECT_EQ(WidthOf(kGreen), 0);
    const image::Picture marks = Show(V3DGraphicsFX::kLightMarks);
    // This pixel is 3 right of the centre and 12 above it, about (0.5, 2) in units. That lies
    // within the returned triangle and away from the billboard's own place at x = 3.
    EXPECT_THAT(marks.At(35, 20), IsColor(kGreen));
    EXPECT_EQ(CountPixels(marks, IsColor(kRed)), 0);

    // A directed mark is laid along the billboard's own direction.
    std::string directed = BillBoardRecord(5);
    directed.replace(directed.find("Dir: (0, 0, 1)"), 14, "Dir: (1, 0, 0)");
    const auto directedGfx = Start({.billboard = directed});
    EXPECT_EQ(scene.askedDir, g_vAxisX);
}

TEST_F(LegacyEffect, ASpraysRecordGivesItsCapacityColoursAndSizesAndSurvivesSaving)
{
    V3DSuperSpray first, spray;
    // A value may carry further lines of the record: ColorNum brings its two colours along with
    // it.
    Load(first, SprayRecord({{"LifeVariation", "20"},
                             {"UseRate", "2"},
                             {"GrowFor", "5"},
                             {"OffAxis", "90"},
                             {"ColorNum", "2\nColor0: ff0000ff\nColor1: ffff0000"},
                             {"SpinTimeVariation", "12.5%"}}));
    MemoryFile saved(VFOPEN_TEXT);
    ASSERT_TRUE(first.Save(&saved));
    EXPECT_THAT(saved.Text(),
                testing::HasSubstr("TextureMap: \r\nSrcBlend: 5\r\nDestBlend: 6\r\nMetaParticleTension: "));
    EXPECT_THAT(saved.Text(), testing::HasSubstr("SpinTimeVariation: 12.500000%\r\n"));
    // The second spray reads what the first one saved, so every check below also covers the round
    // trip.
    Load(spray, saved.Text());

    ASSERT_TRUE(spray.Create() && spray.Start() && spray.TickAnimation());
    EXPECT_EQ(spray.GetCapacity(), 242);
    // Halfway from blue to red, 255 / 2 is cut to 127, or 7F, in both channels. Past the end of
    // the range the last colour stays.
    EXPECT_EQ(spray.Params().ColorAt(50), 0xFF7F007Fu);
    EXPECT_EQ(spray.Params().ColorAt(500), kRed);
    EXPECT_FLOAT_EQ(V3DParticleQuads::DrawnSize(spray.Params(), spray.GetParticles()[0]), 0.8f);
    EXPECT_THAT(spray.GetParticles()[0].vDir, IsNear(-g_vAxisY));

    // The capacity is held between 0 and 16384, however large or negative the rate in a record is.
    spray.Params().iRate = 1'000'000;
    EXPECT_EQ(spray.Params().GetCapacity(), 16384);
    spray.Params().iRate = -1;
    EXPECT_EQ(spray.Params().GetCapacity(), 0);
}

TEST_F(LegacyEffect, ASpraysEveryLineIsReadIntoItsPlaceAndSavedAsItStood)
{
    // Every value differs from its default, so a line read under another key, or written in another place, shows.
    const std::string record = std::string("ParticleType: 0\nMaxVisibleParticles: 300\n")
                               + "Position: (1.500000, 2.500000, 3.500000)\nDir: (1.000000, 0.000000, 0.000000)\n"
                               + "Up: (0.000000, 0.000000, 1.000000)\nColorNum: 2\nColor0: ff0000ff\nColor1: 80ff0000\n"
                               + "ColorMapRange: 50.000000\nColorSpace: 1\nColorMapPlane: 2\nbUseRate: 0\nUseRate: 3\n"
                               + "bUseTotal: 1\nUseTotal: 40\nEmitStart: 2\nEmitEnd: 9\nDisplayUntil: 60\nLife: 30\n"
                               + "LifeVariation: 4\nSpeed: 0.250000\nSpeedVariation: 5.000000%\nDivergence: 6.000000\n"
                               + "Size: 0.750000\nSizeVariation: 7.000000%\nGrowFor: 8\nFadeFor: 11\nSeed: abc\n"
                               + "InheritInfluence: 12.000000%\nInheritInfluenceVariation: 13.000000%\n"
                               + "InheritMultiplier: 1.500000\nGravity: 14.000000\nStandardParticleType: 5\n"
                               + "TextureMap: " + Gbk("火花.tga") + "\nSrcBlend: 2\nDestBlend: 3\n"
                               + "MetaParticleTension: 15.000000\nMetaParticleTensionVariation: 16.000000%\n"
                               + "FragmentThickness: 0.500000\nObjectFragmentType: 17\nObjectFragmentMinimum: 18\n"
                               + "ObjectFragmentSmoothAngle: 19.000000\nSpawnType: 20\nSpawns: 21\n"
                               + "SpawnAffects: 22.000000\nSpawnMultiplier: 23\nSpawnVariation: 24.000000\n"
                               + "SpinTime: 25\nSpinTimeVariation: 26.000000%\nSpinPhase: 27.000000\n"
                               + "SpinPhaseVariation: 28.000000%\nSpinAxis: 2\nSpinDefinedAxis: (0.000000, 1.000000, "
                               + "0.000000)\nSpinAxisVariation: 29.000000\nBubbleAmplitude: 30.000000\n"
                               + "BubbleAmplitudeVariation: 31.000000%\nBubblePeriod: 32\n"
                               + "BubblePeriodVariation: 33.000000%\nBubblePhase: 34.000000\n"
                               + "BubblePhaseVariation: 35.000000%\nOffAxis: 36.000000\nOffAxisSpread: 37.000000\n"
                               + "OffPlane: 38.000000\nOffPlaneSpread: 39.000000\n";
    // The record is written just as Save prints it, with six decimals and in the same order,
    // because it is compared character by character at the end.
    V3DSuperSpray spray;
    Load(spray, record);

    const V3DParticleParams& params = spray.Params();
    EXPECT_EQ(params.vDir, g_vAxisX);
    EXPECT_EQ(params.vUp, g_vAxisZ);
    EXPECT_EQ(params.aColors, (std::vector<V3DCOLOR>{0xFF0000FF, 0x80FF0000}));
    EXPECT_EQ(params.fColorMapRange, 50);
    EXPECT_EQ(params.eColorSpace, V3DParticleParams::ColorSpace::HSV);
    // The switch and the number are separate lines: a rate of 3 is kept in the record even while
    // it is turned off.
    EXPECT_FALSE(params.bUseRate);
    EXPECT_EQ(params.iTotal, 40);
    EXPECT_EQ(params.iDisplayUntil, 60);
    EXPECT_EQ(params.speed.fVariation, 5);
    EXPECT_EQ(params.inherit.value, 12);
    EXPECT_EQ(params.inherit.fVariation, 13);
    EXPECT_EQ(params.fInheritMultiplier, 1.5f);
    EXPECT_EQ(params.eShape, V3DParticleShape::Tetra);
    EXPECT_EQ(params.strTexture, Gbk("火花.tga"));
    EXPECT_EQ(params.blend.destination, gpu::Blend::SrcColor);
    EXPECT_EQ(params.fFragmentThickness, 0.5f);
    EXPECT_EQ(params.eSpinAxis, V3DParticleParams::SpinAxis::Defined);
    EXPECT_EQ(params.vSpinAxis, g_vAxisY);
    EXPECT_EQ(params.bubblePeriod.value, 32);

    MemoryFile saved(VFOPEN_TEXT);
    ASSERT_TRUE(spray.Save(&saved));
    std::string expected = "MOXT"; // the tag of a text file
    // Saved text ends its lines in a carriage return and a line feed, where the record above has
    // the line feed alone.
    for (const char c : record)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(saved.Text(), expected);
}

TEST_F(LegacyEffect, ASprayOfMetaParticlesOrFragmentsIsRefusedAndKeepsItsRecord)
{
    struct Case {
        const char* type;
        const char* created; ///< what its creation logs
        const char* emitted; ///< and its start
    };
    for (const auto& [type, created, emitted] :
         {Case{"1", "V3DParticleSystem::CreateMeta This method is not implemented yet!", "Not implemented now!"},
          {"2", "V3DGraphicsFX::CreateAllFX(), SuperSpray can not contain object fragments!",
           "Super spray can not work with object fragments!"}}) {
        V3DSuperSpray spray;
        Load(spray, SprayRecord({{"ParticleType", type}, {"MetaParticleTension", "2.5"}}));
        // Opened after loading, so that only the messages of Create and Start are counted.
        const LogCapture log;
        EXPECT_FALSE(spray.Create()) << type;
        EXPECT_EQ(log.Count(created), 1) << log.Text();
        EXPECT_FALSE(spray.Start()) << type;
        EXPECT_EQ(log.Count(emitted), 1) << log.Text();
        EXPECT_EQ(spray.GetParticleCount(), 0u) << type;
        // A refused type must not cost the record its values: the tension that was read is written
        // back.
        MemoryFile saved(VFOPEN_TEXT);
        ASSERT_TRUE(spray.Save(&saved));
        EXPECT_THAT(saved.Text(), testing::HasSubstr("MetaParticleTension: 2.500000\r\n")) << type;
    }
}

TEST_F(LegacyEffect, ASprayMadeMetaNeitherMovesNorDrawsNorEndsTheParticlesItHolds)
{
    V3DSuperSpray spray;
    // With emission ending at 0, Start emits one particle and no more follow.
    Load(spray, SprayRecord({{"EmitEnd", "0"}}));
    ASSERT_TRUE(spray.Create() && spray.Start());
    ASSERT_EQ(spray.GetParticleCount(), 1u);
    // Returns false and yet changes the type of the running spray, which is what the calls below
    // then meet.
    EXPECT_FALSE(spray.CreateMeta());

    const LogCapture log;
    EXPECT_FALSE(spray.TickAnimation());
    EXPECT_EQ(spray.GetParticles()[0].iAge, 0);
    EXPECT_FALSE(spray.Render(&viewport));
    spray.Stop(true);
    EXPECT_EQ(spray.GetParticleCount(), 0u);
    // One message each from the tick, the drawing and the stop. CreateMeta came before the capture
    // and is not among them.
    EXPECT_EQ(log.Count("Not implemented now!"), 3) << log.Text();
}

TEST_F(LegacyEffect, ASprayEmitsAlongItsWayAndEndsAtItsLastFrame)
{
    V3DSuperSpray spray;
    // Emission begins on the first tick, by which time the parent has moved from the origin to x =
    // 3. The three particles are spread over that way, at 3, 2 and 1.
    Load(spray, SprayRecord({{"UseRate", "3"}, {"EmitStart", "1"}, {"Gravity", "900"}}));
    ASSERT_TRUE(spray.Create() && spray.Start(30, 60));
    spray.SetParentTM(V3DTranslate(3, 0, 0));
    spray.TickAnimation();
    for (int i = 0; i < 3; ++i)
        EXPECT_THAT(spray.GetParticles()[i].vPos, IsNear(V3DVECTOR3(3.0f - i, -1, 0)));

    // Begins at 2 because the first frame has been ticked above.
    for (int frame = 2; frame <= 60; ++frame)
        spray.TickAnimation();
    // Three particles a frame over frames 1 to 30 make 90, and all are still held at frame 60. The
    // tick after that finishes the spray.
    EXPECT_EQ(spray.GetParticleCount(), 90u);
    spray.TickAnimation();
    EXPECT_TRUE(spray.IsFinished());
}

TEST_F(LegacyEffect, ParticlesAreSquaresInTheWorldOrInPixelsOrStreaks)
{
    // Shape 3 is 2 units wide, shape 4 is 2 pixels whatever the scale, and shape 5 is a streak as
    // long as the 3 units that it moves in a tick.
    for (const auto& [shape, width] : {std::pair{"3", 2 * m_scale}, {"4", 2.0f}, {"5", 3 * m_scale}}) {
        // Starting at x = -3 with a speed of 3, the particle is at the origin after one tick,
        // where m_scale holds.
        const auto gfx = Start({.spray = SprayRecord({{"StandardParticleType", shape},
                                                      {"EmitEnd", "0"},
                                                      {"Speed", "3"},
                                                      {"Position", "(-3, 0, 0)"},
                                                      {"Dir", "(1, 0, 0)"}})});
        Tick();
        EXPECT_NEAR(WidthOf(kColorWhite), width, 1.5) << shape;
    }
}

TEST_F(LegacyEffect, RefusesACutOrMisnumberedFileAndSurvivesCorruption)
{
    // The effect is local to each call, so it is destroyed whichever step fails; the count at the
    // end of the test relies on that.
    const Loader load = FromMemory([&](VFile& file) {
        V3DGraphicsFX gfx;
        return gfx.Load(&Device(), &file) && gfx.CreateAllFX(nullptr, nullptr, false, {}) && gfx.Start()
               && gfx.TickAnimation() && gfx.TickAnimation();
    });
    const std::string whole = ThreeElements().Text();

    // A file may end between two sections, but the cuts below fall inside an element and are
    // refused.
    EXPECT_TRUE(load(ToBytes(whole.substr(0, whole.find("PARRAYCOUNT")))));
    for (const char* cut : {"Gravity", "OffPlane", "TexRow", "Key: (1"})
        EXPECT_FALSE(load(ToBytes(whole.substr(0, whole.find(cut))))) << cut;
    // One colour is announced, but its line is numbered 1 where numbering starts at 0.
    EXPECT_FALSE(load(ToBytes(LegacyEffectText{.spray = SprayRecord({{"ColorNum", "1\nColor1: ff"}})}.Text())));
    EXPECT_FALSE(load(ToBytes(LegacyEffectText{.parray = ParticleRecord({{"ParticleType", "2"}})}.Text())));
    EXPECT_TRUE(SurvivesCorruption(ToBytes(whole), load, 300));
    EXPECT_EQ(Count(V3DCounter::GFX), 0);
}

TEST_F(LegacyEffect, TheListPreloadsItsFilesAndMustFindThemAll)
{
    Write("Gfx\\effect.gfx", ThreeElements().Text());
    // The empty first line is skipped and not taken for a file name.
    Write("Gfx\\gfxlist.txt", "\r\neffect.gfx\r\n");
    ASSERT_TRUE(Effects().Init(&engine));
    // With the file on disk broken, the loads below can succeed only from what Init has read, and
    // the one that asks for the file must fail. The name is matched without regard to case.
    Write("Gfx\\effect.gfx", "GRAPHICSFX: x\nSUPERSPRAYCOUNT: 1\nbroken");
    EXPECT_TRUE(Effects().LoadGFXFromFile("EFFECT.gfx") && Effects().LoadGFXFromFile("effect.gfx"));
    EXPECT_FALSE(Effects().LoadGFXFromFile("effect.gfx", {.bLoadFromFile = true}));

    Write("Gfx\\gfxlist.txt", "missing.gfx");
    EXPECT_FALSE(Effects().Init(&engine));
}
