/*
 * Checks how graph glyphs are stored in an archive and read back. The helpers in the first half
 * build live glyphs and also spell out records byte by byte, so reading and writing are each
 * measured against a fixed layout and not only against one another. Round trips go through
 * StoredGlyph and LoadedGlyph, while tests that expect a refusal call LoadArchive, which gives
 * std::nullopt on success or the FWArchiveCause that stopped the reading. Later tests cut, patch
 * or swap bytes of a stored record, so their offsets depend on the field order shown in
 * LaidOutGlyphs.
 */
#include "TBFWEditorLib/art/FWArtArc.h"
#include "TBFWEditorLib/art/FWArtDoubleArc.h"
#include "TBFWEditorLib/art/FWArtStepScale.h"
#include "TBFWEditorLib/art/FWArtTilt.h"
#include "TBFWEditorLib/art/FWArtWave.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "TBFWEditorLib/graph/FWGlyphEllipse.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"
#include "support/TBFWEditorLib/GraphGlyphs.h"
#include "support/foundation/ByteBuilder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numbers>

namespace {

// The fill is built before the angle is set, so a text from here already has a fill when it is
// turned. The stored record has no field for that fill, which is why a loaded text needs a
// BuildFillMesh of its own.
std::unique_ptr<FWGlyphText> MakeText(const char16_t* text, double angle)
{
    auto pText = std::make_unique<FWGlyphText>();
    pText->SetFace(u"Liberation Sans");
    pText->SetText(text);
    pText->SetSize(30);
    pText->SetStyle(FWGlyphText::kBold);
    pText->SetArt(std::make_unique<FWArtWave>());
    AttachGraphFirework(*pText);
    pText->MoveCenterTo(-20, 35);
    pText->BuildFillMesh();
    pText->SetAngle(angle);
    return pText;
}

std::unique_ptr<FWGlyphEllipse> MakeEllipse(const VRect& rect, double angle)
{
    auto pEllipse = std::make_unique<FWGlyphEllipse>();
    pEllipse->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    pEllipse->SetAngle(angle);
    AttachGraphFirework(*pEllipse);
    return pEllipse;
}

// Recursion wraps one group in the next: depth 1 is a group around a rectangle, and depth 2 is a
// group around that group. Members go in before RecalcLayout, which works out the group's
// rectangle from them.
std::unique_ptr<FWGlyphComposite> MakeGroup(int depth)
{
    auto pGroup = std::make_unique<FWGlyphComposite>();
    if (depth > 1)
        pGroup->AddTail(MakeGroup(depth - 1));
    else
        pGroup->AddTail(MakeRectangle({0, 0, 20, 30}));
    pGroup->RecalcLayout();
    AttachGraphFirework(*pGroup);
    return pGroup;
}

/// Every kind of graph glyph, turned where it can be.
std::vector<std::pair<const char*, std::function<std::unique_ptr<FWGlyph>()>>> EveryKind()
{
    // Angles are in radians. This is about 40 degrees, so a turned shape does not line up with the
    // axes.
    const double turn = 0.7;
    return {
        {"curve",
         [=] {
             auto pCurve = MakeCurve({{0, 0}, {90, 10}, {40, 70}}, FWGlyphBezier::kSmooth);
             pCurve->SetAllModes(FWGlyphBezier::kSmooth);
             pCurve->SetAngle(turn);
             return pCurve;
         }},
        {"polygon",
         [=] {
             auto pPolygon = MakePolygon({{-5, 0}, {40, -30}, {60, 20}});
             pPolygon->SetAngle(turn);
             return pPolygon;
         }},
        {"rectangle",
         [=] {
             auto pRectangle = MakeRectangle({-30, 10, 30, 40});
             pRectangle->SetAngle(turn);
             return pRectangle;
         }},
        {"ellipse",
         [=] {
             return MakeEllipse({5, 5, 61, 33}, turn);
         }},
        {"text", [=] { return MakeText(u"效果1", turn); }},
        {"group",
         [=] {
             // The group gets no angle of its own. Its text, polygon and nested group make the
             // record hold objects within objects, so a cut can fall inside a member as well as
             // between two of them.
             auto pGroup = std::make_unique<FWGlyphComposite>();
             pGroup->AddTail(MakeText(u"Ab", 0.0));
             pGroup->AddTail(MakePolygon({{-5, 0}, {40, -30}, {60, 20}}));
             pGroup->AddTail(MakeGroup(2));
             pGroup->RecalcLayout();
             AttachGraphFirework(*pGroup);
             return pGroup;
         }},
    };
}

/// The start of a glyph's record in an archive of its own: the glyph's class by name, its angle and name, and a graph
/// firework without an assembly, offset (1.5, -2, 0.25), delay 0.5, scale 2 and depth 3.
ByteBuilder GlyphRecord(std::string_view className, double angle, std::string_view utf8Name)
{
    // An object begins with a tag byte. Tag 0 means that its class appears for the first time and
    // that the class name follows as a terminated string.
    ByteBuilder bytes;
    bytes.U8(0).CString(className).F64(angle).CString(utf8Name);
    bytes.U8(0).CString("FWFireworkGraph").Floats({1.5f, -2.0f, 0.25f, 0.5f}).I16(-1).Floats({2.0f, 3.0f});
    return bytes;
}

/// A glyph's record whose own members follow the common ones; the graph firework's class was stored before.
ByteBuilder MemberRecord(std::int16_t classIndex, std::string_view utf8Name)
{
    ByteBuilder bytes;
    // Tag 1 means that the class was named earlier and is given by its index, counted from 0 in
    // order of first appearance. In the group of LaidOutGlyphs, FWGlyphComposite is 0,
    // FWFireworkGraph is 1 and FWGlyphRectangle is 2, hence the fixed 1 for the firework below and
    // the 2 that the callers pass.
    bytes.U8(1).I16(classIndex).F64(0).CString(utf8Name);
    bytes.U8(1).I16(1).Floats({0, 0, 0, 0}).I16(-1).Floats({1.0f, 1.0f});
    return bytes;
}

// The expected values are those that GlyphRecord writes, so the two must change together. The
// fatal assertion leaves only this helper: after a failure here the calling test still goes on.
void ExpectGraphFirework(const FWGlyph& glyph, const std::string& name)
{
    auto* const pGraph = dynamic_cast<FWFireworkGraph*>(glyph.GetFirework());
    ASSERT_NE(pGraph, nullptr) << name;
    EXPECT_EQ(pGraph->GetOffset(), V3DVECTOR3(1.5f, -2.0f, 0.25f)) << name;
    EXPECT_EQ(pGraph->GetDelay(), 0.5f) << name;
    EXPECT_EQ(pGraph->GetProfile().GetID(), -1) << name;
    EXPECT_EQ(pGraph->GetProfile().GetScale(), 2.0f) << name;
    EXPECT_EQ(pGraph->GetDepth(), 3.0f) << name;
}

// Copies into a std::vector so that the points can be compared with a literal list.
std::vector<FWPoint> PointsOf(const VArray<FWPoint>& points)
{
    return {points.begin(), points.end()};
}

// One case of the layout test: the record to load and the check to run on the glyph that comes
// from it. The name only labels failures.
struct LaidOutGlyph {
    std::string name;
    Bytes bytes;
    std::function<void(const FWGlyph&)> check;
};

/// Each kind's record laid out field by field, with what it holds.
std::vector<LaidOutGlyph> LaidOutGlyphs()
{
    // Builds a text case around a given art. The art is the last part of a text's record, so the
    // same head serves for each art class and only the class name and body change. The inner
    // lambda copies the check, since it runs long after this call has returned.
    const auto text = [](std::string_view artClass, const Bytes& artBody, std::function<void(const FWArt&)> check) {
        ByteBuilder bytes = GlyphRecord("FWGlyphText", 0, "效果1");
        bytes.CString("效果 text").CString("Liberation Sans").U8(0x12).U8(40);
        // The four corners as x and y pairs. No two share an x or a y, so a swapped pair, or
        // corners worked out afresh from a plain rectangle, would not pass the comparison below.
        bytes.I16(-30).I16(20).I16(-31).I16(-21).I16(32).I16(-22).I16(33).I16(23);
        bytes.U8(0).CString(artClass).Append(artBody);
        return LaidOutGlyph{"text with " + std::string(artClass), bytes, [check](const FWGlyph& glyph) {
                                const auto& loaded = dynamic_cast<const FWGlyphText&>(glyph);
                                EXPECT_EQ(loaded.GetText(), VWString(u"效果 text"));
                                EXPECT_EQ(loaded.GetFace(), VWString(u"Liberation Sans"));
                                EXPECT_EQ(loaded.GetStyle(), 0x12);
                                EXPECT_EQ(loaded.GetSize(), 40);
                                const std::array<FWPoint, 4> corners{{{-30, 20}, {-31, -21}, {32, -22}, {33, 23}}};
                                EXPECT_EQ(loaded.GetCorners(), corners);
                                check(loaded.GetArt());
                            }};
    };
    std::vector<LaidOutGlyph> glyphs = {
        {"rectangle", GlyphRecord("FWGlyphRectangle", 0.75, "框").I16(-30).I16(10).I16(31).I16(42),
         [](const FWGlyph& glyph) {
             EXPECT_EQ(glyph.GetRect(), (VRect{-30, 10, 31, 42}));
             EXPECT_EQ(glyph.GetAngle(), 0.75);
         }},
        {"ellipse", GlyphRecord("FWGlyphEllipse", 0, "圆").I16(5).I16(-7).I16(61).I16(33),
         [](const FWGlyph& glyph) {
             EXPECT_EQ(glyph.GetRect(), (VRect{5, -7, 61, 33}));
         }},
        {"polygon",
         GlyphRecord("FWGlyphPolygon", 0.5, "多边形")
             .I16(4)
             .I16(-5)
             .I16(1)
             .I16(40)
             .I16(-30)
             .I16(60)
             .I16(20)
             .I16(7)
             .I16(44),
         [](const FWGlyph& glyph) {
             // The record's leading 4 counts points, not coordinates, so eight numbers follow it.
             EXPECT_EQ(PointsOf(dynamic_cast<const FWGlyphPolygon&>(glyph).GetPoints()),
                       (std::vector<FWPoint>{{-5, 1}, {40, -30}, {60, 20}, {7, 44}}));
             EXPECT_EQ(glyph.GetAngle(), 0.5);
         }},
        {"curve",
         GlyphRecord("FWGlyphBezier", 0, "曲线")
             .I16(6)
             .I16(-1)
             .I16(2)
             .I16(0)
             .I16(3)
             .I16(1)
             .I16(4)
             .I16(89)
             .I16(10)
             .I16(90)
             .I16(11)
             .I16(91)
             .I16(12)
             .I16(2)
             .I16(2)
             .I16(3),
         [](const FWGlyph& glyph) {
             const auto& curve = dynamic_cast<const FWGlyphBezier&>(glyph);
             EXPECT_EQ(PointsOf(curve.GetPoints()),
                       (std::vector<FWPoint>{{-1, 2}, {0, 3}, {1, 4}, {89, 10}, {90, 11}, {91, 12}}));
             // Modes are stored per anchor, while GetMode takes a handle counted from 1. An anchor
             // has three handles, so handles 1 and 4 belong to the first and second anchor and
             // find the stored modes 2 and 3.
             EXPECT_EQ(curve.GetMode(1), FWGlyphBezier::kBezier);
             EXPECT_EQ(curve.GetMode(4), FWGlyphBezier::kBezierCorner);
         }},
        {"group",
         GlyphRecord("FWGlyphComposite", 0, "组")
             .I32(3)
             .Append(ByteBuilder().U8(0).CString("FWGlyphRectangle").F64(0).CString("a").Build())
             .Append(ByteBuilder().U8(1).I16(1).Floats({0, 0, 0, 0}).I16(-1).Floats({1.0f, 1.0f}).Build())
             .I16(0)
             .I16(0)
             .I16(20)
             .I16(30)
             .Append(MemberRecord(2, "b").Build())
             .I16(40)
             .I16(0)
             .I16(60)
             .I16(10)
             .Append(MemberRecord(2, "c").Build())
             .I16(-10)
             .I16(5)
             .I16(0)
             .I16(15),
         [](const FWGlyph& glyph) {
             // The dynamic_cast to a reference throws if the record gave another class, so a wrong
             // type cannot slip through as an empty result.
             const auto& group = dynamic_cast<const FWGlyphComposite&>(glyph);
             ASSERT_EQ(group.GetCount(), 3);
             std::vector<std::pair<VWString, VRect>> members;
             // GetNext returns the current member and moves the position on, and the position
             // turns false after the last one. The loop therefore has no step of its own.
             for (FWGlyphPos position = group.GetHeadPosition(); position;) {
                 const FWGlyph* const pChild = group.GetNext(position);
                 members.emplace_back(pChild->GetName(), pChild->GetRect());
             }
             EXPECT_EQ(members, (std::vector<std::pair<VWString, VRect>>{
                                    {u"a", {0, 0, 20, 30}}, {u"b", {40, 0, 60, 10}}, {u"c", {-10, 5, 0, 15}}}));
             // The group's rectangle is not in its record but follows from the members: left -10
             // comes from c, right 60 from b, and bottom 30 from a.
             EXPECT_EQ(group.GetRect(), (VRect{-10, 0, 60, 30}));
         }},
    };
    glyphs.push_back(text("FWArtTilt", ByteBuilder().I32(-30),
                          [](const FWArt& art) { EXPECT_EQ(dynamic_cast<const FWArtTilt&>(art).GetAngle(), -30); }));
    glyphs.push_back(text("FWArtArc", ByteBuilder().I32(120),
                          [](const FWArt& art) { EXPECT_EQ(dynamic_cast<const FWArtArc&>(art).GetAngle(), 120); }));
    glyphs.push_back(text("FWArtDoubleArc", ByteBuilder().F32(-0.25f), [](const FWArt& art) {
        EXPECT_EQ(dynamic_cast<const FWArtDoubleArc&>(art).GetCurvature(), -0.25f);
    }));
    // The count is one signed byte: 0xC8 is 200 unsigned and reads as 200 - 256 = -56.
    glyphs.push_back(text("FWArtWave", ByteBuilder().U8(0xC8).F32(0.75f), [](const FWArt& art) {
        const auto& wave = dynamic_cast<const FWArtWave&>(art);
        EXPECT_EQ(wave.GetCount(), -56);
        EXPECT_EQ(wave.GetHeightRatio(), 0.75f);
    }));
    glyphs.push_back(text("FWArtStepScale", ByteBuilder().Floats({0.25f, 1.75f}), [](const FWArt& art) {
        const auto& steps = dynamic_cast<const FWArtStepScale&>(art);
        EXPECT_EQ(steps.GetLeftScale(), 0.25f);
        EXPECT_EQ(steps.GetRightScale(), 1.75f);
    }));
    return glyphs;
}

// Goes both ways for each case. Loading the hand-made record must give the listed values, and
// storing the loaded glyph must give back the same bytes. The second half also catches a field
// that is read and dropped, which no getter check would show.
TEST(GraphArchive, EveryKindReadsAndWritesItsRecordAsLaidOut)
{
    for (const LaidOutGlyph& laidOut : LaidOutGlyphs()) {
        const std::unique_ptr<FWGlyph> pLoaded = LoadedGlyph(laidOut.bytes);
        ASSERT_NE(pLoaded, nullptr) << laidOut.name;
        ExpectGraphFirework(*pLoaded, laidOut.name);
        laidOut.check(*pLoaded);
        // Compared as hex text so that a failure shows where the bytes part.
        EXPECT_EQ(ToHex(StoredGlyph(*pLoaded)), ToHex(laidOut.bytes)) << laidOut.name;
    }
}

TEST(GraphArchive, EveryTruncationIsRefused)
{
    for (const auto& [name, make] : EveryKind()) {
        const Bytes stored = StoredGlyph(*make());
        // Runs from an empty archive up to one byte short of the whole. The full length is left
        // out because it loads. Only some refusal is asked for, as the cause may depend on where
        // the cut falls.
        for (std::size_t length = 0; length < stored.size(); ++length) {
            const Bytes cut = Prefix(stored, length);
            EXPECT_NE(LoadArchive(cut, [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); }), std::nullopt)
                << name << " " << length;
        }
    }
}

