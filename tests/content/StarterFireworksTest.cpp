/*
 * Starts the fireworks library against the starter content and plays fireworks with it, first
 * directly and then through the game's effect caster. Glyphs with fireworks attached go into a
 * list, a document over that list carries the world and launch matrices, and a group built from
 * the document holds the effects that are ticked and drawn. Pictures of the running effects are
 * compared with one of an empty stage. Both fixtures rely on the order of their members: the
 * graphics rig has to exist before the library starts and outlive its release.
 */
#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/graph/FWGlyphRectangle.h"
#include "TBFWEditorLib/library/FWEditor.h"
#include "TBFWEditorLib/library/FWFireworkData.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "foundation/file/VMemFile.h"
#include "game/effects/CHCGFXCaster.h"
#include "support/content/StarterTest.h"
#include "support/foundation/TestClock.h"
#include "support/gfx/GfxTest.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace {

constexpr std::uint32_t kFrameMs = 20;

/// The fireworks library started in the editor's program folder.
class StarterFireworks : public StarterTest {
protected:
    // The library starts in the constructor's body because the rig, whose device it needs, is
    // complete by then. A constructor can't hold a fatal assertion, so the result is kept for the
    // tests to assert.
    StarterFireworks() { m_bStarted = FWEditorInit(&m_rig.Device()); }
    // The body runs before the members are destroyed, so the library is released while the device
    // still exists.
    ~StarterFireworks() override { FWEditorRelease(); }

    /// A glyph at (x, y) of the board, launching the firework.
    template <class Glyph>
    void Add(std::unique_ptr<Glyph> pGlyph, std::unique_ptr<FWFirework> pFirework)
    {
        // The firework is attached while the glyph is still at hand, as the next line gives the
        // glyph away to the list. The name is asked of that list, so it is unique among the glyphs
        // added before.
        pGlyph->Attach(std::move(pFirework), m_glyphs.GetUniqueName());
        m_glyphs.AddTail(std::move(pGlyph));
    }

    static std::unique_ptr<FWGlyphFirework> Point(int x, int y)
    {
        auto pPoint = std::make_unique<FWGlyphFirework>();
        // A square of side 20 around the point: x = -60 spans -70 to -50.
        pPoint->SetSquare({x - 10, y - 10, x + 10, y + 10});
        return pPoint;
    }

    TestClock m_clock;
    NoSoundCard m_noSoundCard;
    GfxRig m_rig{m_folder, GfxPaletteMode::IndexedBlend, 300, 300};
    bool m_bStarted = false;
    FWGlyphList m_glyphs;
};

TEST_F(StarterFireworks, StartTheLibraryWithAnAssemblyOfEachKind)
{
    ASSERT_TRUE(m_bStarted) << m_log.Text();
    std::vector<int> ids;
    for (const std::unique_ptr<FWAssemblyInfo>& pInfo : FWGetAssemblyCache()->GetInfos())
        ids.push_back(pInfo->GetID());
    // The comparison is of the whole list, so an additional assembly or another order fails as
    // well as a missing one.
    EXPECT_EQ(ids, (std::vector{0, 1000, 2000, 3000}));
}

TEST_F(StarterFireworks, RiseAndBurstOnTheStage)
{
    ASSERT_TRUE(m_bStarted) << m_log.Text();
    m_glyphs.SetScale(0.05f);
    Add(Point(-60, 0), std::make_unique<FWFireworkSimple>());
    auto pCustom = std::make_unique<FWFireworkCustom>();
    pCustom->SetShotCount(3);
    Add(Point(60, 0), std::move(pCustom));
    auto pSquare = std::make_unique<FWGlyphRectangle>();
    pSquare->SetRect(-20, -20, 20, 20);
    Add(std::move(pSquare), std::make_unique<FWFireworkGraph>());

    FWDoc doc(m_glyphs);
    doc.SetWorldMatrix(V3DTranslate(0, -20, 10));
    doc.SetLaunchMatrix(V3DTranslate(0, -3, 10));
    FWFireworkGroup group;
    ASSERT_TRUE(group.Build(doc)) << m_log.Text();
    // One for the simple firework, three for the custom one's shots, one for the graph on the
    // rectangle, and one for the launch.
    EXPECT_EQ(group.GetEffectCount(), 1 + 3 + 1 + 1);

    // Drawn before the group starts, as the background that the burst is measured against.
    const image::Picture empty = m_rig.ShowEffects({});
    group.Start(true);
    // 100 ticks of 20 ms. They hand the time to the group directly and leave the test clock where
    // it was.
    for (std::uint32_t ms = 0; ms < 2000; ms += kFrameMs)
        group.Tick(kFrameMs);
    // The group only queues its effects; Render3DGfx then draws what is queued, so both calls
    // belong in the same frame, in this order.
    const image::Picture burst = m_rig.Frame([&] {
        group.QueueForRender(*GetGfxResMan());
        GetGfxResMan()->Render3DGfx(&m_rig.viewport);
    });
    EXPECT_GT(CountDifferences(burst, empty), 200);
    SavePng(burst, "starter_fireworks");

    // The clock jumps just past the group's life, and one more tick lets the group act on it.
    m_clock.Advance(FWFireworkGroup::kLifeMs + 1);
    group.Tick(kFrameMs);
    EXPECT_TRUE(group.IsAllInState(GfxState::Stopped));
}

