/*
 * Plays lights, sounds and sub-effects inside a host effect and judges them by what they leave
 * behind: entries in the manager's light list, pixels, loudness and the state of nested effects.
 * The fixture owns one effect, and `Add` puts the element under test into it. A test then sets
 * properties, moves the effect by its parent matrix, plays it and advances its time by hand. Tests
 * of nesting first write small effects to the test folder, because a sub-effect names its content
 * by file.
 */
#include "formats/gfx/EffectWriter.h"
#include "formats/sound/WaveWriter.h"
#include "gfx/core/GfxHost.h"
#include "gfx/elements/V3DGFXLight.h"
#include "gfx/elements/V3DGFXSound.h"
#include "gfx/elements/V3DGFXSubEffect.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/TestClock.h"
#include "support/gfx/GfxTest.h"
#include "support/skin/ArmModel.h"
#include "support/sound/SoundRig.h"

namespace {

using enum GfxElementType;

/// The elements that draw nothing of their own.
class CompanionElements : private NoSoundCard, public GfxTest {
protected:
    // The cast is unchecked, so `Element` must be the class that belongs to `type`. The effect
    // owns the element that the reference points to.
    template <class Element>
    Element& Add(GfxElementType type, const GFX_KEY_POINT& key = {})
    {
        return static_cast<Element&>(m_rig.AddElement(*m_pEffect, type, key));
    }

    /// An effect of one element; a sub-effect plays the file `inner`.
    void WriteEffect(const std::string& name, GfxElementType type, const char* inner = nullptr) const
    {
        const std::unique_ptr<V3DGFXEx> pEffect = m_rig.MakeEffect();
        V3DGFXElement& element = m_rig.AddElement(*pEffect, type);
        // With a destination factor of zero the background adds nothing, so the colour on the
        // screen depends on the content and its tint alone.
        element.GetSettings().blend.destination = gpu::Blend::Zero;
        if (inner)
            element.SetProperty(100, inner);
        m_folder.Write("Gfx\\" + name, EncodeEffect(*pEffect));
    }