// Storing folds the turn into the points: the record holds angle 0 and the points as they are
// shown. This must happen on the way out only, so the live curve is compared before and after.
TEST(GraphArchive, ATurnedCurveIsStoredAsItStandsAndStaysTurned)
{
    auto pCurve = MakeCurve({{0, 0}, {90, 10}, {40, 70}}, FWGlyphBezier::kBezierCorner);
    pCurve->SetAngle(std::numbers::pi / 3);
    const VRect rect = pCurve->GetRect();
    const VRect box = pCurve->GetBoundingRect();
    const Bytes stored = StoredGlyph(*pCurve);

    // The glyph is left as it was.
    EXPECT_EQ(pCurve->GetAngle(), std::numbers::pi / 3);
    EXPECT_EQ(pCurve->GetRect(), rect);
    EXPECT_EQ(pCurve->GetBoundingRect(), box);

    // The angle after the class name is 0, and the record ends with the turned points and the modes.
    const std::size_t angleAt = 1 + std::strlen("FWGlyphBezier") + 1;
    EXPECT_EQ(Bytes(stored.begin() + angleAt, stored.begin() + angleAt + 8), ByteBuilder().F64(0.0).Build());
    ByteBuilder tail;
    tail.I16(9);
    // Three anchors make nine handles, counted from 1. With both counts and the nine modes the
    // tail is 2 + 36 + 2 + 18 = 58 bytes, matched from the end so that the name and firework
    // before it need no offsets.
    for (int handle = 1; handle <= 9; ++handle) {
        const FWPoint point = pCurve->GetHandlePoint(handle);
        tail.I16(static_cast<std::int16_t>(point.x)).I16(static_cast<std::int16_t>(point.y));
    }
    tail.I16(9);
    for (int i = 0; i < 9; ++i)
        tail.I16(FWGlyphBezier::kBezierCorner);
    const Bytes expectedTail = tail;
    EXPECT_EQ(Bytes(stored.end() - static_cast<std::ptrdiff_t>(expectedTail.size()), stored.end()), expectedTail);

    // Loaded, the curve stands where it was shown, unturned.
    const auto pLoaded = LoadedGlyph(stored);
    EXPECT_EQ(pLoaded->GetAngle(), 0.0);
    EXPECT_EQ(pLoaded->GetBoundingRect(), box);
}

