/*
 * Writes shader scripts as text, loads them and checks what comes out: the fields of V3DShader,
 * the device states, or the pixels of a quad drawn with the script. Load wraps a body in a version
 * 2 header for LoadText, which sends it through the shader manager. Appear then puts the parsed
 * states on the device and Disappear takes them back. Animations and coordinate modifiers advance
 * in TickAnimation by the test's clock, so a test moves the clock, ticks and then draws. A script
 * can also be acquired as a texture, by a name ending in .sdr.tga.
 */
#include "engine/device/V3DTextureProxy.h"
#include "engine/shader/V3DShader.h"
#include "engine/shader/V3DShaderMan.h"
#include "formats/engine/TgaWriter.h"
#include "support/engine/TexturingTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/TestClock.h"

namespace {

constexpr V3DCOLOR kTexel = V3DPackARGB(64, 200, 100, 50);
constexpr V3DCOLOR kDiffuse = V3DPackARGB(192, 40, 80, 120);

std::string Stage(const std::string& lines)
{
    return "{\n" + lines + "\n}\n";
}

class ShaderScript : public TexturingTest {
protected:
    ShaderScript() { WritePlainImage("t.tga", kTexel); }

    std::unique_ptr<V3DShader> LoadText(const std::string& text)
    {
        m_folder.Write("Shaders\\s.sdr", text);
        // The script is written to Shaders but asked for in Models: the loader keeps the file name
        // and looks in its own folder.
        std::unique_ptr<V3DShader> pShader = m_rig.engine.GetShaderMan()->LoadShaderFile("Models\\s.sdr");
        if (pShader)
            pShader->TickAnimation();
        return pShader;
    }

    std::unique_ptr<V3DShader> Load(const std::string& body) { return LoadText("version 2\nname\n{\n" + body + "}\n"); }

    std::vector<std::uint32_t> States()
    {
        // Holds the raw bits of the render states, then of the stage states stage by stage, so
        // that two snapshots compare with == whatever type a state has.
        std::vector<std::uint32_t> states;
        for (std::uint32_t state = 0; state < gpu::kRenderStateCount; ++state)
            states.push_back(Device().GetDeviceRenderState(gpu::RenderState{state}).Bits());
        for (std::uint32_t i = 0; i < gpu::kMaxStages * gpu::kStageStateCount; ++i) {
            const int stage = static_cast<int>(i / gpu::kStageStateCount);
            states.push_back(
                Device().GetDeviceTextureStageState(stage, gpu::StageState{i % gpu::kStageStateCount}).Bits());
        }
        return states;
    }

