/*
 * One effect from the test rig is given elements, played, ticked and drawn, and the tests check
 * its timing, fading, culling, placing and links. Others hand the effect to the manager, which
 * then owns it, and count render slots to prove that nothing stays behind. Released objects can
 * linger until ReleaseRecycled, so several tests call it before they expect a count of zero.
 */
#include "engine/texture/V3DTextureMan.h"
#include "gfx/core/GfxHost.h"
#include "gfx/elements/arcs/V3DGFXArc.h"
#include "gfx/property/GfxTypeInfo.h"
#include "platform/gpu/ScopedFault.h"
#include "support/foundation/MathMatchers.h"
#include "support/gfx/GfxTest.h"

namespace {

/// Tells when it is deleted.
class WatchedEffect : public V3DGFXEx {
public:
    // Keeps a reference to the counter, which therefore has to outlive the effect.
    explicit WatchedEffect(int& deleted) : m_deleted(deleted) {}
    ~WatchedEffect() override { ++m_deleted; }

private:
    int& m_deleted;
};

class Effect : public GfxTest {
protected:
    // The effect owns the patch; the reference is good until the patch is removed or the effect is
    // released. Without a span the patch never ends by itself.
    V3DGFXElement& AddPatch(const GFX_KEY_POINT& value = {}, std::uint32_t span = V3DGFXKeyPoint::kEndless)
    {
        return m_rig.AddElement(*m_pEffect, GfxElementType::Decal3D, value, span);
    }

    // An effect's settings are copied, changed and handed back through SetSettings, while those of
    // an element are changed in place. Value is deduced from both arguments, so a float field
    // needs 10.0f and not 10.
    template <class Value>
    void Set(Value GfxEffectSettings::*field, Value value)
    {
        GfxEffectSettings settings = m_pEffect->GetSettings();
        settings.*field = value;
        m_pEffect->SetSettings(settings);
    }

    // Renders a frame with this effect queued and reports whether it led to any draw call.
    bool Draws()
    {
        m_rig.ShowEffects({m_pEffect.get()});
        return m_rig.Device().GetFrameCounts().iDraws > 0;
    }

