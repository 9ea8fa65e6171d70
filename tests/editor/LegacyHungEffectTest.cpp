/*
 * Checks that an effect hung on a skin model is borrowed from the engine's effect manager and
 * handed back when the model is released. The fixture starts an engine through the render wrapper.
 * The test loads an arm model with two effect hangers, breaks the effect's file, then asks the
 * manager for the effect before and after the model's release. Null before and an object after
 * show which of the two holds it.
 */
#include "editor/CRenderWrapper.h"
#include "engine/core/V3DEngine.h"
#include "legacy/effect/V3DGFXMan.h"
#include "legacy/effect/V3DGraphicsFX.h"
#include "platform/gpu/HeadlessWindow.h"
#include "skin/model/V3DSkinModel.h"
#include "support/foundation/FileLayerTest.h"
#include "support/skin/ArmModel.h"
#include "support/sound/SoundRig.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Hanger = SkinModelDesc::Hanger;

constexpr char kEmptyEffect[] = "GRAPHICSFX: glow\nSUPERSPRAYCOUNT: 0\nPARRAYCOUNT: 0\nSUPERDECALCOUNT: 0\n"
                                "BILLBOARDCOUNT: 0\n";

/// The editor's engine, as the render wrapper makes it, in a window that is never shown.
class RenderWrapperEffects : public FileLayerTest {
protected:
    RenderWrapperEffects()
    {
        if (!m_render.Init(&m_window))
            throw std::runtime_error("the engine did not start:\n" + m_log.Text());
    }
    ~RenderWrapperEffects() override { m_render.Release(); }

    // Members are destroyed in reverse order, so the engine, already released in the destructor's
    // body, ends while its window still exists.
    NoSoundCard m_noSoundCard;
    gpu::HeadlessWindow m_window{64, 64};
    CRenderWrapper m_render;
};

TEST_F(RenderWrapperEffects, AHungEffectIsLentByTheLegacyManagerAndGoesBackToIt)
{
    m_folder.Write("Gfx\\glow.gfx", kEmptyEffect);
    ArmModel arm;
    // No file is written for lost.gfx, so of these two hangers one must drop out at loading.
    arm.model.hangers = {{Hanger::kEffect, "glow", false, "HH_grip", "glow.gfx"},
                         {Hanger::kEffect, "lost", true, "Tail", "lost.gfx"}};
    arm.Write(m_folder);
    auto model = std::make_unique<V3DSkinModel>();
    model->Init(m_render.GetEngine());
    ASSERT_TRUE(model->Load(ArmModel::kPath)) << m_log.Text();
    EXPECT_EQ(model->GetHangers().size(), 1u) << "an effect that does not load hangs nowhere";
    model->Update(1000);

    V3DGFXMan& effects = *m_render.GetEngine()->GetGFXMan();
    EXPECT_EQ(effects.GetListedCount(), 0) << "hung, not started";
    // Read anew from a file that is now broken, the effect can only be the one that went back to the manager.
    m_folder.Write("Gfx\\glow.gfx", "GRAPHICSFX: glow\nSUPERSPRAYCOUNT: 1\nbroken");
    EXPECT_EQ(effects.LoadGFXFromFile("glow.gfx", {.bLoadFromFile = true}), nullptr);
    model->Release();
    std::unique_ptr<V3DGraphicsFX> pReturned = effects.LoadGFXFromFile("glow.gfx", {.bLoadFromFile = true});
    ASSERT_NE(pReturned, nullptr);
    effects.ReleaseGFX(std::move(pReturned));
}

} // namespace
