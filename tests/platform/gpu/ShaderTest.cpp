/*
 * Assembles small vertex and pixel shaders, draws a quad with them and compares the middle pixel
 * with a result worked out by hand. The first three tests walk tables of programs: constants and
 * textures are set once, then each row selects its shader, draws and checks, so device state
 * carries over from row to row. Later tests let shaders replace the depth, reflect an eye into a
 * cube map, and pair programmed with fixed processing, where whole pictures are compared. The last
 * two gather vertex data from several streams and follow a shader handle from creation to
 * deletion.
 */
#include "DrawingTest.h"

namespace gpu {
namespace {

using Shaders = DrawingTest;

// An entry names a stream, the register that it fills and the type. Elements of one stream follow
// each other without gaps, so the order here has to match the layout of ColoredVertex: v0 is the
// position, v1 diffuse, v2 specular and v3 the texture coordinates.
const VertexDeclaration kColoredDeclaration{
    {0, 0, ElementType::Float3}, {0, 1, ElementType::Color}, {0, 2, ElementType::Color}, {0, 3, ElementType::Float2}};

struct Case {
    const char* program;
    Vector4 expected;
};

// Scale and offset have to repeat what the shader did to its own result. With 0.0625 and 0.5, a
// level of -4 becomes 0.25 and so 64, and a level of 8 becomes 1 and so 255. The added half makes
// the cast round to the nearest integer.
testing::Matcher<PackedColor> IsLevels(const Vector4& levels, float scale = 1, float offset = 0)
{
    const auto channel = [&](int i) { return static_cast<int>((levels[i] * scale + offset) * 255 + 0.5f); };
    return IsColor(channel(0), channel(1), channel(2), channel(3), 1);
}

TEST_F(Shaders, VertexInstructionsFollowTheirFormulas)
{
    // The indices matter: c7 is the zero that clears r0, c10 holds the final scale and offset, and
    // c3 to c6 are matrix rows. Relative reads compute theirs: v2.x is 3/255, times 765.01 is just
    // above 9, so a0.x picks c9. The extra 0.01 keeps rounding down from ending at 8.
    const Vector4 constants[] = {
        {1, 2, 3, 4},
        {0.5f, 0.25f, 0, 2},
        {-4, -0.25f, 2.5f, 765.01f},
        {0, 1, 0, 0},
        {0, 0, 0, 1},
        {1, 0, 0, 0},
        {6, 0, 0, 0},
        {},
        {},
        {0, 6, 0, 0},
        {0.0625f, 0.5f, 0, 0},
        {},
        {0, 0, 6, 0},
    };
    // Each leaves its result in r0, which starts as zero. v2 is the colour 0x04030201.
    const Case cases[] = {
        {"mov r0.xzw, -c0.wzyx", {-4, 0, -2, -1}},
        {"mov r1, c1\n add r0, c0, r1", {1.5f, 2.25f, 3, 6}},
        {"mov r1, c1\n sub r0, c0, r1", {0.5f, 1.75f, 3, 2}},
        {"mov r1, c1\n mul r0, c0, r1", {0.5f, 0.5f, 0, 8}},
        {"mov r1, c1\n mad r0, c0, r1, -r1", {0, 0.25f, 0, 6}},
        {"mov r1, c1\n min r0, c0.y, r1", {0.5f, 0.25f, 0, 2}},
        {"mov r1, c1\n max r0, c0.x, r1", {1, 1, 1, 2}},
        {"slt r0, c0, c0.z", {1, 1, 0, 0}},
        {"sge r0, c0, c0.z", {0, 0, 1, 1}},
        {"mov r1, c1\n dp3 r0, c0, r1", {1, 1, 1, 1}},
        {"dp4 r0.y, c1, c1", {0, 4.3125f, 0, 0}},
        {"mov r1, c1\n dst r0, c0, r1", {1, 0.5f, 3, 2}},
        {"rcp r0, c1.y", {4, 4, 4, 4}},
        {"rsq r0, c2.x", {0.5f, 0.5f, 0.5f, 0.5f}},
        {"frc r0.xy, c2.y", {0.75f, 0.75f, 0, 0}},
        {"exp r0, c2.z", {5.657f, 5.657f, 5.657f, 5.657f}},
        {"log r0, c1.y", {-2, -2, -2, -2}},
        {"expp r0, c2.z", {4, 0.5f, 5.657f, 1}},
        {"logp r0, c0.z", {1, 1.5f, 1.585f, 1}},
        {"lit r0, c1", {1, 0.5f, 0.0625f, 1}},
        {"mov r1, c0\n m4x4 r0, r1, c3", {2, 4, 1, 6}},
        {"mov r1, c0\n m4x3 r0.xyz, r1, c3", {2, 4, 1, 0}},
        {"mov r1, c0\n m3x4 r0, r1, c3", {2, 0, 1, 6}},
        {"mov r1, c0\n m3x3 r0.xyz, r1, c3", {2, 0, 1, 0}},
        {"mov r1, c0\n m3x2 r0.xy, r1, c5", {1, 6, 0, 0}},
        {"mul r1, v2, c2.w\n mov a0.x, r1.x\n mov r0, c[a0.x]", {0, 6, 0, 0}},
        {"mul r1, v2, c2.w\n mov a0.x, r1.y\n mov r0, c[a0.x]", {6, 0, 0, 0}},
        {"mul r1, v2, c2.w\n mov a0.x, r1.z\n mov r0, c[a0.x + 1]", {0, 0, 0, 1}},
        {"mul r1, v2, c2.w\n mov a0.x, r1.w\n mov r0, c[a0.x]", {0, 0, 6, 0}},
    };
    device.SetVertexShaderConstants(0, constants, std::size(constants));
    std::vector<ColoredVertex> quad = Quad();
    // Red, green, blue and alpha arrive in v2.x to v2.w as 3, 2, 1 and 4 over 255. As they differ,
    // a swapped channel would address another constant.
    for (ColoredVertex& vertex : quad)
        vertex.specular = 0x04030201;

    for (const auto& [program, expected] : cases) {
        UseVertexShader(kColoredDeclaration,
                        std::string("vs.1.1\n mov oPos, v0\n mov r0, c7\n") + program + "\n mad oD0, r0, c10.x, c10.y");
        Submit(quad);
        EXPECT_THAT(Middle(), IsLevels(expected, 0.0625f, 0.5f)) << program;
    }
}

TEST_F(Shaders, PixelArithmeticFollowsItsFormulas)
{
    // c2 holds the edge cases. Pixel constants are held to -1 to 1, so c2 * c1 gives 0.2 for red,
    // not 1. Its alpha of exactly 0.5 is not above the threshold of cnd, which therefore takes c1,
    // while its blue of 0 does pass cmp, which takes the white v0.
    const Vector4 constants[] = {{0.75f, 0.5f, 0.25f, 1}, {0.2f, 0.4f, 0.6f, 0.8f}, {5, -5, 0, 0.5f}, {0, 0, 0, 0}};
    const Case cases[] = {
        {"ps.1.1\n def c0, 0.1, 0.2, 0.3, 0.4\n mov r0, c0", {0.1f, 0.2f, 0.3f, 0.4f}},
        {"ps.1.1\n mov r0, c0", {0.75f, 0.5f, 0.25f, 1}},
        {"ps.1.1\n mov r1, c0\n mov r0, r1_bx2", {0.5f, 0, 0, 1}},
        {"ps.1.1\n mov r1, c0\n mov r0, r1_bias", {0.25f, 0, 0, 0.5f}},
        {"ps.1.1\n mov r1, c0\n mov r0, -r1_bias", {0, 0, 0.25f, 0}},
        {"ps.1.1\n mov r1, c0\n mov r0, 1-r1", {0.25f, 0.5f, 0.75f, 0}},
        {"ps.1.1\n mul r0, c2, c1", {0.2f, 0, 0, 0.4f}},
        {"ps.1.1\n add_d2 r0, c0, c1", {0.475f, 0.45f, 0.425f, 0.9f}},
        {"ps.1.1\n sub_sat r1, c0, c1\n add r0, r1, c1", {0.75f, 0.5f, 0.6f, 1}},
        {"ps.1.1\n mul_x4 r0, c0, c1", {0.6f, 0.8f, 0.6f, 1}},
        {"ps.1.1\n mad r0, c0, c1, c1.a", {0.95f, 1, 0.95f, 1}},
        {"ps.1.1\n lrp r0, c0, c1, v0", {0.4f, 0.7f, 0.9f, 0.8f}},
        {"ps.1.1\n dp3 r0, c0, c1", {0.5f, 0.5f, 0.5f, 0.5f}},
        {"ps.1.2\n dp4_d2 r0, c0, c1", {0.65f, 0.65f, 0.65f, 0.65f}},
        {"ps.1.1\n mov r0, c2\n cnd r0, r0.a, c0, c1", {0.2f, 0.4f, 0.6f, 0.8f}},
        {"ps.1.4\n cnd r0, c0, v0, c1", {1, 0.4f, 0.6f, 1}},
        {"ps.1.4\n cmp r0, c2, v0, c1", {1, 0.4f, 1, 1}},
        {"ps.1.4\n mov r1, c1\n mov r0, c3\n mov r0.gb, r1_x2.r", {0, 0.4f, 0.4f, 0}},
        {"ps.1.1\n mov r0, c1\n mov r0.rgb, r0.a\n +mov r0.a, r0.b", {0.8f, 0.8f, 0.8f, 0.6f}},
        {"ps.1.1\n tex t0\n mov r0, t0", {0, 0, 0, 1}},
    };
    // Set once for the whole table: the def in the first row hides c0 for that shader alone, and
    // the second row must find 0.75 there again.
    device.SetPixelShaderConstants(0, constants, std::size(constants));
    // In the row with a paired instruction both halves read r0 before either writes, so alpha gets
    // the old blue, 0.6, and not the new 0.8. The last row samples a stage without a texture and
    // gets opaque black.
    for (const auto& [program, expected] : cases) {
        UsePixelShader(program);
        Fill();
        EXPECT_THAT(Middle(), IsLevels(expected)) << program;
    }
}

// Most rows compute a coordinate and show which quarter of the picture it hits: red upper left,
// green upper right, blue lower left, white lower right. For texm3x2tex the texel's dot products
// with t1 and t2 are 0.25 and 0.2 + 0.48 = 0.68, which is in the blue quarter.
TEST_F(Shaders, TextureInstructionsReadWhereTheyCompute)
{
    constexpr Vector4 kSeesRed{1, 0, 0, 1}, kSeesGreen{0, 1, 0, 1}, kSeesBlue{0, 0, 1, 1}, kSeesWhite{1, 1, 1, 1};
    // The w of t1 is for the projected read: 0.25 / 0.4 = 0.625 on both axes moves it from red to
    // white. For texkill, t3 has a negative component and drops the pixel, while the zero in t2
    // does not.
    const Vector4 coordinates[] = {
        {0.75f, 0.25f, 0.5f, 2}, {0.25f, 0.25f, 0, 0.4f}, {0, 1, 0.6f, 1}, {0.1f, 0, -0.1f, 1}};
    // Stage 0 holds (0.8, 0.2, 0.8, alpha 0.2) and the others the four corners.
    const Case cases[] = {
        {"ps.1.1\n texcoord t0\n mov r0, t0", {0.75f, 0.25f, 0.5f, 1}},
        {"ps.1.1\n tex t1\n mov r0, t1", kSeesRed},
        {"ps.1.1\n tex t0\n texreg2ar t1, t0\n mov r0, t1", kSeesBlue},
        {"ps.1.1\n tex t0\n texreg2gb t1, t0\n mov r0, t1", kSeesBlue},
        {"ps.1.2\n tex t0\n texreg2rgb t1, t0\n mov r0, t1", kSeesGreen},
        {"ps.1.1\n tex t0\n texbem t1, t0\n mov r0, t1", kSeesGreen},
        {"ps.1.1\n tex t0\n texbeml t1, t0\n mov r0.rgb, t1\n +mov r0.a, v0", {0, 0.5f, 0, 1}},
        {"ps.1.2\n tex t0\n texdp3 t1, t0\n mov r0, t1", {0.25f, 0.25f, 0.25f, 0.25f}},
        {"ps.1.2\n tex t0\n texdp3tex t2, t0\n mov r0, t2", kSeesGreen},
        {"ps.1.1\n tex t0\n texm3x2pad t1, t0\n texm3x2tex t2, t0\n mov r0, t2", kSeesBlue},
        {"ps.1.1\n tex t0\n texm3x3pad t1, t0\n texm3x3pad t2, t0\n texm3x3tex t3, t0\n mov r0, t3", kSeesBlue},
        {"ps.1.2\n tex t0\n texm3x3pad t1, t0\n texm3x3pad t2, t0\n texm3x3 t3, t0\n mov r0, t3", {0.25f, 0.68f, 0, 1}},
        {"ps.1.1\n texkill t3\n mov r0, v0", {0, 0, 0, 1}},
        {"ps.1.1\n texkill t2\n mov r0, v0", kSeesWhite},
        {"ps.1.4\n texld r5, t0\n mov r0, r5", kSeesGreen},
        {"ps.1.4\n texld r4, t1_dw.xyw\n mov r0, r4", kSeesWhite},
        {"ps.1.4\n texcrd r1.rgb, t1\n add r1.g, r1, r1\n add r1.g, r1, r1.r\n phase\n texld r2, r1\n mov r0, r2",
         kSeesBlue},
        {"ps.1.4\n texld r0, t0\n texcrd r1.rgb, t1\n bem r1.rg, r1, r0\n phase\n texld r2, r1\n mov r0, r2",
         kSeesGreen},
    };
    Bind(0, 0x33CC33CC);
    for (int stage = 1; stage < 6; ++stage)
        Bind(stage, FourCorners());
    // Stage 1 supplies these because t1 or r1 is the destination. The texel's red of 0.8 moves u
    // from 0.25 to 0.65, into green, and its blue dims texbeml to 0.8 * 0.5 + 0.1 = 0.5.
    Set(1, StageState::BumpEnvMat00, 0.5f);
    Set(1, StageState::BumpEnvLScale, 0.5f);
    Set(1, StageState::BumpEnvLOffset, 0.1f);
    device.SetVertexShaderConstants(0, coordinates, std::size(coordinates));
    UseVertexShader(kColoredDeclaration,
                    "vs.1.1\n mov oPos, v0\n mov oT0, c0\n mov oT1, c1\n mov oT2, c2\n mov oT3, c3");
    for (const auto& [program, expected] : cases) {
        // A killed pixel keeps what was there, so without this the colour of the row before would
        // show through.
        Clear();
        UsePixelShader(program);
        Submit(Quad());
        EXPECT_THAT(Middle(), IsLevels(expected)) << program;
    }
}

TEST_F(Shaders, APixelShaderCanReplaceTheDepth)
{
    Set(RenderState::ZEnable, true);
    // texdepth divides red by green, 0.2 / 0.8 = 0.25, and this replaces the quad's own depth of
    // 0.9.
    UsePixelShader("ps.1.4\n def c0, 0.2, 0.8, 0, 0\n mov r5, c0\n phase\n texdepth r5\n mov r0, v0");
    Draw(Quad(kRed, 0.9f));
    device.SetPixelShader(0);
    // 0.26 is nearer than 0.9 but farther than 0.25, so red survives only if the shader's depth
    // was the one stored. The quad at 0.24 then shows that the stored value is not much smaller.
    Draw(Quad(kGreen, 0.26f));
    EXPECT_EQ(Middle(), kRed);
    Draw(Quad(kGreen, 0.24f));
    EXPECT_EQ(Middle(), kGreen);
}

TEST_F(Shaders, TwoRowsOfAMatrixCanGiveTheDepth)
{
    // Multiplied by a pure blue texel, each row yields its z: 0.2 for the pad and 0.8 for the last
    // row, whose quotient 0.25 becomes the depth.
    const Vector4 rows[] = {{0, 0, 0.2f, 1}, {0, 0, 0.8f, 1}};
    device.SetVertexShaderConstants(0, rows, std::size(rows));
    Set(RenderState::ZEnable, true);
    Bind(0, kBlue);
    UseVertexShader(kColoredDeclaration, "vs.1.1\n mov oPos, v0\n mov oD0, v1\n mov oT1, c0\n mov oT2, c1");
    UsePixelShader("ps.1.3\n tex t0\n texm3x2pad t1, t0\n texm3x2depth t2, t0\n mov r0, v0");
    Submit(Quad(kRed, 0.9f));
    // The probing quads need their own depths, so the shader that replaces depth has to go first.
    // The vertex shader stays.
    UsePixelShader("ps.1.1\n mov r0, v0");
    Submit(Quad(kGreen, 0.26f));
    EXPECT_EQ(Middle(), kRed);
    Submit(Quad(kGreen, 0.24f));
    EXPECT_EQ(Middle(), kGreen);
}

TEST_F(Shaders, TheEyeIsReflectedIntoACube)
{
    // Only +x and +y have colours of their own; white means that the reflection went to a wrong
    // face.
    const PackedColor faces[kCubeFaceCount] = {kRed, kWhite, kGreen, kWhite, kWhite, kWhite};
    const TexturePtr cube = device.CreateCubeTexture(1, 1, PixelFormat::X8R8G8B8);
    for (int face = 0; face < std::ssize(faces); ++face)
        cube->GetSurface(0, static_cast<CubeFace>(face)).Write(std::as_bytes(std::span(faces + face, 1)));
    // The third row is written to t3, so the lookup uses the texture of stage 3. The blue texel of
    // stage 0 makes the z of each row the normal, (0.25, 0.25, 0).
    device.SetTexture(3, cube.get());
    Bind(0, kBlue);

    // The normal comes out halfway between x and y, and is not of unit length. The rows' w hold an eye along y.
    const Vector4 rows[] = {{0, 0, 0.25f, 0}, {0, 0, 0.25f, 1}, {0, 0, 0, 0}};
    device.SetVertexShaderConstants(0, rows, std::size(rows));
    UseVertexShader(kColoredDeclaration, "vs.1.1\n mov oPos, v0\n mov oT1, c0\n mov oT2, c1\n mov oT3, c2");
    const auto look = [&](const std::string& instruction) {
        UsePixelShader("ps.1.1\n def c0, 1, 0, 0, 0\n tex t0\n texm3x3pad t1, t0\n texm3x3pad t2, t0\n" + instruction
                       + "\n mov r0, t3");
        Submit(Quad());
        return Middle();
    };
    // The reflection is 2(N.E)/(N.N) N - E. With the eye (1, 0, 0) from c0 that is 4N - E = (0, 1,
    // 0), the green face. Without the division by N.N it would point to -x, which is white.
    EXPECT_EQ(look("texm3x3spec t3, t0, c0"), kGreen);
    // Here the eye is (0, 1, 0), gathered from the w of the three rows, and the same formula gives
    // (1, 0, 0), the red face.
    EXPECT_EQ(look("texm3x3vspec t3, t0"), kRed);
}

TEST_F(Shaders, TheFourPairingsDrawAlike)
{
    std::vector<ColoredVertex> quad = Quad(kWhite, 2, 1.5f);
    // Unequal depths and colours make the pairings agree on perspective, clipping depth and
    // interpolation too, not just on a flat square.
    quad[1].position.z = 5;
    quad[2].diffuse = kDiffuse;
    // m4x4 takes the dot product of the vertex with one register at a time, so the registers hold
    // the columns of the projection that the fixed pipeline uses.
    const Vector4 transposed[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1.01f, -1.01f}, {0, 0, 1, 0}};
    device.SetVertexShaderConstants(0, transposed, std::size(transposed));
    Set(Transform::Projection, kPerspective);
    Bind(0, FourCorners());
    Set(0, StageState::MagFilter, TextureFilter::Linear);
    Draw(quad);
    const image::Picture fixed = Shot();
    // Guards the comparisons below, which two black pictures would also pass.
    ASSERT_GT(CountPixels(fixed, testing::Not(IsColor(kBlack))), 200);

