/*
 * Holds the reader and the writer of frame files against a layout spelled out field by field, in
 * text and binary and in versions 1 and 2. FrameLayout writes one field in whichever form it was
 * made for, and the LayOut functions call it in the order of the file, so that LaidOutFrame yields
 * the expected bytes. FrameOfTheLayout describes the same content as data for the writer. The two
 * descriptions are kept by hand and must change together. The test compares the written bytes with
 * the layout, then loads the layout itself, checks each part and renders the result.
 */
#include "engine/texture/V3DTexture.h"
#include "formats/engine/FrameWriter.h"
#include "support/engine/MeshRig.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MemoryFile.h"

#include <array>
#include <cstdio>

namespace {

// Names in GBK: "骨" and "乗", whose second byte is a backslash; "臂"; "纹理"; "铜".
constexpr char kFrameName[] = "\xB9\xC7\x81\x5C";
constexpr char kChildName[] = "\xB1\xDB";
constexpr char kTextureName[] = "\xCE\xC6\xC0\xED.bmp";
constexpr char kMaterialName[] = "\xCD\xAD";
constexpr char kBoxNames[2][8] = {"\xB2\xDD box", "leaf"};

// Chosen so that the forms differ in what they can keep: version 2 holds all four flags, binary
// version 1 loses V3DMESH_ONLYFORWALK, and text version 1 loses V3DMESH_ONGROUND too.
constexpr std::uint32_t kProperties = V3DMESH_2SIDED | V3DMESH_CANPICKTHROUGH | V3DMESH_ONGROUND | V3DMESH_ONLYFORWALK;
// The text forms in LayOutProperties spell this 5 out in their lines and have to change with it.
constexpr int kMaterialType = 5;
constexpr V3DCOLOR kRed = 0xFFFF0000;

/// One file in one of its four forms, spelled out from the layout of frames, meshes and materials: binary fields in
/// place, or the lines of text that hold them.
class FrameLayout {
public:
    // The first four characters give the form away; the version follows only with the first title.
    FrameLayout(bool text, int version) : m_bText(text), m_iVersion(version) { m_bytes.Text(text ? "MOXT" : "MOXB"); }

    Bytes Build() const { return m_bytes; }

    // Both forms keep the keyword, so a binary file also holds strings such as "TEXTURE: "
    // followed by the name.
    void Heading(std::string_view text)
    {
        if (m_bText)
            m_bytes.Line(text);
        else
            m_bytes.CString(text);
    }
    // Opens a frame or a mesh. Version 1 writes no version line, so its absence stands for 1. In
    // version 2 the line comes before each frame, child and mesh, for example "VERSION: 2" and
    // then "MESH: square".
    void Title(std::string_view keyword, std::string_view name)
    {
        if (m_iVersion > 1)
            Heading("VERSION: " + std::to_string(m_iVersion));
        Heading(std::string(keyword) + std::string(name));
        TextOnly("{");
    }
    /// A brace or another line that the binary form lacks.
    void TextOnly(std::string_view line)
    {
        if (m_bText)
            m_bytes.Line(line);
    }
    void Count(std::string_view key, std::int32_t count)
    {
        // Six indices are the line "INDEXCOUNT: 6" in text, but four bare bytes without the key in
        // binary.
        if (m_bText)
            m_bytes.Line(std::string(key) + ": " + std::to_string(count));
        else
            m_bytes.I32(count);
    }
    void Flag(std::string_view key, bool value)
    {
        if (m_bText)
            m_bytes.Line(std::string(key) + ": " + (value ? "1" : "0"));
        else
            m_bytes.U8(value ? 1 : 0);
    }
    /// Floats as "(a, b, c)" between the given brackets, or in place.
    void Floats(std::initializer_list<float> values, std::string_view prefix = "(", std::string_view suffix = ")")
    {
        if (!m_bText) {
            m_bytes.Floats(values);
            return;
        }
        std::string line(prefix);
        for (const float value : values) {
            char number[32];
            std::snprintf(number, sizeof number, "%f", value);
            // The line is longer than the prefix once a number has been added, so the comma comes
            // before each number but the first: {1, 0} gives "(1.000000, 0.000000)".
            line += (line.size() > prefix.size() ? ", " : "") + std::string(number);
        }
        m_bytes.Line(line + std::string(suffix));
    }
    void Matrix(float x, float y, float z, std::string_view prefix, std::string_view suffix)
    {
        // An identity with the translation in the last row, one row to a line in text.
        Floats({1, 0, 0, 0}, prefix, suffix);
        Floats({0, 1, 0, 0}, prefix, suffix);
        Floats({0, 0, 1, 0}, prefix, suffix);
        Floats({x, y, z, 1}, prefix, suffix);
    }

