/*
 * Checks the way from shader text to tokens, from tokens to decoded instructions and back, and on
 * to translated source, all without a device. Tables pair a source with the exact tokens, or the
 * exact error line, that it must give. The two-phase pixel shader is one such case and also the
 * raw material that gets cut short and corrupted bit by bit.
 */
#include "platform/gpu/assembly/Assembler.h"
#include "platform/gpu/assembly/GlslTranslator.h"

#include <gmock/gmock.h>

namespace {

using namespace gpu::assembly;
using Tokens = std::vector<std::uint32_t>;

// Modifiers are packed into the operand's own token: -r0_bx2 becomes 0x85E40000. The leading +
// sets 0x40000000 on the opcode behind it, so that mov turns from 1 into 0x40000001.
constexpr char kTwoPhaseShader[] = "ps.1.4\n"
                                   "def c1, 0.5, -1, +2.f, .25\n"
                                   "texcrd r1.rg, t0_dw.xyw\n"
                                   "phase\n"
                                   "texld r0, r1\n"
                                   "mul_x2_sat r0.rgb, -r0_bx2, c1\n"
                                   "+mov_d2 r0.a, 1 - v0.b\n";

TEST(Assembler, GivesTheTokensThatBinaryShaderFilesHold)
{
    const std::pair<const char*, Tokens> cases[] = {
        {"vs.1.1\nmov oPos, v0", {0xFFFE0101, 1, 0xC00F0000, 0x90E40000, 0xFFFF}},
        {"; a\r\nVS_1_1 // b\r\n/* c\r\n d */ dp4 oT1.yw, -r2.zx, c[a0.x + 9]\r\n",
         {0xFFFE0101, 9, 0xE00A0001, 0x81020002, 0xA0E42009, 0xFFFF}},
        {kTwoPhaseShader,
         {0xFFFF0104, 81,         0xA00F0001, 0x3F000000, 0xBF800000, 0x40000000, 0x3E800000, 64,
          0x80030001, 0xBAF40000, 0xFFFD,     66,         0x800F0000, 0x80E40001, 5,          0x81170000,
          0x85E40000, 0xA0E40001, 0x40000001, 0x8F080000, 0x96AA0000, 0xFFFF}},
    };
    for (const auto& [text, tokens] : cases) {
        EXPECT_EQ(gpu::AssembleShader(text).tokens, tokens) << text;
        // Encoding has to restore every token, so decoding may lose nothing, not even the pairing
        // bit or a relative address.
        EXPECT_EQ(EncodeShader(DecodeShader(tokens).value()), tokens) << text;
    }
}

TEST(Assembler, RefusesABadLineWithItsNumber)
{
    const std::pair<const char*, int> cases[] = {
        {"", 1},
        {"\nvs.2.0", 2},
        {"mov oPos, v0", 1},
        {"vs.1.1\n/*\n*/\nmove oPos, v0", 4},
        {"vs.1.1\nadd r0, v0", 2},
        {"vs.1.1\nmov r0, v0, v1", 2},
        {"vs.1.1\nmov r12, v0", 2},
        {"vs.1.1\nmov v0, r0", 2},
        {"vs.1.1\nmov r0, oPos", 2},
        {"vs.1.1\nmov r0.yx, v0", 2},
        {"vs.1.1\nmov r0, r[a0.x]", 2},
        {"vs.1.1\nm4x4 r0, v0, c253", 2},
        {"vs.1.1\nmov_sat r0, v0", 2},
        {"ps.1.1\ntex t0\ntexld r0, t0", 3},
        {"ps.1.1\n+mov r0.a, v0", 2},
        {"ps.1.4\nmov r0, 1-r1_bias", 2},
        {"ps.1.4\ndef c0, 1, 2, x, 4", 2},
    };
    for (const auto& [text, line] : cases) {
        const gpu::AssembledShader shader = gpu::AssembleShader(text);
        EXPECT_FALSE(shader) << text;
        EXPECT_EQ(shader.errorLine, line) << text;
        EXPECT_NE(shader.error, "") << text;
    }
}

TEST(ShaderCode, RefusesEveryCutAndTranslatesWhateverCorruptionItAccepts)
{
    const Tokens whole = gpu::AssembleShader(kTwoPhaseShader).tokens;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        EXPECT_FALSE(DecodeShader(std::span(whole).first(at))) << at;
        // One bit is flipped at a time, 32 for each token. A result that still decodes counts as
        // valid input for the translator.
        for (int bit = 0; bit < 32; ++bit) {
            Tokens corrupt = whole;
            corrupt[at] ^= 1u << bit;
            if (const std::optional<ShaderCode> code = DecodeShader(corrupt)) {
                EXPECT_THAT(TranslatePixelShader(*code).source, testing::Not(testing::HasSubstr("$")));
            }
        }
    }
}

TEST(ShaderCode, SkipsComments)
{
    // 0x0002FFFE announces a comment of two tokens. The first of them equals the end token 0xFFFF,
    // so a decoder that did not skip by length would stop before the mov.
    const Tokens tokens{0xFFFE0101, 0x0002FFFE, 0xFFFF, 0x12345678, 1, 0xC00F0000, 0x90E40000, 0xFFFF};
    EXPECT_EQ(DecodeShader(tokens).value().instructions.size(), 1u);
}

} // namespace
