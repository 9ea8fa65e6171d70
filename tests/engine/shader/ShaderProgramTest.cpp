/*
 * Loads vertex and pixel shaders through V3DShaderMan from files that the tests write, and judges
 * them by the colour of a drawn quad, the manager's count and the log. A shader takes effect with
 * Appear and ends with Disappear. Holders of the same file name share one object, and the last one
 * to go takes it out of the manager.
 */
#include "engine/shader/V3DShaderMan.h"
#include "support/engine/TexturingTest.h"
#include "support/foundation/ByteBuilder.h"

namespace {

class ShaderProgram : public TexturingTest {
protected:
    ShaderProgram()
    {
        m_folder.Write("Shaders\\green.txt", "vs.1.1\ndef c0, 0, 1, 0, 1\nmov oPos, v0\nmov oD0, c0\n");
        // Inverts the colour but keeps the alpha, so red comes out cyan and the green of the
        // vertex shader magenta.
        m_folder.Write("Shaders\\invert.txt", "ps.1.1\nmov r0.rgb, 1-v0\n+mov r0.a, v0\n");
    }

    V3DShaderMan& Shaders() { return *m_rig.engine.GetShaderMan(); }

    V3DVertexShaderPtr LoadVertex(const char* file, bool bBinary = false)
    {
        return Shaders().Hold(Shaders().LoadVertexShaderByVertexType(file, bBinary, V3DVT_POS_COLOR_TEX1));
    }

    V3DCOLOR DrawRedQuad()
    {
        return m_rig.Frame([this] { DrawQuad(kRed); }).At(9, 9);
    }
};

TEST_F(ShaderProgram, DrawsBetweenAppearAndDisappear)
{
    const V3DVertexShaderPtr pGreen = LoadVertex("Shaders\\green.txt");
    const V3DPixelShaderPtr pInvert = Shaders().Hold(Shaders().LoadPixelShader("Shaders\\invert.txt"));
    ASSERT_TRUE(pGreen->Appear() && pInvert->Appear());
    // A shader that is not the current one must not switch off pGreen.
    V3DVertexShader().Disappear();
    EXPECT_THAT(DrawRedQuad(), IsColor(255, 0, 255));
    pGreen->Disappear();
    EXPECT_THAT(DrawRedQuad(), IsColor(0, 255, 255));
    pInvert->Disappear();
    EXPECT_THAT(DrawRedQuad(), IsColor(kRed));
}

TEST_F(ShaderProgram, IsSharedByNameAndForgottenWithItsLastHolder)
{
    V3DVertexShaderPtr pFirst = LoadVertex("Shaders\\green.txt");
    V3DVertexShaderPtr pSecond = LoadVertex("SHADERS\\Green.txt");
    EXPECT_EQ(pFirst, pSecond);
    pFirst.reset();
    ASSERT_TRUE(pSecond->Appear());
    ASSERT_TRUE(Device().Reset());
    ASSERT_TRUE(pSecond->Appear());
    EXPECT_THAT(DrawRedQuad(), IsColor(kGreen));

    // pSecond is still the current shader here, so its end must also clear the global pointer.
    pSecond.reset();
    EXPECT_EQ(Shaders().GetVertexShaderCount(), 0);
    EXPECT_EQ(g_pV3DCurVertexShader, nullptr);
}

TEST_F(ShaderProgram, LoadsTokensAndRefusesEveryCutOfThem)
{
    // Five words of four bytes: the lengths 0 to 19 must fail, even those that end on a word
    // boundary, and only 20 loads.
    const Bytes tokens = ByteBuilder().U32(0xFFFE0101).U32(1).U32(0xC00F0000).U32(0x90E40000).U32(0xFFFF);
    for (std::size_t length = 0; length <= tokens.size(); ++length) {
        m_folder.Write("a.vso", Prefix(tokens, length));
        EXPECT_EQ(LoadVertex("a.vso", true) != nullptr, length == tokens.size()) << length;
    }
}

TEST_F(ShaderProgram, FailedLoadsGiveNull)
{
    m_folder.Write("bad.txt", "ps.1.1\nfrobnicate r0\n");
    EXPECT_EQ(Shaders().LoadPixelShader("bad.txt"), nullptr);
    // Text that does not assemble gives null without a log line; this has to be checked before the
    // loads below, which do log.
    EXPECT_TRUE(m_log.IsEmpty());

    EXPECT_EQ(Shaders().LoadPixelShader(""), nullptr);
    EXPECT_EQ(Shaders().LoadPixelShader("none.txt"), nullptr);
    EXPECT_EQ(Shaders().LoadVertexShaderByVertexType("Shaders\\green.txt", false, V3DVT_POS_NORMAL), nullptr);
    for (const char* line : {"V3DShaderMan::LoadPixelShader, invalid file name",
                             "V3DPixelShader::Load, Cannot open file", "Failed to create vertex shader."})
        EXPECT_TRUE(m_log.Contains(line)) << line;
    EXPECT_FALSE(V3DPixelShader().Appear());
}

} // namespace
