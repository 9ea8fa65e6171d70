/*
 * Loads arm models from whole, older, cut and corrupted files and checks what the loader keeps,
 * refuses, shares and gives back. The tests edit the description in m_arm, write it to the folder
 * and load it, then judge by the model, the log or the place of the hand. Models of one path share
 * actions, meshes and tracks but hold their own pose. ExpectNothingLeft holds only once the last
 * model is released, so it comes at the end.
 */
#include "ArmTest.h"
#include "skin/mesh/V3DSkin.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MemoryFile.h"

#include <numeric>
#include <thread>

namespace {

using enum ArmModel::Bone;
using Hanger = SkinModelDesc::Hanger;

class ModelFileTest : public ArmTest {
protected:
    void ExpectNothingLeft()
    {
        EXPECT_EQ(Manager().GetFileNum(), 0);
        EXPECT_EQ(m_rig.engine.GetSkinMan()->SearchSkeleton("Models\\Arm\\arm.bon", 0), nullptr);
        EXPECT_EQ(g_V3DTrackMan.GetTrackSetNum(), 0);
        EXPECT_EQ(m_rig.engine.GetStatistics().Get(V3DCounter::SkinModel), 0);
    }

    static V3DVECTOR3 HandAfter(V3DSkinModel& model, const char* action, int time)
    {
        model.PlayActionByName(action, 0, 1, 0);
        model.Update(time);
        return PosOf(model, kHand);
    }
};

TEST_F(ModelFileTest, SavesTheBytesThatItLoaded)
{
    m_arm.Write(m_folder);
    ByteBuilder bytes;
    // After the version come the counts of skins, actions, hangers and properties: 2, 1, 1 and 1.
    bytes.Text("MOXB").Text("DMSV").U32(8).I32(2).I32(1).I32(1).I32(1).Zeros(60);
    bytes.String("arm.bon").String("").String("arm.ski").String("").String("tcks_arm");
    bytes.String("wave").F32(3).F32(15).String("bend.stck");
    bytes.I32(1).String("second arm").String("Hand").I32(1).U8(1).Zeros(3).String(ArmModel::kPath).String("CC_base");
    bytes.String("mood").String("calm");
    m_folder.Write("Models\\Arm\\double.smd", bytes.Build());

    const ModelPtr model = Load("Models\\Arm\\double.smd");
    ASSERT_TRUE(model) << m_log.Text();
    // The action starts at frame 3, and at 30 frames a second that is 3 x 1000 / 30 = 100.
    EXPECT_EQ(model->GetAction("wave")->GetStartTime(), 100);
    EXPECT_EQ(model->GetChildModels().size(), 1u);
    EXPECT_EQ(*model->GetProperty("mood"), "calm");

    MemoryFile saved(VFOPEN_BINARY);
    ASSERT_TRUE(model->Save(&saved));
    EXPECT_EQ(saved.Content(), bytes.Build());
}

TEST_F(ModelFileTest, PosesAlikeInEveryVersion)
{
    // Below version 7 the action records name no track file, so the skeleton has to carry the
    // tracks.
    m_arm.skeleton.embedded = m_arm.trackSets["bend.stck"];
    m_arm.model.properties = {{"key", "first"}, {"key", "second"}};
    for (const std::uint32_t version : {5, 6, 7, 8}) {
        m_arm.model.version = version;
        m_arm.skeleton.version = version < 7 ? 5 : 6;
        ModelPtr first = LoadArm();
        const ModelPtr second = Load();
        first.reset();

        // The hand lies one unit above the elbow at (0, 1); half of the bend turns it by 45
        // degrees, to (-0.70711, 1 + 0.70711).
        EXPECT_THAT(HandAfter(*second, "bend", 500), IsNear(V3DVECTOR3(-0.70711f, 1.70711f, 0))) << version;
        // Of two values for one key, the first stays.
        EXPECT_EQ(*second->GetProperty("key"), "first");
        MemoryFile saved(VFOPEN_BINARY);
        EXPECT_EQ(second->Save(&saved), version >= 7);
    }
    ExpectNothingLeft();
}

TEST_F(ModelFileTest, AbandonsActionsWhoseSkeletonHasNoTracks)
{
    // Version 5 looks for its tracks in the skeleton, and this one has none embedded; the model
    // still loads, only without actions.
    m_arm.model.version = 5;
    EXPECT_TRUE(LoadArm()->GetActions().empty());
    EXPECT_TRUE(m_log.Contains("abandon actions in file (Models\\Arm\\arm.smd)"));
}

TEST_F(ModelFileTest, SharesActionsAndMeshesButPosesApart)
{
    ModelPtr first = LoadArm();
    ModelPtr second = Load("models\\ARM\\arm.smd");
    const auto meshOf = [](const ModelPtr& model) {
        return model->GetSkins()[0].pSkin->GetMeshes(V3DClassID::SkinMesh)[0].pMesh;
    };
    EXPECT_EQ(first->GetAction("bend"), second->GetAction("bend"));
    EXPECT_EQ(meshOf(first), meshOf(second));

    HandAfter(*first, "slide", 1000);
    // In 1000 the slide carries the hand by (3, 6, 9), so from (0, 2, 0) half the time gives (1.5,
    // 2 + 3, 4.5).
    EXPECT_THAT(HandAfter(*second, "slide", 500), IsNear(V3DVECTOR3(1.5f, 5, 4.5f)));
    EXPECT_THAT(PosOf(*first, kHand), IsNear(V3DVECTOR3(3, 8, 9)));
    EXPECT_EQ(g_V3DTrackMan.GetTrackSetNum(), 1);

    first.reset();
    // Cut within its last action.
    const Bytes whole = EncodeSkinModel(m_arm.model);
    m_folder.Write(ArmModel::kPath, ByteView(whole).first(whole.size() - 1));
    // The file is read again even while a model of the same path lives, and the failed load must
    // not take the shared actions from that model.
    EXPECT_FALSE(Load());
    EXPECT_THAT(HandAfter(*second, "bend", 1000), IsNear(V3DVECTOR3(-1, 1, 0)));
    second.reset();
    ExpectNothingLeft();
}

TEST_F(ModelFileTest, ToleratesAMissingSkinButNotOneThatDoesNotFit)
{
    m_arm.model.skins.push_back("missing.ski");
    EXPECT_EQ(LoadArm()->GetSkinNum(), 1);

    m_arm.skin.bones[1] = "Knee";
    m_arm.Write(m_folder);
    EXPECT_FALSE(Load());
    EXPECT_TRUE(m_log.Contains("Skin doesn't match skeleton"));

    V3DSkinModel bare;
    bare.Init(&m_rig.engine);
    // With the skins left out, the bone that does not fit no longer matters, so the same files
    // load.
    EXPECT_TRUE(bare.Load(ArmModel::kPath, V3DSkinModel::SkinFlag::NoSkins));
    EXPECT_EQ(bare.GetSkinNum(), 0);
}

TEST_F(ModelFileTest, LetsGoOfItsSkeletonWhenTheSkinManagerShutsDownFirst)
{
    const ModelPtr model = LoadArm();
    m_rig.engine.GetSkinMan()->ReleaseAllSkins();
    EXPECT_TRUE(m_log.Contains("1 skeleton(s) released by manager."));
    EXPECT_EQ(model->GetSkeleton(), nullptr);
    EXPECT_EQ(model->GetSkinNum(), 0);

    model->Update(20);
    // The pointer is still in scope at the check below, so Release itself has to bring the counts
    // to zero.
    model->Release();
    ExpectNothingLeft();
}

TEST_F(ModelFileTest, RefusesFilesDamagedBeforeTheirHangersAndStaysEmpty)
{
    m_arm.model.skins = {""};
    m_arm.model.hangers = {{Hanger::kEffect, "glow", true, "Hand", "glow.gfx"},
                           {Hanger::kModel, "sword", false, "HH_grip", "sword.smd", "CC_base"}};
    m_arm.model.properties = {{"key", "value"}};
    m_arm.Write(m_folder);
    // Gives the bytes the arm's own path, so that the files named in them are still found, and
    // goes on to use the model after a failed load, because playing and updating an empty one must
    // do no harm.
    const Loader load = [&](ByteView bytes) {
        MemoryFile file(bytes, ArmModel::kPath);
        V3DSkinModel model;
        model.Init(&m_rig.engine);
        const bool loaded = model.Load(&file);
        EXPECT_TRUE(loaded || (!model.GetSkeleton() && model.GetActions().empty() && model.GetSkinNum() == 0));
        model.PlayActionByName("bend", 0, -1, 100);
        model.Update(80);
        return loaded;
    };
    for (const std::uint32_t version : {5, 8}) {
        m_arm.model.version = version;
        SkinModelDesc bare = m_arm.model;
        bare.hangers.clear();
        bare.properties.clear();
        const Bytes whole = EncodeSkinModel(m_arm.model);
        // The size of the bare encoding is where the hangers begin. If that were 300 of 420 bytes,
        // the 120 lengths from 300 to 419 would be the cuts that may load, since a break there
        // costs only hangers or properties.
        std::vector<std::size_t> cutAmongHangers(whole.size() - EncodeSkinModel(bare).size());
        std::iota(cutAmongHangers.begin(), cutAmongHangers.end(), EncodeSkinModel(bare).size());
        EXPECT_TRUE(RefusesEveryTruncation(whole, load, cutAmongHangers));
        EXPECT_TRUE(SurvivesCorruption(whole, load, 500));
    }
    m_arm.model = {};
    m_arm.model.version = 9;
    EXPECT_FALSE(load(EncodeSkinModel(m_arm.model)));
    ExpectNothingLeft();
}

TEST_F(ModelFileTest, KeepsWhatComesBeforeAHangerOrPropertyThatCannotBeRead)
{
    m_arm.Write(m_folder);
    const auto hanger = [](ByteBuilder& bytes, const char* szName) -> ByteBuilder& {
        return bytes.I32(1)
            .String(szName)
            .String("Hand")
            .I32(1)
            .U8(1)
            .Zeros(3)
            .String(ArmModel::kPath)
            .String("CC_base");
    };
    // The counts promise two hangers and two properties; the first hanger is whole, and `rest`
    // supplies whatever follows it.
    const auto model = [&](const std::function<void(ByteBuilder&)>& rest) {
        ByteBuilder bytes;
        bytes.Text("MOXB").Text("DMSV").U32(8).I32(1).I32(0).I32(2).I32(2).Zeros(60);
        bytes.String("arm.bon").String("arm.ski").String("").String("tcks_arm");
        hanger(bytes, "second arm");
        rest(bytes);
        return bytes.Build();
    };
    // The first case has a hanger type that is neither 0 nor 1, the second a string that promises
    // four bytes and holds two, the third a key without its value. The log counts from zero, so
    // hanger 1 is the second one.
    const struct {
        Bytes file;
        std::size_t children;
        bool bMood;
        const char* szLogged;
    } cases[] = {
        {model([](ByteBuilder& bytes) { bytes.I32(2).String("third arm").String("mood").String("calm"); }), 1, false,
         "hanger 1 of Models\\Arm\\double.smd cannot be read"},
        {model([](ByteBuilder& bytes) { bytes.I32(1).String("third arm").U32(4).Text("Ha"); }), 1, false,
         "hanger 1 of Models\\Arm\\double.smd cannot be read"},
        {model([&](ByteBuilder& bytes) { hanger(bytes, "third arm").String("mood").String("calm").String("pace"); }), 2,
         true, "property 1 of Models\\Arm\\double.smd cannot be read"},
    };
    for (const auto& [file, children, bMood, szLogged] : cases) {
        // The first two cases log the same words, so a message left from the first must not
        // satisfy the second.
        m_log.Clear();
        m_folder.Write("Models\\Arm\\double.smd", file);
        const ModelPtr loaded = Load("Models\\Arm\\double.smd");
        ASSERT_TRUE(loaded) << szLogged;
        EXPECT_EQ(loaded->GetSkinNum(), 1) << szLogged;
        EXPECT_EQ(loaded->GetChildModels().size(), children) << szLogged;
        EXPECT_EQ(loaded->GetProperty("mood") != nullptr, bMood) << szLogged;
        // Nor is any other text of the file taken for a key: read on past a damaged record, one would be.
        for (const char* szText : {"pace", "calm", "third arm", "second arm", "Hand", "CC_base", "Ha"})
            EXPECT_EQ(loaded->GetProperty(szText), nullptr) << szLogged << ", " << szText;
        EXPECT_TRUE(m_log.Contains(szLogged)) << m_log.Text();
    }
}

TEST_F(ModelFileTest, LoadsOnSeveralThreads)
{
    m_arm.model.skins.clear();
    m_arm.model.version = m_arm.skeleton.version = 5;
    m_arm.Write(m_folder);
    const auto work = [&] {
        for (int i = 0; i < 50; ++i)
            EXPECT_TRUE(Load());
    };
    {
        // A jthread joins when it is destroyed, so the braces make both threads finish before the
        // final count.
        const std::jthread first(work), second(work);
    }
    ExpectNothingLeft();
}

} // namespace
