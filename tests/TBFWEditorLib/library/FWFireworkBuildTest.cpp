/*
 * Builds an FWFireworkGroup from a document and checks the effects it ends up with. Points go into
 * m_glyphs, FWDoc refers to that list and holds the launch glyph, and Build turns both into
 * effects in m_group, the launch effect last. A document takes up the launch settings when it is
 * constructed, so tests that change them with WriteLaunch make a new FWDoc afterwards. The last
 * test leaves Build aside and follows the particle and sound totals that the document keeps.
 */
#include "TBFWEditorLib/fireworks/FWFireworkLeaf.h"
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "support/TBFWEditorLib/FireworkTest.h"
#include "support/foundation/MathMatchers.h"

#include <gmock/gmock.h>

namespace {

class FireworkBuild : public FireworkTest {
protected:
    /// A point whose square is centred on (x, y), launching the firework.
    FWGlyphFirework& AddPoint(int x, int y, std::unique_ptr<FWFirework> pFirework)
    {
        auto pPoint = std::make_unique<FWGlyphFirework>();
        pPoint->SetSquare({x - 10, y - 10, x + 10, y + 10});
        pPoint->Attach(std::move(pFirework), m_glyphs.GetUniqueName());
        // Taken before the move: the list takes over ownership, but the glyph stays at its
        // address.
        FWGlyphFirework& point = *pPoint;
        m_glyphs.AddTail(std::move(pPoint));
        return point;
    }

    std::vector<const V3DGFXEx*> Effects() const
    {
        std::vector<const V3DGFXEx*> effects;
        for (const std::unique_ptr<V3DGFXEx>& pEffect : m_group.GetEffects())
            effects.push_back(pEffect.get());
        return effects;
    }

