#include "TBFWEditorLib/library/FWFireworkData.h"
#include "TBFWEditorLib/art/FWArtTilt.h"
#include "TBFWEditorLib/art/FWModifierParabola.h"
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
#include "platform/os/Gbk.h"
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
        VMemFile::Write(pBuffer, std::min(size, m_nRoom - GetFileLength()), pCount);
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
        return {file.GetBytes().begin(), file.GetBytes().end()};
    }

    static bool Load(FWFireworkData& data, ByteView bytes)
    {
        VMemFile file(bytes);
        return data.Load(&file);
    }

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
    EXPECT_EQ(Save(loaded), saved);
    ASSERT_EQ(loaded.GetGlyphList().GetCount(), 2);
    EXPECT_EQ(loaded.GetGlyphList().GetGlyphs().GetTail()->GetName(), VWString(u"效果2"));
    EXPECT_EQ(loaded.GetDoc().GetLaunchGlyph().GetFirework()->GetDelay(), 1);
}

/// A composition laid out field by field: a simple firework, two custom ones that fly in a ring and a parabola, an
/// empty text with a tilt and the launch. Wide texts are GBK before version 2 and UTF-8 from then on.
Bytes LaidOutComposition(std::int32_t version)
{
    const auto wide = [&](const char* utf8) { return version >= 2 ? std::string(utf8) : os::Utf8ToGbk(utf8); };
    ByteBuilder bytes;
    bytes.I32(version).I32(4);
    // Classes get the indexes 0 to 8 in the order that they first appear.
    bytes.U8(0).CString("FWGlyphFirework").F64(0.25).CString(wide("效果1"));
    bytes.U8(0).CString("FWFireworkSimple").Floats({1.5f, -2.0f, 0.25f, 0.5f}).I16(0).F32(2.0f);
    bytes.I16(-40).I16(-10).I16(-20).I16(12);

    bytes.U8(1).I16(0).F64(0).CString(wide("效果2"));
    bytes.U8(0).CString("FWFireworkCustom").Floats({0, 1, 0, 0.75f}).I16(1000).F32(1.0f).U8(3);
    bytes.U8(0).CString("FWModifierRing").Floats({25.0f, 0.75f});
    bytes.I16(20).I16(-10).I16(40).I16(10);

    bytes.U8(1).I16(0).F64(0).CString(wide("效果3"));
    bytes.U8(1).I16(2).Floats({0, 0, -1, 0}).I16(1000).F32(0.5f).U8(2);
    bytes.U8(0).CString("FWModifierParabola").Floats({0.5f, 30.0f});
    bytes.I16(60).I16(-10).I16(80).I16(10);

    bytes.U8(0).CString("FWGlyphText").F64(0).CString(wide("字"));
    bytes.U8(0).CString("FWFireworkGraph").Floats({0, 0, 0, 0}).I16(2000).Floats({1.0f, 3.0f});
    bytes.CString("").CString(wide("宋体")).U8(0x03).U8(48);
    bytes.I16(-30).I16(20).I16(-31).I16(-21).I16(32).I16(-22).I16(33).I16(23);
    bytes.U8(0).CString("FWArtTilt").I32(-30);

    // The launch glyph's body, without a tag.
    bytes.F64(0.125).CString(wide("升空"));
    bytes.U8(0).CString("FWFireworkLanch").Floats({0, 0, 0, 1.0f}).I16(3000).Floats({2.5f, 30.0f, 1.0f});
    bytes.I16(-10).I16(90).I16(10).I16(110);
    return bytes;
}

template <class Object>
Object& As(FWObject* pObject)
{
    EXPECT_NE(dynamic_cast<Object*>(pObject), nullptr);
    return dynamic_cast<Object&>(*pObject);
}