/// The game's effect caster, which starts the fireworks library, in the editor's program folder.
class StarterCaster : public StarterTest {
protected:
    /// The frame that the game draws of the caster's effects.
    image::Picture Frame()
    {
        return m_rig.Frame([&] {
            m_caster.Render();
            GetGfxResMan()->Render3DGfx(&m_rig.viewport);
        });
    }

    TestClock m_clock;
    NoSoundCard m_noSoundCard;
    GfxRig m_rig{m_folder, GfxPaletteMode::IndexedBlend, 300, 300};
    // Declared last, so it is built after the rig whose effect manager it refers to, and is
    // destroyed before it.
    CHCGFXCaster m_caster{*GetGfxResMan()};
};

/// A simple firework on the board's centre, as a composition file holds it.
std::vector<std::uint8_t> StoredComposition()
{
    FWFireworkData composition;
    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->SetSquare({-10, -10, 10, 10});
    pPoint->Attach(std::make_unique<FWFireworkSimple>(), u"效果1");
    composition.GetGlyphList().AddTail(std::move(pPoint));
    VMemFile file;
    // A fatal assertion can't be used in a function that returns a value, so a failed save is
    // recorded and the bytes are returned regardless.
    EXPECT_TRUE(composition.Save(&file));
    // The bytes are copied out because the memory file ends with this function.
    return {file.GetBytes().begin(), file.GetBytes().end()};
}

TEST_F(StarterCaster, PlaysAStoredCompositionsGroupUntilItIsCleared)
{
    // The fixture makes no call to start the library itself, so a cache here shows that the caster
    // did.
    ASSERT_NE(FWGetAssemblyCache(), nullptr);
    auto pComposition = std::make_unique<FWFireworkData>();
    VMemFile file(StoredComposition());
    ASSERT_TRUE(pComposition->Load(&file)) << m_log.Text();
    // A reference into the composition. Moving the unique_ptr to the caster below leaves the
    // object at its address, so what the group built from this document is not moved under it.
    FWDoc& doc = pComposition->GetDoc();
    doc.SetWorldMatrix(V3DTranslate(0, -20, 10));
    doc.SetLaunchMatrix(V3DTranslate(0, -3, 10));
    auto pGroup = std::make_unique<FWFireworkGroup>();
    ASSERT_TRUE(pGroup->Build(doc)) << m_log.Text();
    EXPECT_EQ(pGroup->GetEffectCount(), 2) << "the spark and the launch";
    pGroup->Start(true);
    m_caster.AddFireworkData(std::move(pComposition));
    m_caster.AddFireworkGroup(std::move(pGroup));

    const image::Picture empty = m_rig.ShowEffects({});
    for (std::uint32_t ms = 0; ms < 2000; ms += kFrameMs)
        m_caster.Tick(kFrameMs);
    // The group must still be held after two seconds, or the picture below would have nothing to
    // show.
    ASSERT_EQ(m_caster.GetFireworkGroupCount(), 1u);
    const image::Picture burst = Frame();
    EXPECT_GT(CountDifferences(burst, empty), 200);
    SavePng(burst, "caster_fireworks");

    m_caster.Clear();
    EXPECT_EQ(m_caster.GetFireworkGroupCount(), 0u);
    EXPECT_EQ(m_caster.GetFireworkDataCount(), 0u);
    // With groups and data gone, the caster's frame must match the empty one pixel for pixel.
    EXPECT_EQ(CountDifferences(Frame(), empty), 0);
}

} // namespace