// A point count must be a non-negative multiple of three, and there must be at least one mode for
// each anchor. More modes than anchors are accepted.
TEST(GraphArchive, ACurveNeedsWholeAnchorsAndAModeForEach)
{
    auto pCurve = MakeCurve({{0, 0}, {90, 10}}, FWGlyphBezier::kSharp);
    const Bytes stored = StoredGlyph(*pCurve);
    // Six points and six modes close the record.
    const Bytes head(stored.begin(), stored.end() - (2 + 6 * 4 + 2 + 6 * 2));
    // The count is written as given, but the loop writes points only for a positive one. With -3
    // the mode list follows the count directly.
    const auto curve = [&](int points, std::initializer_list<std::int16_t> modes) {
        ByteBuilder bytes;
        bytes.Append(head).I16(static_cast<std::int16_t>(points));
        for (int i = 0; i < points; ++i)
            bytes.I16(static_cast<std::int16_t>(10 * i)).I16(5);
        bytes.I16(static_cast<std::int16_t>(modes.size()));
        for (const std::int16_t mode : modes)
            bytes.I16(mode);
        return bytes.Build();
    };
    const auto loads = [](const Bytes& bytes) {
        return LoadArchive(bytes, [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); });
    };

    // Four points leave an anchor incomplete, though two modes would be enough.
    EXPECT_EQ(loads(curve(4, {1, 1})), FWArchiveCause::ReadFailed);
    // -3 divides by three, so it is the sign that must be caught here.
    EXPECT_EQ(loads(curve(-3, {1})), FWArchiveCause::ReadFailed);
    // Six points are two anchors, and one mode does not cover them.
    EXPECT_EQ(loads(curve(6, {1})), FWArchiveCause::ReadFailed);
    EXPECT_EQ(loads(curve(6, {1, 2, 3, 0, 0, 0})), std::nullopt);

    // A mode outside the four is read as smooth.
    const auto pLoaded = LoadedGlyph(curve(6, {7, 2}));
    auto* const pBezier = dynamic_cast<FWGlyphBezier*>(pLoaded.get());
    ASSERT_NE(pBezier, nullptr);
    EXPECT_EQ(pBezier->GetMode(1), FWGlyphBezier::kSmooth);
    EXPECT_EQ(pBezier->GetMode(4), FWGlyphBezier::kBezier);
}

