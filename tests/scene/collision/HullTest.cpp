/*
 * Checks the reading, writing and moving of convex hulls in their binary and text forms. The same
 * hulls exist as plain test data, as bytes or text spelled out by hand, and as loaded
 * ConvexHullData, and ExpectFacesOf compares a loaded hull with its data. Three binary versions
 * can be read, but only the latest is written: version 1 adds flags, version 2 extra planes. The
 * text form carries neither. Refused input has to leave a hull without faces.
 */
#include "formats/scene/collision/HullWriter.h"
#include "scene/collision/ConvexHullData.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The length of the text that opens each binary hull, the same in all versions. From version 1 it
// is followed by four bytes of flags and four of body size.
constexpr std::size_t kTagBytes = 41;

/// A unit cube whose first face carries an extra plane.
HullData CubeWithExtra(int version)
{
    HullData hull = HullData::Box({-1, -1, -1}, {1, 1, 1});
    // The flags and the extra plane are set for every version, although the older ones cannot
    // store them. That lets a test see that they are dropped.
    hull.version = version;
    hull.flags = 12;
    hull.faces[0].extraPlanes.push_back({{0, 0.6f, 0.8f}, 3});
    return hull;
}

// The encoded hull starts at its own tag. MOXB goes in front of it and marks the file as binary.
Bytes Binary(ByteView bytes)
{
    return ByteBuilder().Text("MOXB").Append(bytes);
}

// Loads over whatever the hull already holds. Corners are kept unless the caller says otherwise.
bool LoadBinary(ConvexHullData& hull, ByteView bytes, bool bKeepVertices = true)
{
    MemoryFile file(Binary(bytes));
    return hull.Load(&file, bKeepVertices);
}

// Pass false for bExtraPlanes when the form that was read cannot hold them; the faces must then
// have none, even if the data lists some. The ASSERT checks on sizes guard the indexing below
// them, but they end only this function, not the test that called it.
void ExpectFacesOf(const ConvexHullData& hull, const HullData& data, bool bExtraPlanes)
{
    ASSERT_THAT(hull.GetFaces(), SizeIs(data.faces.size()));
    for (std::size_t i = 0; i < data.faces.size(); ++i) {
        const ConvexHullFace& face = hull.GetFaces()[i];
        const HullFaceData& expected = data.faces[i];
        EXPECT_THAT(face.plane.vNormal, IsNear(expected.plane.normal)) << i;
        EXPECT_FLOAT_EQ(face.plane.fDist, expected.plane.distance) << i;
        ASSERT_THAT(face.aVertexIndices, SizeIs(expected.corners.size()));
        for (std::size_t k = 0; k < expected.corners.size(); ++k) {
            // Corner indices and edge planes are two lists in step: entry k of each belongs to
            // corner k.
            EXPECT_EQ(face.aVertexIndices[k], expected.corners[k].vertex);
            EXPECT_THAT(face.aEdgePlanes[k].vNormal, IsNear(expected.corners[k].edge.normal));
            EXPECT_NEAR(face.aEdgePlanes[k].fDist, expected.corners[k].edge.distance, kMathTolerance);
        }
        EXPECT_EQ(face.aExtraPlanes.size(), bExtraPlanes ? expected.extraPlanes.size() : 0) << i;
    }
}

TEST(ConvexHull, ReadsEveryVersionOfTheBinaryForm)
{
    struct Case {
        int version;
        std::uint32_t flags;
        bool bExtraPlanes;
    };
    // Version 0 has no room for flags or extra planes, version 1 has flags only, and version 2 has
    // both.
    for (const Case& c : {Case{0, 0, false}, Case{1, 12, false}, Case{2, 12, true}}) {
        const HullData data = CubeWithExtra(c.version);
        ConvexHullData hull;
        ASSERT_TRUE(LoadBinary(hull, EncodeHull(data))) << c.version;
        EXPECT_EQ(hull.GetVersion(), c.version);
        EXPECT_EQ(hull.GetFlags(), c.flags);
        EXPECT_EQ(hull.GetVertices(), data.vertices);
        ExpectFacesOf(hull, data, c.bExtraPlanes);
        // The stored form has no box, so loading has to work it out from the corners.
        EXPECT_EQ(hull.GetAABB(), V3DAABB::FromMinsMaxs({-1, -1, -1}, {1, 1, 1}));
    }
}

