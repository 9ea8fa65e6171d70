/*
 * Effect files are built as text from a table of lines, or as bytes packed by hand, then written
 * into the test folder and loaded through the manager. The tests play, re-encode, inspect or
 * damage what was loaded. Text and bytes describe the same patch at version 73, so each form
 * checks the other. The table must keep its line order, because re-encoded text is compared with
 * it character for character.
 */
#include "VPhysXIntegration/descriptors/VPhysXObjectDescManager.h"
#include "formats/gfx/EffectWriter.h"
#include "gfx/elements/V3DGFXDecal.h"
#include "support/VPhysXIntegration/PhysicsFiles.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/TestClock.h"
#include "support/gfx/GfxTest.h"

namespace {

/// Every line of an effect with one patch, and the first version that has it.
const std::pair<int, const char*> kLines[] = {
    {16, "DedaultScale: 2.000000"},
    {17, "PlaySpeed: 1.500000"},
    {18, "DefaultAlpha: 0.500000"},
    {23, "Raytrace: 1"},
    {38, "FaceToViewer: 0"},
    {27, "FadeByDist: 1"},
    {27, "FadeStart: 5.000000"},
    {27, "FadeEnd: 9.000000"},
    {25, "Vec: -1.000000, -2.000000, -2.000000"},
    {25, "Vec: 1.000000, 2.000000, 2.000000"},
    {53, "UseAABB: 1"},
    {24, "ShakeCam: 0"},
    {46, "NoChangeDir: 1"},
    {50, "2DRender: 0"},
    {50, "2DBackLayer: 0"},
    {63, "PhysExist: 0"},
    {0, "GFXELEMENTCOUNT: 1"},

    {0, "GFXELEMENTID: 100"},
    {0, "Name: spark"},
    {0, "SrcBlend: 2"},
    {0, "DestBlend: 4"},
    {0, "RepeatCount: 2"},
    {0, "RepeatDelay: 30"},
    {0, "TexFile: a.tga"},
    {4, "BindEle: "},
    {8, "ZEnable: 1"},
    {22, "MatchGrnd: 0"},
    {57, "GroundHeight: 0"},
    {9, "TexRow: 2"},
    {9, "TexCol: 4"},
    {9, "TexInterval: 70"},
    {28, "Priority: 3"},
    {32, "IsDummy: 0"},
    {32, "DummyEle: "},
    {33, "Warp: 0"},
    {34, "TileMode: 0"},
    {34, "TexSpeed: 0.500000"},
    {34, "TexSpeed: 0.250000"},
    {41, "UReverse: 0"},
    {41, "VReverse: 1"},
    {41, "UVExchg: 0"},
    {45, "RenderLayer: 6"},
    {58, "NoDownSample: 1"},

    {0, "Width: 1.500000"},
    {0, "Height: 0.250000"},
    {0, "RotFromView: 0"},
    {26, "GrndNormOnly: 1"},
    {36, "NoScale: 1"},
    {36, "NoScale: 0"},
    {36, "OrgPt: 0.000000"},
    {36, "OrgPt: 1.000000"},
    {42, "ZOffset: 3.000000"},
    {54, "MatchSurface: 0"},
    {55, "MaxExtent: 7.000000"},
    {61, "YawEffect: 1"},

    {0, "StartTime: 20"},
    {0, "KEYPOINTCOUNT: 1"},
    {0, "InterpolateMode: 0"},
    {0, "TimeSpan: 100"},
    {0, "Position: 1.000000, 2.000000, 3.000000"},
    {0, "Color: -256"},
    {0, "Scale: 2.000000"},
    {0, "Direction: 0.000000, 1.000000, 0.000000, 0.000000"},
    {0, "Rad_2D: 0.500000"},
    {0, "CtrlMethodCount: 1"},
    {0, "CtrlType: 100"},
    {21, "StartTime: 0.000000"},
    {21, "EndTime: -1.000000"},
    {0, "Dir: 0.000000, 1.000000, 0.000000"},
    {0, "Vel: 5.000000"},
    {0, "Acc: 2.000000"},
};

// Rows follow the order of the file and not of the versions: those marked 27 come after one marked
// 38. Version 3 gets just the rows marked 0, and version 4 adds BindEle.
std::string Text(int version)
{
    std::string text = "MOXTVersion: " + std::to_string(version) + "\r\n";
    for (const auto& [since, line] : kLines) {
        // A negative version takes every row, so the text for -1 differs from that for 73 in its
        // number alone.
        if (version < 0 || version >= since)
            text += line + std::string("\r\n");
    }
    return text;
}

// Replaces the first match and leaves the rest of its line standing, so a part of a line can be
// changed. The text sought must occur in that version: otherwise find gives npos and replace
// throws std::out_of_range.
std::string TextWith(const std::string& line, const std::string& replacement, int version = 73)
{
    std::string text = Text(version);
    return text.replace(text.find(line), line.size(), replacement);
}

// Must equal what the encoder writes for the text of version 73, byte for byte. Some lines have no
// bytes here: after the two corners of the box comes one byte for the camera shake and then the
// element count, with nothing for UseAABB, NoChangeDir or PhysExist.
Bytes Binary()
{
    ByteBuilder file;
    file.Text("MOXB")
        .U32(73)
        .Floats({2, 1.5f, 0.5f})
        .U8(1)
        .U8(0)
        .U8(1)
        .Floats({5, 9, -1, -2, -2, 1, 2, 2})
        .U8(0)
        .I32(1);
    file.I32(100).String("spark").I32(2).I32(4).I32(2).I32(30).String("a.tga").String("").U8(1).I32(2).I32(4).I32(70);
    // Runs from Priority to RenderLayer. The two texture speeds are followed directly by layer 6,
    // without the three UV switches that text has between them.
    file.I32(3).U8(0).String("").U8(0).U8(0).Floats({0.5f, 0.25f}).I32(6);
    file.Floats({1.5f, 0.25f}).U8(0).U8(1).U8(1).U8(0).Floats({0, 1, 3});
    file.I32(20).I32(1).I32(0).I32(100).Floats({1, 2, 3}).I32(-256).Floats({2, 0, 1, 0, 0, 0.5f}).I32(1);
    return file.I32(100).Floats({0, -1, 0, 1, 0, 5, 2});
}

class EffectFile : public GfxTest {
protected:
    // Every call overwrites the same file, so one test can load several contents in turn. The
    // result is null when the manager refuses the content.
    template <class Content>
    std::unique_ptr<V3DGFXEx> Load(const Content& content)
    {
        m_folder.Write("Gfx\\fire.gfx", content);
        return Manager().LoadGfx(&m_rig.Device(), "fire.gfx");
    }
};

// At play speed 1.5 a tick of 10 advances the effect by 15, so 20 ticks cover 300. That is enough
// for both runs of the 100 long key point, with its start at 20 and the delay of 30.
TEST_F(EffectFile, TextAndBinaryPlayAlikeTickByTick)
{
    const auto pText = Load(Text(73));
    const auto pBinary = Load(Binary());
    ASSERT_TRUE(pText && pBinary);
    const auto pClone = pText->Clone();
    int shown = 0;
    for (V3DGFXEx* pEffect : {pText.get(), pBinary.get(), pClone.get()})
        pEffect->Start();
    for (int tick = 0; tick < 20; ++tick) {
        pText->TickAnimation(10);
        for (V3DGFXEx* pOther : {pBinary.get(), pClone.get()}) {
            pOther->TickAnimation(10);
            EXPECT_EQ(pOther->GetElement(0)->GetCurKeyPoint(), pText->GetElement(0)->GetCurKeyPoint());
        }
        // Effects that show nothing would also agree at each tick. Counting the ticks with a key
        // point rules that out: 12 is six for each of the two runs.
        shown += pText->GetElement(0)->GetCurKeyPoint().has_value();
    }
    EXPECT_EQ(shown, 12);
    EXPECT_TRUE(pText->IsStopped());
}

TEST_F(EffectFile, IsWrittenBackAsItWasInEveryVersion)
{
    for (int version = 9; version <= 73; ++version) {
        const auto pEffect = Load(Text(version));
        ASSERT_TRUE(pEffect) << version;
        // The clone is encoded and not the loaded effect, so a value that Clone fails to copy
        // shows up as a changed line.
        EXPECT_EQ(ToText(EncodeEffect(*pEffect->Clone(), Record::Form::Text, version)), Text(version));
        EXPECT_EQ(pEffect->GetCurScale(), version >= 16 ? 2 : 1);
        // The corner (1, 2, 2) lies sqrt(1 + 4 + 4) = 3 from the origin. The scale of 2 does not
        // enter the radius, and files older than the box lines give 0.
        EXPECT_EQ(pEffect->GetBoundingRadius(), version >= 25 ? 3 : 0);
    }
    EXPECT_EQ(EncodeEffect(*Load(Text(73)), Record::Form::Binary), Binary());
}

TEST_F(EffectFile, ItsHeaderGivesTheValuesOfItsLinesAndBytes)
{
    for (const auto& pEffect : {Load(Text(73)), Load(Binary())}) {
        ASSERT_TRUE(pEffect);
        const GfxEffectSettings& settings = pEffect->GetSettings();
        EXPECT_EQ(pEffect->GetFileVersion(), 73u);
        EXPECT_EQ(std::tuple(settings.fDefaultScale, settings.fPlaySpeed, settings.fDefaultAlpha),
                  std::tuple(2.0f, 1.5f, 0.5f));
        EXPECT_EQ(std::tuple(settings.bRaytrace, settings.bFaceToViewer, settings.bFadeByDist),
                  std::tuple(true, false, true));
        EXPECT_EQ(std::pair(settings.fFadeStart, settings.fFadeEnd), std::pair(5.0f, 9.0f));
        EXPECT_EQ(settings.vMins, V3DVECTOR3(-1, -2, -2));
        EXPECT_EQ(settings.vMaxs, V3DVECTOR3(1, 2, 2));
    }
    // Only text has the lines after the camera shake.
    EXPECT_TRUE(Load(Text(73))->GetSettings().bNoChangeDir);
    EXPECT_FALSE(Load(Binary())->GetSettings().bNoChangeDir);
}

TEST_F(EffectFile, TheOldestPatchesKeepTheirOwnTextureGrid)
{
    // Version 3 has no common grid lines, so the grid goes in among the patch's own values, after
    // Height. An interval of 3 is read as 150 ms, four columns give a step of 1/4, and the Width
    // of 1.5 answers as 3.
    const auto pEffect = Load(TextWith("RotFromView", "TexRow: 1\nTexCol: 4\nTexInterval: 3\nRotFromView", 3));
    EXPECT_EQ(pEffect->GetElement(0)->GetTexAnimation().dwIntervalMs, 150u);
    EXPECT_EQ(pEffect->GetElement(0)->GetTexAnimation().GetStep().u, 0.25f);
    EXPECT_EQ(pEffect->GetElement(0)->GetProperty(V3DGFXDecal::kWidth), GFX_PROPERTY(3.0f));
}

TEST_F(EffectFile, RefusesWhatItCannotPlay)
{
    // In turn: a version too new, one below zero, one that is no number, an unknown element type,
    // a physics type, an unknown controller for the shake, physics without a companion file, and a
    // bare signature.
    for (const std::string& text :
         {Text(74), Text(-1), TextWith("Version: 73", "Version: new"),
          TextWith("GFXELEMENTID: 100", "GFXELEMENTID: 99"), TextWith("GFXELEMENTID: 100", "GFXELEMENTID: 220"),
          TextWith("ShakeCam: 0", "ShakeCam: 1\nCtrlType: 99"), TextWith("PhysExist: 0", "PhysExist: 1"),
          std::string("MOXT")})
        EXPECT_FALSE(Load(text)) << text;
    EXPECT_FALSE(Manager().LoadGfx(&m_rig.Device(), ""));
}

TEST_F(EffectFile, PhysicsComesFromItsCompanionFile)
{
    VPhysXObjectDescArray descs;
    descs.Add(PhysicsCloth().Clone());
    (*descs.begin())->SetName("Flag");
    const Bytes companion = SavedPhysics(descs);
    // PhysExist is what makes the loader ask for the companion file, so the companion is written
    // before the effect is loaded.
    const std::string text = TextWith("PhysExist: 0", "PhysExist: 1");

    m_folder.Write("Gfx\\fire.gphy", companion);
    const auto pEffect = Load(text);
    ASSERT_TRUE(pEffect);
    EXPECT_TRUE(pEffect->GetPhysData().FindObjectDesc("Flag"));
    EXPECT_FALSE(pEffect->GetPhysData().FindObjectDesc("flag"));
    // The effect text stays the same and half of the companion is cut off; that alone must fail
    // the whole load.
    m_folder.Write("Gfx\\fire.gphy", Prefix(companion, companion.size() / 2));
    EXPECT_FALSE(Load(text));
}

TEST(EffectCompanion, TakesTheExtensionOfTheFilesOwnNameAndNotOfADottedFolder)
{
    // In the third case a search for the last dot of the whole path would give "Gfx\v1.gphy". The
    // fourth shows that one extension is replaced and earlier dots in the name stay.
    const std::pair<const char*, const char*> cases[] = {
        {"Gfx\\fire.gfx", "Gfx\\fire.gphy"},
        {"Gfx\\fire", "Gfx\\fire.gphy"},
        {"Gfx\\v1.2\\fire", "Gfx\\v1.2\\fire.gphy"},
        {"Gfx\\v1.2\\fire.old.gfx", "Gfx\\v1.2\\fire.old.gphy"},
    };
    for (const auto& [effect, companion] : cases)
        EXPECT_STREQ(GetGfxPhysDataPath(effect).c_str(), companion) << effect;
}

TEST_F(EffectFile, ALineThatDoesNotParseKeepsItsDefault)
{
    EXPECT_EQ(Load(TextWith("RepeatCount: 2", "junk"))->GetElement(0)->GetKeyPointSet().GetRepeatCount(), 1);
    EXPECT_EQ(Load(TextWith("GFXELEMENTCOUNT: 1", "junk"))->GetElementCount(), 0);
    // The rest of the line survives the replacement, so the loader sees "Direction: 0, 0,
    // 0.000000, 0.000000" and must end up with the default rotation.
    const auto pEffect = Load(TextWith("Direction: 0.000000, 1.000000", "Direction: 0, 0"));
    EXPECT_EQ(pEffect->GetElement(0)->GetKeyPointSet().GetKeyPoints()[0].GetValue().qDir, V3DQUATERNION());
}

TEST_F(EffectFile, SurvivesDamage)
{
    // Even a refused effect is started, ticked and drawn, since a failed load must leave an object
    // that can still be used and holds no elements. The effect is local, so it is drawn before the
    // lambda returns.
    const Loader load = FromMemory([this](VFile& file) {
        V3DGFXEx effect;
        const bool bLoaded = effect.Load(&m_rig.Device(), &file);
        EXPECT_TRUE(bLoaded || effect.GetElementCount() == 0);
        effect.Start();
        effect.TickAnimation(50);
        Manager().QueueGfx(effect);
        Manager().Render3DGfx(&m_rig.viewport);
        return bLoaded;
    });
    EXPECT_TRUE(RefusesEveryTruncation(Binary(), load));
    EXPECT_TRUE(RefusesEveryMissingLine(ToBytes(Text(73)), load));
    EXPECT_TRUE(SurvivesCorruption(Binary(), load));
    EXPECT_TRUE(SurvivesCorruption(ToBytes(Text(73)), load));
}

TEST_F(EffectFile, OnlyANoiseShakesTheCameraAndStopPutsItBack)
{
    const TestClock clock(1234);
    // The controller's lines follow directly on ShakeCam. They end in a bare \n while the table
    // uses \r\n, so the loader has to accept both.
    const std::string shake = "ShakeCam: 1\nCtrlType: 112\nStartTime: 0\nEndTime: -1\n"
                              "BufLen: 16\nAmplitude: 50\nWaveLen: 7\nPersistence: 0.5\nOctaveNum: 3";
    const auto distanceMoved = [&] { return V3DMagnitude(m_rig.camera.GetPos() - V3DVECTOR3(0, 0, -10)); };
    // The loaded effect dies at the end of this statement, so the clone must own its shake.
    const auto pEffect = Load(TextWith("ShakeCam: 0", shake))->Clone();
    pEffect->Start();
    // Each second tick returns the camera to its place. The third leaves it displaced again, so
    // the Stop below has something to undo.
    for (const bool bAway : {true, false, true}) {
        pEffect->TickAnimation(10);
        EXPECT_EQ(distanceMoved() > 1e-4f, bAway);
    }
    pEffect->Stop();
    EXPECT_LT(distanceMoved(), 1e-4f);

    // Type 101 is a valid controller but no noise: the file loads, and playing it must leave the
    // camera alone.
    const auto pStill =
        Load(TextWith("ShakeCam: 0", "ShakeCam: 1\nCtrlType: 101\nStartTime: 0\nEndTime: -1\nVel: 1\nAcc: 1"));
    Play(*pStill->Clone());
    Play(*pStill);
    EXPECT_LT(distanceMoved(), 1e-4f);
}

} // namespace
