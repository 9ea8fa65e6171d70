/*
 * Checks what every firework shares: an offset and a delay, how they are set and stored, and how
 * PlaceEffect applies them to an effect. A bare firework stands in for the real kinds, and effects
 * are built by hand from patches with known start times. Placing rewrites the start time of each
 * element in the effect, so placing the same effect again counts from the times that the last call
 * left.
 */
#include "TBFWEditorLib/fireworks/FWFirework.h"
#include "gfx/core/V3DGFXElement.h"
#include "gfx/core/V3DGFXEx.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"
#include "support/TBFWEditorLib/BareFirework.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MathMatchers.h"

#include <gmock/gmock.h>

namespace {

// The effect takes ownership of the patch, so the returned reference is good only while the effect
// holds it.
V3DGFXElement& AddPatch(V3DGFXEx& effect, std::uint32_t startMs)
{
    std::unique_ptr<V3DGFXElement> pPatch = CreateGfxElement(nullptr, &effect, GfxElementType::Decal3D);
    pPatch->GetKeyPointSet().SetStartTime(startMs);
    return *effect.AddElement(std::move(pPatch));
}

TEST(FWFirework, StoresItsOffsetBeforeItsDelayAndReadsThemBackBitForBit)
{
    BareFirework firework;
    // Neither 0.1 nor 0.3 has an exact binary form, so a detour through text or another precision
    // could show up in the exact comparisons below.
    firework.SetVector(FWFirework::kOffset, {1.5f, -2.0f, 0.1f});
    firework.SetParam(FWFirework::kDelay, 0.3f);
    const Bytes stored = StoreArchive([&](FWArchive& ar) { firework.Serialize(ar); });
    EXPECT_EQ(stored, Bytes(ByteBuilder().Floats({1.5f, -2.0f, 0.1f, 0.3f})));

    BareFirework loaded;
    EXPECT_FALSE(LoadArchive(stored, [&](FWArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(loaded.GetOffset(), firework.GetOffset());
    EXPECT_EQ(loaded.GetDelay(), 0.3f);
    // Cuts the 16 stored bytes at every shorter length, from 0 to 15. Each must report a failed
    // read, also where the cut falls between two whole floats.
    for (std::size_t length = 0; length < stored.size(); ++length)
        EXPECT_EQ(LoadArchive(Prefix(stored, length), [&](FWArchive& ar) { loaded.Serialize(ar); }),
                  FWArchiveCause::ReadFailed);
}

TEST(FWFirework, EachParameterSetsOneValue)
{
    BareFirework firework;
    firework.SetParam(FWFirework::kOffsetY, 7.0f);
    EXPECT_EQ(firework.GetOffset(), V3DVECTOR3(0, 7, 0));
    firework.SetParam(FWFirework::kOffsetX, 1.0f);
    firework.SetParam(FWFirework::kOffsetZ, 3.0f);
    EXPECT_EQ(firework.GetOffset(), V3DVECTOR3(1, 7, 3));
    EXPECT_EQ(firework.GetDelay(), 0.0f);
    firework.SetParam(FWFirework::kDelay, 2.0f);
    EXPECT_EQ(firework.GetDelay(), 2.0f);
}

TEST(FWFirework, PlacingDelaysEveryElementAndMovesTheEffectByItsOffsetWithinTheParent)
{
    V3DGFXEx effect;
    V3DGFXElement& late = AddPatch(effect, 250);
    V3DGFXElement& early = AddPatch(effect, 0);
    BareFirework firework;
    firework.SetParam(FWFirework::kDelay, 0.5f);
    firework.SetVector(FWFirework::kOffset, {1, 2, 3});

    ASSERT_TRUE(firework.PlaceEffect(effect, V3DTranslate(10, 0, 0) * V3DScaling(2, 2, 2), 1.5f));
    // The delay and the time offset are 0.5 + 1.5 seconds, so 2000 ms are added to each start and
    // the elements stay 250 ms apart.
    EXPECT_EQ(late.GetKeyPointSet().GetStartTime(), 2250u);
    EXPECT_EQ(early.GetKeyPointSet().GetStartTime(), 2000u);
    // The offset is moved and then scaled with the parent: (1 + 10, 2, 3) times 2.
    EXPECT_THAT(effect.GetPos(), IsNear(V3DVECTOR3(22, 4, 6)));
}

TEST(FWFirework, AnEarlyStartBeginsAtOnceAndALateOneAtTheLatestTime)
{
    V3DGFXEx effect;
    V3DGFXElement& element = AddPatch(effect, 100);
    BareFirework firework;
    // 100 ms less one second would be -900, which the unsigned start time cannot hold, so it stops
    // at 0.
    firework.SetParam(FWFirework::kDelay, -1.0f);
    firework.PlaceEffect(effect, g_matIdentity, 0.0f);
    EXPECT_EQ(element.GetKeyPointSet().GetStartTime(), 0u);

    // Far more milliseconds than 32 bits can hold. The time must be limited before it is
    // converted, as C++ leaves a float-to-integer conversion out of range undefined.
    firework.SetParam(FWFirework::kDelay, 1e30f);
    firework.PlaceEffect(effect, g_matIdentity, 0.0f);
    EXPECT_EQ(element.GetKeyPointSet().GetStartTime(), 0xFFFFFFFFu);
}

} // namespace
