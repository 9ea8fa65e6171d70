#include "ArmTest.h"
#include "skin/mesh/V3DSkin.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MemoryFile.h"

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
    bytes.Text("MOXB").Text("DMSV").U32(8).I32(2).I32(1).I32(1).I32(1).Zeros(60);
    bytes.String("arm.bon").String("").String("arm.ski").String("").String("tcks_arm");
    bytes.String("wave").F32(3).F32(15).String("bend.stck");
    bytes.I32(1).String("second arm").String("Hand").I32(1).U8(1).Zeros(3).String(ArmModel::kPath).String("CC_base");
    bytes.String("mood").String("calm");
    m_folder.Write("Models\\Arm\\double.smd", bytes.Build());

    const ModelPtr model = Load("Models\\Arm\\double.smd");
    ASSERT_TRUE(model) << m_log.Text();
    EXPECT_EQ(model->GetAction("wave")->GetStartTime(), 100);
    EXPECT_EQ(model->GetChildModels().size(), 1u);
    EXPECT_EQ(*model->GetProperty("mood"), "calm");

    MemoryFile saved(VFOPEN_BINARY);
    ASSERT_TRUE(model->Save(&saved));
    EXPECT_EQ(saved.Content(), bytes.Build());
}

TEST_F(ModelFileTest, PosesAlikeInEveryVersion)
{
    m_arm.skeleton.embedded = m_arm.trackSets["bend.stck"];
    m_arm.model.properties = {{"key", "first"}, {"key", "second"}};
    for (const std::uint32_t version : {5, 6, 7, 8}) {
        m_arm.model.version = version;
        m_arm.skeleton.version = version < 7 ? 5 : 6;
        ModelPtr first = LoadArm();
        const ModelPtr second = Load();
        first.reset();

        EXPECT_THAT(HandAfter(*second, "bend", 500), IsNear(V3DVECTOR3(-0.70711f, 1.70711f, 0))) << version;
        EXPECT_EQ(*second->GetProperty("key"), "first");
        MemoryFile saved(VFOPEN_BINARY);
        EXPECT_EQ(second->Save(&saved), version >= 7);
    }
    ExpectNothingLeft();
}

TEST_F(ModelFileTest, AbandonsActionsWhoseSkeletonHasNoTracks)
{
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
    EXPECT_THAT(HandAfter(*second, "slide", 500), IsNear(V3DVECTOR3(1.5f, 5, 4.5f)));
    EXPECT_THAT(PosOf(*first, kHand), IsNear(V3DVECTOR3(3, 8, 9)));
    EXPECT_EQ(g_V3DTrackMan.GetTrackSetNum(), 1);

    first.reset();
    m_arm.model.properties = {{"cut", "short"}};
    const Bytes whole = EncodeSkinModel(m_arm.model);
    m_folder.Write(ArmModel::kPath, ByteView(whole).first(whole.size() - 1));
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
    model->Release();
    ExpectNothingLeft();
}

TEST_F(ModelFileTest, RefusesDamagedFilesAndHangerRecordsItCannotReadAndStaysEmpty)
{
    m_arm.model.skins = {""};
    m_arm.model.hangers = {{Hanger::kEffect, "glow", true, "Hand", "glow.gfx"},
                           {Hanger::kModel, "sword", false, "HH_grip", "sword.smd", "CC_base"}};
    m_arm.model.properties = {{"key", "value"}};
    m_arm.Write(m_folder);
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
        EXPECT_TRUE(RefusesEveryTruncation(EncodeSkinModel(m_arm.model), load));
        EXPECT_TRUE(SurvivesCorruption(EncodeSkinModel(m_arm.model), load, 500));
    }
    m_arm.model.hangers[0].type = static_cast<Hanger::Type>(2);
    EXPECT_FALSE(load(EncodeSkinModel(m_arm.model)));
    m_arm.model = {};
    m_arm.model.version = 9;
    EXPECT_FALSE(load(EncodeSkinModel(m_arm.model)));
    ExpectNothingLeft();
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
        const std::jthread first(work), second(work);
    }
    ExpectNothingLeft();
}

} // namespace
