#include "support/game/GameTest.h"

#include "LuaWrapper/interpreter/LuaBounds.h"
#include "formats/gfx/EffectWriter.h"
#include "formats/models/HcmWriter.h"
#include "foundation/load/LoadAccount.h"
#include "game/CHCStage.h"
#include "game/effects/CHCGFXCaster.h"
#include "game/script/CHLLuaScript.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "support/foundation/LogCapture.h"
#include "support/foundation/MathMatchers.h"
#include "support/platform/Picture.h"

using testing::ElementsAre;

namespace {

constexpr V3DVECTOR3 kStagePlace(2, 1, 3);

/// Notes what it is asked to play.
class NotingStage : public CHCStage {
public:
    // Keeps a reference to the caller's list, which has to outlive the stage, because the game
    // owns the stage once it is set as the world.
    explicit NotingStage(std::vector<std::string>& notes) : m_notes(notes) {}

    void InitPlayerPos(CHCPlayer& player) override { player.SetPos(kStagePlace); }
    void Tick(std::uint32_t, float) override {}
    void UpdateLights(std::uint32_t, float, const V3DVECTOR3&) override {}
    /// A lamp beside her.
    void UpdateSkinModelLight(V3DSkinModel& model) override
    {
        // The light info is read, changed and set back as a whole, so that the other light
        // settings of the model survive.
        V3DSkinModel::LIGHTINFO info = model.GetLightInfo();
        info.bPtLight = true;
        model.SetLightInfo(info);
    }
    void Render(V3DViewport*) override {}
    void RenderShadows(V3DViewport*) override {}
    void StopCameraRoute() override { m_notes.push_back("stop route"); }

    void PlayScriptGfx(const char* szName, bool bOn, int iFadeTime) override
    {
        m_notes.push_back(szName + std::string(bOn ? " on " : " off ") + std::to_string(iFadeTime));
    }

    bool PlayCameraRoute(const char* szName, int iLoopMode) override
    {
        // The route counts as started, which is what lets a script get true as its answer.
        m_notes.push_back(szName + std::string(" route ") + std::to_string(iLoopMode));
        return true;
    }

private:
    std::vector<std::string>& m_notes;
};

class Preview : public GameTest {
protected:
    // Appends a block to an effect channel and gives it its effect. A channel is added when its
    // number equals the current count, so new channels have to be used in order without gaps.
    void AddEffect(int channel, int start, int length, const char* szName)
    {
        CHLTrackSet& tracks = *Game().GetTrackSet();
        if (channel == tracks.GetChannelCount(CHLChannelKind::Effect))
            tracks.AddChannel(CHLChannelKind::Effect);
        tracks.AddBlock(CHLChannelKind::Effect, channel, start, length);
        // The new block is taken to be the last of its channel, so a test adds the blocks of a
        // channel in the order of their starts.
        const int block = tracks.GetChannel(CHLChannelKind::Effect, channel)->GetBlockCount() - 1;
        tracks.SetEffectBlockProp(channel, block, szName, length, 8, 0);
    }

    V3DVECTOR3 RootPos()
    {
        return Dancer().GetModel()->GetSkinModel()->GetSkeleton()->GetBone(0)->GetAbsoluteTM().GetPosition();
    }

    std::vector<std::string> m_notes;
};

using GameStart = FileLayerTest;

} // namespace

TEST_F(GameStart, FailsAndSaysWhyWithoutItsSequenceTable)
{
    WriteSmallGame(m_folder);
    // Four bytes are no complete table, so the start has to fail after the other files have been
    // written whole.
    m_folder.Write("Data\\Sequence.data", "sqcc");
    GameRig rig(m_folder);
    EXPECT_FALSE(rig.Start());
    EXPECT_TRUE(m_log.Contains("CHCGame::Init, failed to load Data\\Sequence.data!"));
    EXPECT_EQ(rig.game.GetPlayer(), nullptr);
    EXPECT_FALSE(rig.game.PlayAll(nullptr));
}

TEST_F(Preview, TheDancerIdlesOnAGreenGrid)
{
    m_rig.Tick();
    EXPECT_TRUE(Dancer().IsPlayingAction());

    // From above, a row of pixels and a column that miss the dancer each cross five lines.
    V3DCameraBase& camera = *m_rig.GetV3DViewport()->GetCamera();
    camera.SetPos({0, 6, 0});
    camera.SetDirAndUp(-g_vAxisY, g_vAxisZ);
    const image::Picture picture = m_rig.Draw();
    int inRow = 0;
    int inColumn = 0;
    // The walk covers the middle 768 of 1024 columns and all 768 rows, so both directions span the
    // same distance. A match adds 1 per pixel, so a total of five also means that a line is one
    // pixel wide where it is crossed.
    for (int i = 0; i < 768; ++i) {
        inRow += IsColor(0, 255, 0).Matches(picture.At(128 + i, 200));
        inColumn += IsColor(0, 255, 0).Matches(picture.At(330, i));
    }
    EXPECT_EQ(inRow, 5);
    EXPECT_EQ(inColumn, 5);
}