    TestClock m_clock;
};

TEST_F(ShaderScript, GivesThePixelsOfItsStageFormulas)
{
    // c0 receives the script's texture factor: with 1 0 1 1 the inverted texel (55, 155, 205)
    // becomes (55, 0, 205).
    m_folder.Write("invert.txt", "ps.1.1\ntex t0\nmul r0, 1-t0, c0\n");
    const std::string opaque = "blend BLEND_ONE BLEND_ZERO\n";
    const std::string texture = "texture TEX_NORMAL t.tga\n";
    // The expected values follow from the two colours. With no operation named the stage
    // multiplies: 200 * 40 / 255 = 31. TOP_BLENDTEXTUREALPHA weighs by the texel's alpha, 64 of
    // 255: 200 * 0.25 + 40 * 0.75 = 80. Without a blend line the result is mixed over the grey 64:
    // 200 * 0.75 + 64 * 0.25 = 166 with the diffuse alpha, 98 with the texel's. Cases that expect
    // 64, 64, 64 draw nothing.
    const struct {
        std::string body;
        int red, green, blue;
    } cases[] = {
        {opaque + Stage(texture), 31, 31, 24},
        {opaque + Stage(texture + "COLOROP top_modulate2x"), 63, 63, 47},
        {opaque + Stage(texture + "colorop TOP_BLENDTEXTUREALPHA"), 80, 85, 102},
        {opaque + Stage(texture + "colorop TOP_SELECTARG2\ncolorarg2 TA_TEXTURE TA_COMPLEMENT"), 55, 155, 205},
        {opaque + Stage(texture + "colorarg1 TA_DIFFUSE"), 31, 31, 24}, // no operation, so no arguments
        {opaque + "texturefactor 0 0.2 0.4 1\n" + Stage(texture + "colorop TOP_SELECTARG1\nresultarg TA_TEMP")
             + Stage("colorop TOP_ADD\ncolorarg1 TA_TEMP\ncolorarg2 TA_TFACTOR"),
         200, 151, 152},
        // Over the grey background: with the diffuse alpha when the stage names no operation, then the texture's.
        {Stage(texture + "colorop TOP_SELECTARG1"), 166, 91, 53},
        {Stage(texture + "colorop TOP_SELECTARG1\nalphaop TOP_SELECTARG1"), 98, 73, 60},
        {"blend BLEND_ONE BLEND_ONE\n", 104, 144, 184},
        {"alphacomp CMP_GREATER\n" + Stage(texture + "alphaop TOP_SELECTARG1"), 64, 64, 64},
        {"cullmode CULL_CW\n", 64, 64, 64},
        {"depthfunc CMP_GREATER\n", 64, 64, 64},
        {opaque + "texturefactor 1 0 1 1\npixelshader invert.txt\n" + Stage(texture), 55, 0, 205},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Show(*Load(c.body), kDiffuse).At(20, 20), IsColor(c.red, c.green, c.blue)) << c.body;
    EXPECT_TRUE(m_log.IsEmpty()) << m_log.Text();
}

TEST_F(ShaderScript, DisappearLeavesTheEnginesDefaults)
{
    const auto pShader =
        Load("depthfunc CMP_LESS\nzenable 0\nzwriteenable 0\ncullmode CULL_NONE\nblend BLEND_ONE BLEND_ONE\n"
             + Stage("filter TEXF_POINT\naddress TADDR_MIRROR\ncolorop TOP_ADD\ncolorarg1 TA_TFACTOR\nalphaop TOP_ADD\n"
                     "alphaarg2 TA_SPECULAR\nbumpmat 1 2 3 4\nbumpscale 5\nbumpoff 6\nresultarg TA_TEMP\n"
                     "texcoord 1 TCI_CAMERASPACENORMAL\ntextrans 3 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16")
             + Stage("tcscale 2 2"));
    // Taken after loading and before Appear, so the comparison at the end covers whatever Appear
    // changes, including states that the script does not name.
    const auto before = States();
    pShader->Appear();
    // The coordinate set is in the low half and the generator in the high half: set 1 with
    // TCI_CAMERASPACENORMAL gives 0x10001.
    EXPECT_EQ(Device().GetTextureCoordIndex(0), 0x10001u);
    EXPECT_EQ(Device().GetTextureCoordIndex(1), 0u);
    EXPECT_EQ(Device().GetTextureMatrix(0)._23, 7.0f);
    EXPECT_EQ(Device().GetDeviceTextureStageState(0, gpu::StageState::BumpEnvMat10).As<float>(), 3.0f);
    pShader->Disappear();
    EXPECT_EQ(States(), before);
}

TEST_F(ShaderScript, AnimationStepsThroughItsFramesAndWraps)
{
    const V3DCOLOR frames[] = {kRed, kGreen, kBlue, kYellow};
    // The script names only fire.tga; the loader puts a two-digit frame number before the
    // extension, starting at 00.
    for (int i = 0; i < 4; ++i)
        WritePlainImage("Shaders\\Textures\\fire0" + std::to_string(i) + ".tga", frames[i]);
    m_folder.Write("Shaders\\fire.sdr", "fire\n{\n" + Stage("texture TEX_ANIMATION 4 100 fire.tga") + "}");
    const V3DTexturePtr pFire = Textures().Acquire("Models\\Fire.SDR.tga");
    ASSERT_TRUE(pFire->IsShaderTexture());

    // The frame is time / 100 modulo 4: 99 stays at 0, 400 starts again and 1100 gives 11 modulo 4
    // = 3.
    for (const auto& [time, frame] : {std::pair{0, 0}, {99, 0}, {100, 1}, {250, 2}, {300, 3}, {400, 0}, {1100, 3}}) {
        m_clock.Set(time);
        m_rig.engine.TickAnimation();
        EXPECT_THAT(Show(*pFire).At(9, 9), IsColor(frames[frame])) << time;
    }
}

TEST_F(ShaderScript, ScrollMovesThePictureByAQuarterInASecond)
{
    const image::Picture picture = Gradient(kSide, kSide);
    m_folder.Write("g.tga", EncodeTga(picture));
    const auto pShader = Load(Stage("texture TEX_NORMAL g.tga\ntcscroll 9 9\ntcscroll 0.25 0"));
    EXPECT_TRUE(m_log.Contains("shader 'name': tc modifier overwrite."));
    m_clock.Advance(1000);
    pShader->TickAnimation();
    const image::Picture frame = Show(*pShader);
    // A quarter of the 64 texels is 16: pixel 10 shows texel 26, and pixel 50 wraps from 66 to 2.
    EXPECT_THAT(frame.At(10, 7), IsColor(picture.At(26, 7)));
    EXPECT_THAT(frame.At(50, 7), IsColor(picture.At(2, 7)));
}

// Modifiers apply in the order of the script's lines. Scrolling first gives u = (1 + 0.25) * 2 =
// 2.5; scaling first gives 1 * 2 + 0.25 = 2.25. A rotation turns about the middle of the texture,
// (0.5, 0.5), so 90 degrees carry (1, 0.5) to (0.5, 1).
TEST_F(ShaderScript, ModifiersMoveCoordinatesInTheirOrder)
{
    // Where (1, 0.5) goes after 250 ms.
    const struct {
        // A wave is base, amplitude, phase and period in ms, and tcstretch scales about the middle
        // by its value. W_SIN 1 2 0 1000 after a quarter period is 1 + 2 * 1 = 3, so u = 0.5 + 0.5
        // * 3 = 2. The triangle starts half a period ahead and is at 0.75, on its way down: 4 *
        // 0.5 = 2 gives 1.5. The square is at -1 there, which mirrors u to 0.
        const char* lines;
        float u, v;
    } cases[] = {
        {"tcscroll 1 0\ntcscale 2 4", 2.5f, 2},
        {"tcscale 2 4\ntcscroll 1 0", 2.25f, 2},
        {"tcrotate 360", 0.5f, 1},
        {"tcstretch W_SIN 1 2 0 1000", 2, 0.5f},
        {"tcstretch W_TRIANGLE 0 4 0.5 1000", 1.5f, 0.5f},
        {"tcstretch W_SQUARE 0 1 0.5 1000", 0, 0.5f},
        {"tcstretch W_SAWTOOTH 0 8 0 1000", 1.5f, 0.5f},
        {"tcstretch W_INVSAWTOOTH 0 8 0.5 0", 2.5f, 0.5f}, // stands at its phase
        {"tcturb 0.5 0.25 1", 0.25f, 1.5f},
    };
    for (const auto& c : cases) {
        const auto pShader = Load(Stage(c.lines));
        // The clock is not set back between cases, so the results hold only because a shader
        // counts time from its own start.
        m_clock.Advance(250);
        pShader->TickAnimation();
        pShader->Appear();
        EXPECT_THAT(V3DMulVec3x3({1, 0.5f, 1}, Device().GetTextureMatrix(0)), IsNear(V3DVECTOR3(c.u, c.v, 1)))
            << c.lines;
    }
}

TEST_F(ShaderScript, EveryPropertyLandsInItsFieldWithTheValueOfItsWord)
{
    const auto pShader = LoadText("version 2\nglass\n{\n"
                                  "depthfunc CMP_GREATER\nalphacomp CMP_NOTEQUAL 40\nzenable 0\nzwriteenable 0\n"
                                  "cullmode CULL_CW\nblend BLEND_DESTCOLOR BLEND_BOTHINVSRCALPHA\nalphatexflag 0\n"
                                  "colorgen W_TRIANGLE 0.5 0.25 0.125 300\nalphagen W_INVSAWTOOTH 1 2 0.5 40\n"
                                  "texturefactor 1 0 1 0\n"
                                  "{\ntexture TEX_LIGHTMAP\nfilter TEXF_ANISOTROPIC\naddress TADDR_MIRRORONCE\n"
                                  "colorop TOP_LERP\ncolorarg1 TA_TFACTOR TA_ALPHAREPLICATE\n"
                                  "colorarg2 TA_SPECULAR TA_COMPLEMENT\nalphaop TOP_DOTPRODUCT3\nalphaarg1 TA_TEMP\n"
                                  "alphaarg2 TA_DIFFUSE\nbumpmat 1 2 3 4\nbumpscale 0.5\nbumpoff 0.25\n"
                                  "resultarg TA_TEMP\ntextrans 3 1 0 0 0 0 1 0 0 0 0 1 0 0.5 0.25 0 1\n"
                                  "texcoord 2 TCI_CAMERASPACEPOSITION\ntcscale 2 3\ntcrotate 90\n}\n}\n");
    ASSERT_TRUE(pShader);
    EXPECT_EQ(pShader->GetName(), "glass");
    const V3DShaderProperties& general = pShader->GetProperties();
    const auto number = [](auto value) { return static_cast<std::uint32_t>(value); };
    EXPECT_EQ(number(general.depthFunction.value()), 5u);
    // value() throws when the property was not read, which ends the test before the -> accesses
    // below use an empty optional.
    EXPECT_EQ(number(general.alphaTest.value().function), 6u);
    EXPECT_EQ(general.alphaTest->iReference, 40);
    EXPECT_EQ(general.zEnable, false);
    EXPECT_EQ(general.zWriteEnable, false);
    EXPECT_EQ(number(general.cullMode.value()), 2u);
    EXPECT_EQ(number(general.blending.value().source), 9u);
    EXPECT_EQ(number(general.blending->destination), 13u);
    EXPECT_FALSE(pShader->IsAlphaTexture());
    const V3DWave& color = general.colorGenerator.value();
    EXPECT_EQ(number(color.function), 2u);
    EXPECT_EQ(color.fBase, 0.5f);
    EXPECT_EQ(color.fAmplitude, 0.25f);
    EXPECT_EQ(color.fPhase, 0.125f);
    EXPECT_EQ(color.iPeriodMs, 300);
    EXPECT_EQ(number(general.alphaGenerator.value().function), 5u);
    EXPECT_EQ(general.alphaGenerator->iPeriodMs, 40);
    // The script gives red, green, blue and alpha from 0 to 1; the packed colour has alpha on top,
    // so 1 0 1 0 becomes 0x00FF00FF.
    EXPECT_EQ(general.textureFactor, 0x00FF00FFu);

    ASSERT_EQ(pShader->GetStageCount(), 1);
    const V3DShaderStage& stage = pShader->GetStage(0);
    EXPECT_EQ(stage.kind, V3DStageTexture::LightMap);
    EXPECT_TRUE(stage.textures.empty());
    EXPECT_EQ(number(stage.filter.value()), 3u);
    EXPECT_EQ(number(stage.address.value()), 5u);
    EXPECT_EQ(number(stage.color.op.value()), 26u);
    // An argument is its source in the low bits plus the bit of its modifier: TA_TFACTOR is 3 and
    // TA_ALPHAREPLICATE adds 0x20; below, TA_SPECULAR is 4 and TA_COMPLEMENT adds 0x10.
    EXPECT_EQ(number(stage.color.arg1), 0x23u);
    EXPECT_EQ(number(stage.color.arg2), 0x14u);
    EXPECT_EQ(number(stage.alpha.op.value()), 24u);
    EXPECT_EQ(number(stage.alpha.arg1), 5u);
    EXPECT_EQ(number(stage.alpha.arg2), 0u);
    EXPECT_EQ(stage.bumpMatrix, (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(stage.bumpScale, 0.5f);
    EXPECT_EQ(stage.bumpOffset, 0.25f);
    EXPECT_EQ(number(stage.resultArg.value()), 5u);
    EXPECT_EQ(stage.transform.value().flags, 3u);
    EXPECT_EQ(stage.transform->matrix, V3DTranslate(0.5f, 0.25f, 0));
    EXPECT_EQ(stage.coordIndex, 0x20002u);
    ASSERT_EQ(stage.modifiers.size(), 2u);
    EXPECT_EQ(stage.modifiers[0].kind, V3DTexCoordModifier::Kind::Scale);
    EXPECT_EQ(stage.modifiers[0].fU, 2);
    EXPECT_EQ(stage.modifiers[0].fV, 3);
    EXPECT_EQ(stage.modifiers[1].kind, V3DTexCoordModifier::Kind::Rotate);
    EXPECT_FLOAT_EQ(stage.modifiers[1].fRadiansPerSecond, 90 * 0.017453292f);
}

TEST_F(ShaderScript, FromVersionThreeATextureHasAFormat)
{
    const auto pShader = LoadText("version 3\nname\n{\n" + Stage("texture TEX_NORMAL 26 t.tga") + "}");
    EXPECT_EQ(pShader->GetStage(0).GetTexture()->GetSize(), gpu::PixelFormat::A4R4G4B4);
}

TEST_F(ShaderScript, LogsAndSkipsLinesThatItCannotUse)
{
    // One bad word drops the whole property: BLEND_ONE is not kept when its partner is `maybe`. A
    // word left over after a complete value, like `extra`, does no harm, and the brace after the
    // unknown `sparkle` opens no block. The huge frame count is refused as an invalid map file.
    const auto pShader = Load("Glow 1 2\nblend BLEND_ONE maybe\ncolorgen W_COS 0 0 0 1\n"
                              + Stage("sparkle {\nfilter\nuvgenfunc x\ntexture TEX_ANIMATION 2000000000 1 a.tga\n"
                                      "colorop TOP_ADD extra"));
    ASSERT_TRUE(pShader);
    EXPECT_FALSE(pShader->GetProperties().blending || pShader->IsAlphaTexture());
    EXPECT_EQ(pShader->GetStage(0).color.op, gpu::TextureOp::Add);
    for (const char* line :
         {"V3DShader::LoadGeneralProperty, shader 'name': unknown general property: 'Glow' was ignored",
          "invalid value for general property 'blend' ", "unknown wave function: W_COS",
          "V3DShader::LoadStageProperty, shader 'name': unknown stage property: 'sparkle' was ignored",
          "invalid value for stage property 'filter' ", "invalid map file a.tga"})
        EXPECT_TRUE(m_log.Contains(line)) << line;
    EXPECT_FALSE(m_log.Contains("uvgenfunc"));
}

TEST_F(ShaderScript, AFaultyScriptFailsAndKeepsNoTexture)
{
    std::string eightStages;
    for (int i = 0; i < 8; ++i)
        eightStages += Stage("texture TEX_NORMAL t.tga");
    // Eight stages are the most a script may have. The shader is a temporary, so its textures are
    // given back before the counts below.
    EXPECT_TRUE(Load(eightStages));

    // A lone `name` fails for its body and not for a version, since the version line is optional.
    // The unfinished stage and the ninth stage fail after a texture has been named, so the count
    // of 0 shows that a failed load gives back what it took.
    const std::pair<std::string, const char*> cases[] = {
        {"// nothing", "Failed to read shader's version"},
        {"version 2", "Failed to read shader's name"},
        {"name", "Failed get shader's body"},
        {"name {\n{\ntexture TEX_NORMAL t.tga\n", "Failed parse 0 stage"},
        {"name {\n" + eightStages + Stage(""), "Too many stages"},
        {"name {\n" + Stage("tcscale 1 1\ntcscroll 1 1\ntcrotate 1\ntcturb 1 1 1\ntcstretch W_SIN 1 1 1 1"),
         "too much tcmods."},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_FALSE(LoadText(text)) << text;
        EXPECT_TRUE(m_log.Contains(message)) << message;
        EXPECT_EQ(Textures().GetSharedCount(), 0);
    }
}

TEST_F(ShaderScript, AMissingScriptIsEmptyAndOneDotMakesNoScript)
{
    const V3DTexturePtr pMissing = Textures().Acquire("gone.sdr.tga");
    EXPECT_TRUE(m_log.Contains("[gone.sdr] can not be found"));
    EXPECT_THAT(Show(*pMissing, kGreen).At(5, 5), IsColor(kGreen));
    EXPECT_FALSE(Textures().Acquire("gone.sdr")->IsShaderTexture());
}

TEST_F(ShaderScript, ScriptsThatNameEachOtherLoadAndAreFreedWithTheManager)
{
    for (const auto& [name, next] : {std::pair<std::string, std::string>{"a", "b"}, {"b", "c"}, {"c", "a"}}) {
        m_folder.Write("Shaders\\" + name + ".sdr", "version 2\nname\n{\n"
                                                        + Stage("texture TEX_NORMAL " + next + ".sdr.tga")
                                                        + Stage("texture TEX_NORMAL t.tga") + "}");
    }
    const int live = LiveTextures();
    V3DTexture* pFirst = nullptr;
    ASSERT_TRUE(Textures().LoadTextureFromFile("a.sdr.tga", &pFirst));
    // c asks for a while a is still being loaded; that one request fails, which breaks the circle
    // instead of recursing for ever.
    EXPECT_TRUE(m_log.Contains("failed to load map file a.sdr.tga"));
    EXPECT_EQ(Textures().GetSharedCount(), 4);
    // Frees textures that still have a holder, so pFirst must not be used after it.
    Textures().Release();
    EXPECT_EQ(LiveTextures(), live);
}

TEST_F(ShaderScript, AStageTakesAnotherFileOrAProxy)
{
    WritePlainImage("red.tga", kRed);
    const auto pShader = Load(Stage("texture TEX_NORMAL t.tga"));
    EXPECT_FALSE(pShader->ChangeStageTexture(8, V3DStageTexture::Normal, "red.tga"));
    ASSERT_TRUE(pShader->ChangeStageTexture(0, V3DStageTexture::Normal, "red.tga"));
    EXPECT_THAT(Show(*pShader).At(5, 5), IsColor(kRed));

    V3DTextureProxy proxy(&Device());
    ASSERT_TRUE(pShader->SetStageTexture(0, &proxy));
    EXPECT_EQ(Textures().GetSharedCount(), 0);
    const auto pBlue = V3DTexture::CreateColorTexture(&Device(), 2, 2, kBlue);
    // The stage is not told of the change: it draws whatever the proxy holds at the time.
    proxy.SetD3DTexture(pBlue->GetD3DTexture());
    EXPECT_THAT(Show(*pShader).At(5, 5), IsColor(kBlue));
}

TEST_F(ShaderScript, StopsAtTheCardsStagesAndDisablesTheNext)
{
    m_rig.window.GetAdapter().caps.maxTextureBlendStages = 2;
    ASSERT_TRUE(Device().Reset());
    const auto pShader = Load(Stage("colorop TOP_ADD") + Stage("colorop TOP_ADD") + Stage("colorop TOP_ADD"));
    for (const bool bKeep : {true, false}) {
        // Lerp serves as a marker on the first stage past the card's two: it survives Appear when
        // the next stage is kept, otherwise Appear disables that stage. The script's third stage
        // is dropped in both cases.
        Device().SetTextureColorOP(2, gpu::TextureOp::Lerp);
        pShader->SetKeepNextStage(bKeep);
        pShader->Appear();
        EXPECT_EQ(Device().GetTextureColorOP(1), gpu::TextureOp::Add);
        EXPECT_EQ(Device().GetTextureColorOP(2), bKeep ? gpu::TextureOp::Lerp : gpu::TextureOp::Disable);
    }
}

} // namespace
