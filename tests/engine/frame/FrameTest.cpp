/*
 * Tests how V3DMaterial and V3DFrame are read, posed and drawn, by encoding small models in
 * memory, loading them and comparing counts, boxes and pixels with values worked out by hand. The
 * material test stands alone; the others use the Frames fixture, which adds a red texture and a
 * two-part figure to the device, engine, camera and viewport of MeshRig. Data runs from FrameData
 * through EncodeFrame and Load into a V3DFrame, which is posed with UpdateToFrame before its
 * picture is taken. Damaged input goes through a Loader that reports whether the bytes were
 * accepted.
 */
#include "engine/collectors/V3DMeshSorter.h"
#include "formats/engine/FrameWriter.h"
#include "support/engine/MeshRig.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MemoryFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

constexpr V3DCOLOR kRed = 0xFFFF0000;

TEST(Material, ReadsBothFormsInTheirOrderOfColours)
{
    const std::string text = "MATERIAL: old brass\r\n{\r\nAmbient:(1, 0, 0, 1)\r\nDiffuse:(0, 1, 0, 1)\r\n"
                             "Emissive:(0, 0, 1, 1)\r\nno specular\r\nPower:(200)\r\n2Sided:(7)\r\n}\r\n";
    // The floats are ambient, diffuse, emissive and specular, then the power. The text has no
    // usable specular line, so its specular must come out as the {0, 0, 0, 1} that the binary
    // spells out.
    const Bytes binary = ByteBuilder()
                             .Text("MOXB")
                             .CString("MATERIAL: old brass")
                             .Floats({1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 200})
                             .U8(1);
    for (const Bytes& bytes : {ToBytes(text), binary}) {
        MemoryFile file(bytes);
        V3DMaterial material;
        ASSERT_TRUE(material.Load(nullptr, &file));
        EXPECT_EQ(material.GetName(), "old brass");
        // V3DMATERIALPARAM puts diffuse before ambient and specular before emissive, unlike either
        // form of the file. The power of 200 is held at 128.
        EXPECT_EQ(material.GetMaterialParam(),
                  (V3DMATERIALPARAM{{0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}, 128}));
        EXPECT_TRUE(material.Is2Sided());

        V3DMaterial copy = material;
        copy.Set2Sided(false);
        EXPECT_FALSE(copy == material);
        // Ambient red would be 1 * 3 and is held at 1, while diffuse green becomes 1 * 0.5.
        copy.ScaleColors({3, 0.5f, 1, 1}, true);
        EXPECT_EQ(copy.GetMaterialParam().ambient.r, 1);
        EXPECT_EQ(copy.GetMaterialParam().diffuse.g, 0.5f);
    }

    // A binary record that the end of the file cuts short keeps the colours that it has whole.
    MemoryFile cut(Prefix(binary, 4 + 20 + 16 + 8));
    // The prefix holds the 4 bytes of "MOXB", 20 of the name with its terminator, 16 of ambient
    // and just 8 of the 16 of diffuse. Diffuse must therefore stay white rather than be half read.
    V3DMaterial material;
    ASSERT_TRUE(material.Load(nullptr, &cut));
    EXPECT_EQ(material.GetName(), "old brass");
    EXPECT_EQ(material.GetMaterialParam(), (V3DMATERIALPARAM{{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}, {}, 0}));

    const Loader load = FromMemory([](VFile& file) { return V3DMaterial().Load(nullptr, &file); });
    // One space before the opening brace is enough to have the text refused.
    EXPECT_FALSE(load(ToBytes(std::string(text).insert(text.find('{') + 1, " "))));
}

class Frames : public testing::Test, public MeshRig {
public:
    // The texture lies in the Textures folder beside "a\\thing.mox", the name that Load gives its
    // file, so a mesh can name it as plain "red.bmp".
    Frames() { WriteTexture("a\\Textures\\red.bmp", kRed); }

    bool Load(V3DFrame& frame, const Bytes& bytes)
    {
        MemoryFile file(bytes, "a\\thing.mox");
        return frame.Load(&Device(), &file);
    }