TEST_F(Preview, StepsTheEngineEveryThirtyMilliseconds)
{
    const int before = m_rig.GetV3DEngine()->GetTickCount();
    // The rest of a frame is carried over: 70 ms gives two steps and leaves 10, another 19 makes
    // 29 and gives none, and 1 more completes the third step.
    for (const auto& [frame, steps] : {std::pair(70, 2), std::pair(19, 2), std::pair(1, 3)}) {
        m_rig.Tick(frame);
        EXPECT_EQ(m_rig.GetV3DEngine()->GetTickCount() - before, steps);
    }
}

TEST_F(Preview, EffectBlocksOfHeardChannelsReachTheStageAndANewStartStopsThem)
{
    LoadSong(10);
    Game().SetWorld(std::make_unique<NotingStage>(m_notes));
    // This block covers position 4, where play starts, but it began before it and so is not
    // played.
    AddEffect(0, 0, 40, "skipped");
    AddEffect(0, 8, 4, "short");
    AddEffect(0, 16, 64, "long");
    AddEffect(1, 8, 8, "muted");
    Game().GetTrackSet()->SetChannelState(CHLChannelKind::Effect, 1, CHLChannelState::Mute);

    ASSERT_TRUE(Play(4));
    m_rig.PlayTo(20);
    // The fade of 8 positions arrives as 500 ms at 62.5 ms each. Exchanging the list for an empty
    // one keeps these notes out of the next comparison.
    EXPECT_THAT(std::exchange(m_notes, {}), ElementsAre("short on 500", "short off 1", "long on 500"));

    Game().Pause();
    // Position 32 lies inside the long block, which is switched off by the new start and not
    // switched on again, because its beginning has passed.
    ASSERT_TRUE(Play(32));
    // The loop mode has to be a whole number for the stage, and 1.5 is rounded to 2.
    EXPECT_EQ(Lua("return DanceApi.PlayCameraRoute('crane', 1.5)"), "true");
    m_rig.Pass(500);
    Game().Stop();
    EXPECT_THAT(m_notes, ElementsAre("long off 1", "crane route 2", "stop route"));
    EXPECT_THAT(Dancer().GetPos(), IsNear(kStagePlace));
}

TEST_F(Preview, TheLampsOfAWorldThatIsGoneNoLongerLightHer)
{
    // Looks up the model's light info afresh at each call, so that it reports the state after the
    // latest tick or draw.
    const auto lit = [&] { return Dancer().GetModel()->GetSkinModel()->GetLightInfo().bPtLight; };
    Game().SetWorld(std::make_unique<NotingStage>(m_notes));
    m_rig.Tick();
    ASSERT_TRUE(lit());
    // With no world there is nobody left to set the lamp, so the flag from the last tick has to be
    // cleared by the game itself.
    Game().SetWorld(nullptr);
    m_rig.Tick();
    m_rig.Draw();
    EXPECT_FALSE(lit());
}

TEST_F(Preview, ANewActionBeginsWhereTheLastLeftTheRootAndSheDriftsBack)
{
    CHLPlayData& data = *Dancer().GetPlayData();
    ASSERT_TRUE(data.PlayModelAction("slide", 1, 0));
    m_rig.Pass(200);
    const V3DVECTOR3 before = RootPos();
    ASSERT_TRUE(data.PlayModelAction("bend", 1, 0));
    // The new action takes over the place on the ground but not the height, which starts at 0.
    EXPECT_THAT(RootPos(), IsNear(V3DVECTOR3(before.x, 0, before.z)));

    const float away = V3DMagnitude(Dancer().GetPos());
    EXPECT_GT(away, 1);
    // The pull shortens her distance to the origin, here by 0.03 units, without turning it into a
    // jump.
    data.PullPlayerBack(0.02f);
    EXPECT_NEAR(V3DMagnitude(Dancer().GetPos()), away - 0.03f, 1e-4f);

    EXPECT_FALSE(data.PlayModelAction("moonwalk", 1, 0));
    EXPECT_TRUE(m_log.Contains("load action moonwalk failed!"));
}