// Both rules are enforced on reading. Storing the wrong combination goes through, and only the
// load answers BadClass.
TEST(GraphArchive, AShapeMustCarryAGraphFireworkAndAGroupOnlyShapes)
{
    const auto pPolygon = MakePolygon({{0, 0}, {40, 0}, {0, 40}});
    pPolygon->Attach(std::make_unique<FWFireworkSimple>(), u"点");
    EXPECT_EQ(LoadArchive(StoredGlyph(*pPolygon), [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); }),
              FWArchiveCause::BadClass);

    // Loaded alone, this glyph is accepted with the same kind of firework. That shows the refusal
    // further down comes from its place in a group and not from its own record.
    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->Attach(std::make_unique<FWFireworkSimple>(), u"点");
    EXPECT_NE(LoadedGlyph(StoredGlyph(*pPoint)), nullptr);
    FWGlyphComposite group;
    group.AddTail(std::move(pPoint));
    AttachGraphFirework(group);
    EXPECT_EQ(LoadArchive(StoredGlyph(group), [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); }),
              FWArchiveCause::BadClass);
}

// The class name in an archive decides what is created, so the reader has to check that the class
// fits the place. A known class of the wrong family must be refused, not cast.
TEST(GraphArchive, ATextsStyleMustBeAStyle)
{
    const Bytes stored = StoredGlyph(*MakeText(u"A", 0.0));
    const std::string_view name = "FWArtWave";
    // Finds the first letter of the art's class name. The tag byte stands just before it, which is
    // why the copy below ends at found - 1 and a new tag 0 is written.
    const auto found = std::search(stored.begin(), stored.end(), name.begin(), name.end());
    ASSERT_NE(found, stored.end());
    // The style's record, from its tag on, becomes one of another class with a body of zeros.
    const auto swapped = [&](std::string_view className) {
        return ByteBuilder().Append(Bytes(stored.begin(), found - 1)).U8(0).CString(className).Zeros(32).Build();
    };
    const auto loads = [](const Bytes& bytes) {
        return LoadArchive(bytes, [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); });
    };
    // A tilt reads four of the 32 zeros. The rest stays unread at the end of the archive, which is
    // not an error.
    EXPECT_EQ(loads(swapped("FWArtTilt")), std::nullopt);
    EXPECT_EQ(loads(swapped("FWGlyphPolygon")), FWArchiveCause::BadClass);
}

