/*
 * Checks the art styles that bend a character's outline by moving its points. Each style gets its
 * settings through setters, property rows or an archive, and Apply then changes the outline in
 * place, measured against the outline's own extent. The tests compare single probe points with
 * values worked out by hand, push the settings to their limits, and feed outlines that are empty
 * or have no width or height. The rest covers how settings are stored, cloned, and read back from
 * rows holding another number type.
 */
#include "TBFWEditorLib/art/FWArtArc.h"
#include "TBFWEditorLib/art/FWArtDoubleArc.h"
#include "TBFWEditorLib/art/FWArtNoChange.h"
#include "TBFWEditorLib/art/FWArtStepScale.h"
#include "TBFWEditorLib/art/FWArtTilt.h"
#include "TBFWEditorLib/art/FWArtWave.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"
#include "support/TBFWEditorLib/Outlines.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

/// A box 100 wide and 40 high about the origin, with the probe inside it.
CharOutline BoxWith(CharVertex probe)
{
    CharOutline outline;
    // The probe goes in fifth, after the four corners, and lies inside them, so it does not change
    // the extent the styles measure.
    outline.AppendContour(MakeContour({{-50, -20}, {50, -20}, {50, 20}, {-50, 20}, probe}));
    return outline;
}

// Index 4 is the place BoxWith gives the probe; Apply must therefore keep the order of the points.
CharVertex Probe(const CharOutline& outline)
{
    return outline.GetContours()[0]->GetVertices()[4];
}

/// The text glyph's outline of one character, centred on the origin.
CharOutline CentredCharacter(char16_t character)
{
    CharOutline outline;
    EXPECT_TRUE(outline.Create(character, *PinnedFont(40)));
    // The box is taken once, before a point moves, so every point shifts by the same amount.
    const VRect box = GetOutlineBoundingRect(outline);
    for (const auto& pContour : outline.GetContours()) {
        for (CharVertex& vertex : pContour->GetVertices()) {
            vertex.x -= (box.left + box.right) / 2;
            vertex.y -= (box.top + box.bottom) / 2;
        }
    }
    return outline;
}

// An outline without contours counts as finite, so for an empty outline the check only shows that
// Apply returned.
bool AllFinite(const CharOutline& outline)
{
    for (const auto& pContour : outline.GetContours()) {
        for (const CharVertex& vertex : pContour->GetVertices()) {
            if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y))
                return false;
        }
    }
    return true;
}

// Builds a style with its defaults, lets the caller change what the case needs and hands it back
// as the base type. Art must be named at the call, since a lambda does not let it be deduced
// through std::function.
template <class Art>
std::unique_ptr<FWArt> Make(const std::function<void(Art&)>& set)
{
    auto pArt = std::make_unique<Art>();
    set(*pArt);
    return pArt;
}

