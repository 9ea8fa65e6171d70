/*
 * Tests how physics sync data is read from disk, bound to a skinned model's skeleton and run as
 * actors in a PhysX scene. Apart from one byte layout written out by hand, the content comes from
 * Doll(), which a test may spoil before LoadSync encodes it to a file and loads it back into
 * m_data. Attach goes on from there: it ties m_attach to the scene and the skin, binds the data
 * and returns the running sync object. The fixture starts the physics engine before a test and
 * releases it afterwards.
 */
#include "VPhysXIntegration/descriptors/joints/VPhysXNxJointDesc.h"
#include "VPhysXIntegration/engine/VPhysXEngine.h"
#include "VPhysXIntegration/objects/VPhysXRBObject.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "formats/models/PhysSyncWriter.h"
#include "models/data/CHCModelStaticData.h"
#include "models/physics/V3DModelPhysAttach.h"
#include "models/physics/V3DModelPhysSyncData.h"
#include "platform/physics/objects/NxActor.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "support/VPhysXIntegration/PhysicsFiles.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MathMatchers.h"
#include "support/models/ModelTest.h"

namespace {

using Error = V3DModelPhysSyncData::Error;
using Mode = V3DSkinModelPhysSync::Mode;

constexpr char kSyncPath[] = "Models\\doll.phy";

V3DPhysSyncActor Actor(const char* name, const char* mainBone, const char* secondBone)
{
    V3DPhysSyncActor actor;
    actor.m_strName = name;
    actor.m_aShapeDescs = PhysicsBody().GetShapeDescs();
    actor.m_bind.m_strMainBone = mainBone;
    actor.m_bind.m_strSecondBone = secondBone;
    // Sets the body half a unit along Y from its main bone. With the elbow at (0, 1, 0), the lower
    // actor therefore stands at (0, 1.5, 0).
    actor.m_bind.m_matrix = V3DTranslate(0, 0.5f, 0);
    actor.m_bind.m_aSubBones = {{mainBone}};
    return actor;
}

/// Two limbs. The first joint has no actor, and so is left out of the physics object.
V3DPhysSyncContent Doll()
{
    V3DPhysSyncContent doll;
    doll.m_strRootBone = "Root";
    doll.m_aActors = {Actor("upper", "Root", "Elbow"), Actor("lower", "Elbow", "Hand")};
    doll.m_aActors[1].m_bind.m_aSubBones.push_back({.m_strName = "Hand", .m_bAnimDriven = false});
    // The pairs are indices into m_aActors. With two actors, -1 and 7 match nothing, while 0 and 1
    // join the limbs at the elbow.
    doll.m_aJoints = {{"loose", {-1, 7}, "Hand"}, {"hinge", {0, 1}, "Elbow"}};
    doll.m_aJointDescs.Add(CreateJointDesc(VPhysXJointType::Spherical));
    doll.m_aJointDescs.Add(CreateJointDesc(VPhysXJointType::Spherical));
    return doll;
}

V3DVECTOR3 ToEngine(const physics::NxVec3& v)
{
    return {v.x, v.y, v.z};
}

class PhysSync : public ModelTest {
protected:
    PhysSync()
    {
        g_PhysXEngine.Init();
        m_pScene = g_PhysXEngine.CreateScene({.channelCount = 40});
    }

    ~PhysSync() override
    {
        // The attachment has to let go of the scene before the engine that created it is released.
        m_attach.Release();
        g_PhysXEngine.Release();
    }

    bool LoadSync(const V3DPhysSyncContent& content)
    {
        m_folder.Write(kSyncPath, EncodePhysSync(content));
        return m_data.Load(kSyncPath);
    }

    V3DSkinModelPhysSync* Attach(const V3DPhysSyncContent& content)
    {
        // The chain stops at the first step that fails, but EXPECT_TRUE lets the function go on,
        // so a caller must be ready for a null result.
        EXPECT_TRUE(LoadSync(content) && m_attach.Init(m_pScene, &m_skin) && m_attach.BindSyncData(&m_data));
        return m_attach.GetPhysSync();
    }