// Each level of nesting is another nested read, so the depth is limited. The limit lies somewhere
// from 250 up to, but not including, 300, and going over it is an ordinary ReadFailed.
TEST(GraphArchive, GroupsNestOnlySoDeep)
{
    // Deeper than anyone combines by hand, and not so deep that reading it would run out of stack.
    EXPECT_NE(LoadedGlyph(StoredGlyph(*MakeGroup(250))), nullptr);
    EXPECT_EQ(LoadArchive(StoredGlyph(*MakeGroup(300)), [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); }),
              FWArchiveCause::ReadFailed);
}

// Reading in place is all or nothing. If it fails halfway, the group keeps its old members and its
// old rectangle.
TEST(GraphArchive, AGroupReadInPlaceReplacesItsMembersOnlyWhenAllOfThemLoad)
{
    const auto pSource = MakeGroup(1);
    pSource->AddTail(MakeRectangle({40, 0, 60, 10}));
    pSource->RecalcLayout();
    // Calling Serialize directly stores the body without the tag and class name, so it can be read
    // into a group that already exists.
    const Bytes body = StoreArchive([&](FWArchive& ar) { pSource->Serialize(ar); });

    FWGlyphComposite group;
    group.AddTail(MakePolygon({{-100, -100}, {-90, -100}, {-90, -90}}));
    group.RecalcLayout();
    AttachGraphFirework(group);
    // One missing byte cuts into the last member, after the one before it has already been read in
    // full. A reader that replaced members as it went would be caught by the next two lines.
    EXPECT_NE(LoadArchive(Prefix(body, body.size() - 1), [&](FWArchive& ar) { group.Serialize(ar); }), std::nullopt);
    EXPECT_EQ(group.GetCount(), 1);
    EXPECT_EQ(group.GetRect(), (VRect{-100, -100, -90, -90}));

    EXPECT_EQ(LoadArchive(body, [&](FWArchive& ar) { group.Serialize(ar); }), std::nullopt);
    EXPECT_EQ(group.GetCount(), 2);
    // The old member at -100 is gone, and the rectangle spans the two new ones, {0, 0, 20, 30} and
    // {40, 0, 60, 10}. The test calls no RecalcLayout after the load.
    EXPECT_EQ(group.GetRect(), (VRect{0, 0, 60, 30}));
}

