/*
 * Hangs models and effects on a parent arm and follows what passes between them: place, scale,
 * time and appearance. A child or effect comes either from the hanger list in the model file,
 * resolved while loading, or from AddChildModel afterwards. The parent's Update places what it
 * carries, and the tests compare that with the hook or bone it hangs from.
 */
#include "ArmTest.h"
#include "engine/core/V3DConfig.h"
#include "skin/hangers/V3DSkinModelHanger.h"

namespace {

using enum ArmModel::Bone;
using Hanger = SkinModelDesc::Hanger;
using HangerTest = ArmTest;

constexpr char kOtherPath[] = "Models\\Other\\other.smd";

const V3DMATRIX4& HookOf(const V3DSkinModel& model, const char* name)
{
    // The hook must exist, as the result is used without a check.
    return model.GetSkeletonHook(name, true)->GetNoScaleAbsTM();
}

TEST_F(HangerTest, KeepsTheChildsHookOnTheParentsWhileBothMove)
{
    // The other model is written before the hanger is added, so the child itself carries nothing.
    m_arm.Write(m_folder, kOtherPath);
    m_arm.model.hangers = {{Hanger::kModel, "other", false, "HH_grip", kOtherPath, "CC_base"}};
    const ModelPtr parent = LoadArm();
    V3DSkinModel& child = *parent->GetChildModels()[0];
    parent->PlayActionByName("bend", 0, 1, 0);
    child.PlayActionByName("slide", 0, 1, 0);
    // This doesn't stop a child that came from the file: it still reaches 1000 ms below. A child
    // added by a call does stay behind, as a later test shows.
    parent->SetUpdateChildren(false);

    for (int step = 0; step < 10; ++step) {
        parent->Move({1, 0, 0});
        parent->Update(100);
        EXPECT_THAT(HookOf(child, "CC_base"), IsNear(HookOf(*parent, "HH_grip"))) << step;
    }
    EXPECT_EQ(child.GetActionChannel(0)->GetHeadAction()->GetTime(), 1000);
    // The parent has moved 10, which puts its own hand at x = 9. The child reaches 6 and widens
    // the parent's box, until hiding it brings the bound back to 9.
    EXPECT_THAT(PosOf(child, kHand), IsNear(V3DVECTOR3(6, 1, 0)));
    EXPECT_THAT(parent->GetModelAABB().Mins, IsNear(V3DVECTOR3(6, 0, 0)));
    child.SetHidden(true);
    parent->Update(0);
    EXPECT_THAT(parent->GetModelAABB().Mins, IsNear(V3DVECTOR3(9, 0, 0)));
}

TEST_F(HangerTest, LoadsFilesThatHangEachOtherOrNothing)
{
    // Names the arm's own file with different case and slashes. The other model keeps this one
    // hanger, while the arm ends up with three: itself, a missing file, and the other model.
    m_arm.model.hangers = {{Hanger::kModel, "back", true, "Hand", "models/arm/ARM.smd", "CC_base"}};
    m_arm.Write(m_folder, kOtherPath);
    m_arm.model.hangers.push_back({Hanger::kModel, "lost", true, "Hand", "lost.smd", "CC_base"});
    m_arm.model.hangers.push_back({Hanger::kModel, "other", true, "Hand", kOtherPath, "CC_base"});
    const ModelPtr model = LoadArm();

    ASSERT_EQ(model->GetHangers().size(), 1u);
    EXPECT_TRUE(model->GetChildModels()[0]->GetHangers().empty());
    // Once for the arm hanging itself, and once for the other model hanging the arm that is still
    // loading.
    EXPECT_EQ(m_log.Count("recursive hanger was found and ignored"), 2);
}

TEST_F(HangerTest, LetsAnAddedChildUpdateItselfThroughItsScaledHanger)
{
    g_pV3DConfig->m_bNewBoneScale = true;
    const ModelPtr parent = LoadArm();
    parent->SetUpdateChildren(false);
    EXPECT_EQ(parent->AddChildModel("none", true, "Hand", nullptr, "CC_base"), nullptr);
    // Load reads the files LoadArm has written, giving a second model whose ownership moves to the
    // parent.
    V3DSkinModelHanger& hanger = *parent->AddChildModel("child", true, "Hand", Load(), "CC_base");
    V3DSkinModel& child = *hanger.GetHangerObject();
    hanger.SetOffsetTM(V3DTranslate(1, 0, 0));
    hanger.SetScaleWithBone(true);
    parent->GetSkeleton()->GetBone(kHand)->SetWholeScale(2);
    // The scale arrives at once, before any update.
    EXPECT_EQ(child.GetSkeleton()->GetRootScale(), 2);

    parent->Update(30);
    EXPECT_EQ(child.GetLastDeltaTime(), 0);
    child.Update(30);
    // The hand is at (0, 2, 0), and its scale doubles the offset of 1 to 2. The child's height
    // from root to hand likewise grows from 2 to 4.
    EXPECT_THAT(HookOf(child, "CC_base").GetPosition(), IsNear(V3DVECTOR3(2, 2, 0)));
    EXPECT_NEAR(PosOf(child, kHand).y - PosOf(child, kRoot).y, 4, 1e-4);
}

TEST_F(HangerTest, HandsAppearanceDownToTheChildren)
{
    const ModelPtr parent = LoadArm();
    parent->SetTransparent(0.25f);
    V3DSkinModel& child = *parent->AddChildModel("child", true, "Hand", Load(), "CC_base")->GetHangerObject();
    // A child takes over the parent's transparency when it is added, not only on later changes.
    EXPECT_EQ(child.GetTransparent(), 0.25f);

    // Cuts off the transparency alone; specular light and light settings are still handed down.
    child.SetInheritTransparency(false);
    parent->SetTransparent(0.5f);
    parent->EnableSpecular(true);
    parent->SetLightInfo({});
    EXPECT_EQ(child.GetTransparent(), 0.25f);
    EXPECT_TRUE(child.IsSpecularEnabled());
    EXPECT_EQ(child.GetLightInfo().colDirDiff.r, 0.7f);
}

TEST_F(HangerTest, CarriesAnEffectAndGivesItBack)
{
    struct Effect : V3DHungEffect {
        // Refers to an entry of the map below. Inserting into a std::map leaves existing entries
        // where they are, so the reference holds while other effects load.
        explicit Effect(std::optional<V3DVECTOR3>& place) : m_place(place) {}
        ~Effect() override { m_place.reset(); }
        void SetParentTM(const V3DMATRIX4& mat) override { m_place = mat.GetPosition(); }

        std::optional<V3DVECTOR3>& m_place;
    };
    std::map<std::string, std::optional<V3DVECTOR3>> places;
    // Set before LoadArm, because effects are created as the model loads.
    Manager().SetHungEffectLoader(
        [&](std::string_view file) { return std::make_unique<Effect>(places[std::string(file)]); });
    m_arm.model.hangers = {{Hanger::kEffect, "glow", false, "HH_grip", "glow.gfx"},
                           {Hanger::kEffect, "lost", true, "Tail", "lost.gfx"}};
    const ModelPtr model = LoadArm();
    model->PlayActionByName("bend", 0, 1, 0);
    model->Update(1000);

    // The bent hand is at (-1, 1, 0), and the grip lies half a unit beyond it. The second effect
    // names a bone the arm lacks and so gets no place.
    EXPECT_THAT(places["glow.gfx"].value(), IsNear(V3DVECTOR3(-1.5f, 1, 0)));
    EXPECT_FALSE(places["lost.gfx"]);
    // Releasing the model destroys the effect, whose destructor clears the entry.
    model->Release();
    EXPECT_FALSE(places["glow.gfx"]);
}

} // namespace
