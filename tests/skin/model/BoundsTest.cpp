/*
 * Checks the model's box, its visibility and the matrices that carry vertices from the bind pose
 * into the world. The tests move or change the arm and call Update, often with 0 ms, so that the
 * results catch up without any action advancing.
 */
#include "ArmTest.h"
#include "engine/core/V3DConfig.h"

#include <algorithm>

namespace {

using enum ArmModel::Bone;
using BoundsTest = ArmTest;

TEST_F(BoundsTest, BuildsItsBoxFromBonesSkinsOrHitBoxes)
{
    const ModelPtr model = LoadArm();
    const auto expectBox = [&](const V3DVECTOR3& center, const V3DVECTOR3& extents) {
        model->Update(0);
        EXPECT_THAT(model->GetModelAABB().Center, IsNear(center));
        EXPECT_THAT(model->GetModelAABB().Extents, IsNear(extents));
    };
    model->SetPos({5, 0, 0});
    expectBox({5, 1, 0}, {0, 1, 0});
    model->SetAABBType(V3DSkinModel::AABBType::Skins);
    expectBox({5, 1, 0}, {0.25f, 1, 0});
    // Without skins the box shrinks to a point at the model's position.
    model->ReleaseAllSkins();
    expectBox({5, 0, 0}, {0, 0, 0});

    V3DSkinHitBox box;
    box.iBone = kHand;
    box.vCenter = g_vAxisY;
    box.vExtents = {1, 2, 3};
    // The hit box now decides, though the type is still Skins.
    model->AddHitBox(box);
    model->GetSkeleton()->GetBone(kHand)->SetScaleType(V3DBone::ScaleType::Inherited);
    model->GetSkeleton()->GetBone(kHand)->SetScaleFactor({2, 1, 1});
    // Slightly more than a quarter turn, so the axis compared exactly below has to be snapped to
    // the coordinate axis.
    model->RotateZ(kHalfPi + 0.00001f, true);
    // The hit box is centred one above the hand, at (0, 3, 0). The turn makes that (-3, 0, 0), and
    // the position adds 5. The doubled x extent is 2, equal to y, so the turn leaves the extents
    // alike.
    expectBox({2, 0, 0}, {2, 2, 3});
    EXPECT_EQ(model->GetHitBoxes()[0].obb.XAxis, g_vAxisY);
}

TEST_F(BoundsTest, DrawsItsDebugBoxOnlyWhileInViewAndShown)
{
    g_pV3DConfig->m_bShowBoundingBoxes = true;
    // With no skin to draw, green texels can only come from the box.
    m_arm.model.skins = {""};
    const ModelPtr model = LoadArm();
    const auto isDrawn = [&] {
        model->Update(0);
        const image::Picture picture = m_rig.Frame([&] { model->Render(&m_rig.viewport); });
        return std::ranges::count(picture.texels, 0xFF00FF00) > 0;
    };
    EXPECT_TRUE(isDrawn());
    model->SetHidden(true);
    EXPECT_FALSE(isDrawn());

    model->SetHidden(false);
    model->SetPos({100, 0, 0});
    // Visibility is judged by the box, which follows the new position on Update.
    model->Update(0);
    EXPECT_FALSE(model->IsVisible(&m_rig.camera));
    EXPECT_TRUE(model->IsVisible(nullptr));
}

TEST_F(BoundsTest, BlendMatricesLeadFromTheBindPoseIntoTheWorld)
{
    const ModelPtr model = LoadArm();
    model->SetPos({0, 0, 7});
    model->PlayActionByName("bend", 0, 1, 0);
    model->Update(1000);
    ASSERT_TRUE(model->UpdateBlendMatrices());

    for (const auto matrices : {model->GetSkinningMatrices(), model->GetWorldBlendMatrices()}) {
        // The vertex sits one above the hand in the bind pose. After the bend it is one to the
        // left of (-1, 1), and the model adds z = 7. The last matrix is the model's own.
        EXPECT_THAT(V3DVECTOR3(0, 3, 0) * matrices[kHand], IsNear(V3DVECTOR3(-2, 1, 7)));
        EXPECT_THAT(matrices.back(), IsNear(V3DTranslate(0, 0, 7)));
    }
    EXPECT_FALSE(model->SetBlendMatrixVSConsts(&m_rig.viewport, 4, 14));
}

TEST_F(BoundsTest, ASkeletonStandsOnItsModelFromTheMomentItIsBound)
{
    m_arm.Write(m_folder);
    V3DSkinModel model;
    model.Init(&m_rig.engine);
    // Placed before loading, which LoadArm doesn't allow. No Update follows, so the skeleton must
    // take the position as it is bound.
    model.SetPos({0, 0, 7});
    ASSERT_TRUE(model.Load(ArmModel::kPath));
    EXPECT_THAT(model.GetSkeleton()->GetAbsoluteTM(), IsNear(V3DTranslate(0, 0, 7)));
    model.Release();
}

TEST_F(BoundsTest, AModelWithoutASkeletonHasNoBox)
{
    m_arm.model.skeleton.clear();
    m_arm.model.skins.clear();
    const ModelPtr model = LoadArm();
    // With a skeleton the same action ends at 1000. Here it can be looked up but not played.
    EXPECT_EQ(model->GetAction("bend")->GetEndTime(), 2000);
    EXPECT_FALSE(model->PlayActionByName("bend", 0, 1, 0));
    EXPECT_TRUE(model->Update(30));
    EXPECT_FALSE(model->UpdateAABB(30));
}

} // namespace