TEST_F(FireworkData, ReadsAndWritesEveryRecordOfACompositionAsLaidOut)
{
    for (const std::int32_t version : {2, 1, 0}) {
        FWFireworkData loaded;
        ASSERT_TRUE(Load(loaded, LaidOutComposition(version))) << version << m_log.Text();
        const VList2<std::unique_ptr<FWGlyph>>& glyphs = loaded.GetGlyphList().GetGlyphs();
        ASSERT_EQ(glyphs.GetCount(), 4);
        std::vector<FWGlyph*> glyph;
        for (const std::unique_ptr<FWGlyph>& pGlyph : glyphs)
            glyph.push_back(pGlyph.get());

        EXPECT_EQ(glyph[0]->GetAngle(), 0.25);
        EXPECT_EQ(glyph[0]->GetName(), VWString(u"效果1"));
        auto& simple = As<FWFireworkSimple>(glyph[0]->GetFirework());
        EXPECT_EQ(simple.GetOffset(), V3DVECTOR3(1.5f, -2.0f, 0.25f));
        EXPECT_EQ(simple.GetDelay(), 0.5f);
        EXPECT_EQ(simple.GetProfile().GetID(), kSimpleID);
        EXPECT_EQ(simple.GetProfile().GetScale(), 2.0f);
        EXPECT_EQ(glyph[0]->GetBoundingRect(), (VRect{-40, -10, -20, 12}));

        auto& ring = As<FWFireworkCustom>(glyph[1]->GetFirework());
        EXPECT_EQ(glyph[1]->GetName(), VWString(u"效果2"));
        EXPECT_EQ(ring.GetOffset(), V3DVECTOR3(0, 1, 0));
        EXPECT_EQ(ring.GetDelay(), 0.75f);
        EXPECT_EQ(ring.GetProfile().GetID(), kComponentID);
        EXPECT_EQ(ring.GetShotCount(), 3);
        auto& ringFlight = As<FWModifierRing>(ring.GetModifier());
        EXPECT_EQ(ringFlight.GetSpeed(), 25.0f);
        EXPECT_EQ(ringFlight.GetDrag(), 0.75f);
        EXPECT_EQ(glyph[1]->GetBoundingRect(), (VRect{20, -10, 40, 10}));

        auto& parabola = As<FWFireworkCustom>(glyph[2]->GetFirework());
        EXPECT_EQ(parabola.GetOffset(), V3DVECTOR3(0, 0, -1));
        EXPECT_EQ(parabola.GetProfile().GetScale(), 0.5f);
        EXPECT_EQ(parabola.GetShotCount(), 2);
        auto& parabolaFlight = As<FWModifierParabola>(parabola.GetModifier());
        EXPECT_EQ(parabolaFlight.GetSpeed(), 30.0f);
        EXPECT_EQ(parabolaFlight.GetDrag(), 0.5f);

        auto& text = As<FWGlyphText>(glyph[3]);
        EXPECT_EQ(text.GetName(), VWString(u"字"));
        EXPECT_EQ(text.GetText(), VWString(u""));
        EXPECT_EQ(text.GetFace(), VWString(u"宋体"));
        EXPECT_EQ(text.GetStyle(), 0x03);
        EXPECT_EQ(text.GetSize(), 48);
        const std::array<FWPoint, 4> corners{{{-30, 20}, {-31, -21}, {32, -22}, {33, 23}}};
        EXPECT_EQ(text.GetCorners(), corners);
        EXPECT_EQ(As<FWArtTilt>(const_cast<FWArt*>(&text.GetArt())).GetAngle(), -30);
        auto& graph = As<FWFireworkGraph>(text.GetFirework());
        EXPECT_EQ(graph.GetProfile().GetID(), kTextID);
        EXPECT_EQ(graph.GetDepth(), 3.0f);

        FWGlyph& launch = loaded.GetDoc().GetLaunchGlyph();
        EXPECT_EQ(launch.GetAngle(), 0.125);
        EXPECT_EQ(launch.GetName(), VWString(u"升空"));
        EXPECT_EQ(launch.GetBoundingRect(), (VRect{-10, 90, 10, 110}));
        const FWOutterPropertyList& rise = launch.GetFirework()->GetProfile().GetProperties();
        ASSERT_EQ(rise.GetCount(), 2);
        EXPECT_EQ(rise.Get(0).GetValue().ToFloat(), 2.5f);
        EXPECT_EQ(rise.Get(1).GetValue().ToFloat(), 30.0f);

        // Whatever it read, it writes in the current version.
        EXPECT_EQ(ToHex(Save(loaded)), ToHex(LaidOutComposition(2))) << version;
    }
}

TEST_F(FireworkData, BooksTheCostsOfWhatItLoadedAndKeepsItsPlaceAndQuotas)
{
    FWFireworkData data;
    Fill(data);
    const Bytes saved = Save(data);

    FWFireworkData loaded;
    loaded.GetDoc().SetWorldMatrix(V3DTranslate(1, 2, 3));
    loaded.GetDoc().SetParticleQuota(5000);
    ASSERT_TRUE(Load(loaded, saved));
    // Every effect emits 20 particles a second that live a second; the custom one shoots three and has one sound.
    EXPECT_EQ(loaded.GetDoc().GetParticleTotal(), 20 + 3 * 20);
    EXPECT_EQ(loaded.GetDoc().GetSoundTotal(), 1);
    EXPECT_EQ(loaded.GetDoc().GetWorldMatrix(), V3DTranslate(1, 2, 3));
    EXPECT_EQ(loaded.GetDoc().GetParticleQuota(), 5000);
}

TEST_F(FireworkData, WhoeverHoldsItsDocumentOrGlyphsSeesWhatItLoaded)
{
    FWFireworkData data;
    Fill(data);
    FWGlyph& storedLaunch = data.GetDoc().GetLaunchGlyph();
    storedLaunch.MoveCenterTo(30, -40);
    storedLaunch.SetAngle(0.25);
    storedLaunch.SetName(u"升空");
    const Bytes saved = Save(data);

    FWFireworkData loaded;
    FWDoc& doc = loaded.GetDoc();
    FWGlyphList& glyphs = loaded.GetGlyphList();
    FWGlyph& launch = doc.GetLaunchGlyph();
    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->Attach(std::make_unique<FWFireworkSimple>(), u"旧");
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
    for (const std::size_t room : {std::size_t{0}, std::size_t{6}, whole - 1}) {
        NearlyFullFile file(room);
        EXPECT_FALSE(data.Save(&file)) << room;
    }
    EXPECT_EQ(m_log.Count("could not be written (cause 1)"), 3);
}

TEST_F(FireworkData, RefusesALaunchGlyphThatDoesNotLaunch)
{
    FWFireworkData data;
    data.GetDoc().GetLaunchGlyph().Attach(std::make_unique<FWFireworkSimple>(), {});
    FWFireworkData loaded;
    EXPECT_FALSE(Load(loaded, Save(data)));
    EXPECT_EQ(m_log.Count("cause 4"), 1);
}

} // namespace
