/*
 * Fires custom fireworks into a group and checks the shots that come out, first directly through
 * AddToGroup and then by building a whole document of glyphs. The modifier is what makes a shot
 * fly and is copied while shots are made, so a modifier that runs out of copies is used to make a
 * shot fail halfway. The later tests tick a started group to follow one shot, and store and load
 * the firework to fix its byte layout.
 */
#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"
#include "TBFWEditorLib/art/FWModifierParabola.h"
#include "TBFWEditorLib/art/FWModifierRing.h"
#include "TBFWEditorLib/base/FWModifierCreator.h"
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"
#include "TBFWEditorLib/fireworks/FWShotGFX.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"
#include "support/TBFWEditorLib/FireworkTest.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MathMatchers.h"

#include <gmock/gmock.h>

namespace {

constexpr int kRing = 1;

/// Stands still, and has no copy left after so many.
class ShortLivedModifier : public FWModifier {
public:
    explicit ShortLivedModifier(std::shared_ptr<int> pCopiesLeft) : m_pCopiesLeft(std::move(pCopiesLeft)) {}

    std::unique_ptr<FWModifier> Clone() const override
    {
        return (*m_pCopiesLeft)-- > 0 ? std::make_unique<ShortLivedModifier>(m_pCopiesLeft) : nullptr;
    }
    int GetKind() const override { return 0; }

private:
    std::shared_ptr<int> m_pCopiesLeft;
};

int CountSounds(const V3DGFXEx& effect)
{
    int sounds = 0;
    for (const auto& pElement : effect.GetElements())
        sounds += pElement->GetType() == GfxElementType::Sound;
    return sounds;
}

class FireworkCustom : public FireworkTest {
protected:
    FWFireworkCustom m_custom;
    FWFireworkGroup m_group;
};

TEST_F(FireworkCustom, BeginsWithTheFirstComponentAndAFallingModifier)
{
    EXPECT_EQ(m_custom.GetProfile().GetID(), kComponentID);
    EXPECT_EQ(m_custom.GetShotCount(), 10);
    EXPECT_TRUE(dynamic_cast<FWModifierParabola*>(m_custom.GetModifier()));
    EXPECT_STREQ(m_custom.GetDialogName(), "FWDialogCustom");
}

TEST_F(FireworkCustom, FiresItsShotsAtTheProfilesScaleAndOnlyTheFirstSounds)
{
    m_custom.SetShotCount(3);
    m_custom.GetProfile().SetScale(2);
    ASSERT_TRUE(m_custom.AddToGroup(m_group, g_matIdentity, 0)) << m_log.Text();
    ASSERT_EQ(m_group.GetEffectCount(), 3);

    // Effects are read in the order they were fired, so {1, 0, 0} means that the second and third
    // shots have lost their sound element.
    std::vector<int> sounds;
    for (const std::unique_ptr<V3DGFXEx>& pEffect : m_group.GetEffects()) {
        EXPECT_TRUE(dynamic_cast<const FWShotGFX*>(pEffect.get()));
        EXPECT_EQ(pEffect->GetScaleFactor(), 2);
        sounds.push_back(CountSounds(*pEffect));
    }
    EXPECT_EQ(sounds, (std::vector{1, 0, 0}));
    EXPECT_EQ(m_custom.GetParticleCount(), 3 * m_custom.GetProfile().GetParticleCount());
}

TEST_F(FireworkCustom, StopsAtTheShotThatCannotBeMadeKeepsTheShotsBeforeAndSucceeds)
{
    // Three copies last for one finished shot but not for two, so making a shot uses more than one
    // copy. The call still succeeds because a shot was added before the supply ran out.
    m_custom.SetModifier(std::make_unique<ShortLivedModifier>(std::make_shared<int>(3)));
    m_custom.SetShotCount(3);
    EXPECT_TRUE(m_custom.AddToGroup(m_group, g_matIdentity, 0));
    EXPECT_EQ(m_group.GetEffectCount(), 1);

    // With no modifier not even the first shot can be made, so the call fails and the group keeps
    // the one effect from before.
    m_custom.SetModifier(nullptr);
    EXPECT_FALSE(m_custom.AddToGroup(m_group, g_matIdentity, 0));
    EXPECT_EQ(m_group.GetEffectCount(), 1);
}

TEST_F(FireworkCustom, AShotThatCannotBeMadeLeavesTheLaterGlyphsAndTheLaunchTheirEffects)
{
    FWGlyphList glyphs;
    for (bool custom : {true, false}) {
        auto pPoint = std::make_unique<FWGlyphFirework>();
        pPoint->SetSquare({-10, -10, 10, 10});
        auto pCustom = std::make_unique<FWFireworkCustom>();
        pCustom->SetModifier(std::make_unique<ShortLivedModifier>(std::make_shared<int>(3)));
        pCustom->SetShotCount(3);
        // The cast gives both branches a common type, as pointers to two sibling classes have
        // none. The name is taken before the glyph joins the list.
        pPoint->Attach(custom ? std::unique_ptr<FWFirework>(std::move(pCustom)) : std::make_unique<FWFireworkSimple>(),
                       glyphs.GetUniqueName());
        glyphs.AddTail(std::move(pPoint));
    }
    FWDoc doc(glyphs);

    ASSERT_TRUE(m_group.Build(doc)) << m_log.Text();
    std::vector<bool> shots;
    for (const std::unique_ptr<V3DGFXEx>& pEffect : m_group.GetEffects())
        shots.push_back(dynamic_cast<const FWShotGFX*>(pEffect.get()) != nullptr);
    // The failing glyph comes first in the list, so the two effects after its single shot show
    // that the build went on.
    EXPECT_EQ(shots, (std::vector{true, false, false})) << "one shot, the simple firework and the launch";
}

TEST_F(FireworkCustom, AShotFliesOutAndIsPutBackWhenItStops)
{
    m_custom.SetModifier(FWGetModifierCreator()->CreateModifier(kRing));
    m_custom.SetShotCount(1);
    ASSERT_TRUE(m_custom.AddToGroup(m_group, V3DTranslate(0, 5, 0), 0));
    V3DGFXEx& shot = *m_group.GetEffects().GetHead();

    m_group.Start(true);
    m_group.Tick(100);
    // Two units in 100 ms are 20 units a second, so the step is taken at the speed before it drops
    // to 18; at 18 it would be 1.8. Only the distance is checked, not the direction.
    EXPECT_NEAR((shot.GetPos() - V3DVECTOR3(0, 5, 0)).Magnitude(), 2.0f, 1e-4f);
    const auto* pRing = dynamic_cast<const FWModifierRing*>(static_cast<FWShotGFX&>(shot).GetModifier());
    ASSERT_TRUE(pRing);
    EXPECT_FLOAT_EQ(pRing->GetCurrentSpeed(), 18.0f);
    m_group.Stop();
    EXPECT_THAT(shot.GetPos(), IsNear(V3DVECTOR3(0, 5, 0)));
}

TEST_F(FireworkCustom, StoresTheLowByteOfItsShotCountAndItsModifier)
{
    // The count is stored in one byte: 300 - 256 leaves 44, which is also what the loaded firework
    // reports.
    m_custom.SetShotCount(300);
    m_custom.SetModifier(FWGetModifierCreator()->CreateModifier(kRing));
    const Bytes stored = StoreArchive([&](FWArchive& ar) { m_custom.Serialize(ar); });
    const Bytes expected = ByteBuilder()
                               .Floats({0, 0, 0, 0})
                               .I16(kComponentID)
                               .F32(1)
                               .U8(44)
                               .U8(0)
                               .CString("FWModifierRing")
                               .Floats({20, 1});
    EXPECT_EQ(stored, expected);

    FWFireworkCustom loaded;
    // A false result means that the load met no failure; otherwise the result holds the cause.
    EXPECT_FALSE(LoadArchive(stored, [&](FWArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(loaded.GetShotCount(), 44);
    EXPECT_EQ(loaded.GetModifier()->GetKind(), kRing);

    Bytes withGlyph = stored;
    const Bytes glyphName = ByteBuilder().CString("FWGlyphFirework");
    // Cuts off the modifier's two floats (8 bytes) and its class name (14 letters and the
    // terminator), so that the name of a class that is no modifier can take their place.
    withGlyph.resize(stored.size() - 8 - 15);
    withGlyph.insert(withGlyph.end(), glyphName.begin(), glyphName.end());
    EXPECT_EQ(LoadArchive(withGlyph, [&](FWArchive& ar) { loaded.Serialize(ar); }), FWArchiveCause::BadClass);
}

} // namespace