    std::unique_ptr<V3DGFXEx> m_pEffect = m_rig.MakeEffect();
};

TEST_F(Effect, StepsAreScaledTruncatedAndAtLeastTwo)
{
    AddPatch();
    // The steps are 1 raised to 2, 0 kept at 0, 0.5 * 7 = 3.5 cut to 3, and -50 raised to 2. Start
    // sets the play time back, so each row sees its own step alone.
    for (const auto& [speed, tick, step] :
         {std::tuple{1.0f, 1u, 2u}, {1.0f, 0u, 0u}, {0.5f, 7u, 3u}, {-1.0f, 50u, 2u}}) {
        m_pEffect->Start();
        m_pEffect->SetPlaySpeed(speed);
        m_pEffect->TickAnimation(tick);
        EXPECT_EQ(m_pEffect->GetPlayTime(), step);
    }
    // The time stays at the 2 of the last row, and a paused effect is still drawn.
    m_pEffect->Pause();
    m_pEffect->TickAnimation(100);
    EXPECT_EQ(m_pEffect->GetPlayTime(), 2u);
    EXPECT_TRUE(Draws());
}

TEST_F(Effect, StopsWhenAllButItsDummiesHaveFinished)
{
    AddPatch({}, 100);
    AddPatch({}, 50);
    AddPatch().GetSettings().bIsDummy = true;
    m_pEffect->Start();
    // At 99 the patch of 50 is over and the one of 100 is not. The next tick brings the time to
    // 101, and the endless dummy does not keep the effect alive.
    m_pEffect->TickAnimation(99);
    EXPECT_FALSE(m_pEffect->IsStopped());
    m_pEffect->TickAnimation(2);
    EXPECT_TRUE(m_pEffect->IsStopped());
}

TEST_F(Effect, AlphaRampsFadesByDistanceAndHidesIt)
{
    AddPatch();
    Play(*m_pEffect);
    // The alpha falls by 0.001 per unit of time, so 500 units take it from 1 to 0.5.
    m_pEffect->SetAlphaRamp(-0.001f, 0.05f, 950);
    m_pEffect->TickAnimation(500);
    EXPECT_FLOAT_EQ(m_pEffect->GetCurAlpha(), 0.5f);
    EXPECT_TRUE(Draws());
    m_pEffect->TickAnimation(500);
    EXPECT_FALSE(Draws());

    Set(&GfxEffectSettings::bFadeByDist, true);
    for (const auto& [distance, alpha] : {std::pair{5.0f, 1.0f}, {30.0f, 0.5f}, {60.0f, 0.0f}}) {
        // The camera stands at z = -10, so this shift puts the effect at the given distance in
        // front of it.
        m_pEffect->SetParentMatrix(V3DTranslate(0, 0, distance - 10));
        EXPECT_EQ(Draws(), alpha > 0);
        EXPECT_FLOAT_EQ(m_pEffect->GetCurAlpha(), alpha);
    }
}

TEST_F(Effect, IsCulledByItsBoxAndItsElementsByPriority)
{
    V3DGFXElement& patch = AddPatch();
    Set(&GfxEffectSettings::bUseAABB, true);
    Set(&GfxEffectSettings::vMins, V3DVECTOR3(-2));
    Set(&GfxEffectSettings::fDefaultScale, 10.0f);
    m_pEffect->SetParentMatrix(V3DTranslate(15, 0, 0));
    Play(*m_pEffect);
    EXPECT_FALSE(Draws());
    // With the scale of 5 the low corner of the box moves from 15 to 15 - 2 * 5 = 5, which is in
    // view. The default scale of 10 set above does not achieve that.
    m_pEffect->SetScale(5);
    EXPECT_TRUE(Draws());
    // The box is still in view; raising the priority from its default of 4 is enough to drop the
    // patch.
    patch.GetSettings().iPriority = 5;
    EXPECT_FALSE(Draws());
}

TEST_F(Effect, PlacesItsElementsByParentViewerAndGround)
{
    V3DGFXElement& patch = AddPatch({g_vAxisZ});
    V3DMATRIX4 parent = V3DScaling(3, 3, 3) * V3DRotateY(1.5707964f) * V3DTranslate(0, 5, 0);
    m_pEffect->SetScale(2);
    m_pEffect->SetParentMatrix(parent);
    Play(*m_pEffect);
    // The quarter turn takes the Z axis to X. The distance is the effect's own scale of 2: the
    // scaling by 3 in the parent matrix is left out.
    EXPECT_THAT(patch.GetCurWorldPos(), IsNear(V3DVECTOR3(2, 5, 0)));

    const auto pGrounded = m_pEffect->Clone();
    auto pStanding = patch.Clone(pGrounded.get());
    pStanding->GetSettings().bGroundHeight = true;
    const V3DGFXElement& standing = *pGrounded->AddElement(std::move(pStanding));
    pGrounded->SetParentMatrix(parent);
    Play(*pGrounded);
    // The ground at height 0 replaces the parent's height of 5.
    EXPECT_THAT(standing.GetCurWorldPos(), IsNear(g_vAxisX));
    // The clone already holds a copy of the patch under its name, so the element added second must
    // get another one.
    EXPECT_NE(standing.GetName(), patch.GetName());

    Set(&GfxEffectSettings::bNoChangeDir, true);
    m_pEffect->SetParentMatrix(g_matIdentity);
    // The parent's new position is taken over but its old turn is kept, so the patch stays on the
    // X axis.
    EXPECT_THAT(patch.GetCurWorldPos(), IsNear(V3DVECTOR3(2, 0, 0)));
    Set(&GfxEffectSettings::bFaceToViewer, true);
    // A tick of 0 updates the placing without moving the time. The patch now lies 2 towards the
    // camera.
    m_pEffect->TickAnimation(0);
    EXPECT_THAT(patch.GetCurWorldPos(), IsNear(V3DVECTOR3(0, 0, -2)));
}

TEST_F(Effect, LinksFollowACloneAndNoLinkOfAnyKindOutlivesARemovedElement)
{
    V3DGFXElement& follower = AddPatch({.color = 0x12345678});
    V3DGFXElement& leader = AddPatch({g_vAxisY}, 100);
    V3DGFXElement& dummy = AddPatch();
    follower.SetDummyElement(&dummy);
    // An element that is not marked as a dummy is refused as one, so the mark has to be set before
    // the link.
    EXPECT_EQ(follower.GetDummyElement(), nullptr);
    dummy.GetSettings().bIsDummy = true;
    follower.SetDummyElement(&dummy);
    follower.SetBindElement(&leader);

    const auto pClone = m_pEffect->Clone();
    Play(*pClone);
    EXPECT_EQ(pClone->GetElement(0)->GetDummyElement(), pClone->GetElement(2));
    // The bound follower takes the leader's position and keeps its own colour.
    EXPECT_EQ(pClone->GetElement(0)->GetCurKeyPoint(), (GFX_KEY_POINT{g_vAxisY, 0x12345678}));
    pClone->TickAnimation(100);
    // The follower is endless, yet it shows nothing once its leader's span of 100 is over.
    EXPECT_FALSE(pClone->GetElement(0)->GetCurKeyPoint());

    m_pEffect->RemoveElement(&leader);
    m_pEffect->RemoveElement(&dummy);
    EXPECT_FALSE(follower.GetBindElement() || follower.GetDummyElement());
}

TEST_F(Effect, RestartsLeaveNoSlotAndADeletedEffectLeavesItsList)
{
    V3DGFXElement& patch = AddPatch();
    for (int layer = 0; layer < 20; ++layer) {
        // Halving makes every layer occur twice in a row, so restarts are covered both within a
        // layer and on a change of layer.
        patch.GetSettings().iRenderLayer = layer / 2;
        Play(*m_pEffect);
    }
    EXPECT_EQ(Manager().GetSlotMan().GetSlotCount(), 1);
    // The effect is deleted while still queued; the next frame must not reach it.
    Manager().QueueGfx(*m_pEffect);
    m_pEffect.reset();
    m_rig.ShowEffects({});
    EXPECT_EQ(Manager().GetSlotMan().GetSlotCount(), 0);
}

TEST_F(Effect, NoTypeOfElementKeepsASlotThroughRestartsAndRelease)
{
    for (const GFX_ELEMENT_TYPE_INFO& info : GetGfxElementTypes()) {
        const auto type = static_cast<GfxElementType>(info.type);
        if (type == GfxElementType::PhysParticles || type == GfxElementType::PhysPointParticles)
            continue;
        V3DGFXElement& element = m_rig.AddElement(*m_pEffect, type);
        if (auto* pArc = dynamic_cast<V3DGFXArc*>(&element)) {
            pArc->GetShape().iSegs = 4;
            pArc->GetShape().iLightNum = 1;
        }
        for (int restart = 0; restart < 5; ++restart)
            Play(*m_pEffect);
        m_pEffect->Release();
        Manager().ReleaseRecycled();
        // Checked after each type, so the first failure names the type that kept a slot.
        EXPECT_EQ(Manager().GetSlotMan().GetSlotCount(), 0) << info.type;
    }
}

TEST_F(Effect, AFadeIsDrawnForASecondAndThenReleased)
{
    AddPatch();
    Play(*m_pEffect);
    m_pEffect->SetAlpha(0.8f);
    // The reference is taken before the move and stays good while the manager owns the effect.
    const V3DGFXEx& fading = *m_pEffect;
    Manager().FadeOutGfx(std::move(m_pEffect));
    Manager().Tick(250);
    // A quarter of the second has passed, so 0.8 * 0.75 = 0.6. The tick of 749 then ends at 999,
    // one short of the release.
    EXPECT_FLOAT_EQ(fading.GetAlphaFactor(), 0.6f);
    EXPECT_THAT(m_rig.ShowEffects({}).At(400, 300), IsColor(217, 217, 217));
    Manager().Tick(749);
    EXPECT_FALSE(fading.IsStopped());
    Manager().Tick(1);
    Manager().ReleaseRecycled();
    EXPECT_EQ(Manager().GetSlotMan().GetSlotCount(), 0);
}

TEST_F(Effect, AManagedEffectPlaysUntilItStops)
{
    AddPatch({}, 100);
    m_pEffect->Start();
    Manager().ManageGfx(std::move(m_pEffect));
    Manager().Tick(60);
    EXPECT_THAT(m_rig.ShowEffects({}).At(400, 300), IsColor(kColorWhite));
    Manager().Tick(60);
    // The second tick reaches 120, past the span of 100. This one gives the manager a round after
    // the stop.
    Manager().Tick(60);
    Manager().ReleaseRecycled();
    EXPECT_EQ(Manager().GetSlotMan().GetSlotCount(), 0);
}

TEST_F(Effect, TheSixtyFifthReleaseDeletesTheFirst)
{
    int first = 0, others = 0;
    for (int i = 0; i < 65; ++i) {
        // No release before the 65th may delete the first effect, as 64 are held back.
        EXPECT_EQ(first, 0);
        Manager().ReleaseGfx(std::make_unique<WatchedEffect>(i == 0 ? first : others));
    }
    EXPECT_EQ(std::pair(first, others), std::pair(1, 0));
    // Has to come before the counters go out of scope, because the held effects write to them when
    // deleted.
    Manager().Release();
    EXPECT_EQ(others, 64);
}

TEST_F(Effect, TheSeventeenthTextureEvictsTheLeastRecentlyUsed)
{
    const auto use = [](int number) {
        Manager().GetTexCache().LoadTexture(VString::Formatted("%d.tga", number), false);
    };
    for (int number = 0; number < 16; ++number)
        use(number);
    // Using 0 again makes 1 the oldest, so 16 pushes out 1.
    use(0);
    use(16);

    V3DTextureMan& textures = *m_rig.engine.GetTextureMan();
    EXPECT_EQ(textures.GetSharedCount(), 16);
    // Acquiring a texture that is still shared leaves the count alone; one that was evicted has to
    // be loaded again and raises it.
    const V3DTexturePtr pKept = textures.Acquire("Gfx\\Textures\\0.tga");
    EXPECT_EQ(textures.GetSharedCount(), 16);
    const V3DTexturePtr pEvicted = textures.Acquire("Gfx\\Textures\\1.tga");
    EXPECT_EQ(textures.GetSharedCount(), 17);
}

TEST_F(Effect, TheManagerNeedsItsStreamButNoSurfaceRenderer)
{
    // Two buffers are enough for Init. The case that succeeds comes last, so the manager is ready
    // for the drawing below.
    for (const int spared : {0, 1, 2}) {
        const gpu::ScopedFault fault(gpu::Operation::CreateBuffer, gpu::Error::OutOfVideoMemory, spared);
        EXPECT_EQ(Manager().Init(&m_rig.Device()), spared == 2);
        EXPECT_EQ(GfxGetV3DDevice() != nullptr, spared == 2);
    }
    AddPatch();
    Play(*m_pEffect);
    EXPECT_TRUE(Draws());
}

TEST_F(Effect, TheFirstEffectLightBecomesAModelsPointLight)
{
    V3DSkinModel model;
    {
        GfxLightSource first, second;
        first.param.diffuse = {1, 0.5f, 0, 0.25f};
        Manager().AddLight(first);
        Manager().AddLight(second);
        GfxSetupModelLight(&model);
        // The model gets half of each component of the first light; the second adds nothing.
        EXPECT_EQ(model.GetLightInfo().colPtDiff, V3DCOLORVALUE(0.5f, 0.25f, 0, 0.125f));
    }
    // Both lights left the manager with their scope, so a new setup must switch the point light
    // off.
    GfxSetupModelLight(&model);
    EXPECT_FALSE(model.GetLightInfo().bPtLight);
}

} // namespace