    std::unique_ptr<V3DGFXEx> m_pEffect = m_rig.MakeEffect();
};

TEST_F(CompanionElements, ALightFollowsItsKeyPointAndIsListedOnceUntilItIsDestroyed)
{
    auto& spot = Add<V3DGFXLight>(Light, {.vPos = g_vAxisZ, .color = 0xFF00FF00});
    spot.SetProperty(100, static_cast<int>(gpu::LightType::Spot));
    // Its priority lies one above the effect level, which keeps this second light off the list;
    // hence the count of 1 below.
    Add<V3DGFXLight>(Light).SetProperty(kGfxPropPriority, Manager().GetEffectLevel() + 1);
    // The matrix turns z into x and lifts by 2, so the key point (0, 0, 1) lands at (1, 2, 0) and
    // the spot shines along x.
    m_pEffect->SetParentMatrix(V3DTransformMatrix(g_vAxisX, g_vAxisY, {0, 2, 0}));
    Play(*m_pEffect);
    m_pEffect->TickAnimation(10);
    m_pEffect->Stop();

    EXPECT_EQ(Manager().GetLightList().GetCount(), 1);
    EXPECT_THAT(spot.GetLightParam().position, IsNear(V3DVECTOR3(1, 2, 0)));
    EXPECT_THAT(spot.GetLightParam().direction, IsNear(g_vAxisX));
    EXPECT_EQ(spot.GetProperty(101), GFX_PROPERTY(0xFF00FF00u));

    m_pEffect.reset();
    EXPECT_TRUE(Manager().GetLightList().IsEmpty());
}

TEST_F(CompanionElements, ALightLightsAModelThatIsDarkWithoutIt)
{
    ArmModel().Write(m_folder);
    const std::unique_ptr<V3DSkinModel> pModel = m_rig.LoadModel(ArmModel::kPath);
    V3DSkinModel::LIGHTINFO dark = pModel->GetLightInfo();
    // Without ambient light, whatever shows green afterwards was lit by the element.
    dark.colAmbient = V3DCOLORVALUE(kColorBlack);
    pModel->SetLightInfo(dark);
    const auto litPixels = [&] {
        GfxSetupModelLight(pModel.get());
        return CountPixels(m_rig.Show({pModel.get()}), IsColor(0, 255, 0, {}, 40));
    };
    EXPECT_EQ(litPixels(), 0);

    Add<V3DGFXLight>(Light, {.vPos = {0, 1, -3}});
    Play(*m_pEffect);
    EXPECT_GT(litPixels(), 1000);
}

TEST_F(CompanionElements, ASoundIsDroppedOutOfRangeAndHeardAgainInRange)
{
    TestClock clock;
    m_folder.Write("Sfx\\hum.wav", EncodeWave(Tone(440, 1, {.channels = 1})));
    auto& sound = Add<V3DGFXSound>(Sound);
    sound.SetProperty(105, "hum.wav");
    // The sound loops, so silence later on cannot come from the file running out.
    sound.SetProperty(101, true);
    const auto loudness = [&] { return Rms(Listen(*m_rig.engine.GetSoundEngine(), clock, 200).left); };

    Play(*m_pEffect);
    EXPECT_GT(loudness(), 0.01);

    m_pEffect->SetParentMatrix(V3DTranslate(0, 0, 100));
    // After 900 the sound is still held and has followed the effect to z = 100; the next 100
    // complete the 1000 after which it is let go.
    m_pEffect->TickAnimation(900);
    ASSERT_TRUE(sound.GetSound());
    EXPECT_EQ(sound.GetSound()->GetPosition().z, 100);
    m_pEffect->TickAnimation(100);
    EXPECT_FALSE(sound.GetSound());

    m_pEffect->SetParentMatrix(g_matIdentity);
    m_pEffect->TickAnimation(1000);
    EXPECT_GT(loudness(), 0.01);

    m_pEffect->Stop();
    // The first stretch after the stop may still carry sound, so it is thrown away and the second
    // is measured.
    loudness();
    EXPECT_LT(loudness(), 0.001);
}

TEST_F(CompanionElements, ASubEffectMovesScalesFadesAndTintsItsContent)
{
    WriteEffect("square.gfx", Decal3D);
    auto& sub = Add<V3DGFXSubEffect>(SubEffect, {.vPos = {2, 0, 0}, .color = 0xCCFF0000, .fScale = 2});
    sub.SetProperty(100, "square.gfx");
    sub.SetProperty(101, true);
    Play(*m_pEffect);

    // A unit is 56.4 pixels there, and the alpha of 0.8 counts both as the fade and in the tint.
    const gpu::Rect red = BoundsOfPixels(m_rig.ShowEffects({m_pEffect.get()}), IsColor(163, 0, 0));
    // The centre lies at 400 + 2 * 56.4 = 512.8 and the square is 2 units wide, which gives 456.4
    // to 569.2.
    EXPECT_NEAR(red.left, 456, 1.5);
    EXPECT_NEAR(red.right, 569, 1.5);

    m_pEffect->Stop();
    EXPECT_FALSE(sub.GetNestedEffect());
    EXPECT_EQ(Manager().GetSlotMan().GetSlotCount(), 0);
}

TEST_F(CompanionElements, AResumedEffectPlaysOnWithItsNestedEffectWhereTheyStood)
{
    WriteEffect("square.gfx", Decal3D);
    auto& sub = Add<V3DGFXSubEffect>(SubEffect);
    sub.SetProperty(100, "square.gfx");
    // An effect that has not been played cannot be resumed, nor can one that is already playing,
    // as the last line checks.
    EXPECT_FALSE(m_pEffect->Resume());
    Play(*m_pEffect);
    m_pEffect->TickAnimation(40);
    m_pEffect->Pause();
    // Time that passes during the pause does not count: three ticks of 40 leave a play time of 80.
    m_pEffect->TickAnimation(40);

    ASSERT_TRUE(m_pEffect->Resume());
    const V3DGFXEx* pInner = sub.GetNestedEffect();
    ASSERT_TRUE(pInner);
    EXPECT_EQ(m_pEffect->GetState(), GfxState::Playing);
    EXPECT_EQ(pInner->GetState(), GfxState::Playing);
    m_pEffect->TickAnimation(40);
    EXPECT_EQ(m_pEffect->GetPlayTime(), 80u);
    EXPECT_FALSE(m_pEffect->Resume());
}

TEST_F(CompanionElements, TheSubEffectThatWouldCloseACycleStaysUnstarted)
{
    WriteEffect("a.gfx", SubEffect, "b.gfx");
    // The name differs from the first file only in case, so the cycle is found only if names are
    // compared without regard to case.
    WriteEffect("b.gfx", SubEffect, "A.GFX");
    const std::unique_ptr<V3DGFXEx> pOuter = Manager().LoadGfx(&m_rig.Device(), "a.gfx");
    Play(*pOuter);

    const V3DGFXEx* pInner = static_cast<V3DGFXSubEffect*>(pOuter->GetElement(0))->GetNestedEffect();
    ASSERT_TRUE(pInner);
    EXPECT_FALSE(pInner->GetElement(0)->IsStarted());
    EXPECT_EQ(m_log.Count("nested in itself"), 1);
}

} // namespace