    image::Picture Show(V3DFrame& frame, int number = 0)
    {
        frame.UpdateToFrame(number);
        return Frame([&] { EXPECT_TRUE(frame.Render(&viewport)); });
    }

    static FrameData Holding(const MeshData& mesh)
    {
        FrameData frame;
        frame.meshes = {mesh};
        return frame;
    }

    /// A body that steps right over three frames, with a box, and an arm of lines above it.
    static FrameData Figure()
    {
        FrameData body = Holding(SquareMesh(1, "red.bmp"));
        body.matrices = {V3DTranslate(-2, 0, 0), g_matIdentity, V3DTranslate(2, 0, 0)};
        body.meshes[0].properties = V3DMESH_2SIDED | V3DMESH_CANPICKTHROUGH;
        body.meshes[0].materialType = 5;
        // The mesh is whole up to 50 and fully reduced from 90 on, down to 3 vertices; the list
        // folds vertex 3 onto vertex 2.
        body.meshes[0].lod = {50, 90, 3, {0, 0, 0, 2}};
        body.boxes.push_back({"hit box", {}});
        body.boxes[0].obb.Build(V3DAABB::FromCenterExts({1, 2, 3}, {4, 5, 6}));

        FrameData arm = Holding(SquareMesh(1));
        arm.name = "Arm";
        arm.matrices = {V3DTranslate(0, 3, 0)};
        // As a line list the four indices make two lines, not triangles.
        arm.meshes[0].lineList = true;
        arm.meshes[0].indices = {0, 1, 2, 3};
        arm.meshes[0].detailTexture = "red.bmp";
        body.children = {arm};
        return body;
    }
};

TEST_F(Frames, AllFormsAndVersionsHoldTheSameFigure)
{
    std::optional<image::Picture> first;
    for (const bool text : {true, false}) {
        for (const int version : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "text " << text << ", version " << version);
            V3DFrame frame;
            ASSERT_TRUE(Load(frame, EncodeFrame(Figure(), text, version)));
            // Body and arm have 4 vertices each. Two triangles take 6 indices and two lines take
            // 4, which makes 10 indices here and 4 primitives in the draw below.
            EXPECT_EQ(frame.GetVertCount(), 8);
            EXPECT_EQ(frame.GetIndexCount(), 10);
            EXPECT_EQ(frame.GetFirstMesh()->GetProperties(), 9u);
            EXPECT_EQ(frame.GetFirstMesh()->GetMaterialType(), 5);
            EXPECT_EQ(frame.GetBoundingBoxes()[0].strName, "hit box");
            EXPECT_EQ(frame.GetBoundingBoxes()[0].obb, Figure().boxes[0].obb);

            // Frame 7 of 3 is frame 1, the middle.
            const image::Picture picture = Show(frame, 7);
            EXPECT_EQ(BoundsOfPixels(picture, IsColor(kRed)), (gpu::Rect{26, 26, 39, 39}));
            EXPECT_EQ(Device().GetFrameCounts().iPrimitives, 4);
            // On the first pass the picture is compared with itself; after that each one is
            // compared with the picture before it, so all four must agree exactly.
            EXPECT_EQ(CountDifferences(picture, first.value_or(picture), 0), 0);
            first = picture;
        }
    }
}

TEST_F(Frames, AMinimalBinaryFileMayEndBeforeItsChildCount)
{
    const Bytes bytes = ByteBuilder()
                            .Text("MOXB")
                            .CString("FRAME: lone")
                            .I32(1)
                            .Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1})
                            .I32(0)
                            .I32(0);
    V3DFrame frame;
    ASSERT_TRUE(Load(frame, bytes));
    EXPECT_EQ(frame.GetName(), "lone");
    // The translation is the last row of the 16 floats. With a single matrix, frame 5 wraps round
    // to frame 0.
    EXPECT_EQ(frame.GetRelativeTM(5).GetPosition(), V3DVECTOR3(7, 8, 9));
}