    // Must stay above m_doc, which is constructed from it and is destroyed before it.
    FWGlyphList m_glyphs;
    FWDoc m_doc{m_glyphs};
    FWFireworkGroup m_group;
};

TEST_F(FireworkBuild, PlacesEachGlyphsEffectsAtTheTopOfTheRiseAndTheLaunchAtOnce)
{
    m_glyphs.SetScale(0.1f);
    auto pSimple = std::make_unique<FWFireworkSimple>();
    pSimple->SetParam(FWFirework::kDelay, 0.5f);
    AddPoint(40, -20, std::move(pSimple));
    m_doc.SetWorldMatrix(V3DTranslate(100, 0, 0));
    m_doc.SetLaunchMatrix(V3DTranslate(0, 0, 7));

    ASSERT_TRUE(m_group.Build(m_doc)) << m_log.Text();
    const std::vector<const V3DGFXEx*> effects = Effects();
    ASSERT_EQ(effects.size(), 2u);
    // The 500 ms of the delay are part of the 2250; the launch effect below begins at its bare
    // element start, with no delay or rise added.
    EXPECT_EQ(effects[0]->GetElement(0)->GetKeyPointSet().GetStartTime(), 2250u);
    // At scale 0.1 the point (40, -20) becomes (4, 2), as y changes sign. The world matrix adds
    // 100 to x and the rise adds 20 to y, which gives (104, 22, 0).
    EXPECT_THAT(effects[0]->GetPos(), IsNear(V3DVECTOR3(104, 22, 0)));
    EXPECT_EQ(effects[1]->GetElement(0)->GetKeyPointSet().GetStartTime(), kElementStartMs);
    EXPECT_THAT(effects[1]->GetPos(), IsNear(V3DVECTOR3(0, 0, 7)));

    // A second Build replaces the effects of the first; if it appended, the count would be 4.
    EXPECT_TRUE(m_group.Build(m_doc));
    EXPECT_EQ(m_group.GetEffectCount(), 2);
}

TEST_F(FireworkBuild, ARiseOfAtMostATenthOfASecondHasNoLaunchEffect)
{
    AddPoint(0, 0, std::make_unique<FWFireworkSimple>());
    // One effect is the point's own, the second is the launch. The limit itself still counts as no
    // launch, and 0.1000001 is just far enough above it to differ as a float.
    for (const auto& [riseTime, effects] : {std::pair{"0.1", 1}, {"0.1000001", 2}, {"0", 1}}) {
        WriteLaunch(LaunchSettings(riseTime, "20"));
        FWDoc doc(m_glyphs);
        ASSERT_TRUE(m_group.Build(doc)) << riseTime;
        EXPECT_EQ(m_group.GetEffectCount(), effects) << riseTime;
    }
}

TEST_F(FireworkBuild, FailsWithoutTheRiseAndKeepsTheEffectsMadeBeforeAGlyphFailed)
{
    AddPoint(0, 0, std::make_unique<FWFireworkSimple>());
    // The first text has only the rise time and the second only the rise distance; Build needs
    // both.
    for (const char* szSettings : {"OutterPropertyCount = 1\n上升时间 FLOAT 1 0 10\nInnerPropertyCount = 0\n",
                                   "OutterPropertyCount = 1\n上升距离 FLOAT 1 0 10\nInnerPropertyCount = 0\n"}) {
        WriteLaunch(szSettings);
        FWDoc doc(m_glyphs);
        EXPECT_FALSE(m_group.Build(doc));
        EXPECT_EQ(m_group.GetEffectCount(), 0);
    }

    AddPoint(0, 0, std::make_unique<FWFireworkLeaf>());
    AddPoint(0, 0, std::make_unique<FWFireworkSimple>());
    // m_doc was constructed before the loop wrote its settings, so its rise is intact and the leaf
    // is what fails. The count of 1 shows that Build stops there and never reaches the third
    // glyph.
    EXPECT_FALSE(m_group.Build(m_doc));
    EXPECT_EQ(m_group.GetEffectCount(), 1);
}

TEST_F(FireworkBuild, TheDocumentKeepsTheCostsOfItsGlyphs)
{
    const int spareParticles = m_doc.GetParticleTotal();
    EXPECT_EQ(spareParticles, 0);
    EXPECT_EQ(m_doc.GetParticleQuota(), 0);
    EXPECT_EQ(m_doc.GetWorldMatrix(), g_matIdentity);
    EXPECT_EQ(m_doc.GetLaunchGlyph().GetFirework()->GetProfile().GetID(), kLanchID);

    AddPoint(0, 0, std::make_unique<FWFireworkSimple>());
    m_doc.AddGlyphQuota();
    FWGlyph& second = AddPoint(0, 0, std::make_unique<FWFireworkSimple>());
    m_doc.AddGlyphQuota();
    const int particles = m_doc.GetParticleTotal();
    EXPECT_GT(particles, 0);
    // Two equal fireworks are booked, so half the total is the cost of one.
    EXPECT_EQ(particles % 2, 0);

    second.Attach(std::make_unique<FWFireworkLeaf>(), u"x");
    // The leaf costs no particles, so booking the second glyph anew leaves only the first one's
    // share.
    m_doc.UpdateGlyphQuota(second);
    EXPECT_EQ(m_doc.GetParticleTotal(), particles / 2);
    const FWGlyphPos last = m_glyphs.GetGlyphs().GetTailPosition();
    // The cost is given back while the position is still valid, before RemoveAt takes the glyph
    // out.
    m_doc.RemoveGlyphQuota(last);
    m_glyphs.RemoveAt(last);
    EXPECT_EQ(m_doc.GetParticleTotal(), particles / 2);
    // Only the booking goes here; the glyph stays in the list, so the totals are kept apart from
    // the list's contents.
    m_doc.RemoveGlyphQuota(m_glyphs.GetGlyphs().GetHeadPosition());
    EXPECT_EQ(m_doc.GetParticleTotal(), 0);
    EXPECT_EQ(m_doc.GetSoundTotal(), 0);
}

} // namespace