TEST(ConvexHull, MakesNormalsUnitLengthAndMayDropItsCorners)
{
    HullData data = HullData::Box({0, 0, 0}, {2, 4, 6});
    // A length of 3 must become 1 on loading.
    data.faces[1].plane.normal = {3, 0, 0};
    // Too short to give a direction. It has to become the zero vector, because dividing by so
    // small a length would turn noise into a normal.
    data.faces[1].corners[0].edge.normal = {0, 1e-7f, 0};
    ConvexHullData hull;
    ASSERT_TRUE(LoadBinary(hull, EncodeHull(data), false));
    EXPECT_EQ(hull.GetFaces()[1].plane.vNormal, V3DVECTOR3(1, 0, 0));
    EXPECT_EQ(hull.GetFaces()[1].aEdgePlanes[0].vNormal, g_vOrigin);
    EXPECT_THAT(hull.GetVertices(), IsEmpty());
    // The box is right although the corners are gone, so it must be taken before they are dropped.
    EXPECT_EQ(hull.GetAABB(), V3DAABB::FromMinsMaxs({0, 0, 0}, {2, 4, 6}));
}

TEST(ConvexHull, RefusesDamagedBinaryFiles)
{
    const Bytes whole = EncodeHull(CubeWithExtra(2));
    // Each attempt loads into a new hull, so nothing carries over from one damaged file to the
    // next.
    const Loader load = FromMemory([](VFile& file) { return ConvexHullData().Load(&file, true); });
    EXPECT_TRUE(RefusesEveryTruncation(Binary(whole), load));
    EXPECT_TRUE(SurvivesCorruption(Binary(whole), load));

    // A body shorter than its stated size, another tag, a corner that names no vertex, a text file.
    Bytes longer = whole;
    // The body size follows the tag and the four bytes of flags, at offset 45. It now promises one
    // byte more than the file holds.
    SetU32At(longer, kTagBytes + 4, U32At(whole, kTagBytes + 4) + 1);
    Bytes otherTag = whole;
    otherTag[0] = 'W';
    const HullData cube = HullData::Box({0, 0, 0}, {1, 1, 1});
    HullData badCorner = cube;
    // A cube has corners 0 to 7, so 8 is the first index that names none.
    badCorner.faces[2].corners[1].vertex = 8;
    for (const Bytes& bytes : {longer, otherTag, EncodeHull(badCorner)}) {
        ConvexHullData hull;
        EXPECT_FALSE(LoadBinary(hull, bytes));
        EXPECT_THAT(hull.GetFaces(), IsEmpty());
    }
    // Without MOXB in front, the same bytes do not count as a binary file.
    MemoryFile text(EncodeHull(cube));
    EXPECT_FALSE(ConvexHullData().Load(&text, true));
    EXPECT_FALSE(ConvexHullData().Load(nullptr, true));
}

TEST(ConvexHull, WritesTheLatestVersionAsItsWriterDoes)
{
    const HullData data = CubeWithExtra(2);
    ConvexHullData hull;
    ASSERT_TRUE(LoadBinary(hull, EncodeHull(data)));

    MemoryFile saved(VFOPEN_BINARY);
    ASSERT_TRUE(hull.Save(&saved));
    EXPECT_EQ(saved.Content(), Binary(EncodeHull(data)));
    // The buffer size covers the body alone: without MOXB, the tag, the flags and the size field
    // itself.
    EXPECT_EQ(static_cast<std::size_t>(hull.GetBufferSize()), EncodeHull(data).size() - kTagBytes - 8);
    // 8 vertices, 6 faces of 4 corners, one extra plane.
    EXPECT_EQ(hull.GetBufferSize(), 8 * 12 + 8 + 6 * (24 + 4 * 20) + 16);

    MemoryFile text(VFOPEN_TEXT);
    // Save writes the binary form and refuses a file opened as text; SaveText is the way to write
    // text.
    EXPECT_FALSE(hull.Save(&text));
}