TEST_F(Preview, AnotherModelDancesOnAndOneWithoutARootIsRefused)
{
    WriteArmDancer(m_folder, "Models\\other.hcm");
    // The last argument names the root bone, and a skeleton whose root is not Bip01 is what the
    // load has to refuse.
    WriteArmDancer(m_folder, "Models\\rootless.hcm", "Pelvis");
    ASSERT_TRUE(Dancer().LoadModel("Models\\other.hcm"));
    const CHCModel* pModel = Dancer().GetModel();
    EXPECT_EQ(pModel->GetSkinModel()->GetSkeleton()->GetBone(0)->GetTransitionMask(), 12);

    EXPECT_FALSE(Dancer().LoadModel("Models\\rootless.hcm"));
    EXPECT_TRUE(m_log.Contains("can't find bone Bip01!"));
    // The same pointer shows that a refused load leaves the old model in place and usable, which
    // the action played below confirms.
    EXPECT_EQ(Dancer().GetModel(), pModel);
    EXPECT_TRUE(Game().PlayAction(CHCGame::kPlayerId, "bend", 1));
}

TEST_F(Preview, HerNewModelStandsWhereTheOldOneStoodAndFacesTheSameWay)
{
    WriteArmDancer(m_folder, "Models\\other.hcm");
    // Normalized, because the direction read back from the model is compared component by
    // component.
    const V3DVECTOR3 vFacing = V3DNormalize({1, 0, 1});
    Dancer().SetPos({1, 0, 2});
    Dancer().SetDirAndUp(vFacing, g_vAxisY);

    ASSERT_TRUE(Game().LoadPlayerModel("Models\\other.hcm"));
    EXPECT_THAT(Dancer().GetPos(), IsNear(V3DVECTOR3(1, 0, 2)));
    EXPECT_THAT(Dancer().GetModel()->GetDir(), IsNear(vFacing));

    const CHCModel* pModel = Dancer().GetModel();
    // A missing file must be noticed before the old model is given up.
    EXPECT_FALSE(Game().LoadPlayerModel("Models\\missing.hcm"));
    EXPECT_EQ(Dancer().GetModel(), pModel);
}

TEST_F(Preview, HerNewModelWithSixtySlowPartsSpendsTheAccountOfHerLoadOnce)
{
    // Each part runs its script for half the bound, and leaves the other half to what a run may wait for a processor
    // before its first look at the processor clock: unbounded, 60 runs.
    constexpr std::int64_t kRunBoundMs = 400;
    const ScopedProcessorTimeBound tight(kRunBoundMs);
    // Bytes and models are set far above what 61 models need, so that the processor time of 800 ms
    // is the limit that is reached.
    const ScopedLoadBudgetForTests budget({.processorNs = 2 * kRunBoundMs * os::kNanosecondsPerMillisecond,
                                           .bytes = std::size_t{1} << 30,
                                           .models = 1000});
    HcmDesc part;
    // The script spins for 200 ms by the Lua clock and prints a mark first, so that even a run cut
    // short is counted.
    part.scripts = {{HCScriptEvent::ModelLoaded, VString("LogPrint('ran ') local t = os.clock() while os.clock() - t < "
                                                         + std::to_string(kRunBoundMs / 2) + " / 1000 do end")}};
    m_folder.Write("Models\\part.hcm", EncodeHcm(part));
    HcmDesc dancer{.skinModelPath = "Models\\Bip01\\arm.smd"};
    for (const char* szAction : {"rest", "bend"})
        dancer.AddAction(szAction).AddBaseAct(szAction);
    for (int i = 0; i < 60; ++i)
        dancer.children.push_back({VString("part" + std::to_string(i)), "Models\\part.hcm", "", ""});
    m_folder.Write("Models\\parts.hcm", EncodeHcm(dancer));

    // Empties the trace, so that the count below covers this load alone.
    m_trace.Take();
    ASSERT_TRUE(Game().LoadPlayerModel("Models\\parts.hcm"));
    // At 200 ms a run, 800 ms are used up after about four runs. The bound of 12 leaves room for a
    // busy machine and is still far below 60.
    EXPECT_LE(Occurrences(m_trace.Take(), "ran "), 12);
    EXPECT_EQ(m_log.Count("Loading Models\\parts.hcm spent its processor time at Models\\part.hcm"), 1) << m_log.Text();
    EXPECT_TRUE(Game().PlayAction(CHCGame::kPlayerId, "bend", 1));
}