// Size and style take one byte each in the record, so higher bits are lost: 300 - 256 = 44, and
// 0x111 keeps 0x11. The fields after them must still be read from the right place, hence the
// checks on the art as well.
TEST(GraphArchive, ATextKeepsTheLowBytesOfItsSizeAndStyle)
{
    auto pText = MakeText(u"A", 0.0);
    pText->SetSize(300);
    pText->SetStyle(0x111);
    const auto pLoaded = LoadedGlyph(StoredGlyph(*pText));
    auto* const pLoadedText = dynamic_cast<FWGlyphText*>(pLoaded.get());
    ASSERT_NE(pLoadedText, nullptr);
    EXPECT_EQ(pLoadedText->GetSize(), 44);
    EXPECT_EQ(pLoadedText->GetStyle(), 0x11);
    EXPECT_EQ(pLoadedText->GetText(), VWString(u"A"));
    EXPECT_EQ(pLoadedText->GetFace(), VWString(u"Liberation Sans"));
    EXPECT_EQ(pLoadedText->GetArt().GetRuntimeClass(), &FWArtWave::kRuntimeClass);
}

// The corners come back exactly as stored. Building the fill afterwards may shift the centre by up
// to a pixel through rounding, but must leave the angle as it was.
TEST(GraphArchive, ATurnedTextComesBackAboutTheSameCentreAfterItsFill)
{
    auto pText = MakeText(u"Taktorin", std::numbers::pi / 2);
    const FWPoint centre = pText->GetCenter();
    const auto corners = pText->GetCorners();
    const auto pLoaded = LoadedGlyph(StoredGlyph(*pText));
    auto* const pLoadedText = dynamic_cast<FWGlyphText*>(pLoaded.get());
    ASSERT_NE(pLoadedText, nullptr);
    EXPECT_EQ(pLoadedText->GetCorners(), corners);

    pLoadedText->BuildFillMesh();
    EXPECT_EQ(pLoadedText->GetAngle(), std::numbers::pi / 2);
    EXPECT_NEAR(pLoadedText->GetCenter().x, centre.x, 1);
    EXPECT_NEAR(pLoadedText->GetCenter().y, centre.y, 1);
    EXPECT_FALSE(pLoadedText->GetFillMesh().aIndices.empty());
}