    // Has to stay above m_skin, whose initialiser dereferences this pointer: members are
    // initialised in the order of their declaration.
    std::unique_ptr<CHCModel> m_pModel = Load({.skinModelPath = ArmModel::kPath});
    V3DSkinModel& m_skin = *m_pModel->GetSkinModel();
    VPhysXScene* m_pScene = nullptr;
    V3DModelPhysSyncData m_data;
    V3DModelPhysAttach m_attach;
};

} // namespace

TEST_F(PhysSync, ReadsItsLayoutAndRefusesDamage)
{
    const V3DPhysSyncActor actor = Actor("upper", "Root", "");
    ByteBuilder file;
    file.U32(2).I32(1).I32(1).String("Root");
    file.String("upper").Append(SavedPhysics(actor.m_actorDesc)).Append(SavedPhysics(actor.m_materialDesc));
    file.String("Root").Zeros(64).U32(1).String("Elbow");
    // A matrix whose last row holds the translation (13, 14, 15), then the byte that reads back as
    // m_bAnimDriven false.
    file.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 13, 14, 15, 1}).U8(0).Append(SavedPhysics(actor.m_aShapeDescs));
    file.String("hinge").String("Elbow").I32(1).U32(19).Append(SavedPhysics(Doll().m_aJointDescs[0])).I32(0).I32(0);
    const Loader load = FromDisk(m_folder, kSyncPath, [&] { return m_data.Load(kSyncPath); });

    EXPECT_TRUE(RefusesEveryTruncation(file.Build(), load));
    EXPECT_FALSE(m_data.GetActors()[0].m_bind.m_aSubBones.at(0).m_bAnimDriven);
    EXPECT_EQ(m_data.GetActors()[0].m_bind.m_aSubBones.at(0).m_matrix.GetPosition(), V3DVECTOR3(13, 14, 15));
    EXPECT_THAT(m_data.GetJoints()[0].m_aActors, testing::ElementsAre(0, -1));
    EXPECT_TRUE(SurvivesCorruption(
        EncodePhysSync(Doll()), [&](ByteView bytes) { return load(bytes) && m_data.Bind(&m_skin, true); }, 200));
}

TEST_F(PhysSync, BindTellsWhatIsWrongAndWhere)
{
    const struct {
        // Changes one thing in a fresh Doll(). Pushing "Hand" onto the first actor, for instance,
        // has both actors list it (error 4), and popping it from the second leaves it listed by
        // neither (error 6).
        void (*spoil)(V3DPhysSyncContent&);
        int error;
        const char* name;
    } cases[] = {
        {[](V3DPhysSyncContent&) {}, 0, ""},
        {[](V3DPhysSyncContent& doll) { doll.m_strRootBone = "Tail"; }, 2, "Tail"},
        {[](V3DPhysSyncContent& doll) { doll.m_aJoints[1].m_strAnchorBone = "Tail"; }, 3, "Tail"},
        {[](V3DPhysSyncContent& doll) { doll.m_aActors[0].m_bind.m_aSubBones.push_back({"Hand"}); }, 4, "Hand"},
        {[](V3DPhysSyncContent& doll) { doll.m_aActors[0].m_bind.m_strMainBone = "Tail"; }, 5, "Tail"},
        {[](V3DPhysSyncContent& doll) { doll.m_aActors[1].m_bind.m_aSubBones.pop_back(); }, 6, "Hand"},
        {[](V3DPhysSyncContent& doll) { doll.m_dwVersion = 1; }, 7, "loose"},
        {[](V3DPhysSyncContent& doll) { doll.m_aActors[0].m_bind.m_strSecondBone = "Hand"; }, 8, "Hand"},
    };
    for (const auto& [spoil, error, name] : cases) {
        V3DPhysSyncContent doll = Doll();
        spoil(doll);
        ASSERT_TRUE(LoadSync(doll));
        EXPECT_EQ(m_data.Bind(&m_skin, false), error == 0);
        EXPECT_EQ(m_data.GetError(), static_cast<Error>(error));
        EXPECT_EQ(m_data.GetErrorName(), name);
    }
}