TEST_F(Preview, DanceApiChecksItsArgumentsAndAnswers)
{
    // Each row holds a call, its results as text and what it writes to the trace. Wrong arguments
    // give no result and one line of trace, while a request that is well formed but finds nothing
    // answers with 0, -1 or false. Fractions are rounded, so 0.6 keys ask for 1, and huge numbers
    // or NaN find no record.
    const std::tuple<std::string, std::string, std::string> calls[] = {
        {"GetScreenSize('any')", "1024, 768", ""},
        {"GetMusicBpm(1)", "120", ""},
        {"GetMusicBpm()", "", "GetMusicBpm, wrong args\n"},
        {"Play2DGfx(1, 0, 0, 1, 1, 1)", "", "Play2DGfx, wrong args\n"},
        {"Play2DGfx('none.gfx', 0, 0, 1, 1, 1)", "0", ""},
        {"RandNormalRec(1, 1, 0.6)", "1", ""},
        {"RandNormalRec(1, 2, 2)", "-1", ""},
        {"RandNormalRec(1, 1e300, 0/0)", "-1", ""},
        {"RandNormalBpmRec(1, 0, 3, 55, 65)", "3", ""},
        {"GetPlayerPos(1)", "0, 0, 0", ""},
        {"PlayCameraRoute('crane', 0)", "false", ""},
        {"SetRevNumber(1, 'a')", "", ""},
        {"PlayAction(123, 'bend', 40)", "", ""},
    };
    for (const auto& [call, results, trace] : calls) {
        EXPECT_EQ(Lua("return DanceApi." + call), results) << call;
        EXPECT_EQ(m_trace.Take(), trace) << call;
    }
    // The last row asked for a speed of 40, and the action runs at 3.
    EXPECT_EQ(ActionSpeed(), 3);
}

TEST_F(Preview, AnEffectsHandleIsNeverUsedAgain)
{
    m_folder.Write("Gfx\\spark.gfx", EncodeEffect(V3DGFXEx()));
    CHCGFXCaster& caster = *Game().GetGFXCaster();
    // Loaded but never played, so the next tick drops the effect and its handle goes stale.
    const int unplayed = caster.LoadGFXEx("spark.gfx");
    m_rig.Tick();
    EXPECT_EQ(caster.GetCount(), 0u);

    const int played = std::stoi(Lua("return DanceApi.Play2DGfx('spark.gfx', 10, 20, 2, 0.5, 0)"));
    // Releasing the stale handle must not hit the effect that was loaded after it, which would
    // happen if handles were reused.
    caster.ReleaseGFXEx(unplayed, true);
    const V3DGFXEx* pEffect = caster.FindGFXEx(played);
    ASSERT_NE(pEffect, nullptr);
    EXPECT_THAT(pEffect->GetPos(), IsNear(V3DVECTOR3(10, 20, 0)));
    EXPECT_EQ(pEffect->GetCurScale(), 2);
    EXPECT_EQ(pEffect->GetCurPlaySpeed(), 1);

    Lua("DanceApi.Stop2DGfx(" + std::to_string(played) + ")");
    EXPECT_EQ(caster.GetCount(), 0u);
}

TEST_F(Preview, TheBridgeChecksTheShapeOfAnswersAndCleansUp)
{
    CHLLuaScript script;
    ASSERT_TRUE(script.LoadScript());
    script.CreatePlayer(7, true);
    // Creating the same player again is harmless and leaves a line in the trace.
    script.CreatePlayer(7, true);
    EXPECT_FALSE(script.ShowBlankHint(8));
    EXPECT_EQ(m_trace.Take(), "player 7 already created\nCHLLuaScript::ShowBlankHint, player 8 not exist\n");

    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    Lua("nextAct = {2.5, 3.5, 0, 0, 0, 0}");
    EXPECT_EQ(script.GetKeyAct(7)->iKeyTable, 2);
    EXPECT_EQ(script.GetKeyAct(7)->iKeyIndex, 4);
    // A seventh entry breaks the shape of six that the key action needs, and the second answer has
    // two values of the wrong form. Both are refused instead of being read in part.
    Lua("nextAct[7] = 0; function PLY_7:GetSpecEndAction() return 120, 'bend' end");
    EXPECT_FALSE(script.GetKeyAct(7));
    EXPECT_FALSE(script.GetSpecEndAction(7));
    EXPECT_TRUE(m_log.Contains("CHLLuaScript::GetSpecEndAction failed."));

    script.Release();
    // The globals of the script are gone after the release, so another script can start from a
    // clean state.
    EXPECT_EQ(Lua("return PLY_7 == nil, Player == nil"), "true, true");
    EXPECT_FALSE(script.DanceStart(7));
}