TEST_F(Frames, DamagedFilesAreRefusedOrHarmless)
{
    // Building the box after a successful load makes damaged data that was accepted pass through
    // the code that walks the meshes and matrices as well.
    const Loader load = [&](ByteView bytes) {
        V3DFrame frame;
        return Load(frame, {bytes.begin(), bytes.end()}) && frame.BuildAutoAABB();
    };
    const Bytes leaf = EncodeFrame(Figure().children[0], false, 1);
    // Only the count of children follows the material of its mesh, which keeps what the end of the file leaves it.
    const auto material =
        static_cast<std::size_t>(std::ranges::search(leaf, std::string_view("MATERIAL: ")).begin() - leaf.begin());
    // The accepted lengths run from the start of the material to the size less 4, where the count
    // of children is wholly absent. A count with 1 to 3 of its bytes left is refused.
    std::vector<std::size_t> validLengths(leaf.size() - 3 - material);
    std::iota(validLengths.begin(), validLengths.end(), material);
    EXPECT_TRUE(RefusesEveryTruncation(leaf, load, validLengths));
    EXPECT_TRUE(RefusesEveryMissingLine(EncodeFrame(Figure(), true), load));
    for (const bool text : {true, false})
        EXPECT_TRUE(SurvivesCorruption(EncodeFrame(Figure(), text), load, 300));

    // Each of these breaks one rule: index 4 is one past the last of four vertices, a frame
    // without a matrix has no pose, and 200 nested children are too deep.
    FrameData wild = Figure();
    wild.meshes[0].indices[2] = 4;
    FrameData still = Figure();
    still.matrices.clear();
    FrameData deep;
    // The explicit copy is made before the assignment, so each pass wraps the whole chain so far
    // in one more level.
    for (int depth = 0; depth < 200; ++depth)
        deep.children = {FrameData(deep)};
    for (const FrameData& bad : {wild, still, deep})
        EXPECT_FALSE(load(EncodeFrame(bad)));
}

TEST_F(Frames, DuplicatesPoseOnTheirOwnAndShareTheBoxes)
{
    FrameData figure = Figure();
    // The second vertex frame is twice as large, so the size of the body shows which frame was
    // used.
    figure.meshes[0].frames.push_back(SquareMesh(2).frames[0]);
    V3DFrame source, copy;
    ASSERT_TRUE(Load(source, EncodeFrame(figure)) && source.BuildAutoAABB() && source.BuildAutoOBB());
    ASSERT_TRUE(copy.Duplicate(&Device(), &source));
    // In frame 1 the body spans -2 to 2 both ways. The arm, 1 to each side of y = 3, raises the
    // top to 4.
    EXPECT_EQ(*copy.GetAutoAABB(1), V3DAABB::FromMinsMaxs({-2, -2, 0}, {2, 4, 0}));
    // In frame 0 the body spans y from -1 to 1 and the arm from 2 to 4, so the middle is (-1 + 4)
    // / 2 = 1.5.
    EXPECT_NEAR(copy.GetAutoOBB(0)->Center.y, 1.5f, 0.5f);

    // The source is posed after the copy, so a shared pose would show up as a copy moved to frame
    // 2.
    copy.UpdateToFrame(1);
    source.UpdateToFrame(2);
    V3DFrame* pArm = nullptr;
    ASSERT_TRUE(source.FindChildByName("ARM", &pArm));
    EXPECT_EQ(pArm->GetAbsoluteTM().GetPosition(), V3DVECTOR3(2, 3, 0));

    // The copy is drawn after its source is released, so it must not lean on anything that the
    // source gives up.
    source.Release();
    const image::Picture picture = Frame([&] { copy.Render(&viewport); });
    EXPECT_EQ(BoundsOfPixels(picture, IsColor(kRed)), (gpu::Rect{20, 20, 45, 45}));
    ASSERT_TRUE(Device().Reset());
    light->TurnOn();
    EXPECT_EQ(CountDifferences(Frame([&] { copy.Render(&viewport); }), picture), 0);
}

