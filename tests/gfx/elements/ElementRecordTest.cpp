/*
 * Checks that each type of element reads its own record from text and binary effect files and
 * writes the same bytes back. The constants and builders spell out each record twice, as lines and
 * as bytes, next to the property values it must produce. `Cases` combines them into rows, and the
 * tests wrap each row in a whole effect file, load it, compare the answers and encode it again in
 * the form and version it came from. A second test does the same through a clone. The remaining
 * tests cover damaged or unknown affectors and the header that elements share, whose lines depend
 * on the version.
 */
#include "formats/gfx/EffectWriter.h"
#include "gfx/controllers/V3DGFXCtrlCurveMove.h"
#include "gfx/elements/V3DGFXGridDecal.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "gfx/particles/emitters/V3DGFXCurveEmitter.h"
#include "platform/os/Gbk.h"
#include "support/foundation/MemoryFile.h"
#include "support/gfx/EffectFixture.h"
#include "support/gfx/GfxTest.h"
#include "support/gfx/PropertyMatch.h"

#include <functional>

namespace {

using effect_fixture::Lines;

/// A property as the element answers it. Floats may differ in the last bits after a change of unit.
struct Answer {
    // Ids mean something only together with the type of the element: 100 is a width for one type
    // and a position for another.
    int id;
    GFX_PROPERTY value;
};

/// The own record of one type in one form and version, spelled out from the layout of the format, and what the
/// element must answer after reading it.
struct RecordCase {
    // The number that stands behind GFXELEMENTID in the file. It also decides which class the
    // element has, and so which casts the function in `more` may make.
    int type;
    int version; ///< 0 for the binary form
    Lines text;
    ByteBuilder binary;
    // Need not cover every field. A value that is read but not asked for here, such as the
    // MaxExtent of a patch, is still checked when the file is written back and compared.
    std::vector<Answer> answers;
    // Checks what properties cannot express, such as flags of parameters, affectors or points of a
    // grid. Left empty, it is skipped.
    std::function<void(V3DGFXElement&)> more = {};
    // Counts only in rows whose `version` is 0. Rows for older binary files set it to make the
    // reader stop before fields that came later.
    std::uint32_t binaryVersion = 73;
};

// Files hold angles in radians while properties answer in degrees: a Pitch of 0.25 is answered as
// about 14.32. Ids of angles are therefore multiplied by this in the tables.
constexpr float kRadToDeg = 57.295776f;

// `where` names the type, form and version of the row. The id is added here, so a failure in the
// long table can be traced to a single field.
void ExpectAnswer(const V3DGFXElement& element, const Answer& answer, const std::string& where)
{
    ExpectPropertyValue(element.GetProperty(answer.id), answer.value, where + " id " + std::to_string(answer.id),
                        false);
}

// The noise of an arc, which comes first in its record.
const Lines kNoiseLines = {"BufLen: 128", "Amplitude: 3.000000", "WaveLen: 2", "Persistence: 0.500000", "OctaveNum: 4"};
// The same five values as the lines above, in the same order. Both must change together, since
// text and binary rows share one table of answers.
ByteBuilder NoiseBytes()
{
    return ByteBuilder().I32(128).F32(3).I32(2).F32(0.5f).I32(4);
}
const std::vector<Answer> kNoiseAnswers = {{10000, 128}, {10001, 3.0f}, {10002, 2}, {10003, 0.5f}, {10004, 4}};

// The order of the parts is the order in the file. A record is read from top to bottom, and
// several lines carry the same label, so only their place tells them apart.
Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Nothing is replaced when an id occurs twice: both entries are checked, so two parts that
// disagree about an id make the row fail.
std::vector<Answer> Join(std::initializer_list<std::vector<Answer>> parts)
{
    std::vector<Answer> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The arc's own lines in the newest version.
const Lines kArcLines = {"StartPos: 1.000000, 2.000000, 3.000000",
                         "EndPos: 4.000000, 5.000000, 6.000000",
                         "Segs: 8",
                         "LightNum: 2",
                         "WaveLen: 1.500000",
                         "Interval: 120",
                         "Width: 0.100000",
                         "Width: 0.200000",
                         "Alpha: 0.300000",
                         "Alpha: 0.400000",
                         "Width: 0.150000",
                         "Alpha: 0.350000",
                         "Amplitude: 0.700000",
                         "Pos1Enable: 1",
                         "Pos2Enable: 0",
                         "UseNormal: 1",
                         "Normal: 0.000000, 0.000000, 1.000000",
                         "Filter: 2"};
// The binary form is not the text line by line. Text has two widths, two alphas, then the middle
// width and the middle alpha; binary has all three widths first and then all three alphas. The
// values 0.1, 0.2, 0.15, 0.3, 0.4, 0.35 are all different, so a swap of any two shows up.
ByteBuilder ArcBytes()
{
    return NoiseBytes()
        .Floats({1, 2, 3, 4, 5, 6})
        .I32(8)
        .I32(2)
        .F32(1.5f)
        .I32(120)
        .Floats({0.1f, 0.2f, 0.15f, 0.3f, 0.4f, 0.35f, 0.7f})
        .U8(1)
        .U8(0)
        .U8(1)
        .Floats({0, 0, 1})
        .I32(2);
}
// Ids 106 to 111 follow the binary order, widths before alphas. The two PosEnable lines have no
// property here and are checked by `ArcFeeds`.
const std::vector<Answer> kArcAnswers = {{100, V3DVECTOR3(1, 2, 3)},
                                         {101, V3DVECTOR3(4, 5, 6)},
                                         {102, 8},
                                         {103, 2},
                                         {104, 1.5f},
                                         {105, 120},
                                         {106, 0.1f},
                                         {107, 0.2f},
                                         {108, 0.15f},
                                         {109, 0.3f},
                                         {110, 0.4f},
                                         {111, 0.35f},
                                         {112, 0.7f},
                                         {113, true},
                                         {114, V3DVECTOR3(0, 0, 1)},
                                         {115, 2}};
// Pos1Enable is 1 and Pos2Enable is 0 in the record. These flags say which positions may be fed
// from outside and are asked for by parameter ids, which are numbered apart from the property ids.
void ArcFeeds(V3DGFXElement& element)
{
    EXPECT_TRUE(element.IsParamEnable(200));
    EXPECT_FALSE(element.IsParamEnable(201));
}

// What every particle system has before its emitter.
const Lines kSystemLines = {"Quota: 40",
                            "ParticleWidth: 0.500000",
                            "ParticleHeight: 0.750000",
                            "3DParticle: 1",
                            "Facing: 0",
                            "ScaleNoOff: 1",
                            "NoScale: 0",
                            "NoScale: 1",
                            "OrgPt: 0.250000",
                            "OrgPt: 0.625000",
                            "IsUseParUV: 1"};
// The five flags take one byte each and are written with mixed values, 1, 0, 1, 0, 1, so that a
// reader that is off by one flag gives at least one wrong answer.
ByteBuilder SystemBytes()
{
    return ByteBuilder().I32(40).Floats({0.5f, 0.75f}).U8(1).U8(0).U8(1).U8(0).U8(1).Floats({0.25f, 0.625f}).U8(1);
}
// The two lines labelled NoScale answer as 106 and 107, the two labelled OrgPt as 108 and 109, by
// their order alone.
const std::vector<Answer> kSystemAnswers = {{100, 40},    {101, 0.5f},   {102, 0.75f}, {103, true},
                                            {104, false}, {105, true},   {106, false}, {107, true},
                                            {108, 0.25f}, {109, 0.625f}, {110, true}};

// The emitter, which every shape begins with.
const Lines kEmitterLines = {"EmissionRate: 12.000000",
                             "Angle: 0.500000",
                             "Speed: 2.000000",
                             "ParAcc: 0.250000",
                             "AccDir: 0.000000, 1.000000, 0.000000",
                             "Acc: 1.500000",
                             "TTL: 2.500000",
                             "ColorMin: -16711936",
                             "ColorMax: -65536",
                             "ScaleMin: 0.500000",
                             "ScaleMax: 1.500000",
                             "RotMin: 0.100000",
                             "RotMax: 0.200000",
                             "IsSurface: 1",
                             "IsBind: 0",
                             "IsDrag: 1",
                             "DragPow: 2.000000",
                             "ParIniDir: 0.100000, 0.200000, 0.300000",
                             "IsUseHSVInterp: 1"};
// Ends after IsDrag: the binary form has no place for DragPow, ParIniDir and IsUseHSVInterp. The
// colours are the same bits that text prints as signed numbers; 0xFF00FF00 appears there as
// -16711936.
ByteBuilder EmitterBytes()
{
    return ByteBuilder()
        .Floats({12, 0.5f, 2, 0.25f, 0, 1, 0, 1.5f, 2.5f})
        .U32(0xFF00FF00)
        .U32(0xFFFF0000)
        .Floats({0.5f, 1.5f, 0.1f, 0.2f})
        .U8(1)
        .U8(0)
        .U8(1);
}
// Holds what both forms carry. Units change on the way: a TTL of 2.5 seconds is answered as 2500,
// and Angle, RotMin and RotMax come back in degrees.
const std::vector<Answer> kEmitterAnswers = {{201, 12.0f},
                                             {203, 0.5f * kRadToDeg},
                                             {204, 2.0f},
                                             {205, V3DVECTOR3(0, 1, 0)},
                                             {206, 1.5f},
                                             {207, 2500.0f},
                                             {208, 0xFF00FF00u},
                                             {209, 0xFFFF0000u},
                                             {210, 0.5f},
                                             {211, 1.5f},
                                             {212, 0.1f * kRadToDeg},
                                             {213, 0.2f * kRadToDeg},
                                             {215, true},
                                             {216, false},
                                             {217, true},
                                             {218, 0.25f}};
// Kept apart from the answers above because only text has these three lines. A binary row that
// asked for them would find values its file does not hold.
const std::vector<Answer> kEmitterTextAnswers = {
    {220, 2.0f}, {224, V3DVECTOR3(0.1f * kRadToDeg, 0.2f * kRadToDeg, 0.3f * kRadToDeg)}, {228, true}};

// Two affectors after the emitter: a move and a change of scale.
const Lines kAffectorLines = {"AffectorCount: 2",
                              "CtrlType: 100",
                              "StartTime: 0.500000",
                              "EndTime: 2.000000",
                              "Dir: 0.000000, 0.000000, 1.000000",
                              "Vel: 2.000000",
                              "Acc: 0.500000",
                              "CtrlType: 106",
                              "StartTime: 0.000000",
                              "EndTime: -1.000000",
                              "ScaleChage: 0.500000, 0.250000, 4.000000"};
// The count comes first, then for each affector its type, start, end and own values. Nothing gives
// the length of an affector, so the reader has to know each type to find the next one.
ByteBuilder AffectorBytes()
{
    return ByteBuilder().I32(2).I32(100).Floats({0.5f, 2, 0, 0, 1, 2, 0.5f}).I32(106).Floats({0, -1, 0.5f, 0.25f, 4});
}
void Affectors(V3DGFXElement& element)
{
    // The file has seconds and the property whole milliseconds, so 0.5 becomes 500 and 2.0 becomes
    // 2000. The end of -1 is a mark rather than a time and must come back as -1, not as -1000.
    EXPECT_EQ(element.GetAffectorProperty(GfxCtrlType::Move, 20000).ToInt(), 500);
    EXPECT_EQ(element.GetAffectorProperty(GfxCtrlType::Move, 20001).ToInt(), 2000);
    EXPECT_EQ(element.GetAffectorProperty(GfxCtrlType::Move, 10000).ToVector(), V3DVECTOR3(0, 0, 1));
    EXPECT_EQ(element.GetAffectorProperty(GfxCtrlType::Move, 10001).ToFloat(), 2.0f);
    EXPECT_EQ(element.GetAffectorProperty(GfxCtrlType::Move, 10002).ToFloat(), 0.5f);
    EXPECT_EQ(element.GetAffectorProperty(GfxCtrlType::ScaleChange, 20001).ToInt(), -1);
    EXPECT_EQ(element.GetAffectorProperty(GfxCtrlType::ScaleChange, 10000).ToFloat(), 0.5f);
    EXPECT_EQ(element.GetAffectorProperty(GfxCtrlType::ScaleChange, 10001).ToFloat(), 0.25f);
    EXPECT_EQ(element.GetAffectorProperty(GfxCtrlType::ScaleChange, 10002).ToFloat(), 4.0f);
}

/// A particle system of that type in the newest text, whose shape adds these lines.
RecordCase TextParticles(int type, const Lines& shape, const std::vector<Answer>& answers)
{
    // The lines of the shape stand between the emitter and the affectors. A shape that reads one
    // line too many or too few therefore spoils the affectors too, which is why every such row
    // checks them.
    return {type,
            73,
            Join({kSystemLines, kEmitterLines, shape, kAffectorLines}),
            {},
            Join({kSystemAnswers, kEmitterAnswers, kEmitterTextAnswers, answers}),
            Affectors};
}

// The counterpart for the binary form, with the same order of parts. The version 0 selects the
// bytes, and the answers that only text can give are left out.
RecordCase BinaryParticles(int type, const ByteBuilder& shape, const std::vector<Answer>& answers)
{
    ByteBuilder bytes = SystemBytes();
    bytes.Append(EmitterBytes().Build()).Append(shape.Build()).Append(AffectorBytes().Build());
    return {type, 0, {}, bytes, Join({kSystemAnswers, kEmitterAnswers, answers}), Affectors};
}

// A curve of three points in the key point that carries the curve of an emitter.
const Lines kCurveKeyLines = {"InterpolateMode: 0",
                              "TimeSpan: 800",
                              "Position: 0.000000, 0.000000, 0.000000",
                              "Color: -1",
                              "Scale: 1.000000",
                              "Direction: 0.000000, 0.000000, 0.000000, 1.000000",
                              "Rad_2D: 0.000000",
                              "CtrlMethodCount: 1",
                              "CtrlType: 110",
                              "StartTime: 0.000000",
                              "EndTime: -1.000000",
                              "CalcDir: 0",
                              "Count: 3",
                              "Pos: 0.000000, 0.000000, 0.000000",
                              "Pos: 1.000000, 0.000000, 0.000000",
                              "Pos: 1.000000, 2.000000, 0.000000"};
// Same key point as the lines above, but without CalcDir, which only text has. The six floats in
// one group are the scale of 1, the direction 0, 0, 0, 1 and the rotation of 0.
ByteBuilder CurveKeyBytes()
{
    return ByteBuilder()
        .I32(0)
        .I32(800)
        .Floats({0, 0, 0})
        .U32(0xFFFFFFFF)
        .Floats({1, 0, 0, 0, 1, 0})
        .I32(1)
        .I32(110)
        .Floats({0, -1})
        .I32(3)
        .Floats({0, 0, 0, 1, 0, 0, 1, 2, 0});
}
void CurveOfThree(V3DGFXElement& element)
{
    // This function takes the place of `Affectors` in the curve rows, so it has to call it itself
    // or the affectors behind the curve would go unchecked.
    Affectors(element);
    // Neither cast is checked at run time. They hold only for type 125, so this function must not
    // be given to a row of another type.
    auto& emitter = static_cast<V3DGFXCurveEmitter&>(*static_cast<V3DGFXParticleSystem&>(element).GetEmitter());
    EXPECT_EQ(emitter.GetCurveKeyPoint().GetTimeSpan(), 800u);
    // The list is indexed right below, so an empty one has to end the function here. Such an
    // assertion leaves only this helper; the test itself goes on with the next check.
    ASSERT_EQ(emitter.GetCurveKeyPoint().GetCtrls().size(), 1u);
    const auto samples =
        static_cast<const V3DGFXCtrlCurveMove&>(*emitter.GetCurveKeyPoint().GetCtrls()[0]).GetSamples();
    // Three points span two stretches of six steps each, which makes 2 * 6 + 1 = 13 samples. The
    // points of the file must therefore turn up unchanged at samples 0, 6 and 12.
    ASSERT_EQ(samples.size(), 13u);
    EXPECT_EQ(samples[0].vPos, V3DVECTOR3(0, 0, 0));
    EXPECT_EQ(samples[6].vPos, V3DVECTOR3(1, 0, 0));
    EXPECT_EQ(samples[12].vPos, V3DVECTOR3(1, 2, 0));
}

// Points come row by row, three to a row, each followed by its colour in hexadecimal without a
// prefix. The last digit of the colour numbers the points from 1 to 6, which reveals any change of
// order.
const Lines kGridLines = {"wNumber: 3",
                          "hNumber: 2",
                          "0.000000 0.000000 0.000000",
                          "dwColor: ff000001",
                          "1.000000 0.000000 0.000000",
                          "dwColor: ff000002",
                          "2.000000 0.000000 0.500000",
                          "dwColor: ff000003",
                          "0.000000 1.000000 0.000000",
                          "dwColor: ff000004",
                          "1.000000 1.000000 0.000000",
                          "dwColor: ff000005",
                          "2.000000 1.500000 0.000000",
                          "dwColor: ff000006",
                          "fGridSize: 0.750000"};
// Ends with the grid size, as in the older layout. Rows for the newer one append the offset
// themselves, so one builder serves both versions.
ByteBuilder GridBytes()
{
    ByteBuilder bytes;
    bytes.I32(3).I32(2);
    const float points[6][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0.5f}, {0, 1, 0}, {1, 1, 0}, {2, 1.5f, 0}};
    for (int i = 0; i < 6; ++i)
        bytes.Floats({points[i][0], points[i][1], points[i][2]}).U32(0xFF000001 + i);
    return bytes.F32(0.75f);
}
// Index 2 is the last point of the first row and index 5 the last of the second. These two stand
// out of the regular grid, by 0.5 in z and by 1.5 in y, so a transposed or shifted grid cannot
// pass.
void GridPoints(V3DGFXElement& element)
{
    const auto points = static_cast<V3DGFXGridDecal&>(element).GetPoints();
    // The loop and the lines below index up to 5, so a wrong size has to stop the function first.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[2].vPos, V3DVECTOR3(2, 0, 0.5f));
    EXPECT_EQ(points[5].vPos, V3DVECTOR3(2, 1.5f, 0));
    for (std::uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(points[i].color, 0xFF000001 + i);
}

// Shared by the text row of type 100 and the binary row of type 102. Ids 109 and 110 are added by
// each row, because the binary record has no such fields and leaves them false.
const std::vector<Answer> kDecalAnswers = {{100, 3.0f},  {101, 0.5f},  {102, true},  {103, true}, {104, true},
                                           {105, false}, {106, 0.25f}, {107, 0.75f}, {108, 3.0f}};

/// The light's colours are the three pure ones, which go through four floats unchanged.
const Lines kLightLines = {"LightType: 2",
                           "Diffuse: -16711936",
                           "Specular: -65536",
                           "Ambient: -16776961",
                           "Position: 1.000000, 2.000000, 3.000000",
                           "Direction: 0.000000, 1.000000, 0.000000",
                           "Range: 20.000000",
                           "FallOff: 0.500000",
                           "Attenuation0: 0.250000",
                           "Attenuation0: 0.125000",
                           "Attenuation0: 0.062500",
                           "Theta: 0.300000",
                           "Phi: 0.600000"};
// Text prints the colours as signed numbers; -16776961 is 0xFF0000FF, the blue of the ambient
// part. The three Attenuation0 lines answer as 108, 109 and 110 in their order, and halving values
// tell them apart.
const std::vector<Answer> kLightAnswers = {{100, 2},
                                           {101, 0xFF00FF00u},
                                           {102, 0xFFFF0000u},
                                           {103, 0xFF0000FFu},
                                           {104, V3DVECTOR3(1, 2, 3)},
                                           {105, V3DVECTOR3(0, 1, 0)},
                                           {106, 20.0f},
                                           {107, 0.5f},
                                           {108, 0.25f},
                                           {109, 0.125f},
                                           {110, 0.0625f},
                                           {111, 0.3f},
                                           {112, 0.6f}};

// Only the deviation is an angle and changes its unit. The ids run in the order of the record,
// with the floats before the whole numbers.
const std::vector<Answer> kLightningAnswers = {{100, 0.25f * kRadToDeg},
                                               {101, 3.5f},
                                               {102, 2.5f},
                                               {103, 0.125f},
                                               {104, 0.0625f},
                                               {105, 0.75f},
                                               {106, 0.5f},
                                               {107, 0.375f},
                                               {108, 2},
                                               {109, 3},
                                               {110, 150},
                                               {111, 4},
                                               {112, 5}};

// Leaves out Bind, which version 17 does not have. The row for version 73 adds that line itself
// and so can share the rest.
const Lines kTrailLines = {"OrgPos1: 1.000000, 2.000000, 3.000000",
                           "OrgPos2: 4.000000, 5.000000, 6.000000",
                           "EnableMat: 1",
                           "EnableOrgPos1: 0",
                           "EnableOrgPos2: 1",
                           "SegLife: 300"};
// EnableMat is the last of the three ids, 102, although it comes first in the record. The numbers
// are those of parameters: as a property, 100 is a position of the same element.
void TrailFeeds(V3DGFXElement& element)
{
    EXPECT_FALSE(element.IsParamEnable(100));
    EXPECT_TRUE(element.IsParamEnable(101));
    EXPECT_TRUE(element.IsParamEnable(102));
}

// The ids do not follow the record, where isappend comes before renderside: 200 is the side and
// 201 the append flag.
const std::vector<Answer> kAdvancedAnswers = {{200, 2}, {201, false}, {202, false}, {203, 400}, {204, true}};

std::vector<RecordCase> Cases()
{
    // File and action names go in as GBK bytes, the encoding the format uses, and several hold a
    // folder. They must pass through reading, the answer and writing byte for byte.
    const std::string soundPath = Gbk("火焰\\爆炸.wav");
    const std::string effectPath = Gbk("子\\火.gfx");
    const std::string modelPath = Gbk("剑.smd");
    const std::string action = Gbk("挥舞");
    const std::string refModel = Gbk("模型\\板.mox");
    // Rows for older versions hold only the lines of their time, and their answers include the
    // defaults for later fields. An arc of version 5 has a single Width, so 0.1 answers for all
    // three widths and each alpha is 1. From version 35 on it has three of each. `end() - 3` cuts
    // UseNormal, Normal and Filter, and `end() - 1` only Filter, whose default is 1. A new field
    // needs a row with it and a row just before its version.
    return {
        // Patches
        {100,
         73,
         {"Width: 1.500000", "Height: 0.250000", "RotFromView: 1", "GrndNormOnly: 1", "NoScale: 1", "NoScale: 0",
          "OrgPt: 0.250000", "OrgPt: 0.750000", "ZOffset: 3.000000", "MatchSurface: 1", "MaxExtent: 7.000000",
          "YawEffect: 1"},
         {},
         Join({kDecalAnswers, {{109, true}, {110, true}}})},
        {102,
         0,
         {},
         ByteBuilder().Floats({1.5f, 0.25f}).U8(1).U8(1).U8(1).U8(0).Floats({0.25f, 0.75f, 3}),
         Join({kDecalAnswers, {{109, false}, {110, false}}})},
        // Trails
        {110,
         17,
         kTrailLines,
         {},
         {{100, V3DVECTOR3(1, 2, 3)}, {101, V3DVECTOR3(4, 5, 6)}, {102, 300}, {103, false}},
         TrailFeeds},
        {110, 73, Join({kTrailLines, {"Bind: 1"}}), {}, {{103, true}}, TrailFeeds},
        {110,
         0,
         {},
         ByteBuilder().Floats({1, 2, 3, 4, 5, 6}).U8(1).U8(0).U8(1).I32(300).U8(1),
         {{100, V3DVECTOR3(1, 2, 3)}, {101, V3DVECTOR3(4, 5, 6)}, {102, 300}, {103, true}},
         TrailFeeds},
        {180,
         73,
         {"Pos: 1.000000, 2.000000, 3.000000", "Pos: 4.000000, 5.000000, 6.000000", "SegLife: 700", "Amp: 0.250000",
          "Amp: 0.500000", "Bind: 0", "EnableMat: 1", "EnablePos: 0", "EnablePos: 1"},
         {},
         {{100, V3DVECTOR3(1, 2, 3)}, {101, V3DVECTOR3(4, 5, 6)}, {102, 700}, {103, 0.25f}, {104, 0.5f}, {105, false}}},
        {180,
         0,
         {},
         ByteBuilder().Floats({1, 2, 3, 4, 5, 6}).I32(700).Floats({0.25f, 0.5f}).U8(0).U8(1).U8(0).U8(1),
         {{100, V3DVECTOR3(1, 2, 3)}, {101, V3DVECTOR3(4, 5, 6)}, {102, 700}, {103, 0.25f}, {104, 0.5f}, {105, false}},
         [](V3DGFXElement& element) {
             // The three bytes at the end of the record are 1, 0, 1, for the matrix and the two
             // positions, and they are asked for as 302, 300 and 301.
             EXPECT_TRUE(element.IsParamEnable(302));
             EXPECT_FALSE(element.IsParamEnable(300));
             EXPECT_TRUE(element.IsParamEnable(301));
         }},
        // Shapes
        {130, 73, kLightLines, {}, kLightAnswers},
        {130,
         0,
         {},
         ByteBuilder().I32(2).Floats(
             {0, 1, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 2, 3, 0, 1, 0, 20, 0.5f, 0.25f, 0.125f, 0.0625f, 0.3f, 0.6f}),
         kLightAnswers},
        {140,
         13,
         {"Radius: 2.500000", "Height: 1.500000", "Pitch: 0.250000"},
         {},
         {{100, 2.5f}, {101, 1.5f}, {102, 0.25f * kRadToDeg}, {103, 0}, {104, false}, {106, true}}},
        {140,
         14,
         {"Radius: 2.500000", "Height: 1.500000", "Pitch: 0.250000", "Sects: 12", "NoRadScale: 1", "NoHeiScale: 0"},
         {},
         {{103, 12}, {104, true}, {105, false}, {106, true}}},
        {140,
         73,
         {"Radius: 2.500000", "Height: 1.500000", "Pitch: 0.250000", "Sects: 12", "NoRadScale: 0", "NoHeiScale: 1",
          "OrgAtCenter: 0"},
         {},
         {{104, false}, {105, true}, {106, false}}},
        {140, 0, {}, ByteBuilder().Floats({2.5f, 1.5f, 0.25f}), {{100, 2.5f}, {101, 1.5f}, {102, 0.25f * kRadToDeg}}},
        {190, 73, {"Coeff: 2.500000", "height: 0.750000"}, {}, {{100, 2.5f}, {101, 0.75f}}},
        {190, 0, {}, ByteBuilder().Floats({2.5f, 0.75f}), {{100, 2.5f}, {101, 0.75f}}},
        // Arcs
        {150,
         5,
         Join({kNoiseLines,
               {"StartPos: 1.000000, 2.000000, 3.000000", "EndPos: 4.000000, 5.000000, 6.000000", "Segs: 8",
                "LightNum: 2", "WaveLen: 1.500000", "Interval: 120", "Width: 0.100000", "Amplitude: 0.700000",
                "Pos1Enable: 1", "Pos2Enable: 0"}}),
         {},
         {{106, 0.1f}, {107, 0.1f}, {108, 0.1f}, {109, 1.0f}, {110, 1.0f}, {111, 1.0f}, {112, 0.7f}, {113, false}}},
        {150,
         35,
         Join({kNoiseLines, Lines(kArcLines.begin(), kArcLines.end() - 3)}),
         {},
         {{106, 0.1f}, {107, 0.2f}, {108, 0.15f}, {109, 0.3f}, {110, 0.4f}, {111, 0.35f}, {113, false}}},
        {150, 73, Join({kNoiseLines, kArcLines}), {}, Join({kNoiseAnswers, kArcAnswers}), ArcFeeds},
        {150, 0, {}, ArcBytes(), Join({kNoiseAnswers, kArcAnswers}), ArcFeeds},
        {152,
         73,
         Join({kNoiseLines,
               kArcLines,
               {"isappend: 0", "renderside: 2", "istaildisappear: 0", "vertslife: 400", "tailfadeout: 1"}}),
         {},
         Join({kNoiseAnswers, kArcAnswers, kAdvancedAnswers}),
         ArcFeeds},
        {152,
         0,
         {},
         ArcBytes().U8(0).I32(2).U8(0).I32(400).U8(1),
         Join({kNoiseAnswers, kArcAnswers, kAdvancedAnswers}),
         ArcFeeds},
        {151,
         73,
         {"Deviation: 0.250000", "StepMin: 2.500000", "StepMax: 3.500000", "WidthStart: 0.125000", "WidthEnd: 0.062500",
          "AlphaStart: 0.750000", "AlphaEnd: 0.500000", "StrokeAmp: 0.375000", "MaxSteps: 2", "MaxBranches: 3",
          "Interval: 150", "PerBolts: 4", "Circles: 5"},
         {},
         kLightningAnswers},
        {151,
         0,
         {},
         ByteBuilder()
             .Floats({0.25f, 2.5f, 3.5f, 0.125f, 0.0625f, 0.75f, 0.5f, 0.375f})
             .I32(2)
             .I32(3)
             .I32(150)
             .I32(4)
             .I32(5),
         kLightningAnswers},
        // Companions
        {160,
         30,
         {"ModelPath: " + modelPath, "ModelActName: " + action, "AlphaCmp: 1"},
         {},
         {{100, modelPath.c_str()}, {101, action.c_str()}, {102, 1}, {103, true}, {104, false}}},
        {160,
         73,
         {"ModelPath: " + modelPath, "ModelActName: " + action, "Loops: 3", "AlphaCmp: 0", "WriteZ: 1"},
         {},
         {{100, modelPath.c_str()}, {101, action.c_str()}, {102, 3}, {103, false}, {104, true}}},
        {160,
         0,
         {},
         ByteBuilder().String(modelPath).String(action).I32(3).U8(1),
         {{100, modelPath.c_str()}, {101, action.c_str()}, {102, 3}, {103, true}, {104, false}}},
        {170,
         73,
         {"Path: " + soundPath, "SoundVer: 1", "Force2D: 1", "IsLoop: 0", "Volume: 80", "MinDist: 3.000000",
          "MaxDist: 40.000000"},
         {},
         {{100, true}, {101, false}, {102, 80}, {103, 3.0f}, {104, 40.0f}, {105, soundPath.c_str()}}},
        {170,
         0,
         {},
         ByteBuilder().String(soundPath).I32(1).U8(1).U8(0).I32(80).Floats({3, 40}),
         {{100, true}, {101, false}, {102, 80}, {103, 3.0f}, {104, 40.0f}, {105, soundPath.c_str()}}},
        {200, 46, {"GfxPath: " + effectPath}, {}, {{100, effectPath.c_str()}, {101, false}, {102, false}}},
        {200,
         73,
         {"GfxPath: " + effectPath, "OutColor: 1", "LoopFlag: 0"},
         {},
         {{100, effectPath.c_str()}, {101, true}, {102, false}}},
        {200, 0, {}, ByteBuilder().String(effectPath), {{100, effectPath.c_str()}, {101, false}}},
        // Grids
        {210, 59, kGridLines, {}, {{100, 3}, {101, 2}, {102, 0.75f}, {103, 0.0f}}, GridPoints},
        {211, 73, Join({kGridLines, {"fZOffset: 0.250000"}}), {}, {{102, 0.75f}, {103, 0.25f}}, GridPoints},
        {210, 0, {}, GridBytes().F32(0.25f), {{100, 3}, {101, 2}, {102, 0.75f}, {103, 0.25f}}, GridPoints},
        {150,
         38,
         Join({kNoiseLines, Lines(kArcLines.begin(), kArcLines.end() - 3)}),
         {},
         {{111, 0.35f}, {113, false}, {114, V3DVECTOR3()}, {115, 1}}},
        {150, 72, Join({kNoiseLines, Lines(kArcLines.begin(), kArcLines.end() - 1)}), {}, {{113, true}, {115, 1}}},
        {152,
         0,
         {},
         ArcBytes().U8(0).I32(2),
         Join({kNoiseAnswers, kArcAnswers, {{200, 2}, {201, false}, {202, true}, {203, 1000}, {204, false}}}),
         ArcFeeds,
         67},
        {160, 18, {"ModelPath: " + modelPath}, {}, {{100, modelPath.c_str()}, {101, ""}, {102, 1}, {103, false}}},
        {160,
         28,
         {"ModelPath: " + modelPath, "ModelActName: " + action},
         {},
         {{101, action.c_str()}, {102, 1}, {103, false}}},
        {200, 55, {"GfxPath: " + effectPath, "OutColor: 1"}, {}, {{101, true}, {102, false}}},
        {210, 0, {}, GridBytes(), {{102, 0.75f}, {103, 0.0f}}, GridPoints, 59},
        // Particles
        TextParticles(120, {}, {}),
        TextParticles(121, {"AreaSize: 1.000000, 2.000000, 3.000000"}, {{214, V3DVECTOR3(1, 2, 3)}}),
        TextParticles(122, {"RefModel: " + refModel, "UseNormal: 1", "PerpToNormal: 0"},
                      {{221, refModel.c_str()}, {222, true}, {223, false}}),
        TextParticles(123, {"AreaSize: 1.000000, 2.000000, 3.000000", "IsAvgGen: 1", "AlphaSeg: 6", "BetaSeg: 4"},
                      {{214, V3DVECTOR3(1, 2, 3)}, {229, true}, {230, 6}, {231, 4}}),
        TextParticles(124, {"AreaSize: 3.000000, 2.000000, 1.000000"}, {{214, V3DVECTOR3(3, 2, 1)}}),
        [&] {
            // The row is built like the other shapes, with the key point of the curve at the end
            // of the shape's own lines. A lambda is used because `more` has to be exchanged after
            // the helper has filled it in.
            RecordCase curve = TextParticles(
                125, Join({{"Radius: 0.500000", "IsAvgGen: 1", "AvgGenSeg: 5", "IsAvgGenSeq: 0"}, kCurveKeyLines}),
                {{219, 0.5f}, {225, true}, {226, 5}, {227, false}});
            curve.more = CurveOfThree;
            return curve;
        }(),
        BinaryParticles(120, {}, {}),
        BinaryParticles(121, ByteBuilder().Floats({1, 2, 3}), {{214, V3DVECTOR3(1, 2, 3)}}),
        BinaryParticles(122,
                        // Lines within a binary file end with a bare LF.
                        ByteBuilder().Text("RefModel: " + refModel + "\nUseNormal: 1\nPerpToNormal: 0\n"),
                        {{221, refModel.c_str()}, {222, true}, {223, false}}),
        BinaryParticles(123, ByteBuilder().Floats({1, 2, 3}), {{214, V3DVECTOR3(1, 2, 3)}, {229, false}}),
        [&] {
            // The curve's key point follows directly on the four values of the shape. `more` is
            // replaced here as well, since the helper sets the check for plain affectors.
            RecordCase curve =
                BinaryParticles(125, ByteBuilder().F32(0.5f).U8(1).I32(5).U8(0).Append(CurveKeyBytes().Build()),
                                {{219, 0.5f}, {225, true}, {226, 5}, {227, false}});
            curve.more = CurveOfThree;
            return curve;
        }(),
    };
}

class ElementRecord : public GfxTest {
protected:
    // Gives back null when the effect refuses the file, so every caller has to test the pointer
    // before it touches an element. The file exists only in memory, under a made-up name.
    std::unique_ptr<V3DGFXEx> Read(ByteView bytes)
    {
        MemoryFile file(bytes, "fire.gfx");
        auto pEffect = std::make_unique<V3DGFXEx>();
        return pEffect->Load(&m_rig.Device(), &file) ? std::move(pEffect) : nullptr;
    }
};

TEST_F(ElementRecord, EveryTypeReadsAndWritesTheLayoutOfItsRecordInEachForm)
{
    for (const RecordCase& row : Cases()) {
        // The version alone decides the form throughout the loop. A row with version 0 has no use
        // for its lines, and a row of text has none for its bytes.
        const bool bText = row.version != 0;
        const Bytes file = bText ? ToBytes(effect_fixture::Text(row.type, row.version, row.text))
                                 : effect_fixture::Binary(row.type, row.binary, row.binaryVersion);
        const std::string where =
            std::to_string(row.type) + (bText ? " text " + std::to_string(row.version) : " binary");
        const auto pEffect = Read(file);
        // Without an effect there is nothing to ask, so the test ends here for the remaining rows
        // too. The log goes into the message because the reason for the refusal is written there.
        ASSERT_TRUE(pEffect) << where << "\n" << m_log.Text();
        V3DGFXElement& element = *pEffect->GetElement(0);
        // Name and texture belong to the header in front of the record. If they are right, a
        // failure further down lies in the record itself.
        EXPECT_EQ(std::string(element.GetName().c_str()), effect_fixture::ElementName()) << where;
        EXPECT_EQ(std::string(element.GetProperty(kGfxPropTexFile).ToText().c_str()), effect_fixture::TextureName())
            << where;
        for (const Answer& answer : row.answers)
            ExpectAnswer(element, answer, where);
        if (row.more)
            row.more(element);

        // The effect is written in the form and version it was read from. A newer version would
        // add lines that the file does not have, and the comparison would fail for a correct
        // element.
        const Bytes written = bText ? EncodeEffect(*pEffect, Record::Form::Text, row.version)
                                    : EncodeEffect(*pEffect, Record::Form::Binary, row.binaryVersion);
        // Comparing whole files also covers what no answer asks for, along with the order of
        // fields, the formatting of numbers and the track that follows the record.
        EXPECT_EQ(ToText(written), ToText(file)) << where;
    }
}

TEST_F(ElementRecord, ACloneOfEveryTypeWritesTheRecordOfItsOriginal)
{
    for (const RecordCase& row : Cases()) {
        const bool bText = row.version != 0;
        const Bytes file = bText ? ToBytes(effect_fixture::Text(row.type, row.version, row.text))
                                 : effect_fixture::Binary(row.type, row.binary, row.binaryVersion);
        const auto pEffect = Read(file);
        ASSERT_TRUE(pEffect) << row.type;
        // Only the clone is written. A field that cloning leaves out keeps its default, and since
        // the rows mostly use values other than defaults, the two files then differ.
        const auto pClone = pEffect->Clone();
        const Bytes written = bText ? EncodeEffect(*pClone, Record::Form::Text, row.version)
                                    : EncodeEffect(*pClone, Record::Form::Binary, row.binaryVersion);
        // Any answers would repeat the test above, so the file is the only measure here.
        EXPECT_EQ(ToText(written), ToText(file)) << row.type << (bText ? " text " : " binary ") << row.version;
    }
}

TEST_F(ElementRecord, ANegativeCountOfAffectorsMeansNone)
{
    // The track behind the count is read in its place: it starts at 20.
    std::string text = effect_fixture::Text(120, 73, Join({kSystemLines, kEmitterLines, {"AffectorCount: -1"}}));
    // The search finds the start of the track because this file has no affectors, whose StartTime
    // lines would come earlier. The 12 is the length of the text that is replaced. A start of 0
    // would prove nothing, as a track that was never read could also answer 0.
    text.replace(text.find("StartTime: 0"), 12, "StartTime: 20");
    ByteBuilder binary = SystemBytes();
    binary.Append(EmitterBytes().Build()).I32(-1);
    // The fixture puts the track behind the record: four bytes for its start and four for its
    // count of key points. That is why the start begins 8 bytes before the end of the file.
    Bytes binaryFile = effect_fixture::Binary(120, binary);
    binaryFile[binaryFile.size() - 8] = 20; // the low byte of the track's start, before its count of key points

    for (const Bytes& file : {ToBytes(text), binaryFile}) {
        const auto pEffect = Read(file);
        ASSERT_TRUE(pEffect) << m_log.Text();
        const V3DGFXElement& system = *pEffect->GetElement(0);
        EXPECT_FALSE(system.HasAffector(GfxCtrlType::Move));
        // A reader that took the count for anything but zero would use up the bytes of the track,
        // and the start would not come out as 20.
        EXPECT_EQ(system.GetKeyPointSet().GetStartTime(), 20u);
    }
}

TEST_F(ElementRecord, AnAffectorOfUnknownTypeRefusesTheEffectForWhatFollowsItCannotBeFound)
{
    // An affector has no length in the file. With type 99 the reader cannot tell how many lines or
    // bytes belong to it, so nothing after it can be located and the whole effect has to be
    // refused.
    const Lines unknown = {"AffectorCount: 1", "CtrlType: 99", "StartTime: 0.000000", "EndTime: -1.000000"};
    EXPECT_FALSE(Read(ToBytes(effect_fixture::Text(120, 73, Join({kSystemLines, kEmitterLines, unknown})))));
    ByteBuilder binary = SystemBytes();
    // Same content as the text: one affector of type 99 that starts at 0 and has an end of -1.
    binary.Append(EmitterBytes().Build()).I32(1).I32(99).Floats({0, -1});
    EXPECT_FALSE(Read(effect_fixture::Binary(120, binary)));
}

/// Two paraboloids: the dummy "甲", to which "乙" is bound, with a value of its own on every line of its header.
struct HeaderCase {
    int version; ///< 0 for the binary form
    // Asked of the second element, the one with values of its own. The first keeps mostly plain
    // values and is there to be referred to.
    std::vector<Answer> answers;
};

// Builds the file a given version would have. Each line carries the version that introduced it,
// and the order of the table is the order in the file, not that of the versions: the line from 57
// stands between those from 22 and 9.
std::string TwoElementsText(int version)
{
    const std::string first = Gbk("甲"), second = Gbk("乙"), texture = effect_fixture::TextureName();
    const std::pair<int, std::string> lines[] = {
        {0, "GFXELEMENTID: 190"},   {0, "Name: " + first},   {0, "SrcBlend: 5"},         {0, "DestBlend: 2"},
        {0, "RepeatCount: 1"},      {0, "RepeatDelay: 0"},   {0, "TexFile: "},           {4, "BindEle: "},
        {8, "ZEnable: 1"},          {22, "MatchGrnd: 0"},    {57, "GroundHeight: 0"},    {9, "TexRow: 1"},
        {9, "TexCol: 1"},           {9, "TexInterval: 50"},  {28, "Priority: 4"},        {32, "IsDummy: 1"},
        {32, "DummyEle: "},         {33, "Warp: 0"},         {34, "TileMode: 0"},        {34, "TexSpeed: 0.000000"},
        {34, "TexSpeed: 0.000000"}, {41, "UReverse: 0"},     {41, "VReverse: 0"},        {41, "UVExchg: 0"},
        {45, "RenderLayer: 0"},     {58, "NoDownSample: 0"}, {0, "Coeff: 1.000000"},     {0, "height: 0.000000"},
        {0, "StartTime: 0"},        {0, "KEYPOINTCOUNT: 0"},

        {0, "GFXELEMENTID: 190"},   {0, "Name: " + second},  {0, "SrcBlend: 2"},         {0, "DestBlend: 4"},
        {0, "RepeatCount: 3"},      {0, "RepeatDelay: 40"},  {0, "TexFile: " + texture}, {4, "BindEle: " + first},
        {8, "ZEnable: 0"},          {22, "MatchGrnd: 1"},    {57, "GroundHeight: 0"},    {9, "TexRow: 2"},
        {9, "TexCol: 4"},           {9, "TexInterval: 70"},  {28, "Priority: 3"},        {32, "IsDummy: 0"},
        {32, "DummyEle: " + first}, {33, "Warp: 1"},         {34, "TileMode: 0"},        {34, "TexSpeed: 0.500000"},
        {34, "TexSpeed: 0.250000"}, {41, "UReverse: 1"},     {41, "VReverse: 0"},        {41, "UVExchg: 1"},
        {45, "RenderLayer: 6"},     {58, "NoDownSample: 1"}, {0, "Coeff: 1.000000"},     {0, "height: 0.000000"},
        {0, "StartTime: 0"},        {0, "KEYPOINTCOUNT: 0"},
    };
    std::string text = effect_fixture::Text(190, version, {"Coeff: 1.000000", "height: 0.000000"});
    // Everything before the count of elements is taken from the fixture's file for a single
    // element. The count is replaced by 2 and the fixture's own element is cut off.
    text = text.substr(0, text.find("GFXELEMENTCOUNT: 1")) + "GFXELEMENTCOUNT: 2\r\n";
    // For version 8 the lines from 4 and 8 are in, so BindEle and ZEnable are written, while
    // TexRow, from 9, is left out. Lines end in CR LF, as the comparison with the written file
    // requires.
    for (const auto& [since, line] : lines) {
        if (version >= since)
            text += line + "\r\n";
    }
    return text;
}

Bytes TwoElementsBinary()
{
    const std::string first = Gbk("甲"), second = Gbk("乙");
    // Serves only as the source of the effect's header. The 56 bytes taken from it end just before
    // the count of elements, which is then written as 2.
    const Bytes one = effect_fixture::Binary(190, ByteBuilder().Floats({1, 0}));
    ByteBuilder file;
    // The header of the effect, up to its count of elements.
    file.Append(ByteView(one).first(56)).I32(2);
    // Strings, flags of one byte and whole numbers alternate without labels, so each value must
    // have the right width and place. The binary form has no room for the ground flags, the
    // reversals, the exchange of u and v or the down-sampling flag.
    file.I32(190).String(first).I32(5).I32(2).I32(1).I32(0).String("").String("").U8(1).I32(1).I32(1).I32(50);
    file.I32(4).U8(1).String("").U8(0).U8(0).Floats({0, 0}).I32(0).Floats({1, 0}).I32(0).I32(0);
    // The second element repeats the layout with other values, including the name of the first in
    // both places where an element can refer to another.
    file.I32(190).String(second).I32(2).I32(4).I32(3).I32(40).String(effect_fixture::TextureName()).String(first);
    file.U8(0).I32(2).I32(4).I32(70).I32(3).U8(0).String(first).U8(1).U8(0).Floats({0.5f, 0.25f}).I32(6);
    // The record of the paraboloid, two floats, is followed by a track that starts at 0 and has no
    // key points.
    return file.Floats({1, 0}).I32(0).I32(0);
}

TEST_F(ElementRecord, TheCommonHeaderIsReadAndWrittenAsItIsLaidOutInEachVersion)
{
    const std::string first = Gbk("甲");
    // Fields that are in the file from version 0 on and in the binary form, so every row asks for
    // them. The two blend factors of the file are answered as one number.
    const std::vector<Answer> always = {{kGfxPropBlend, 103},
                                        {kGfxPropTexFile, effect_fixture::TextureName()},
                                        {kGfxPropRepeatCount, 3},
                                        {kGfxPropRepeatDelay, 40}};
    // Asked for from version 9 on. The rows for 3 and 8 check the defaults of single ones among
    // them instead: one texture row and an interval of 50.
    const std::vector<Answer> fromNine = {{kGfxPropTexRow, 2}, {kGfxPropTexCol, 4}, {kGfxPropTexInterval, 70}};
    // The binary form and text of version 56 both hold these. The latest of them in text is
    // RenderLayer, from version 45.
    const std::vector<Answer> inBoth = {
        {kGfxPropBindEle, first.c_str()}, {kGfxPropZEnable, false},          {kGfxPropPriority, 3},
        {kGfxPropIsDummy, false},         {kGfxPropDummyEle, first.c_str()}, {kGfxPropWarp, true},
        {kGfxPropTileMode, false},        {kGfxPropTexSpeedU, 0.5f},         {kGfxPropTexSpeedV, 0.25f},
        {kGfxPropRenderLayer, 6}};
    // GroundHeight and NoDownSample, from 57 and 58, are the reason why version 56 cannot use this
    // list and names its own two answers.
    const std::vector<Answer> textOnly = {{kGfxPropMatchGround, true}, {kGfxPropGroundHeight, false},
                                          {kGfxPropUReverse, true},    {kGfxPropVReverse, false},
                                          {kGfxPropUVExchange, true},  {kGfxPropNoDownSample, true}};
    // The binary file does not store these fields. The element must answer false for them,
    // although the text form of the same effect sets all four.
    const std::vector<Answer> binaryOnly = {{kGfxPropMatchGround, false},
                                            {kGfxPropUReverse, false},
                                            {kGfxPropUVExchange, false},
                                            {kGfxPropNoDownSample, false}};
    // Versions 3 and 8 lie on either side of BindEle and ZEnable, and 8 lies just before the
    // texture rows and columns. 56 lies just before GroundHeight, 73 has every line, and 0 stands
    // for binary.
    const HeaderCase cases[] = {
        {3, Join({always, {{kGfxPropBindEle, ""}, {kGfxPropZEnable, true}, {kGfxPropTexRow, 1}}})},
        {8, Join({always, {{kGfxPropBindEle, first.c_str()}, {kGfxPropZEnable, false}, {kGfxPropTexInterval, 50}}})},
        {56, Join({always, fromNine, inBoth, {{kGfxPropMatchGround, true}, {kGfxPropNoDownSample, false}}})},
        {73, Join({always, fromNine, inBoth, textOnly})},
        {0, Join({always, fromNine, inBoth, binaryOnly})},
    };
    for (const HeaderCase& row : cases) {
        const Bytes file = row.version != 0 ? ToBytes(TwoElementsText(row.version)) : TwoElementsBinary();
        const std::string where = row.version != 0 ? "text " + std::to_string(row.version) : "binary";
        const auto pEffect = Read(file);
        ASSERT_TRUE(pEffect) << where << "\n" << m_log.Text();
        // The second element is asked for by its index below, so a wrong count must end the test
        // first.
        ASSERT_EQ(pEffect->GetElementCount(), 2) << where;
        EXPECT_EQ(std::string(pEffect->GetElement(1)->GetName().c_str()), Gbk("乙")) << where;
        // The first element is marked as a dummy in the file, but text has that line only from
        // version 32. Before that it reads as an ordinary element; the binary form always carries
        // the flag.
        EXPECT_EQ(pEffect->GetElement(0)->GetProperty(kGfxPropIsDummy).ToBool(), row.version == 0 || row.version >= 32)
            << where;
        for (const Answer& answer : row.answers)
            ExpectAnswer(*pEffect->GetElement(1), answer, where);

        const Bytes written = row.version != 0 ? EncodeEffect(*pEffect, Record::Form::Text, row.version)
                                               : EncodeEffect(*pEffect, Record::Form::Binary);
        // Writing must leave out just the lines the version does not know. Both elements and the
        // references between them by name are compared along with the header.
        EXPECT_EQ(ToText(written), ToText(file)) << where;
    }
}

} // namespace
