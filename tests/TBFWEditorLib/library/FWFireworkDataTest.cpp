/*
 * Saves compositions to memory files, loads them into other FWFireworkData objects and compares
 * the two. Fill makes the usual composition, Save and Load pass it through a VMemFile as plain
 * bytes, and saving the loaded object again must give the same bytes. Further tests check what a
 * load replaces and what it leaves alone in an object already in use. The rest feed in shortened
 * or altered data, a file that runs full and a launch glyph with the wrong firework, and look for
 * the refusal and its log entry.
 */
#include "TBFWEditorLib/library/FWFireworkData.h"
#include "TBFWEditorLib/art/FWArtTilt.h"
#include "TBFWEditorLib/art/FWModifierRing.h"
#include "TBFWEditorLib/base/FWModifierCreator.h"
#include "TBFWEditorLib/commands/FWCommandAdd.h"
#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "TBFWEditorLib/graph/FWGlyphEllipse.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"
#include "foundation/file/VMemFile.h"
#include "support/TBFWEditorLib/FireworkTest.h"
#include "support/TBFWEditorLib/GraphGlyphs.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"

#include <gmock/gmock.h>

namespace {

/// Takes at most so many bytes in all, and says it wrote them all.
class NearlyFullFile : public VMemFile {
public:
    explicit NearlyFullFile(std::size_t room) : m_nRoom(room) {}

    bool Write(const void* pBuffer, std::size_t size, std::size_t* pCount) override
    {
        // While writes append, the length never exceeds m_nRoom, so the unsigned subtraction
        // cannot wrap. With room for 6 bytes and 4 written, a write of 4 is cut to 2.
        VMemFile::Write(pBuffer, std::min(size, m_nRoom - GetFileLength()), pCount);
        // Success is reported even for a short write, so a caller learns of the loss only from the
        // count or the file's length.
        return true;
    }

private:
    std::size_t m_nRoom;
};

class FireworkData : public FireworkTest {
protected:
    static Bytes Save(FWFireworkData& data)
    {
        VMemFile file;
        EXPECT_TRUE(data.Save(&file));
        // The bytes are copied out, since the file goes away on return.
        return {file.GetBytes().begin(), file.GetBytes().end()};
    }

    static bool Load(FWFireworkData& data, ByteView bytes)
    {
        VMemFile file(bytes);
        return data.Load(&file);
    }

    // Here x is the left edge of a 20 by 20 square, not its centre. The name comes from the list
    // of the data that receives the glyph, so the first two points of an empty composition are 效果1
    // and 效果2.
    static void AddPoint(FWFireworkData& data, int x, std::unique_ptr<FWFirework> pFirework)
    {
        auto pPoint = std::make_unique<FWGlyphFirework>();
        pPoint->SetSquare({x, 0, x + 20, 20});
        pPoint->Attach(std::move(pFirework), data.GetGlyphList().GetUniqueName());
        data.GetGlyphList().AddTail(std::move(pPoint));
    }

