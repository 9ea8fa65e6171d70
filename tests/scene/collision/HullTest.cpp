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

constexpr std::size_t kTagBytes = 41;

/// A unit cube whose first face carries an extra plane.
HullData CubeWithExtra(int version)
{
    HullData hull = HullData::Box({-1, -1, -1}, {1, 1, 1});
    hull.version = version;
    hull.flags = 12;
    hull.faces[0].extraPlanes.push_back({{0, 0.6f, 0.8f}, 3});
    return hull;
}

Bytes Binary(ByteView bytes)
{
    return ByteBuilder().Text("MOXB").Append(bytes);
}

bool LoadBinary(ConvexHullData& hull, ByteView bytes, bool bKeepVertices = true)
{
    MemoryFile file(Binary(bytes));
    return hull.Load(&file, bKeepVertices);
}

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
    for (const Case& c : {Case{0, 0, false}, Case{1, 12, false}, Case{2, 12, true}}) {
        const HullData data = CubeWithExtra(c.version);
        ConvexHullData hull;
        ASSERT_TRUE(LoadBinary(hull, EncodeHull(data))) << c.version;
        EXPECT_EQ(hull.GetVersion(), c.version);
        EXPECT_EQ(hull.GetFlags(), c.flags);
        EXPECT_EQ(hull.GetVertices(), data.vertices);
        ExpectFacesOf(hull, data, c.bExtraPlanes);
        EXPECT_EQ(hull.GetAABB(), V3DAABB::FromMinsMaxs({-1, -1, -1}, {1, 1, 1}));
    }
}

TEST(ConvexHull, MakesNormalsUnitLengthAndMayDropItsCorners)
{
    HullData data = HullData::Box({0, 0, 0}, {2, 4, 6});
    data.faces[1].plane.normal = {3, 0, 0};
    data.faces[1].corners[0].edge.normal = {0, 1e-7f, 0};
    ConvexHullData hull;
    ASSERT_TRUE(LoadBinary(hull, EncodeHull(data), false));
    EXPECT_EQ(hull.GetFaces()[1].plane.vNormal, V3DVECTOR3(1, 0, 0));
    EXPECT_EQ(hull.GetFaces()[1].aEdgePlanes[0].vNormal, g_vOrigin);
    EXPECT_THAT(hull.GetVertices(), IsEmpty());
    EXPECT_EQ(hull.GetAABB(), V3DAABB::FromMinsMaxs({0, 0, 0}, {2, 4, 6}));
}

TEST(ConvexHull, RefusesDamagedBinaryFiles)
{
    const Bytes whole = EncodeHull(CubeWithExtra(2));
    const Loader load = FromMemory([](VFile& file) { return ConvexHullData().Load(&file, true); });
    EXPECT_TRUE(RefusesEveryTruncation(Binary(whole), load));
    EXPECT_TRUE(SurvivesCorruption(Binary(whole), load));

    // A body shorter than its stated size, another tag, a corner that names no vertex, a text file.
    Bytes longer = whole;
    SetU32At(longer, kTagBytes + 4, U32At(whole, kTagBytes + 4) + 1);
    Bytes otherTag = whole;
    otherTag[0] = 'W';
    const HullData cube = HullData::Box({0, 0, 0}, {1, 1, 1});
    HullData badCorner = cube;
    badCorner.faces[2].corners[1].vertex = 8;
    for (const Bytes& bytes : {longer, otherTag, EncodeHull(badCorner)}) {
        ConvexHullData hull;
        EXPECT_FALSE(LoadBinary(hull, bytes));
        EXPECT_THAT(hull.GetFaces(), IsEmpty());
    }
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
    EXPECT_EQ(static_cast<std::size_t>(hull.GetBufferSize()), EncodeHull(data).size() - kTagBytes - 8);
    // 8 vertices, 6 faces of 4 corners, one extra plane.
    EXPECT_EQ(hull.GetBufferSize(), 8 * 12 + 8 + 6 * (24 + 4 * 20) + 16);

    MemoryFile text(VFOPEN_TEXT);
    EXPECT_FALSE(hull.Save(&text));
}

TEST(ConvexHull, TextKeepsCornersAndEdgesButNoExtraPlanes)
{
    const HullData data = CubeWithExtra(2);
    ConvexHullData hull;
    ASSERT_TRUE(LoadBinary(hull, EncodeHull(data)));
    MemoryFile text(VFOPEN_TEXT);
    ASSERT_TRUE(hull.SaveText(text));
    EXPECT_EQ(text.Text().substr(4), HullText(data));

    ConvexHullData read;
    MemoryFile again(text.Content());
    ASSERT_TRUE(read.LoadText(again));
    EXPECT_EQ(read.GetVertices(), data.vertices);
    EXPECT_EQ(read.GetFlags(), 0u);
    ExpectFacesOf(read, data, false);
}

TEST(ConvexHull, RefusesTextThatDoesNotParse)
{
    const std::string whole = HullText(HullData::Box({0, 0, 0}, {1, 1, 1}));
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = whole;
        return text.replace(text.find(from), from.size(), to);
    };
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
        EXPECT_NEAR(face.plane.fDist, before.plane.distance + V3DDotProduct(shift, before.plane.normal), 1e-5f);
        for (std::size_t k = 0; k < face.aEdgePlanes.size(); ++k) {
            const HullPlaneData& edge = before.corners[k].edge;
            EXPECT_NEAR(face.aEdgePlanes[k].fDist, edge.distance + V3DDotProduct(shift, edge.normal), 1e-5f);
        }
    }
    EXPECT_NEAR(hull.GetFaces()[0].aExtraPlanes[0].fDist, 3 + V3DDotProduct(shift, {0, 0.6f, 0.8f}), 1e-5f);
    EXPECT_THAT(hull.GetVertices()[7], IsNear(V3DVECTOR3(1, 1, 1) + shift));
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
    EXPECT_THAT(face.vNormal, IsNear(V3DMulVec3x3(g_vAxisX, turn)));
    EXPECT_NEAR(std::fabs(face.vNormal.z), 1, 1e-5f);
    EXPECT_NEAR(face.fDist, 2, 1e-5f);
}

} // namespace