    bool IsText() const { return m_bText; }
    int Version() const { return m_iVersion; }
    // For the places where the two forms differ in more than the spelling of a field.
    ByteBuilder& Out() { return m_bytes; }

private:
    bool m_bText;
    int m_iVersion;
    ByteBuilder m_bytes;
};

void LayOutBox(FrameLayout& out, std::string_view name, float offset)
{
    // Centre, the three axes, the axes scaled by the extents (binary only), the extents.
    if (out.IsText())
        out.Heading(name);
    else
        out.Out().FixedText(name, 32);
    out.Floats({offset, 2, 3});
    out.Floats({0, 1, 0});
    out.Floats({-1, 0, 0});
    out.Floats({0, 0, 1});
    // The scaled axes repeat what axes and extents already say: (0, 1, 0) times 4, (-1, 0, 0)
    // times 5 and (0, 0, 1) times 6.
    if (!out.IsText())
        out.Floats({0, 4, 0, -5, 0, 0, 0, 0, 6});
    out.Floats({4, 5, 6});
    // Text has no place for the flags and the extra number, so a box read from text has 0 for
    // both.
    if (out.IsText())
        return;
    // Version 1 gives each flag a byte. The bytes 1, 0, 1, 0 stand for bits 0 and 2, which version
    // 2 writes as the single number 0x5. Both then hold 77, and version 1 adds 32 spare bytes.
    if (out.Version() == 1)
        out.Out().U8(1).U8(0).U8(1).U8(0).U32(77).Zeros(32);
    else
        out.Out().U32(0x5).U32(77);
}

void LayOutProperties(FrameLayout& out)
{
    ByteBuilder& bytes = out.Out();
    // The two text versions differ in the spelling of the keys, in the place of the material type
    // and in the number of flags, four against nine. The size of 40 that opens the block of binary
    // version 1 does not count itself: 4 + 4 + 2 + 30.
    if (out.IsText() && out.Version() == 1) {
        for (const auto& [key, on] :
             {std::pair{"2SIDED", 1}, {"CANSHOOTTHROUGH", 0}, {"NOMARK", 0}, {"CANPICKTHROUGH", 1}})
            bytes.Line(std::string(key) + ": " + std::to_string(on));
        bytes.Line("MATERIALTYPE: 5");
    } else if (out.IsText()) {
        bytes.Line("MaterialType: 5");
        for (const auto& [key, on] : {std::pair{"2Sides", 1},
                                      {"CanShootThrough", 0},
                                      {"NoMark", 0},
                                      {"CanPickThrough", 1},
                                      {"OnGround", 1},
                                      {"BSPPVS", 0},
                                      {"NotRender", 0},
                                      {"WalkIgnore", 0},
                                      {"OnlyForWalk", 1}})
            bytes.Line(std::string(key) + ": " + std::to_string(on));
    } else if (out.Version() == 1) {
        // A block of 40 bytes: four flags, the material type, two more flags, and room.
        bytes.I32(40).U8(1).U8(0).U8(0).U8(1).I32(kMaterialType).U8(1).U8(0).Zeros(30);
    } else {
        // Here all the flags share one number, so none of them is lost.
        bytes.U32(kProperties).I32(kMaterialType);
    }
}

void LayOutIndices(FrameLayout& out, std::initializer_list<std::initializer_list<int>> primitives)
{
    out.TextOnly("INDEX: ");
    out.TextOnly("{");
    // Text puts one primitive on a line, such as "2, 1, 3". Binary is a plain run of 16 bit
    // numbers, and only the index count and the list flag tell how to group them.
    for (const auto& primitive : primitives) {
        std::string line;
        for (const int index : primitive) {
            line += (line.empty() ? "" : ", ") + std::to_string(index);
            if (!out.IsText())
                out.Out().U16(static_cast<std::uint16_t>(index));
        }
        if (out.IsText())
            out.Out().Line(line);
    }
    out.TextOnly("}");
}

void LayOutMaterial(FrameLayout& out)
{
    out.Heading(std::string("MATERIAL: ") + kMaterialName);
    out.TextOnly("{");
    // The file has ambient, diffuse, emissive, specular, while the values in FrameOfTheLayout run
    // diffuse, ambient, specular, emissive. Each colour is different, so a swap on either side
    // shows.
    out.Floats({1, 0, 0, 1}, "Ambient:(");
    out.Floats({0, 1, 0, 1}, "Diffuse:(");
    out.Floats({0, 0, 1, 1}, "Emissive:(");
    out.Floats({0.5f, 0.5f, 0.5f, 1}, "Specular:(");
    out.Floats({8}, "Power:(");
    if (out.IsText())
        out.Out().Line("2Sided:(1)");
    else
        out.Out().U8(1);
    out.TextOnly("}");
}

/// The name, the counts of vertices, indices and vertex frames, both flags (text calls lines no triangle list, binary
/// calls them a line list), and the properties.
void LayOutMeshHead(FrameLayout& out, std::string_view name, std::array<int, 3> counts, bool lod, bool lines)
{
    out.Title("MESH: ", name);
    out.Count("VERTCOUNT", counts[0]);
    out.Count("INDEXCOUNT", counts[1]);
    out.Count("FRAMECOUNT", counts[2]);
    out.Flag("HASLOD", lod);
    // The flag has opposite senses in the two forms. The square writes 1 in text and 0 in binary;
    // the lines write 0 in text and 1 in binary.
    out.Flag("TRIANGLELIST", out.IsText() != lines);
    LayOutProperties(out);
}

/// A square of four vertices over two vertex frames, with levels of detail and a detail texture.
void LayOutSquare(FrameLayout& out)
{
    LayOutMeshHead(out, "square", {4, 6, 2}, true, false);
    LayOutIndices(out, {{0, 1, 2}, {2, 1, 3}});

    // The nearest and farthest distance, whole numbers in text; the fewest vertices; what stands in for each one.
    if (out.IsText())
        out.Out().Line("LODMINDIS: 5").Line("LODMAXDIS: 11");
    else
        out.Out().Floats({5, 11});
    // At the farthest distance the mesh may go down to three of its four vertices.
    out.Count("LODLIMIT", 3);
    out.TextOnly("VERTMAP: ");
    out.TextOnly("{");
    // One entry for each vertex: when vertex 3 is dropped, vertex 1 takes its place.
    for (const int stand : {0, 0, 0, 1}) {
        if (out.IsText())
            out.Out().Line(std::to_string(stand));
        else
            out.Out().U16(static_cast<std::uint16_t>(stand));
    }
    out.TextOnly("}");

    out.TextOnly("VERTEX: ");
    out.TextOnly("{");
    for (int frame = 0; frame < 2; ++frame) {
        if (out.IsText())
            out.Out().Line("FRAME" + std::to_string(frame));
        out.TextOnly("{");
        // The vertex frames differ in z alone, so a vertex with z = 1 can only come from the
        // second.
        const auto z = static_cast<float>(frame);
        // Position, normal, u, v.
        out.Floats({-1, 1, z, 0, 0, -1, 0, 0});
        out.Floats({1, 1, z, 0, 0, -1, 1, 0});
        out.Floats({-1, -1, z, 0, 0, -1, 0, 1});
        out.Floats({1, -1, z, 0, 0, -1, 1, 1});
        out.TextOnly("}");
    }
    out.TextOnly("}");

    // The detail texture comes with a matrix of four rows, here a scale of one half and a shift of
    // 0.25, and stands before the main texture.
    out.Heading(std::string("DETAILTEXTURE: ") + kTextureName);
    out.Floats({0.5f, 0, 0, 0});
    out.Floats({0, 0.5f, 0, 0});
    out.Floats({0, 0, 1, 0});
    out.Floats({0.25f, 0, 0, 1});
    out.Heading(std::string("TEXTURE: ") + kTextureName);
    LayOutMaterial(out);
    out.TextOnly("}");
}

/// Two lines over three vertices.
void LayOutLines(FrameLayout& out)
{
    // Without levels of detail the whole block of distances, limit and map is left out, and
    // without a detail texture so are its heading and matrix. The vertices follow the indices at
    // once.
    LayOutMeshHead(out, "lines", {3, 4, 1}, false, true);
    LayOutIndices(out, {{0, 1}, {1, 2}});
    out.TextOnly("VERTEX: ");
    out.TextOnly("{");
    if (out.IsText())
        out.Out().Line("FRAME0");
    out.TextOnly("{");
    for (const float x : {0.0f, 1.0f, 2.0f})
        out.Floats({x, 3, 0, 0, 1, 0, 0, 0});
    out.TextOnly("}");
    out.TextOnly("}");
    out.Heading(std::string("TEXTURE: ") + kTextureName);
    LayOutMaterial(out);
    out.TextOnly("}");
}

/// The frame: two matrices, two boxes, both meshes and an empty child.
Bytes LaidOutFrame(bool text, int version)
{
    FrameLayout out(text, version);
    out.Title("FRAME: ", kFrameName);
    out.Count("FRAMECOUNT", 2);
    out.TextOnly("{");
    // In text each matrix has a line with its number, "\t(0):" or "\t(1):", above its four rows;
    // in binary the rows simply follow one another. The second matrix moves by 1 along x.
    for (int i = 0; i < 2; ++i) {
        if (text)
            out.Out().Line("\t(" + std::to_string(i) + "):");
        out.Matrix(static_cast<float>(i), 0, 0, "\t\t[", "]");
    }
    out.TextOnly("}");
    out.Count("BOUNDINGBOXNUM", 2);
    out.TextOnly("{");
    LayOutBox(out, kBoxNames[0], 1);
    LayOutBox(out, kBoxNames[1], -1);
    out.TextOnly("}");
    out.Count("MESHCOUNT", 2);
    out.TextOnly("{");
    LayOutSquare(out);
    LayOutLines(out);
    out.TextOnly("}");
    out.Count("CHILDCOUNT", 1);
    out.TextOnly("{");
    out.Title("FRAME: ", kChildName);
    out.Count("FRAMECOUNT", 1);
    out.TextOnly("{");
    if (text)
        out.Out().Line("\t(0):");
    out.Matrix(0, 7, 0, "\t\t[", "]");
    out.TextOnly("}");
    // Empty lists are still written, each with a count of 0 and, in text, an empty pair of braces.
    for (const char* key : {"BOUNDINGBOXNUM", "MESHCOUNT", "CHILDCOUNT"}) {
        out.Count(key, 0);
        out.TextOnly("{");
        out.TextOnly("}");
    }
    // The three braces close the child, the list of children and the frame.
    out.TextOnly("}");
    out.TextOnly("}");
    out.TextOnly("}");
    return out.Build();
}

/// The same frame for the writer of the tools.
FrameData FrameOfTheLayout()
{
    MaterialData material;
    material.name = kMaterialName;
    material.values = {{0, 1, 0, 1}, {1, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 1, 1}, 8};
    material.twoSided = true;

    MeshData square;
    square.name = "square";
    for (const float z : {0.0f, 1.0f}) {
        const V3DVECTOR3 normal(0, 0, -1);
        square.frames.push_back({{{-1, 1, z}, normal, 0, 0},
                                 {{1, 1, z}, normal, 1, 0},
                                 {{-1, -1, z}, normal, 0, 1},
                                 {{1, -1, z}, normal, 1, 1}});
    }
    square.indices = {0, 1, 2, 2, 1, 3};
    square.properties = kProperties;
    square.materialType = kMaterialType;
    square.lod = V3DMeshLOD{5, 11, 3, {0, 0, 0, 1}};
    square.texture = square.detailTexture = kTextureName;
    square.detailMatrix = V3DMATRIX4({0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 1, 0}, {0.25f, 0, 0, 1});
    square.material = material;

    // Starts as a copy of the square to share its properties, material type, texture and material.
    // The geometry is then replaced, and the levels of detail and the detail texture must be
    // cleared, because LayOutLines has neither.
    MeshData lines = square;
    lines.name = "lines";
    lines.frames = {{{{0, 3, 0}, g_vAxisY, 0, 0}, {{1, 3, 0}, g_vAxisY, 0, 0}, {{2, 3, 0}, g_vAxisY, 0, 0}}};
    lines.indices = {0, 1, 1, 2};
    lines.lineList = true;
    lines.lod.reset();
    lines.detailTexture.clear();

    FrameData frame;
    frame.name = kFrameName;
    frame.matrices = {g_matIdentity, V3DTranslate(1, 0, 0)};
    for (const auto& [name, offset] : {std::pair{kBoxNames[0], 1.0f}, {kBoxNames[1], -1.0f}}) {
        V3DFrameBox& box = frame.boxes.emplace_back(V3DFrameBox{name, {}, 0x5, 77});
        box.obb.Center = {offset, 2, 3};
        box.obb.XAxis = {0, 1, 0};
        box.obb.YAxis = {-1, 0, 0};
        box.obb.ZAxis = {0, 0, 1};
        box.obb.Extents = {4, 5, 6};
        // Works out the scaled axes from the axes and extents set above, so it has to come last.
        // The binary form stores them.
        box.obb.UpdateExtAxes();
    }
    frame.meshes = {square, lines};
    FrameData& child = frame.children.emplace_back();
    child.name = kChildName;
    child.matrices = {V3DTranslate(0, 7, 0)};
    return frame;
}

class FrameFile : public testing::Test, public MeshRig {
public:
    // The frame is loaded under the name a\thing.mox and its textures are looked for in the
    // Textures folder beside it, so the file has to be there before any load.
    FrameFile() { WriteTexture(std::string("a\\Textures\\") + kTextureName, kRed); }
};

TEST_F(FrameFile, ReadsEveryFormAndVersionAsLaidOutAndIsWrittenSo)
{
    // What each form brings back from the same frame. Text loses the flags and the extra number of
    // the boxes, and version 1 loses those mesh properties that it has no field for.
    const struct {
        bool text;
        int version;
        std::uint32_t properties; ///< what the form can hold
        std::uint32_t boxFlags, boxExtra;
    } cases[] = {
        {false, 1, V3DMESH_2SIDED | V3DMESH_CANPICKTHROUGH | V3DMESH_ONGROUND, 0x5, 77},
        {false, 2, kProperties, 0x5, 77},
        {true, 1, V3DMESH_2SIDED | V3DMESH_CANPICKTHROUGH, 0, 0},
        {true, 2, kProperties, 0, 0},
    };
    for (const auto& [text, version, properties, boxFlags, boxExtra] : cases) {
        SCOPED_TRACE(testing::Message() << "text " << text << ", version " << version);
        const Bytes bytes = LaidOutFrame(text, version);
        MemoryFile written(text ? VFOPEN_TEXT : VFOPEN_BINARY);
        ASSERT_TRUE(WriteFrame(written, FrameOfTheLayout(), version));
        // Compared byte for byte, so spaces, tabs and the number of decimals in the text count as
        // well.
        EXPECT_EQ(written.Content(), bytes);
        // The starter content is made so.
        if (!text) {
            EXPECT_EQ(EncodeFrame(FrameOfTheLayout(), text, version), bytes);
        }

        // Loads the bytes of the layout and not those of the writer, so a mistake shared by reader
        // and writer cannot hide. The name gives the folder for the textures.
        MemoryFile file(bytes, "a\\thing.mox");
        V3DFrame frame;
        ASSERT_TRUE(frame.Load(&Device(), &file));
        // The name ends in a backslash byte that is half of a character; it must come back whole
        // and not be cut as a path.
        EXPECT_EQ(frame.GetName(), kFrameName);
        EXPECT_EQ(frame.GetFrameCount(), 2);
        EXPECT_EQ(frame.GetRelativeTM(1), V3DTranslate(1, 0, 0));
        // The square's 4 and the lines' 3 vertices; the second vertex frame does not count again.
        // The indices are 6 + 4.
        EXPECT_EQ(frame.GetVertCount(), 7);
        EXPECT_EQ(frame.GetIndexCount(), 10);

        const std::span<const V3DFrameBox> boxes = frame.GetBoundingBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].strName, kBoxNames[i]);
            EXPECT_EQ(boxes[i].obb, FrameOfTheLayout().boxes[i].obb);
            EXPECT_EQ(boxes[i].uFlags, boxFlags);
            EXPECT_EQ(boxes[i].uExtra, boxExtra);
        }

        ASSERT_EQ(frame.GetMeshes().size(), 2u);
        V3DMesh& square = *frame.GetMeshes()[0];
        EXPECT_EQ(square.GetName(), "square");
        EXPECT_FALSE(square.IsLineList());
        EXPECT_EQ(square.GetProperties(), properties);
        EXPECT_EQ(square.GetMaterialType(), kMaterialType);
        EXPECT_EQ(square.GetFrameCount(), 2);
        EXPECT_THAT(square.GetIndices(), testing::ElementsAre(0, 1, 2, 2, 1, 3));
        // The last vertex of the second frame, which is reached only if the whole first frame was
        // read with the right size.
        EXPECT_EQ(square.GetVerts(1)[3].pos, V3DVECTOR3(1, -1, 1));
        EXPECT_EQ(square.GetVerts(1)[3].normal, V3DVECTOR3(0, 0, -1));
        EXPECT_EQ(square.GetVerts(0)[1].u, 1);
        EXPECT_EQ(square.GetVerts(0)[2].v, 1);
        // The file holds the bare name of the texture; the folder comes from the path of the
        // frame.
        EXPECT_EQ(square.GetTexture()->GetMapFile(), std::string("a\\Textures\\") + kTextureName);
        EXPECT_NE(square.GetTexture()->GetD3DTexture(), nullptr);
        ASSERT_NE(square.GetDetailTexture(), nullptr);
        EXPECT_EQ(square.GetDetailTexture()->GetMapFile(), square.GetTexture()->GetMapFile());

        V3DMaterial& material = square.GetMaterial();
        EXPECT_EQ(material.GetName(), kMaterialName);
        EXPECT_EQ(material.GetMaterialParam(), FrameOfTheLayout().meshes[0].material.values);
        EXPECT_TRUE(material.Is2Sided());

        const V3DMesh& lines = *frame.GetMeshes()[1];
        EXPECT_TRUE(lines.IsLineList());
        EXPECT_THAT(lines.GetIndices(), testing::ElementsAre(0, 1, 1, 2));
        EXPECT_EQ(lines.GetVerts()[2].pos, V3DVECTOR3(2, 3, 0));
        // The lines name no detail texture, so they must not take over the one of the square read
        // before them.
        EXPECT_EQ(lines.GetDetailTexture(), nullptr);

        ASSERT_EQ(frame.GetChildren().size(), 1u);
        EXPECT_EQ(frame.GetChildren()[0]->GetName(), kChildName);
        EXPECT_EQ(frame.GetChildren()[0]->GetRelativeTM(0), V3DTranslate(0, 7, 0));

        // Halfway between the nearest and the farthest distance (8, with this camera) the square keeps three and a
        // half of its four vertices, so three; the map gives the last one's place to the second, which leaves the
        // second triangle with two corners alike: one triangle is drawn.
        frame.UpdateToFrame(0);
        // The level of detail is chosen while rendering, so the drawn counts below are read after
        // this frame.
        Frame([&] { EXPECT_TRUE(frame.Render(&viewport)); });
        EXPECT_EQ(square.GetDrawnVertCount(), 3);
        EXPECT_EQ(square.GetDrawnIndexCount(), 3);
    }
}

} // namespace