    const auto expectAlike = [&] {
        Clear();
        Submit(quad);
        EXPECT_EQ(CountDifferences(Shot(), fixed), 0);
    };
    // One half is exchanged at a time: fixed vertices with a pixel shader, then both programmed,
    // then a vertex shader with the fixed stages.
    UsePixelShader("ps.1.1\n tex t0\n mul r0, t0, v0");
    expectAlike();
    UseVertexShader(kColoredDeclaration, "vs.1.1\n m4x4 oPos, v0, c0\n mov oD0, v1\n mov oT0, v3");
    expectAlike();
    device.SetPixelShader(0);
    expectAlike();
}

TEST_F(Shaders, ADeclarationGathersFromSeveralStreams)
{
    UseVertexShader({{0, 0, ElementType::Float3},
                     {4, 7, ElementType::Float1},
                     {4, 2, ElementType::Float4},
                     {2, 9, ElementType::Float3}},
                    "vs.1.1\n mov oPos, v0\n mov r0, v2\n mul r0, r0, v7.x\n add oD0, r0, v9");
    using Extra = std::array<float, 6>;
    // Stream 4 feeds v7 from its first float and v2 from the next four, in declaration order; the
    // stride skips the 99. Red is 0.5 * 0.4 = 0.2, or 51. The alpha of 255 comes from v9, since an
    // element without a buffer reads as (0, 0, 0, 1).
    device.SetStreamSource(4, MakeVertices(std::vector(4, Extra{0.5f, 0.4f, 0.8f, 1.2f, 0, 99})).get(), sizeof(Extra));
    Submit(Quad());
    EXPECT_THAT(Middle(), IsColor(51, 102, 153, 255)) << "stream 2 has no buffer";
}

TEST_F(Shaders, TokensDrawAndHandlesAreChecked)
{
    const std::vector<std::uint32_t> tokens{0xFFFE0101, 0x00000001, 0xC00F0000, 0x90E40000, 0x0000FFFF};
    // Creation returns 0 on failure: here for a program without its last token, then for a stream
    // number one past the end, then for vertex code given as a pixel shader.
    EXPECT_EQ(device.CreateVertexShader(kColoredDeclaration, std::span(tokens).first(4)), 0u);
    EXPECT_EQ(device.CreateVertexShader(VertexDeclaration{{kMaxStreams, 0}}, tokens), 0u);
    EXPECT_EQ(device.CreatePixelShader(tokens), 0u);

    const ShaderHandle shader = device.CreateVertexShader(kColoredDeclaration, tokens);
    ASSERT_TRUE(IsShaderHandle(shader));
    EXPECT_FALSE(device.SetPixelShader(shader));
    ASSERT_TRUE(device.SetVertexShader(shader));
    Submit(Quad());

    // The shader is still selected when it is deleted. It must go on drawing until another one is
    // set, and only then is its handle refused.
    EXPECT_TRUE(device.DeleteShader(shader));
    device.BeginScene();
    Clear();
    Submit(Quad());
    EXPECT_EQ(Middle(), kWhite);
    device.SetVertexShader(kVertexXYZ);
    EXPECT_FALSE(device.SetVertexShader(shader));
}

} // namespace
} // namespace gpu