TEST(FWArt, MovesPointsByItsCurve)
{
    struct Case {
        std::unique_ptr<FWArt> pArt;
        CharVertex probe;
        double expectedY;
    };
    // The box is 100 wide and 40 high. Tilt by 45° adds x × tan 45°, so x = 10 rises by 10. The
    // wave with count 2 has its crest of 10 at x = 25 and its trough at x = -25, where 1 becomes 1
    // - 10 = -9. The default step scale runs from 0.5 at the left edge to 1.5 at the right,
    // turning 10 into 5 and 15.
    Case cases[]{
        {Make<FWArtTilt>([](FWArtTilt& art) { art.SetAngle(45); }), {10, 0}, 10},
        // R = 50 / sin 45° = 70.71 and d = 50, so the middle moves by R − d.
        {Make<FWArtArc>([](FWArtArc& art) { art.SetAngle(90); }), {0, 0}, 20.7107},
        {Make<FWArtArc>([](FWArtArc& art) { art.SetAngle(-90); }), {0, 3}, 3 - 20.7107},
        {Make<FWArtArc>([](FWArtArc& art) { art.SetAngle(0); }), {10, 3}, 3},
        // c = (50² − 20²) / 40 = 52.5: the middle of a point grows by the factor 1 + k.
        {Make<FWArtDoubleArc>([](FWArtDoubleArc& art) { art.SetCurvature(0.5f); }), {0, 10}, 15},
        {Make<FWArtWave>([](FWArtWave& art) { art.SetCount(2); }), {25, 0}, 10},
        {Make<FWArtWave>([](FWArtWave& art) { art.SetCount(2); }), {-25, 1}, -9},
        {Make<FWArtStepScale>([](FWArtStepScale&) {}), {50, 10}, 15},
        {Make<FWArtStepScale>([](FWArtStepScale&) {}), {-50, 10}, 5},
        {Make<FWArtStepScale>([](FWArtStepScale& art) { art.SetLeftScale(1), art.SetRightScale(1); }), {30, 7}, 7},
        {std::make_unique<FWArtNoChange>(), {30, 7}, 7},
    };
    for (const Case& c : cases) {
        CharOutline outline = BoxWith(c.probe);
        c.pArt->Apply(outline);
        // The styles move points only up and down, so x must come back exactly, while y is allowed
        // rounding.
        EXPECT_EQ(Probe(outline).x, c.probe.x);
        EXPECT_NEAR(Probe(outline).y, c.expectedY, 1e-3) << c.pArt->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST(FWArt, NoStyleMakesANumberOutOfNothingAtEitherEndOfItsRange)
{
    std::vector<std::unique_ptr<FWArt>> arts;
    arts.push_back(std::make_unique<FWArtNoChange>());
    arts.push_back(std::make_unique<FWArtTilt>());
    arts.push_back(std::make_unique<FWArtArc>());
    arts.push_back(std::make_unique<FWArtDoubleArc>());
    arts.push_back(std::make_unique<FWArtWave>());
    arts.push_back(std::make_unique<FWArtStepScale>());

    for (const auto& pArt : arts) {
        FWPropertyRows rows;
        pArt->FillParams(rows);
        for (const bool upper : {false, true}) {
            // Every row goes to the same end at once, so the extreme settings are tested together
            // and not one by one.
            for (FWPropertyRow& row : rows)
                row.value = upper ? row.maximum : row.minimum;
            pArt->TakeParams(rows);
            for (const char16_t character : {u'\0', u'I', u'W'}) {
                CharOutline outline = character ? CentredCharacter(character) : CharOutline();
                pArt->Apply(outline);
                EXPECT_TRUE(AllFinite(outline))
                    << pArt->GetRuntimeClass()->m_lpszClassName << (upper ? " max" : " min");
            }
        }
    }
}

TEST(FWArt, AnOutlineOfNoWidthOrNoHeightStopsOnlyTheStylesThatDivideByIt)
{
    // Within one whole pixel across, and one whole pixel high; the probe is the last point.
    const auto narrow = [] { return MakeContour({{0.5, -5}, {0.5, 5}, {0.5, 2}}); };
    const auto flat = [] { return MakeContour({{-50, 0.5}, {50, 0.5}, {10, 0.5}}); };
    struct Case {
        std::unique_ptr<FWArt> pArt;
        std::function<std::unique_ptr<CharContour>()> contour;
        double expectedY;
    };
    // Without width, the arc, wave and step scale leave y at 2, while the tilt still adds tan 30°
    // × 0.5 and the double arc still grows the point to about 3.99. Without height it is the
    // double arc that leaves its point alone; the arc still lifts it by 70 - 50 = 20.
    Case cases[]{
        {std::make_unique<FWArtTilt>(), narrow, 2 + std::tan(std::numbers::pi / 6) * 0.5},
        {std::make_unique<FWArtArc>(), narrow, 2},
        {std::make_unique<FWArtWave>(), narrow, 2},
        {std::make_unique<FWArtStepScale>(), narrow, 2},
        // e = 0 and f = 5, so c = -2.5: y × (1 + k (√(c² − x²) − (c − f)) / f).
        {std::make_unique<FWArtDoubleArc>(), narrow, 2 * (1 + 0.5 * (std::sqrt(6.0) + 7.5) / 5)},
        {std::make_unique<FWArtTilt>(), flat, 0.5 + std::tan(std::numbers::pi / 6) * 10},
        // R = 50 / sin 45°, so √(R² − 10²) = 70 and d = 50.
        {Make<FWArtArc>([](FWArtArc& art) { art.SetAngle(90); }), flat, 20.5},
        {std::make_unique<FWArtWave>(), flat, 0.5},
        {std::make_unique<FWArtStepScale>(), flat, 0.5 * (1 + 10.0 / 100)},
        {std::make_unique<FWArtDoubleArc>(), flat, 0.5},
    };
    for (const Case& c : cases) {
        CharOutline outline;
        outline.AppendContour(c.contour());
        c.pArt->Apply(outline);
        EXPECT_NEAR(outline.GetContours()[0]->GetVertices()[2].y, c.expectedY, 1e-4)
            << c.pArt->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST(FWArt, StoresItsSettingsAndAWaveCountInOneSignedByte)
{
    FWArtWave wave;
    wave.SetHeightRatio(0.25f);
    // The count keeps only its low byte, read as signed: 300 - 256 = 44 and 200 - 256 = -56.
    for (const auto& [count, expected] : {std::pair{4, 4}, {300, 44}, {200, -56}}) {
        wave.SetCount(count);
        const Bytes bytes = StoreArchive([&](FWArchive& ar) { wave.Serialize(ar); });
        // One byte for the count and four for the float ratio.
        ASSERT_EQ(bytes.size(), 5u);
        FWArtWave loaded;
        EXPECT_EQ(LoadArchive(bytes, [&](FWArchive& ar) { loaded.Serialize(ar); }), std::nullopt);
        EXPECT_EQ(loaded.GetCount(), expected);
        EXPECT_EQ(loaded.GetHeightRatio(), 0.25f);
    }

    FWArtTilt tilt;
    tilt.SetAngle(-2);
    // A tilt angle takes four bytes, lowest first, so -2 is FE FF FF FF.
    EXPECT_EQ(StoreArchive([&](FWArchive& ar) { tilt.Serialize(ar); }), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    FWArtStepScale scale;
    const Bytes scales = StoreArchive([&](FWArchive& ar) { scale.Serialize(ar); });
    // Left scale 0.5 (0x3F000000) comes before right scale 1.5 (0x3FC00000), each with its lowest
    // byte first.
    EXPECT_EQ(scales, (Bytes{0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0xC0, 0x3F}));
    EXPECT_TRUE(StoreArchive([](FWArchive& ar) { FWArtNoChange().Serialize(ar); }).empty());
    // Each cut from 0 to 7 bytes must end in a read failure, including one that falls exactly
    // between the two floats.
    for (std::size_t length = 0; length < scales.size(); ++length)
        EXPECT_EQ(LoadArchive(Prefix(scales, length), [&](FWArchive& ar) { scale.Serialize(ar); }),
                  FWArchiveCause::ReadFailed);
}

TEST(FWArt, TakesEveryKindOfNumberBackAsTheTypeOfItsSetting)
{
    struct Case {
        GFX_PROPERTY count;
        GFX_PROPERTY ratio;
        int expectedCount;
        float expectedRatio;
    };
    // 3,000,000,000 does not fit a signed int; going through one would give the ratio a negative
    // value.
    const Case cases[]{
        // An int setting truncates a float toward zero; a float setting converts an int or an unsigned value.
        {GFX_PROPERTY(-3.9f), GFX_PROPERTY(-2), -3, -2.0f},
        {GFX_PROPERTY(7), GFX_PROPERTY(std::uint32_t{3'000'000'000}), 7, 3.0e9f},
        {GFX_PROPERTY(2.5f), GFX_PROPERTY(0.125f), 2, 0.125f},
    };
    for (const Case& c : cases) {
        FWArtWave wave;
        FWPropertyRows rows;
        wave.FillParams(rows);
        // Rows are matched by position: row 0 is the count, row 1 the ratio. TakeParams does not
        // hold values to the row's range, since -3 and 7 both pass a range of 1 to 4.
        rows[0].value = c.count;
        rows[1].value = c.ratio;
        wave.TakeParams(rows);
        EXPECT_EQ(wave.GetCount(), c.expectedCount);
        EXPECT_EQ(wave.GetHeightRatio(), c.expectedRatio);
    }
}

TEST(FWArt, EditsItsSettingsAsRowsAndTakesOtherNumbersBack)
{
    FWArtWave wave;
    FWPropertyRows rows;
    wave.FillParams(rows);
    ASSERT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(rows[0].strName, VWString(u"波浪个数"));
    EXPECT_EQ(rows[0].value, GFX_PROPERTY(2));
    EXPECT_EQ(rows[0].minimum, GFX_PROPERTY(1));
    EXPECT_EQ(rows[0].maximum, GFX_PROPERTY(4));
    EXPECT_EQ(rows[1].strName, VWString(u"波浪高度比例"));
    EXPECT_EQ(rows[1].value, GFX_PROPERTY(0.5f));

    rows[0].value = GFX_PROPERTY(3.9f);
    rows[1].value = GFX_PROPERTY(1);
    wave.TakeParams(rows);
    EXPECT_EQ(wave.GetCount(), 3);
    EXPECT_EQ(wave.GetHeightRatio(), 1.0f);

    // The copy is made after the edit, so it must carry the count 3 and not the default 2.
    const auto pCopy = wave.Clone();
    EXPECT_EQ(pCopy->GetRuntimeClass(), &FWArtWave::kRuntimeClass);
    EXPECT_EQ(static_cast<const FWArtWave&>(*pCopy).GetCount(), 3);

    struct Case {
        std::unique_ptr<FWArt> pArt;
        std::vector<std::u16string> names;
    };
    // The order of the names matters as much as the text, because values are taken back by row
    // position. A style without settings fills no rows.
    Case cases[]{{std::make_unique<FWArtNoChange>(), {}},
                 {std::make_unique<FWArtTilt>(), {u"倾斜角度"}},
                 {std::make_unique<FWArtArc>(), {u"张角"}},
                 {std::make_unique<FWArtDoubleArc>(), {u"曲率系数"}},
                 {std::make_unique<FWArtStepScale>(), {u"左端放缩比例", u"右端放缩比例"}}};
    for (const Case& c : cases) {
        FWPropertyRows filled;
        c.pArt->FillParams(filled);
        ASSERT_EQ(filled.GetSize(), std::ssize(c.names));
        for (int i = 0; i < filled.GetSize(); ++i)
            EXPECT_EQ(std::u16string_view(filled[i].strName), c.names[i]);
    }
}

} // namespace