TEST(ConvexHull, TextKeepsCornersAndEdgesButNoExtraPlanes)
{
    const HullData data = CubeWithExtra(2);
    ConvexHullData hull;
    ASSERT_TRUE(LoadBinary(hull, EncodeHull(data)));
    MemoryFile text(VFOPEN_TEXT);
    ASSERT_TRUE(hull.SaveText(text));
    // Skips the four letters MOXT that stand before the hull's own text.
    EXPECT_EQ(text.Text().substr(4), HullText(data));

    ConvexHullData read;
    MemoryFile again(text.Content());
    ASSERT_TRUE(read.LoadText(again));
    EXPECT_EQ(read.GetVertices(), data.vertices);
    // The hull had flags 12, but the text has no line for them, so they come back as 0.
    EXPECT_EQ(read.GetFlags(), 0u);
    ExpectFacesOf(read, data, false);
}

TEST(ConvexHull, RefusesTextThatDoesNotParse)
{
    const std::string whole = HullText(HullData::Box({0, 0, 0}, {1, 1, 1}));
    // Changes the first match in a copy of the text. The pattern must occur in it: if it does not,
    // replace gets a position past the end and throws.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = whole;
        return text.replace(text.find(from), from.size(), to);
    };
    // In turn: an older version, a count that is no number, a negative count, more faces than
    // follow, a lost label, a corner index beyond the 8 vertices, and a vertex with two numbers
    // instead of three.
    for (const std::string& text :
         {replaced("V0.2", "V0.1"), replaced("Vertex Number: 8", "Vertex Number: x"),
          replaced("Vertex Number: 8", "Vertex Number: -1"), replaced("Face Number: 6", "Face Number: 99"),
          replaced("Element Num: 4", "4"), replaced("    0 ", "    9 "),
          replaced("  1.000000  1.000000  1.000000", "  1 1")}) {
        MemoryFile file(text);
        ConvexHullData hull;
        EXPECT_FALSE(hull.LoadText(file)) << text;
        EXPECT_THAT(hull.GetFaces(), IsEmpty());
    }
    EXPECT_TRUE(
        SurvivesCorruption(ToBytes(whole), FromMemory([](VFile& file) { return ConvexHullData().LoadText(file); })));
    // Blank lines do not count, so the last one may go too.
    const std::string withoutLastBlank = whole.substr(0, whole.size() - 2);
    EXPECT_TRUE(RefusesEveryMissingLine(ToBytes(withoutLastBlank),
                                        FromMemory([](VFile& file) { return ConvexHullData().LoadText(file); })));
}

/// A wedge of four corners and two faces of three corners each, as the writer's description gives it; the first
/// face carries two extra planes, which only the latest version stores.
HullData LaidOutWedge(int version)
{
    HullData hull;
    hull.version = version;
    hull.flags = version >= 1 ? 0x0C : 0;
    // All the numbers are exact both in binary and in six decimals, so bytes and text can be
    // compared as they are. No two plane distances are equal, so a mixed-up field would show.
    hull.vertices = {{0.5f, 0, 0}, {2, 0.25f, 0}, {0, 3, 0.75f}, {0, 0, 4}};
    hull.faces = {
        {{{0, 0, -1}, 0.125f},
         {{0, {{0, -1, 0}, 0.25f}}, {1, {{1, 0, 0}, 1.5f}}, {2, {{-1, 0, 0}, 2.75f}}},
         {{{1, 0, 0}, 5}, {{0, 1, 0}, -2}}},
        {{{0, -1, 0}, 0.375f}, {{3, {{0, 0, 1}, 3.25f}}, {0, {{0, 0, -1}, 4.5f}}, {1, {{-1, 0, 0}, 5.75f}}}, {}}};
    // Versions before 2 cannot store the planes, so they are removed here and the data is what a
    // reader should return.
    if (version < 2)
        hull.faces[0].extraPlanes.clear();
    return hull;
}

