/*
 * Checks the layout of key point records by reading a complete one in text and in binary form,
 * asking the result for its properties and saving it again, which must give back the same bytes.
 * AllControllers is the source for both forms: KeyPointText and KeyPointBinary wrap its entries in
 * matching heads and time windows, and ExpectKeyPoint walks the same list beside the loaded
 * controllers, so its order and length matter. Records of older versions go a shorter way, from a
 * controller's text to ExpectAnswers, with no writing back.
 */
#include "gfx/controllers/V3DGFXCtrlCurveMove.h"
#include "gfx/keypoints/V3DGFXKeyPoint.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MemoryFile.h"

#include <gtest/gtest.h>

namespace {

// Records hold angular speeds in radians and the properties answer in degrees, so 0.5 is expected
// as about 28.65.
constexpr float kRadToDeg = 57.295776f;

/// What a controller must answer: a property id and its value as a float, or the colour or int it holds.
struct CtrlAnswer {
    int id;
    // A double holds a 32-bit colour such as 0xFF0000FF exactly, which a float cannot.
    double value;
};

// Both forms describe the same controller and share one set of answers, so a value changed in one
// place has to change in the others.
struct CtrlCase {
    GfxCtrlType type;
    std::vector<std::string> lines; ///< after "CtrlType" and the time window
    ByteBuilder binary;             ///< after the type and the time window
    std::vector<CtrlAnswer> answers;
};

/// Every type of controller, each with its own values, from the layout of its record.
std::vector<CtrlCase> AllControllers()
{
    // ExpectKeyPoint picks entries 0, 2, 3, 4 and 10 by index, so a new entry belongs at the end,
    // and the count of 13 in both heads has to follow. Floats carry six decimals and colours are
    // signed decimals, since the saved text is compared exactly: 0xFF00FF00 is -16711936. In the
    // two types with targets, the first target answers as 10002 with its span as 10007, the second
    // as 10003 and 10008. The binary form of CurveMove has no counterpart to the CalcDir line.
    return {
        {GfxCtrlType::Move,
         {"Dir: 0.000000, 0.000000, 1.000000", "Vel: 2.000000", "Acc: 0.500000"},
         ByteBuilder().Floats({0, 0, 1, 2, 0.5f}),
         {{10001, 2}, {10002, 0.5}}},
        {GfxCtrlType::SelfRotate,
         {"Vel: 0.500000", "Acc: 0.250000"},
         ByteBuilder().Floats({0.5f, 0.25f}),
         {{10000, 0.5 * kRadToDeg}, {10001, 0.25 * kRadToDeg}}},
        {GfxCtrlType::AxisRotate,
         {"Pos: 1.000000, 2.000000, 3.000000", "Axis: 0.000000, 1.000000, 0.000000", "Vel: 0.500000", "Acc: 0.250000"},
         ByteBuilder().Floats({1, 2, 3, 0, 1, 0, 0.5f, 0.25f}),
         {{10002, 0.5 * kRadToDeg}, {10003, 0.25 * kRadToDeg}}},
        {GfxCtrlType::AxisRevolve,
         {"Pos: 3.000000, 2.000000, 1.000000", "Axis: 1.000000, 0.000000, 0.000000", "Vel: 0.750000", "Acc: 0.125000"},
         ByteBuilder().Floats({3, 2, 1, 1, 0, 0, 0.75f, 0.125f}),
         {{10002, 0.75 * kRadToDeg}, {10003, 0.125 * kRadToDeg}}},
        {GfxCtrlType::Centrifugal,
         {"Pos: 1.000000, 2.000000, 3.000000", "Vel: 2.000000", "Acc: 0.500000"},
         ByteBuilder().Floats({1, 2, 3, 2, 0.5f}),
         {{10001, 2}, {10002, 0.5}}},
        {GfxCtrlType::ColorChange,
         {"ColorDelta: 10, -20, 30, -40"},
         ByteBuilder().I32(10).I32(-20).I32(30).I32(-40),
         {{10000, 10}, {10001, -20}, {10002, 30}, {10003, -40}}},
        {GfxCtrlType::ScaleChange,
         {"ScaleChage: 0.500000, 0.250000, 4.000000"},
         ByteBuilder().Floats({0.5f, 0.25f, 4}),
         {{10000, 0.5}, {10001, 0.25}, {10002, 4}}},
        {GfxCtrlType::NoiseColor,
         {"BufLen: 64", "Amplitude: 3.000000", "WaveLen: 2", "Persistence: 0.500000", "OctaveNum: 4",
          "BaseColor: -16711936"},
         ByteBuilder().I32(64).F32(3).I32(2).F32(0.5f).I32(4).U32(0xFF00FF00),
         {{10000, 64}, {10001, 3}, {10002, 2}, {10003, 0.5}, {10004, 4}, {10005, 0xFF00FF00u}}},
        {GfxCtrlType::ColorTrans,
         {"Color: -16776961", "Count: 2", "Color: -16711936", "TimeSpan: 100.000000", "Color: -65536",
          "TimeSpan: 200.000000"},
         ByteBuilder().U32(0xFF0000FF).I32(2).U32(0xFF00FF00).F32(100).U32(0xFFFF0000).F32(200),
         {{10000, 0xFF0000FFu}, {10001, 2}, {10002, 0xFF00FF00u}, {10007, 100}, {10003, 0xFFFF0000u}, {10008, 200}}},
        {GfxCtrlType::NoiseScale,
         {"BufLen: 32", "Amplitude: 1.500000", "WaveLen: 3", "Persistence: 0.250000", "OctaveNum: 2"},
         ByteBuilder().I32(32).F32(1.5f).I32(3).F32(0.25f).I32(2),
         {{10000, 32}, {10001, 1.5}, {10002, 3}, {10003, 0.25}, {10004, 2}}},
        {GfxCtrlType::CurveMove,
         {"CalcDir: 1", "Count: 3", "Pos: 0.000000, 0.000000, 0.000000", "Pos: 1.000000, 0.000000, 0.000000",
          "Pos: 1.000000, 2.000000, 0.000000"},
         ByteBuilder().I32(3).Floats({0, 0, 0, 1, 0, 0, 1, 2, 0}),
         {}},
        {GfxCtrlType::ScaleTrans,
         {"Scale: 1.000000", "Count: 2", "Scale: 2.000000", "TimeSpan: 100.000000", "Scale: 3.000000",
          "TimeSpan: 200.000000"},
         ByteBuilder().F32(1).I32(2).Floats({2, 100, 3, 200}),
         {{10000, 1}, {10001, 2}, {10002, 2}, {10007, 100}, {10003, 3}, {10008, 200}}},
        {GfxCtrlType::NoiseBase,
         {"BufLen: 16", "Amplitude: 2.500000", "WaveLen: 5", "Persistence: 0.750000", "OctaveNum: 6"},
         ByteBuilder().I32(16).F32(2.5f).I32(5).F32(0.75f).I32(6),
         {{10000, 16}, {10001, 2.5}, {10002, 5}, {10003, 0.75}, {10004, 6}}},
    };
}

// KeyPointBinary holds the same values in the same order. The direction is written x, y, z, w and
// has unit length: 0.36 + 0.64 = 1.
const std::vector<std::string> kKeyPointLines = {
    "InterpolateMode: 2", "TimeSpan: 500",      "Position: 1.000000, 2.000000, 3.000000",
    "Color: -16711936",   "Scale: 1.500000",    "Direction: 0.600000, 0.000000, 0.000000, 0.800000",
    "Rad_2D: 0.250000",   "CtrlMethodCount: 13"};

std::string KeyPointText()
{
    // The mark stands once, before the whole record, and is not repeated for the controllers
    // inside it.
    std::string text = "MOXT";
    for (const std::string& line : kKeyPointLines)
        text += line + "\r\n";
    for (const CtrlCase& ctrl : AllControllers()) {
        text += "CtrlType: " + std::to_string(static_cast<int>(ctrl.type)) + "\r\n";
        // The window is in seconds here and is answered in milliseconds, as 500 and 2000.
        text += "StartTime: 0.500000\r\nEndTime: 2.000000\r\n";
        for (const std::string& line : ctrl.lines)
            text += line + "\r\n";
    }
    return text;
}

Bytes KeyPointBinary()
{
    ByteBuilder bytes;
    // Binary values carry no names, so their order and width are the whole layout. The last six
    // floats are the scale, the four parts of the direction and the 2D angle.
    bytes.Text("MOXB").I32(2).I32(500).Floats({1, 2, 3}).U32(0xFF00FF00).Floats({1.5f, 0.6f, 0, 0, 0.8f, 0.25f});
    bytes.I32(13);
    for (const CtrlCase& ctrl : AllControllers())
        bytes.I32(static_cast<int>(ctrl.type)).Floats({0.5f, 2}).Append(ctrl.binary.Build());
    return bytes;
}

void ExpectAnswers(const V3DGFXKeyPointCtrl& ctrl, const std::vector<CtrlAnswer>& answers, const std::string& where)
{
    for (const auto& [id, value] : answers) {
        const GFX_PROPERTY actual = ctrl.GetProperty(id);
        // A failed ASSERT leaves only this helper: the remaining answers are skipped, but the
        // caller carries on.
        ASSERT_FALSE(actual.IsEmpty()) << where << " id " << id;
        // The tolerance grows with the value: 42.97 degrees may be off by 0.0043, but 0.5 only by
        // 0.0001. Other types are compared as 32 bits. The step through a 64-bit integer turns -20
        // into 0xFFFFFFEC, where converting a negative double straight to unsigned would be
        // undefined.
        if (actual.GetType() == GfxValueType::Float)
            EXPECT_NEAR(actual.ToFloat(), value, 1e-4 * std::max(1.0, std::abs(value))) << where << " id " << id;
        else
            EXPECT_EQ(actual.ToUnsigned(), static_cast<std::uint32_t>(static_cast<std::int64_t>(value)))
                << where << " id " << id;
    }
}

void ExpectCurveOfThree(const V3DGFXKeyPointCtrl& ctrl, bool bWithDirections)
{
    // The cast is not checked at run time, so the caller must already know that this is a curve.
    // Its 13 samples have the middle point at index 6 and the last one at 12.
    const auto& curve = static_cast<const V3DGFXCtrlCurveMove&>(ctrl);
    ASSERT_EQ(curve.GetSamples().size(), 13u);
    EXPECT_EQ(curve.GetSamples()[6].vPos, V3DVECTOR3(1, 0, 0));
    EXPECT_EQ(curve.GetSamples()[12].vPos, V3DVECTOR3(1, 2, 0));
    EXPECT_EQ(curve.GetDirections().empty(), !bWithDirections);
}

void ExpectKeyPoint(const V3DGFXKeyPoint& keyPoint, bool bText)
{
    const std::string where = bText ? "text" : "binary";
    EXPECT_EQ(keyPoint.GetProperty(100).ToVector(), V3DVECTOR3(1, 2, 3)) << where;
    const V3DQUATERNION dir = keyPoint.GetProperty(101).ToQuaternion();
    EXPECT_NEAR(dir.x, 0.6f, 1e-6f) << where;
    EXPECT_NEAR(dir.w, 0.8f, 1e-6f) << where;
    EXPECT_EQ(keyPoint.GetProperty(102).ToUnsigned(), 0xFF00FF00) << where;
    EXPECT_EQ(keyPoint.GetProperty(103).ToFloat(), 1.5f) << where;
    EXPECT_EQ(keyPoint.GetProperty(104).ToFloat(), 0.25f) << where;
    // Neither form of the record has a field for this property, so it has to stay false.
    EXPECT_FALSE(keyPoint.GetProperty(105).ToBool()) << where;
    EXPECT_EQ(keyPoint.GetProperty(106).ToInt(), 2) << where;
    EXPECT_EQ(keyPoint.GetProperty(107).ToUnsigned(), 500u) << where;

    const std::vector<CtrlCase> cases = AllControllers();
    // The loop indexes both lists, so a difference in length has to end the check here.
    ASSERT_EQ(keyPoint.GetCtrls().size(), cases.size()) << where;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const V3DGFXKeyPointCtrl& ctrl = *keyPoint.GetCtrls()[i];
        const std::string which = where + " " + std::to_string(static_cast<int>(cases[i].type));
        // Leaving on a wrong type also keeps the unchecked cast at the end of this function from
        // being reached.
        ASSERT_EQ(ctrl.GetType(), cases[i].type) << which;
        if (ctrl.GetType() != GfxCtrlType::CurveMove) { // which answers no property at all
            EXPECT_EQ(ctrl.GetProperty(20000).ToInt(), 500) << which;
            EXPECT_EQ(ctrl.GetProperty(20001).ToInt(), 2000) << which;
        }
        ExpectAnswers(ctrl, cases[i].answers, which);
    }
    // The vectors, which the table above keeps as numbers.
    const auto& ctrls = keyPoint.GetCtrls();
    EXPECT_EQ(ctrls[0]->GetProperty(10000).ToVector(), V3DVECTOR3(0, 0, 1)) << where;
    EXPECT_EQ(ctrls[2]->GetProperty(10000).ToVector(), V3DVECTOR3(1, 2, 3)) << where;
    EXPECT_EQ(ctrls[2]->GetProperty(10001).ToVector(), V3DVECTOR3(0, 1, 0)) << where;
    EXPECT_EQ(ctrls[3]->GetProperty(10000).ToVector(), V3DVECTOR3(3, 2, 1)) << where;
    EXPECT_EQ(ctrls[3]->GetProperty(10001).ToVector(), V3DVECTOR3(1, 0, 0)) << where;
    EXPECT_EQ(ctrls[4]->GetProperty(10000).ToVector(), V3DVECTOR3(1, 2, 3)) << where;
    ExpectCurveOfThree(*ctrls[10], bText); // binary files never hold the flag that asks for directions
}