TEST_F(PhysSync, KinematicActorsFollowTheirBones)
{
    V3DSkinModelPhysSync* pSync = Attach(Doll());
    ASSERT_NE(pSync, nullptr);
    const physics::NxActor& lower = *pSync->GetActors()[1];
    EXPECT_THAT(ToEngine(lower.getGlobalPose().t), IsNear(V3DVECTOR3(0, 1.5f, 0)));
    EXPECT_EQ(pSync->GetPhysObject()->GetConnectors().size(), 1u);
    EXPECT_EQ(pSync->GetPhysObject()->GetCollisionChannel(), m_attach.GetCollisionChannel());

    m_skin.PlayActionByName("bend", 0, 1, 0);
    m_attach.Tick(1000);
    // The bend is a quarter turn at the elbow: the offset (0, 0.5, 0) becomes (-0.5, 0, 0), which
    // added to (0, 1, 0) gives this position.
    EXPECT_THAT(ToEngine(lower.getGlobalPose().t), IsNear(V3DVECTOR3(-0.5f, 1, 0), 0.01f));
    EXPECT_THAT(ToEngine(lower.getGlobalPose().M * physics::kAxisY), IsNear(-g_vAxisX, 0.01f));

    m_data.SetDisabled(true);
    m_attach.Tick(10);
    // Still the one move from the first Tick, so disabled data keeps Tick from moving the actor.
    EXPECT_EQ(lower.getMoveCount(), 1u);
}

TEST_F(PhysSync, TheModeSaysWhatTheAnimationDrives)
{
    V3DSkinModelPhysSync& sync = *Attach(Doll());
    // Gives one letter for each of the two actors, K when kinematic, then one for each of three
    // bones, A when animation drives it.
    const auto driven = [&] {
        std::string flags;
        for (const physics::NxActor* pActor : sync.GetActors())
            flags += pActor->readBodyFlag(physics::kBodyKinematic) ? 'K' : '-';
        for (int bone = 0; bone < 3; ++bone)
            flags += m_skin.GetSkeleton()->GetBone(bone)->IsAnimDriven() ? 'A' : '-';
        return flags;
    };

    EXPECT_EQ(driven(), "KKAAA");
    sync.SetMode(Mode::RagDoll);
    EXPECT_EQ(driven(), "-----");
    sync.SetMode(Mode::Mixed);
    // The lower actor lists Hand with m_bAnimDriven false, so Mixed frees that actor and the last
    // bone and leaves the rest to the animation.
    EXPECT_EQ(driven(), "K-AA-");
}

TEST_F(PhysSync, AnActorWithoutAShapeLeavesTheModelToItsAnimation)
{
    V3DPhysSyncContent doll = Doll();
    doll.m_aActors[0].m_aShapeDescs.Release();
    // Attach still expects BindSyncData to succeed here; the null sync object alone shows that no
    // physics runs.
    EXPECT_EQ(Attach(doll), nullptr);
    EXPECT_TRUE(m_attach.Tick(10));
}

TEST_F(PhysSync, AModelFileBringsTheSyncFileBesideIt)
{
    EXPECT_EQ(m_pModel->GetStaticData()->GetPhysSyncData(), nullptr);
    // Called for the file it leaves on disk, which the model then names without its folder.
    LoadSync(Doll());
    const auto model = Load({.physFileName = "doll.phy"}, "Models\\doll.hcm");
    EXPECT_EQ(model->GetStaticData()->GetPhysSyncData()->GetActors().size(), 2u);
}
