#include "TBFWEditorLib/art/FWArtWave.h"
#include "TBFWEditorLib/base/FWArchive.h"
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

TEST(GraphArchive, EveryKindLoadsAndStoresToTheSameBytes)
{
    for (const auto& [name, make] : EveryKind()) {
        const auto pGlyph = make();
        const Bytes stored = StoredGlyph(*pGlyph);
        const std::unique_ptr<FWGlyph> pLoaded = LoadedGlyph(stored);
        ASSERT_NE(pLoaded, nullptr) << name;
        EXPECT_EQ(pLoaded->GetRuntimeClass(), pGlyph->GetRuntimeClass()) << name;
        EXPECT_EQ(StoredGlyph(*pLoaded), stored) << name;
        EXPECT_EQ(pLoaded->GetBoundingRect(), pGlyph->GetBoundingRect()) << name;
    }
}

TEST(GraphArchive, EveryTruncationIsRefused)
{
    for (const auto& [name, make] : EveryKind()) {
        const Bytes stored = StoredGlyph(*make());
        for (std::size_t length = 0; length < stored.size(); ++length) {
            const Bytes cut = Prefix(stored, length);
            EXPECT_NE(LoadArchive(cut, [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); }), std::nullopt)
                << name << " " << length;
        }
    }
}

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

TEST(GraphArchive, ACurveNeedsWholeAnchorsAndAModeForEach)
{
    auto pCurve = MakeCurve({{0, 0}, {90, 10}}, FWGlyphBezier::kSharp);
    const Bytes stored = StoredGlyph(*pCurve);
    // Six points and six modes close the record.
    const Bytes head(stored.begin(), stored.end() - (2 + 6 * 4 + 2 + 6 * 2));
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

    EXPECT_EQ(loads(curve(4, {1, 1})), FWArchiveCause::ReadFailed);
    EXPECT_EQ(loads(curve(-3, {1})), FWArchiveCause::ReadFailed);
    EXPECT_EQ(loads(curve(6, {1})), FWArchiveCause::ReadFailed);
    EXPECT_EQ(loads(curve(6, {1, 2, 3, 0, 0, 0})), std::nullopt);

    // A mode outside the four is read as smooth.
    const auto pLoaded = LoadedGlyph(curve(6, {7, 2}));
    auto* const pBezier = dynamic_cast<FWGlyphBezier*>(pLoaded.get());
    ASSERT_NE(pBezier, nullptr);
    EXPECT_EQ(pBezier->GetMode(1), FWGlyphBezier::kSmooth);
    EXPECT_EQ(pBezier->GetMode(4), FWGlyphBezier::kBezier);
}

TEST(GraphArchive, AShapeMustCarryAGraphFireworkAndAGroupOnlyShapes)
{
    const auto pPolygon = MakePolygon({{0, 0}, {40, 0}, {0, 40}});
    pPolygon->Attach(std::make_unique<FWFireworkSimple>(), u"点");
    EXPECT_EQ(LoadArchive(StoredGlyph(*pPolygon), [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); }),
              FWArchiveCause::BadClass);

    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->Attach(std::make_unique<FWFireworkSimple>(), u"点");
    EXPECT_NE(LoadedGlyph(StoredGlyph(*pPoint)), nullptr);
    FWGlyphComposite group;
    group.AddTail(std::move(pPoint));
    AttachGraphFirework(group);
    EXPECT_EQ(LoadArchive(StoredGlyph(group), [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); }),
              FWArchiveCause::BadClass);
}

TEST(GraphArchive, ATextsStyleMustBeAStyle)
{
    const Bytes stored = StoredGlyph(*MakeText(u"A", 0.0));
    const std::string_view name = "FWArtWave";
    const auto found = std::search(stored.begin(), stored.end(), name.begin(), name.end());
    ASSERT_NE(found, stored.end());
    // The style's record, from its tag on, becomes one of another class with a body of zeros.
    const auto swapped = [&](std::string_view className) {
        return ByteBuilder().Append(Bytes(stored.begin(), found - 1)).U8(0).CString(className).Zeros(32).Build();
    };
    const auto loads = [](const Bytes& bytes) {
        return LoadArchive(bytes, [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); });
    };
    EXPECT_EQ(loads(swapped("FWArtTilt")), std::nullopt);
    EXPECT_EQ(loads(swapped("FWGlyphPolygon")), FWArchiveCause::BadClass);
}

TEST(GraphArchive, GroupsNestOnlySoDeep)
{
    // Deeper than anyone combines by hand, and not so deep that reading it would run out of stack.
    EXPECT_NE(LoadedGlyph(StoredGlyph(*MakeGroup(250))), nullptr);
    EXPECT_EQ(LoadArchive(StoredGlyph(*MakeGroup(300)), [](FWArchive& ar) { ar.ReadObjectOf<FWGlyph>(); }),
              FWArchiveCause::ReadFailed);
}

TEST(GraphArchive, AGroupReadInPlaceReplacesItsMembersOnlyWhenAllOfThemLoad)
{
    const auto pSource = MakeGroup(1);
    pSource->AddTail(MakeRectangle({40, 0, 60, 10}));
    pSource->RecalcLayout();
    const Bytes body = StoreArchive([&](FWArchive& ar) { pSource->Serialize(ar); });

    FWGlyphComposite group;
    group.AddTail(MakePolygon({{-100, -100}, {-90, -100}, {-90, -90}}));
    group.RecalcLayout();
    AttachGraphFirework(group);
    EXPECT_NE(LoadArchive(Prefix(body, body.size() - 1), [&](FWArchive& ar) { group.Serialize(ar); }), std::nullopt);
    EXPECT_EQ(group.GetCount(), 1);
    EXPECT_EQ(group.GetRect(), (VRect{-100, -100, -90, -90}));

    EXPECT_EQ(LoadArchive(body, [&](FWArchive& ar) { group.Serialize(ar); }), std::nullopt);
    EXPECT_EQ(group.GetCount(), 2);
    EXPECT_EQ(group.GetRect(), (VRect{0, 0, 60, 30}));
}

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
