/*
 * Checks the fireworks that add a single effect to a group: the plain leaf, the simple one, the
 * launch and the graph. Each takes its effect from an assembly that its profile names, and
 * AddToGroup places that effect by the firework's offset and delay. The graph also needs a mesh,
 * built from an outline before it is added, over which its text particles are spread. Storing
 * writes the common firework part first, then the profile, then what the kind adds.
 */
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/fireworks/FWFireworkLanch.h"
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "gfx/particles/emitters/V3DGFXMultiPlaneEmitter.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"
#include "support/TBFWEditorLib/FireworkTest.h"
#include "support/TBFWEditorLib/Outlines.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MathMatchers.h"

#include <gmock/gmock.h>

namespace {

class FireworkLeaf : public FireworkTest {
protected:
    static const V3DGFXEx& OnlyEffect(const FWFireworkGroup& group)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. Callers
        // assert that AddToGroup succeeded first, so the group has a head to return.
        EXPECT_EQ(group.GetEffectCount(), 1);
        return *group.GetEffects().GetHead();
    }

    FWFireworkGroup m_group;
};

TEST_F(FireworkLeaf, EachKindBeginsWithTheFirstAssemblyOfItsKind)
{
    EXPECT_EQ(FWFireworkSimple().GetProfile().GetID(), kSimpleID);
    EXPECT_EQ(FWFireworkGraph().GetProfile().GetID(), kTextID);
    EXPECT_EQ(FWFireworkLanch().GetProfile().GetID(), kLanchID);
    // The plain leaf belongs to no kind, so it has no first assembly to begin with.
    EXPECT_EQ(FWFireworkLeaf().GetProfile().GetID(), FWAssemblyProfile::kNoAssembly);

    EXPECT_STREQ(FWFireworkSimple().GetDialogName(), "FWDialogSimple");
    EXPECT_STREQ(FWFireworkLanch().GetDialogName(), "FWDialogLanch");
    EXPECT_EQ(FWFireworkGraph().GetDialogName(), nullptr);
    EXPECT_EQ(FWFireworkLanch().GetProfile().GetProperties().GetCount(), 2);
}

TEST_F(FireworkLeaf, AddsOneEffectThatStartsLateByItsDelayAndTheTimeOffset)
{
    FWFireworkSimple simple;
    simple.SetParam(FWFirework::kDelay, 0.5f);
    simple.SetVector(FWFirework::kOffset, {4, 2, 0});
    ASSERT_TRUE(simple.AddToGroup(m_group, V3DTranslate(0, 20, 0), 1.5f));

    const V3DGFXEx& effect = OnlyEffect(m_group);
    // The delay and the time offset add up to 0.5 + 1.5 = 2 seconds, and the remaining 250 ms are
    // the element's own start within the effect.
    EXPECT_EQ(effect.GetElement(0)->GetKeyPointSet().GetStartTime(), 2250u);
    EXPECT_THAT(effect.GetPos(), IsNear(V3DVECTOR3(4, 22, 0)));
}

TEST_F(FireworkLeaf, WithoutAnAssemblyAddsNothing)
{
    FWFireworkLeaf leaf;
    EXPECT_FALSE(leaf.AddToGroup(m_group, g_matIdentity, 0));
    EXPECT_EQ(m_group.GetEffectCount(), 0);
    EXPECT_EQ(m_log.Count("requested AssemblyID is -1"), 1) << m_log.Text();
}

TEST_F(FireworkLeaf, AGraphFireworkCoversItsSolidWithTheTextParticles)
{
    CharOutline outline;
    outline.AppendContour(MakeSquare(0, 0, 10));
    FWFireworkGraph graph;
    graph.SetDepth(2);
    ASSERT_TRUE(graph.BuildMesh(outline));
    EXPECT_EQ(graph.GetSurface().aVertices.size(), 16u);
    // 36 indices make 12 triangles, two for each of the six faces of the box that a square with
    // depth becomes. The emitter's mesh below has the same 12.
    EXPECT_EQ(graph.GetSurface().aIndices.size(), 36u);

    ASSERT_TRUE(graph.AddToGroup(m_group, g_matIdentity, 0));
    // The static cast relies on the element named "Text" being a particle system. The emitter's
    // type is what is under test, so it is cast dynamically.
    const auto& system = static_cast<const V3DGFXParticleSystem&>(*OnlyEffect(m_group).FindElement("Text"));
    const auto* pEmitter = dynamic_cast<const V3DGFXMultiPlaneEmitter*>(system.GetEmitter());
    ASSERT_TRUE(pEmitter);
    EXPECT_EQ(pEmitter->GetMesh().size(), 12u);
    EXPECT_GT(system.GetPoolSize(), 0);
}

TEST_F(FireworkLeaf, AGraphFireworkWhoseTextIsNoMultiPlaneSystemMakesNothing)
{
    // Replaces the text effect before the graph is made, so the graph finds particles that cannot
    // be spread over a mesh. It must then fail without leaving an effect in the group.
    WriteTextEffect(GfxElementType::PointParticles);
    FWFireworkGraph graph;
    EXPECT_FALSE(graph.AddToGroup(m_group, g_matIdentity, 0));
    EXPECT_EQ(m_group.GetEffectCount(), 0);
}

TEST_F(FireworkLeaf, StoresItsFireworkPartThenItsProfileAndAGraphItsDepth)
{
    FWFireworkGraph graph;
    graph.SetDepth(3);
    graph.SetParam(FWFirework::kDelay, 1);
    graph.GetProfile().SetScale(2);
    const Bytes stored = StoreArchive([&](FWArchive& ar) { graph.Serialize(ar); });
    // The first four floats are the offset and the delay of 1, then come the assembly's ID in two
    // bytes, the scale of 2 and the depth of 3.
    EXPECT_EQ(stored, Bytes(ByteBuilder().Floats({0, 0, 0, 1}).I16(kTextID).Floats({2, 3})));

    FWFireworkGraph loaded;
    EXPECT_FALSE(LoadArchive(stored, [&](FWArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(loaded.GetDepth(), 3);
    EXPECT_EQ(loaded.GetDelay(), 1);
    EXPECT_EQ(loaded.GetProfile().GetScale(), 2);
}

} // namespace