/// The wedge's binary form, spelled out from the layout: the tag, the flags from version 1, the body's size and the
/// body, whose faces hold a count of extra planes and the planes from version 2.
Bytes WedgeBytes(int version, std::uint32_t flags, bool bExtraPlanes)
{
    // Version 0 has no number in its tag: equals signs fill the space, which keeps the length at
    // 41.
    const char* const tags[] = {
        "==========Convex_Hull_Data_Start=========", "V0.1======Convex_Hull_Data_Start=========",
        "V0.2======Convex_Hull_Data_Start========="};
    ByteBuilder body;
    body.I32(4).Floats({0.5f, 0, 0, 2, 0.25f, 0, 0, 3, 0.75f, 0, 0, 4});
    body.I32(2);
    body.Floats({0, 0, -1, 0.125f}).I32(3);
    body.I32(0).Floats({0, -1, 0, 0.25f}).I32(1).Floats({1, 0, 0, 1.5f}).I32(2).Floats({-1, 0, 0, 2.75f});
    if (version >= 2 && bExtraPlanes)
        body.I32(2).Floats({1, 0, 0, 5}).Floats({0, 1, 0, -2});
    else if (version >= 2)
        body.I32(0);
    body.Floats({0, -1, 0, 0.375f}).I32(3);
    body.I32(3).Floats({0, 0, 1, 3.25f}).I32(0).Floats({0, 0, -1, 4.5f}).I32(1).Floats({-1, 0, 0, 5.75f});
    if (version >= 2)
        body.I32(0);
    // The body is put together first because its size has to be written ahead of it.
    ByteBuilder file;
    file.Text(tags[version]);
    if (version >= 1)
        file.U32(flags);
    return file.U32(static_cast<std::uint32_t>(body.Size())).Append(body.Build());
}

Bytes LaidOutWedgeBytes(int version)
{
    return WedgeBytes(version, version >= 1 ? 0x0C : 0, true);
}

TEST(ConvexHull, ReadsEveryVersionAndWritesTheLatestAsLaidOut)
{
    for (int version = 0; version <= 2; ++version) {
        const Bytes laidOut = LaidOutWedgeBytes(version);
        const HullData data = LaidOutWedge(version);
        // Writer and reader are each held to the same hand-written bytes, so they cannot agree on
        // a wrong layout.
        EXPECT_EQ(ToHex(EncodeHull(data)), ToHex(laidOut)) << "the writer, version " << version;

        ConvexHullData hull;
        ASSERT_TRUE(LoadBinary(hull, laidOut)) << version;
        EXPECT_EQ(hull.GetVersion(), version);
        EXPECT_EQ(hull.GetFlags(), version >= 1 ? 0x0Cu : 0u);
        EXPECT_EQ(hull.GetVertices(), data.vertices) << version;
        ExpectFacesOf(hull, data, true);
        if (version == 2) {
            EXPECT_EQ(hull.GetFaces()[0].aExtraPlanes[1], (HullPlane{{0, 1, 0}, -2}));
            // 48 for the corners, 8 for the counts, 48 for the two faces, 120 for their six
            // corners and 32 for the extra planes: 256 bytes.
            EXPECT_EQ(hull.GetBufferSize(), 4 * 12 + 8 + 2 * 24 + 6 * 20 + 2 * 16);
        }

        // Whatever it read, it writes the latest version, with the flags and extra planes that it read.
        MemoryFile saved(VFOPEN_BINARY);
        ASSERT_TRUE(hull.Save(&saved));
        // A version 0 hull is saved as version 2 with flags 0 and a count of no extra planes on
        // each face.
        EXPECT_EQ(ToHex(saved.Content()), ToHex(Binary(WedgeBytes(2, version >= 1 ? 0x0C : 0, version >= 2))))
            << version;
    }
}

TEST(ConvexHull, ReadsAndWritesItsTextAsLaidOut)
{
    const std::string laidOut = "V0.2======Convex_Hull_Data_Start=========\r\n"
                                "Vertex Number: 4\r\n"
                                "  0.500000  0.000000  0.000000\r\n"
                                "  2.000000  0.250000  0.000000\r\n"
                                "  0.000000  3.000000  0.750000\r\n"
                                "  0.000000  0.000000  4.000000\r\n"
                                "\r\n"
                                "Face Number: 2\r\n"
                                "  Face Parameter: 0.000000 0.000000 -1.000000 0.125000\r\n"
                                "  Element Num: 3\r\n"
                                "    0 0.000000 -1.000000 0.000000 0.250000\r\n"
                                "    1 1.000000 0.000000 0.000000 1.500000\r\n"
                                "    2 -1.000000 0.000000 0.000000 2.750000\r\n"
                                "\r\n"
                                "  Face Parameter: 0.000000 -1.000000 0.000000 0.375000\r\n"
                                "  Element Num: 3\r\n"
                                "    3 0.000000 0.000000 1.000000 3.250000\r\n"
                                "    0 0.000000 0.000000 -1.000000 4.500000\r\n"
                                "    1 -1.000000 0.000000 0.000000 5.750000\r\n"
                                "\r\n";
    const HullData data = LaidOutWedge(2);
    // The data has extra planes and flags, and the text writer must leave both out.
    EXPECT_EQ(HullText(data), laidOut) << "the writer";

    ConvexHullData hull;
    MemoryFile text(laidOut);
    ASSERT_TRUE(hull.LoadText(text));
    EXPECT_EQ(hull.GetVertices(), data.vertices);
    ExpectFacesOf(hull, data, false);

    MemoryFile saved(VFOPEN_TEXT);
    ASSERT_TRUE(hull.SaveText(saved));
    // SaveText puts MOXT in front, while LoadText above accepted the text without it.
    EXPECT_EQ(saved.Text(), "MOXT" + laidOut);
    // Read from the binary form, the extra planes and the flags stay out of the text.
    ConvexHullData binary;
    ASSERT_TRUE(LoadBinary(binary, LaidOutWedgeBytes(2)));
    MemoryFile fromBinary(VFOPEN_TEXT);
    ASSERT_TRUE(binary.SaveText(fromBinary));
    EXPECT_EQ(fromBinary.Text(), "MOXT" + laidOut);
}