/// Reads the whole file, checks it and writes it back in its form.
void ExpectReadAndWritten(const Bytes& content, bool bText)
{
    MemoryFile file(content);
    V3DGFXKeyPoint keyPoint;
    ASSERT_TRUE(keyPoint.Load(&file, 73));
    EXPECT_EQ(file.GetBytesLeft(), 0u);
    ExpectKeyPoint(keyPoint, bText);
    // The form has to match the one that was read, because the comparison below is exact, down to
    // line ends and decimals.
    MemoryFile written(bText ? VFOPEN_TEXT : VFOPEN_BINARY);
    ASSERT_TRUE(keyPoint.Save(&written));
    EXPECT_EQ(ToText(written.Content()), ToText(content));
}

TEST(KeyPointRecord, AKeyPointWithEveryControllerReadsAndWritesItsLayoutInBothForms)
{
    ExpectReadAndWritten(ToBytes(KeyPointText()), true);
    ExpectReadAndWritten(KeyPointBinary(), false);
}

/// The records of older versions, which are read and never written.
struct OldCtrlCase {
    std::uint32_t version;
    std::string text;
    std::vector<CtrlAnswer> answers;
};

TEST(KeyPointRecord, OlderControllersLackTheirWindowAndSpellTheirTargetsTheOldWay)
{
    // At these versions a controller has no time window and answers 0 and -1 for it. Version 10
    // has a single target without a count and its span in seconds, so 2 becomes 2000; version 11
    // has the count and milliseconds. Version 12 ends type 109 with a Seed line, which 13 does
    // without.
    const OldCtrlCase cases[] = {
        {20, "CtrlType: 100\nDir: 0, 0, 1\nVel: 2\nAcc: 0.5\n", {{20000, 0}, {20001, -1}, {10001, 2}, {10002, 0.5}}},
        {10,
         "CtrlType: 108\nColor: -16776961\nColor: -16711936\nTimeSpan: 2\n",
         {{10000, 0xFF0000FFu}, {10001, 1}, {10002, 0xFF00FF00u}, {10007, 2000}}},
        {11,
         "CtrlType: 108\nColor: -16776961\nCount: 2\nColor: -16711936\nTimeSpan: 100\nColor: -65536\nTimeSpan: 250\n",
         {{10001, 2}, {10002, 0xFF00FF00u}, {10007, 100}, {10003, 0xFFFF0000u}, {10008, 250}}},
        {12,
         "CtrlType: 109\nBufLen: 32\nAmplitude: 1.5\nWaveLen: 3\nPersistence: 0.25\nOctaveNum: 2\nSeed: 9\n",
         {{10000, 32}, {10001, 1.5}, {10002, 3}, {10003, 0.25}, {10004, 2}}},
        {13,
         "CtrlType: 109\nBufLen: 32\nAmplitude: 1.5\nWaveLen: 3\nPersistence: 0.25\nOctaveNum: 2\n",
         {{10000, 32}, {10004, 2}}},
    };
    for (const OldCtrlCase& row : cases) {
        MemoryFile file("MOXT" + row.text);
        const auto pCtrl = V3DGFXKeyPointCtrl::LoadFromFile(&file, row.version);
        ASSERT_TRUE(pCtrl) << row.text;
        // No answer covers the Seed line of version 12, so this is what shows that it was read
        // past.
        EXPECT_EQ(file.GetBytesLeft(), 0u) << row.text;
        ExpectAnswers(*pCtrl, row.answers, std::to_string(row.version));
    }

    // Version 43 has the time window but no CalcDir line, so the curve must come out without
    // directions.
    MemoryFile curve(
        "MOXTCtrlType: 110\nStartTime: 0\nEndTime: -1\nCount: 3\nPos: 0, 0, 0\nPos: 1, 0, 0\nPos: 1, 2, 0\n");
    const auto pCurve = V3DGFXKeyPointCtrl::LoadFromFile(&curve, 43);
    ASSERT_TRUE(pCurve);
    ExpectCurveOfThree(*pCurve, false);
}

} // namespace