TEST_F(Frames, AFarMeshDrawsOnlyItsLimitUnlessItCannotBeReducedEvenWhereNearMeetsFar)
{
    const struct {
        V3DMeshLOD lod;
        int vertices, triangles;
    } cases[] = {
        {{20, 30, 3, {0, 0, 0, 2}}, 4, 2}, {{1, 2, 3, {0, 0, 0, 2}}, 3, 1}, {{1, 2, 3, {0, 0, 0, 3}}, 4, 2},
        {{1, 2, 3, {0, 0, 0, 99}}, 4, 2},  {{2, 2, 3, {0, 0, 0, 2}}, 3, 1}, {{20, 20, 3, {0, 0, 0, 2}}, 4, 2},
    };
    // The camera is 10 away. Limits of 20 and 30 leave the mesh whole; 1 and 2 drop vertex 3 and
    // with it one triangle. A vertex that folds onto itself, or onto 99, which does not exist,
    // rules the reduction out.
    for (const auto& [lod, vertices, triangles] : cases) {
        MeshData mesh = SquareMesh(1);
        mesh.lod = lod;
        V3DFrame frame;
        ASSERT_TRUE(Load(frame, EncodeFrame(Holding(mesh))));
        Show(frame);
        EXPECT_EQ(Device().GetFrameCounts().iVertices, vertices);
        EXPECT_EQ(Device().GetFrameCounts().iPrimitives, triangles);
    }

    // At 70 degrees the distance of detail is the camera's own, here 10: at just that distance the mesh is whole, a
    // step further away only its limit is left.
    const float fov = static_cast<float>(70 * std::numbers::pi / 180);
    // The scale applied to the distance must be exactly 1, because the cases below differ by a
    // single step of a float and any rounding would blur them.
    ASSERT_EQ(fov * 0.8185111f, 1.0f);
    camera.SetProjectionParam(fov, 0.1f, 2000, 1);
    for (const auto& [distance, vertices] : {std::pair(10.0f, 4), {std::nextafter(10.0f, 0.0f), 3}}) {
        MeshData mesh = SquareMesh(1);
        mesh.lod = {distance, distance, 3, {0, 0, 0, 2}};
        V3DFrame frame;
        ASSERT_TRUE(Load(frame, EncodeFrame(Holding(mesh))));
        Show(frame);
        EXPECT_EQ(Device().GetFrameCounts().iVertices, vertices) << distance;
    }
}

TEST_F(Frames, TheSorterAndTheCollectorTakeMeshesUntilTheFrameEnds)
{
    WriteTexture("a\\Textures\\glass.tga", kRed);
    FrameData data = Holding(SquareMesh(1, "glass.tga"));
    data.meshes.push_back(data.meshes[0]);
    data.children = {Holding(data.meshes[0])};
    data.children[0].matrices = {V3DTranslate(0, 0, 5)};
    engine.SetUseMeshCollector(true);
    V3DFrame frame;
    ASSERT_TRUE(Load(frame, EncodeFrame(data)));
    frame.UpdateToFrame(0);

    // The three meshes are alike and share one slot, so the entry of the first one counts the
    // instances of all.
    const V3DMeshEntry& entry = *frame.GetFirstMesh()->GetCollectorSlot();
    Frame([&] {
        frame.Render(&viewport, true, false);
        frame.Render(&viewport, true, true);
        std::vector<const V3DMesh*> order;
        for (const V3DMeshSorter::Entry& sorted : engine.GetMeshSorter()->GetEntries())
            order.push_back(sorted.instance.pMesh);
        // The child at z = 5 is the furthest and comes first; the two at equal depth keep the
        // order of their list.
        EXPECT_THAT(order, testing::ElementsAre(frame.GetFirstChildFrame()->GetFirstMesh(), frame.GetMeshes()[0].get(),
                                                frame.GetMeshes()[1].get()));
        EXPECT_EQ(entry.aInstances.size(), 3u);
    });
    // Nothing inside the frame asks for the collected meshes to be drawn, so its end has to empty
    // both lists without a draw.
    EXPECT_EQ(DrawCount(), 0);
    EXPECT_TRUE(entry.aInstances.empty() && engine.GetMeshSorter()->GetEntries().empty());
}

} // namespace
