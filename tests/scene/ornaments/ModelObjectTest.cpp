/*
 * Writes a small skinned model to disk, feeds hand-built placement records to an ornament manager
 * and checks the model objects that come out. The fixture is itself the world that the manager
 * asks for the day-night factor. A model and its action are in place as soon as Load returns,
 * while the music scaling and a queued replacement are checked after a Tick.
 */
#include "foundation/load/LoadAccount.h"
#include "models/data/CHCModelStaticData.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/ornaments/CHCOrnamentWorld.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DBone.h"
#include "skin/skeleton/V3DBoneScaleController.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MemoryFile.h"
#include "support/models/ModelTest.h"
#include "support/scene/world/SceneHostRig.h"

namespace {

constexpr char kMusicBone[] = "DSB_1_7_0.5";

class ModelObjects : public ModelTest, public CHCOrnamentWorld {
public:
    ModelObjects()
    {
        // The hand follows the music.
        ArmModel arm;
        // Skeleton and skin each list their bones by name, so both entries change together to keep
        // the hand matched.
        arm.skeleton.bones[ArmModel::kHand].name = kMusicBone;
        arm.skin.bones[ArmModel::kHand] = kMusicBone;
        arm.Write(m_folder);
        HcmDesc desc{.skinModelPath = ArmModel::kPath};
        desc.AddAction("休闲", hcm::kEndless).AddBaseAct("rest");
        desc.AddAction("dance", hcm::kEndless).AddBaseAct("bend");
        m_folder.Write(kModelPath, EncodeHcm(desc));
    }

    float GetDayNightFactor() const override { return 0.2f; }
    bool TraceForest(BrushTraceInfo&) override { return false; }

    MODELOBJ* Load(std::uint32_t id, const std::string& path, const std::string& action)
    {
        // The layout is the id, nine floats for position, direction and up, then the model path
        // and the action name.
        MemoryFile file(ByteBuilder().U32(id).Floats({1, 2, 3, 0, 0, 1, 0, 1, 0}).String(path).String(action).Build());
        const std::uint32_t loaded = manager.LoadModelObject(&file);
        return loaded == id ? manager.GetModelObject(id) : nullptr;
    }

    static const CHCCombineAct* Playing(const MODELOBJ& object) { return &Player(*object.pModel).GetAction(); }

    SceneHostRig host{m_rig};
    // Built from the host and from this fixture as its world, so it has to stay declared after
    // host.
    CHCOrnamentMan manager{host, *this};
};

TEST_F(ModelObjects, PlayTheirActionOrElseTheIdleOne)
{
    const MODELOBJ* pDancing = Load(1, kModelPath, "dance");
    // The model has no action of this name, which sends the object to 休闲.
    const MODELOBJ* pIdle = Load(2, kModelPath, "missing");
    ASSERT_TRUE(pDancing && pDancing->pModel && pIdle && pIdle->pModel);
    const CHCModelStaticData& data = *pDancing->pModel->GetStaticData();
    EXPECT_EQ(Playing(*pDancing), data.GetCombineAct("dance"));
    EXPECT_EQ(Playing(*pIdle), data.GetCombineAct("休闲"));
    EXPECT_EQ(pDancing->pModel->GetPos(), V3DVECTOR3(1, 2, 3));
}

TEST_F(ModelObjects, PastTheModelsOfTheStagesLoadAreLeftOutWithOneLine)
{
    // Time and bytes are set far out of reach, so that the limit of one model is what runs out.
    const ScopedLoadAccount account("Maps\\stage.hcwld",
                                    {.processorNs = UINT64_MAX / 2, .bytes = SIZE_MAX / 2, .models = 1});
    // The log is compared as a whole further down, so nothing logged earlier may remain in it.
    m_log.Clear();
    const MODELOBJ* pMade = Load(1, kModelPath, "dance");
    EXPECT_TRUE(pMade && pMade->pModel);
    for (std::uint32_t id = 2; id <= 4; ++id) {
        // Id 2 names a file that exists, ids 3 and 4 one that does not; past the limit both kinds
        // give an object without a model.
        const MODELOBJ* pLeftOut = Load(id, id == 2 ? kModelPath : "none.hcm", "dance");
        ASSERT_NE(pLeftOut, nullptr) << id;
        EXPECT_EQ(pLeftOut->pModel, nullptr) << id;
    }
    // Neither the error model in its place nor a line for each.
    EXPECT_EQ(m_log.Text(), std::string("<!> Loading Maps\\stage.hcwld spent its models at ") + kModelPath
                                + ": the rest of it loads without what its files still ask for\n");
}

TEST_F(ModelObjects, TheirMusicBonesSwellWithTheSong)
{
    host.spectrum = [](float fFrequency) { return fFrequency == 2000 ? 4.0f : 0.0f; };
    const MODELOBJ* pObject = Load(1, kModelPath, "dance");
    ASSERT_TRUE(pObject && pObject->pModel);
    ASSERT_EQ(pObject->aBoneScales.size(), 1u);
    const V3DBoneScaleController& controller = *pObject->aBoneScales[0];
    EXPECT_EQ(controller.GetBone()->GetName(), kMusicBone);
    int freq = 0;
    EXPECT_TRUE(controller.GetProperty(V3DBoneScaleController::kFreqProperty, &freq));
    EXPECT_EQ(freq, 7);

    // The 7 in the bone's name selects 2000 Hz, where the spectrum is 4, so the scale becomes 4 ×
    // 0.8 × 0.5 × 0.125 + 1 = 1.2.
    manager.Tick(20);
    // Band 2 listens at 2000 Hz and does not pulse.
    EXPECT_FLOAT_EQ(controller.GetScale().x, 4.0f * 0.8f * 0.5f * 0.125f + 1.0f);
}

TEST_F(ModelObjects, AModelTakenOverFromTheQueueReplacesTheOld)
{
    MODELOBJ* pObject = Load(1, kModelPath, "dance");
    ASSERT_TRUE(pObject && pObject->pModel);
    auto pNew = manager.LoadHCModelFromFile(kModelPath);
    ASSERT_NE(pNew, nullptr);
    // Kept as a plain pointer because the move below empties pNew.
    const CHCModel* pNewModel = pNew.get();
    manager.QueueModel(1, std::move(pNew));
    // No object has the id 99, so this model has nowhere to go and must not disturb the tick.
    manager.QueueModel(99, manager.LoadHCModelFromFile(kModelPath));
    manager.Tick(20);
    EXPECT_EQ(pObject->pModel.get(), pNewModel);
    // The test gives the new model no position, so this one has to come from the object.
    EXPECT_EQ(pObject->pModel->GetPos(), V3DVECTOR3(1, 2, 3));
    EXPECT_EQ(pObject->aBoneScales.size(), 1u);
}

} // namespace