    /// A simple and a custom firework, and a launch that waits a second.
    static void Fill(FWFireworkData& data)
    {
        AddPoint(data, -40, std::make_unique<FWFireworkSimple>());
        auto pCustom = std::make_unique<FWFireworkCustom>();
        // A count other than one makes the shots visible in the particle total, where the custom
        // firework's cost is taken three times.
        pCustom->SetShotCount(3);
        AddPoint(data, 40, std::move(pCustom));
        data.GetDoc().GetLaunchGlyph().SetFireworkParam(FWFirework::kDelay, 1);
    }
};

TEST_F(FireworkData, SavesWhatItLoadsByteForByte)
{
    FWFireworkData data;
    Fill(data);
    const Bytes saved = Save(data);
    ASSERT_GE(saved.size(), 8u);
    EXPECT_EQ(Prefix(saved, 8), Bytes(ByteBuilder().U32(2).U32(2)));

    FWFireworkData loaded;
    ASSERT_TRUE(Load(loaded, saved)) << m_log.Text();
    // Equal bytes show that loading lost nothing that saving writes. A value that Save itself left
    // out would go unnoticed, which is why the name and the delay are also checked directly below.
    EXPECT_EQ(Save(loaded), saved);
    ASSERT_EQ(loaded.GetGlyphList().GetCount(), 2);
    EXPECT_EQ(loaded.GetGlyphList().GetGlyphs().GetTail()->GetName(), VWString(u"效果2"));
    EXPECT_EQ(loaded.GetDoc().GetLaunchGlyph().GetFirework()->GetDelay(), 1);
}

TEST_F(FireworkData, SavesEveryKindOfGlyphStyleAndModifierAsItLoadsThem)
{
    FWFireworkData data;
    FWGlyphList& glyphs = data.GetGlyphList();
    auto pCustom = std::make_unique<FWFireworkCustom>();
    // The modifier is made by the creator from its kind.
    pCustom->SetModifier(FWGetModifierCreator()->CreateModifier(FWModifierRing::kKind));
    AddPoint(data, 0, std::move(pCustom));

    auto pText = std::make_unique<FWGlyphText>();
    pText->SetText(u"效果");
    pText->SetFace(u"Liberation Sans");
    auto pTilt = std::make_unique<FWArtTilt>();
    pTilt->SetAngle(30);
    pText->SetArt(std::move(pTilt));
    pText->MoveCenterTo(-100, 50);
    pText->Attach(std::make_unique<FWFireworkGraph>(), u"text");
    glyphs.AddTail(std::move(pText));

    auto pComposite = std::make_unique<FWGlyphComposite>();
    pComposite->AddTail(MakeRectangle({0, 0, 40, 30}));
    auto pEllipse = std::make_unique<FWGlyphEllipse>();
    pEllipse->SetRect(50, 0, 90, 30);
    AttachGraphFirework(*pEllipse);
    pComposite->AddTail(std::move(pEllipse));
    // Laid out after both children are in, and before the composite gets a firework of its own.
    pComposite->RecalcLayout();
    AttachGraphFirework(*pComposite);
    glyphs.AddTail(std::move(pComposite));

    glyphs.AddTail(MakeCurve({{0, 0}, {30, 40}, {60, 0}}, 0));
    std::unique_ptr<FWGlyphPolygon> pPolygon = MakePolygon({{0, 0}, {20, 0}, {10, 30}});
    pPolygon->SetAngle(0.5);
    glyphs.AddTail(std::move(pPolygon));
    // The point is in this loop too, though it ends up without a fill mesh.
    for (const std::unique_ptr<FWGlyph>& pGlyph : glyphs.GetGlyphs())
        pGlyph->BuildFillMesh();

    const Bytes saved = Save(data);
    FWFireworkData loaded;
    ASSERT_TRUE(Load(loaded, saved)) << m_log.Text();
    EXPECT_EQ(Save(loaded), saved);
    // The point, text, composite, curve and polygon make five; the rectangle and ellipse inside
    // the composite are not counted.
    EXPECT_EQ(loaded.GetGlyphList().GetCount(), 5);
    FWFireworkData damaged;
    // One object takes all the shortened inputs in turn, so a refused load has to leave it fit for
    // the next.
    EXPECT_TRUE(RefusesEveryTruncation(saved, [&](ByteView bytes) { return Load(damaged, bytes); }));
    for (const std::unique_ptr<FWGlyph>& pGlyph : loaded.GetGlyphList().GetGlyphs()) {
        // Tested both ways round: a loaded graph glyph must have triangles, and the point firework
        // must have none.
        const bool filled = !pGlyph->GetFillMesh().aIndices.empty();
        EXPECT_EQ(filled, pGlyph->IsGraphGlyph()) << pGlyph->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST_F(FireworkData, BooksTheCostsOfWhatItLoadedAndKeepsItsPlaceAndQuotas)
{
    FWFireworkData data;
    Fill(data);
    const Bytes saved = Save(data);

    FWFireworkData loaded;
    // Set on the target before loading. The source never had these values, so finding them
    // afterwards shows that Load left them in place.
    loaded.GetDoc().SetWorldMatrix(V3DTranslate(1, 2, 3));
    loaded.GetDoc().SetParticleQuota(5000);
    ASSERT_TRUE(Load(loaded, saved));
    const int simple = FWFireworkSimple().GetParticleCount();
    // The profile gives the particles of a single shot and Fill asks for three, hence the factor.
    // The launch adds nothing to this sum.
    EXPECT_EQ(loaded.GetDoc().GetParticleTotal(), simple + 3 * FWFireworkCustom().GetProfile().GetParticleCount());
    EXPECT_EQ(loaded.GetDoc().GetSoundTotal(), 1);
    EXPECT_EQ(loaded.GetDoc().GetWorldMatrix(), V3DTranslate(1, 2, 3));
    EXPECT_EQ(loaded.GetDoc().GetParticleQuota(), 5000);
}

TEST_F(FireworkData, WhoeverHoldsItsDocumentOrGlyphsSeesWhatItLoaded)
{
    FWFireworkData data;
    Fill(data);
    // Gives the stored launch glyph a place, angle and name of its own, so that values left over
    // in the target could not pass for loaded ones.
    FWGlyph& storedLaunch = data.GetDoc().GetLaunchGlyph();
    storedLaunch.MoveCenterTo(30, -40);
    storedLaunch.SetAngle(0.25);
    storedLaunch.SetName(u"升空");
    const Bytes saved = Save(data);

    FWFireworkData loaded;
    // These references are taken before the load and used after it. Load must therefore fill the
    // existing document, list and launch glyph rather than put new objects in their place.
    FWDoc& doc = loaded.GetDoc();
    FWGlyphList& glyphs = loaded.GetGlyphList();
    FWGlyph& launch = doc.GetLaunchGlyph();
    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->Attach(std::make_unique<FWFireworkSimple>(), u"旧");
    // Gives the target a past: one glyph added by a command, then selected. None of it may outlive
    // the load, as the command and the selection both refer to that glyph.
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(doc, std::move(pPoint)));
    glyphs.SelectAll();
    ASSERT_TRUE(Load(loaded, saved)) << m_log.Text();

    ASSERT_EQ(&loaded.GetDoc(), &doc);
    ASSERT_EQ(&loaded.GetGlyphList(), &glyphs);
    EXPECT_EQ(&doc.GetGlyphList(), &glyphs);
    ASSERT_EQ(glyphs.GetCount(), 2);
    EXPECT_EQ(glyphs.GetGlyphs().GetHead()->GetName(), VWString(u"效果1"));
    EXPECT_EQ(glyphs.GetSelectedCount(), 0);
    ASSERT_EQ(&doc.GetLaunchGlyph(), &launch);
    EXPECT_EQ(launch.GetFirework()->GetDelay(), 1);
    EXPECT_EQ(launch.GetCenter(), (FWPoint{30, -40}));
    EXPECT_EQ(launch.GetAngle(), 0.25);
    EXPECT_EQ(launch.GetName(), VWString(u"升空"));
    EXPECT_EQ(Save(loaded), saved);
    // The add that was made before points at a glyph that has gone: it must be gone too.
    EXPECT_EQ(doc.GetCommandList().GetCount(), 0);
    // With the command list empty, Undo has nothing to take back and the two loaded glyphs stay.
    doc.GetCommandList().Undo();
    EXPECT_EQ(glyphs.GetCount(), 2);
}

TEST_F(FireworkData, RefusesEveryTruncationAndStaysAsItWas)
{
    FWFireworkData data;
    Fill(data);
    const Bytes saved = Save(data);

    FWFireworkData kept;
    AddPoint(kept, 0, std::make_unique<FWFireworkSimple>());
    // All the shortened inputs go to the same object, which already holds a glyph of its own.
    EXPECT_TRUE(RefusesEveryTruncation(saved, [&](ByteView bytes) { return Load(kept, bytes); }));
    ASSERT_EQ(kept.GetGlyphList().GetCount(), 2);
    EXPECT_TRUE(m_log.Contains("FWFireworkData::Load, the composition is damaged")) << m_log.Text();
    EXPECT_TRUE(SurvivesCorruption(
        saved, [&](ByteView bytes) { return Load(kept, bytes); }, 200));
}

TEST_F(FireworkData, ReportsAFileThatTakesNotAllItsBytes)
{
    FWFireworkData data;
    Fill(data);
    const std::size_t whole = Save(data).size();
    // Room for nothing, for a cut inside the second of the two leading 32-bit values (bytes 4 to
    // 7), and for everything but the last byte. The last case fails only if the final write is
    // checked as well.
    for (const std::size_t room : {std::size_t{0}, std::size_t{6}, whole - 1}) {
        NearlyFullFile file(room);
        EXPECT_FALSE(data.Save(&file)) << room;
    }
    EXPECT_EQ(m_log.Count("could not be written (cause 1)"), 3);
}

TEST_F(FireworkData, RefusesALaunchGlyphThatDoesNotLaunch)
{
    FWFireworkData data;
    // Save accepts this launch glyph, as the helper expects success, so it is Load that has to
    // check which firework the launch carries.
    data.GetDoc().GetLaunchGlyph().Attach(std::make_unique<FWFireworkSimple>(), {});
    FWFireworkData loaded;
    EXPECT_FALSE(Load(loaded, Save(data)));
    EXPECT_EQ(m_log.Count("cause 4"), 1);
}

} // namespace
