/*
 * Adds model elements to an effect, plays it, and checks their skin models, their started state
 * and the pixels drawn, using an arm.smd that the fixture writes.
 */
#include "gfx/elements/V3DGFXModel.h"
#include "support/gfx/GfxTest.h"
#include "support/skin/ArmModel.h"

namespace {

const auto kIsDrawn = testing::Not(IsColor(EngineRig::kBackground));

class ModelElement : public GfxTest {
protected:
    // Elements name just "arm.smd", so their paths count from gfx\Models; the file must exist
    // before an effect is played.
    ModelElement() { ArmModel().Write(m_folder, "gfx\\Models\\arm.smd"); }

    V3DGFXElement& Add(const char* szPath, const char* szAction, float x)
    {
        V3DGFXElement& model = m_rig.AddElement(*m_pEffect, GfxElementType::Model, {.vPos = {x, 0, 0}});
        model.SetProperty(V3DGFXModel::kModelPath, VString(szPath));
        model.SetProperty(V3DGFXModel::kActionName, VString(szAction));
        return model;
    }

    std::unique_ptr<V3DGFXEx> m_pEffect = m_rig.MakeEffect();
};

TEST_F(ModelElement, ThoseWithoutAnActionShareOneModelAndEachIsDrawnInItsPlace)
{
    const V3DGFXElement& left = Add("arm.smd", "", -4);
    const V3DGFXElement& right = Add("arm.smd", "", 4);
    const V3DGFXElement& acting = Add("arm.smd", "bend", 0);
    Play(*m_pEffect);
    ASSERT_TRUE(left.GetSkinModel() && acting.GetSkinModel());
    EXPECT_EQ(left.GetSkinModel(), right.GetSkinModel());
    EXPECT_NE(left.GetSkinModel(), acting.GetSkinModel());

    // A shared skin model must still be drawn once per element: with the pair at x = -4 and 4,
    // pixels have to reach both left of 250 and right of 550.
    const gpu::Rect area = BoundsOfPixels(m_rig.ShowEffects({m_pEffect.get()}), kIsDrawn);
    EXPECT_LT(area.left, 250);
    EXPECT_GT(area.right, 550);
}

TEST_F(ModelElement, OneWhoseFileIsMissingStaysUnstarted)
{
    const V3DGFXElement& model = Add("missing.smd", "", 0);
    Play(*m_pEffect);
    EXPECT_FALSE(model.IsStarted());
    EXPECT_EQ(CountDifferences(m_rig.ShowEffects({m_pEffect.get()}), m_rig.ShowEffects({})), 0);
}

} // namespace