TEST(ConvexHull, MovesWithATranslationAndScalesWithAUniformScale)
{
    const HullData data = CubeWithExtra(2);
    ConvexHullData hull;
    ASSERT_TRUE(LoadBinary(hull, EncodeHull(data)));
    const V3DVECTOR3 shift(3, -2, 5);
    V3DMATRIX4 translation;
    translation.Translate(shift.x, shift.y, shift.z);
    hull.Transform(translation);

    for (std::size_t i = 0; i < data.faces.size(); ++i) {
        const ConvexHullFace& face = hull.GetFaces()[i];
        const HullFaceData& before = data.faces[i];
        // Moving a plane by t changes its distance by the dot product of t and the normal. The +x
        // face goes from 1 to 1 + 3 = 4; its direction stays the same.
        EXPECT_NEAR(face.plane.fDist, before.plane.distance + V3DDotProduct(shift, before.plane.normal), 1e-5f);
        for (std::size_t k = 0; k < face.aEdgePlanes.size(); ++k) {
            const HullPlaneData& edge = before.corners[k].edge;
            EXPECT_NEAR(face.aEdgePlanes[k].fDist, edge.distance + V3DDotProduct(shift, edge.normal), 1e-5f);
        }
    }
    // Extra planes have to move along with the faces: 3 + (-2 * 0.6 + 5 * 0.8) = 5.8.
    EXPECT_NEAR(hull.GetFaces()[0].aExtraPlanes[0].fDist, 3 + V3DDotProduct(shift, {0, 0.6f, 0.8f}), 1e-5f);
    EXPECT_THAT(hull.GetVertices()[7], IsNear(V3DVECTOR3(1, 1, 1) + shift));
    // The box must follow too, and now runs from (2, -3, 4) to (4, -1, 6).
    EXPECT_EQ(hull.GetAABB(), V3DAABB::FromMinsMaxs(V3DVECTOR3(-1, -1, -1) + shift, V3DVECTOR3(1, 1, 1) + shift));

    // Twice the size, turned a quarter about y: the +x face (index 1) turns with it, twice as far.
    V3DMATRIX4 turn;
    turn.RotateY(1.5707963f);
    V3DMATRIX4 scale;
    scale.Scale(2, 2, 2);
    ConvexHullData turned;
    ASSERT_TRUE(LoadBinary(turned, EncodeHull(data)));
    turned.Transform(scale * turn);
    const HullPlane& face = turned.GetFaces()[1].plane;
    // The expected normal is turned but not scaled, so the transform must bring normals back to
    // unit length after doubling them.
    EXPECT_THAT(face.vNormal, IsNear(V3DMulVec3x3(g_vAxisX, turn)));
    // The sign is left open: a quarter turn takes x to +z or -z, depending on the sense of
    // rotation.
    EXPECT_NEAR(std::fabs(face.vNormal.z), 1, 1e-5f);
    // The plane was 1 from the origin. Doubling the size doubles that, and the turn about the
    // origin leaves it as it is.
    EXPECT_NEAR(face.fDist, 2, 1e-5f);
}

} // namespace
