/*
 * Loads a creature from a composite model file and checks that its action follows its mode and
 * that light set on the creature reaches the skin model inside. The constructor writes the file
 * with one action for flying and one for resting, so each test begins with Init and LoadModel and
 * ends with Release.
 */
#include "platform/os/Gbk.h"
#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterKind.h"
#include "support/foundation/MathMatchers.h"
#include "support/models/ModelTest.h"

namespace {

constexpr const char* kBat = "Models\\bat.hcm";

/// A creature that shows the arm as a composite model, whose actions are those of the resting flyer.
class CompositeCritter : public ModelTest {
protected:
    CompositeCritter()
    {
        // The file holds its action names in GBK while this source is UTF-8, so they are converted
        // here and turned back in Playing. A name left unconverted would not be found.
        HcmDesc desc{.skinModelPath = ArmModel::kPath};
        desc.AddAction(os::Utf8ToGbk("快速飞行"), -1).AddBaseAct("bend");
        desc.AddAction(os::Utf8ToGbk("休闲"), -1).AddBaseAct("rest");
        m_folder.Write(kBat, EncodeHcm(desc));
    }

    std::string Playing() const { return os::GbkToUtf8(Player(*m_pCritter->GetModel()).GetAction().GetName().c_str()); }

    std::unique_ptr<CHLCritter> m_pCritter = CreateCritter(CRITTER_FLAP_REST);
};

TEST_F(CompositeCritter, ChangesItsActionWithEachChangeOfMode)
{
    ASSERT_TRUE(m_pCritter->Init(&m_rig.engine));
    ASSERT_TRUE(m_pCritter->LoadModel(kBat)) << EngineRig::Log();
    ASSERT_TRUE(m_pCritter->IsComposite());
    m_pCritter->m_vVel = {0, 0, 3};

    m_pCritter->Animate(kStepMs, CHLCritter::kFlying);
    EXPECT_EQ(Playing(), "快速飞行");
    // The player's address is kept because the action's name alone could not tell an action that
    // runs on from the same one started again.
    const CHCCombineActPlayer* pFlight = &Player(*m_pCritter->GetModel());
    m_pCritter->Animate(kStepMs, CHLCritter::kFlying);
    EXPECT_EQ(&Player(*m_pCritter->GetModel()), pFlight) << "the same mode plays nothing new";
    EXPECT_THAT(m_pCritter->GetModel()->GetPos(), IsNear(m_pCritter->m_vPos));

    m_pCritter->Animate(kStepMs, CHLCritter::kResting);
    EXPECT_EQ(Playing(), "休闲");
    m_pCritter->Animate(kStepMs, CHLCritter::kFlying);
    EXPECT_EQ(Playing(), "快速飞行");
    EXPECT_EQ(m_pCritter->m_iMode, CHLCritter::kFlying);
    m_pCritter->Release();
}

TEST_F(CompositeCritter, LightsTheSkinModelInsideItsModel)
{
    ASSERT_TRUE(m_pCritter->Init(&m_rig.engine));
    ASSERT_TRUE(m_pCritter->LoadModel(kBat));
    V3DSkinModel::LIGHTINFO info = V3DSkinModel::LIGHTINFO::Zeroed();
    // Each channel has its own value, so swapped channels would show.
    info.colAmbient = {0.25f, 0.5f, 0.75f, 1};
    m_pCritter->SetLightInfo(info);
    EXPECT_THAT(m_pCritter->GetModel()->GetSkinModel()->GetLightInfo().colAmbient,
                IsNear(V3DCOLORVALUE(0.25f, 0.5f, 0.75f, 1)));
    m_pCritter->Release();
}

} // namespace