// Moving must work from the stored corners alone. The box is compared with that of the original
// text, shifted by the same 10 and 5, with a pixel allowed for rounding.
TEST(GraphArchive, ATurnedTextMovedBeforeItsFillKeepsItsSize)
{
    // A text in a group is only ever moved after loading; its fill is not made again.
    auto pText = MakeText(u"Taktorin", std::numbers::pi / 2);
    const VRect box = pText->GetBoundingRect();
    const auto pLoaded = LoadedGlyph(StoredGlyph(*pText));
    auto* const pLoadedText = dynamic_cast<FWGlyphText*>(pLoaded.get());
    ASSERT_NE(pLoadedText, nullptr);

    const FWPoint centre = pLoadedText->GetCenter();
    pLoadedText->MoveCenterTo(centre.x + 10, centre.y + 5);
    const VRect moved = pLoadedText->GetBoundingRect();
    EXPECT_NEAR(moved.Width(), box.Width(), 1);
    EXPECT_NEAR(moved.Height(), box.Height(), 1);
    EXPECT_NEAR(moved.left, box.left + 10, 1);
    EXPECT_NEAR(moved.top, box.top + 5, 1);
}

// The narrow ellipse is made by patching a stored record, so its outline is worked out on the
// loading path.
TEST(GraphArchive, AnEllipseOnePixelWideLiesOnItsVertical)
{
    const auto pEllipse = MakeEllipse({10, 0, 16, 20}, 0.0);
    Bytes stored = StoredGlyph(*pEllipse);
    // The right edge is the last but one of the four coordinates.
    const std::size_t rightAt = stored.size() - 4;
    stored[rightAt] = 11;
    const auto pLoaded = LoadedGlyph(stored);
    auto* const pLoadedEllipse = dynamic_cast<FWGlyphEllipse*>(pLoaded.get());
    ASSERT_NE(pLoadedEllipse, nullptr);
    EXPECT_EQ(pLoadedEllipse->GetRect(), (VRect{10, 0, 11, 20}));
    for (const FWPoint& point : pLoadedEllipse->GetPoints())
        EXPECT_EQ(point.x, 10);
}

} // namespace
