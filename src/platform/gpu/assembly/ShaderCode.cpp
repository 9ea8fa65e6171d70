/*
 * Converts shader code to a stream of 32-bit tokens and back. The stream is a version token, then
 * for each instruction an opcode token with its destination, sources and constant values, then an
 * end token. Both directions use the same bit fields, and the instruction's form tells them which
 * operands follow. Decoding puts each instruction through FindFault and yields nothing if one is
 * invalid, while encoding expects code whose instructions all exist in its version.
 */
#include "platform/gpu/assembly/ShaderCode.h"

#include "platform/gpu/assembly/InstructionSet.h"

#include <bit>

namespace gpu::assembly {
namespace {

using Token = std::uint32_t;

/// A run of bits within a token.
struct BitField {
    int first;
    int width;

    // The width must stay below 32, as shifting a 32-bit value by its full width is undefined.
    constexpr Token Mask() const { return (Token{1} << width) - 1; }
    constexpr Token Of(Token token) const { return token >> first & Mask(); }
    // Cuts the value to the field, so it cannot spill into its neighbours. A negative one keeps
    // its low bits: a shift of -1 is stored as 15.
    constexpr Token With(auto value) const { return (static_cast<Token>(value) & Mask()) << first; }
};

constexpr BitField kMinor{0, 8};
constexpr BitField kMajor{8, 8};
// With the two fields above, pixel shader 1.4 becomes 0xFFFF0104.
constexpr BitField kKind{16, 16};
constexpr Token kVertexKind = 0xFFFE;
constexpr Token kPixelKind = 0xFFFF;

constexpr BitField kOpcode{0, 16};
// Overlaps the co-issue bit, so a token has to be recognised as a comment before that bit means
// anything.
constexpr BitField kCommentLength{16, 15};
constexpr BitField kCoissued{30, 1};
constexpr Token kCommentOpcode = 0xFFFE;
// Compared with the whole token, not just with its opcode field.
constexpr Token kEndToken = 0xFFFF;

constexpr BitField kIndex{0, 11};
constexpr BitField kRelative{13, 1};
// From bit 16 up the layout depends on the operand: a destination has mask, saturation and shift
// where a source has swizzle and modifier. Only the position after the opcode tells which one a
// token is.
constexpr BitField kWriteMask{16, 4};
constexpr BitField kSwizzle{16, 8};
constexpr BitField kSaturate{20, 1};
constexpr BitField kShift{24, 4};
constexpr BitField kModifier{24, 4};
constexpr BitField kFile{28, 3};
constexpr BitField kIsOperand{31, 1};

Token EncodeRegister(const Register& operand)
{
    return kIsOperand.With(true) | kFile.With(operand.file) | kIndex.With(operand.index);
}

Token Encode(const Destination& operand)
{
    return EncodeRegister(operand) | kWriteMask.With(operand.writeMask) | kShift.With(operand.shift)
           | kSaturate.With(operand.saturate);
}

Token Encode(const Source& operand)
{
    return EncodeRegister(operand) | kSwizzle.With(operand.swizzle) | kModifier.With(operand.modifier)
           | kRelative.With(operand.relative);
}

Register DecodeRegister(Token token)
{
    return {static_cast<RegisterFile>(kFile.Of(token)), static_cast<int>(kIndex.Of(token))};
}

Destination DecodeDestination(Token token)
{
    const int shift = static_cast<int>(kShift.Of(token));
    // The four bits are in two's complement: 1 stays 1, 15 becomes -1 and 13 becomes -3.
    const int signedShift = shift < 8 ? shift : shift - 16;
    return {DecodeRegister(token), kWriteMask.Of(token), signedShift, kSaturate.Of(token) != 0};
}

Source DecodeSource(Token token)
{
    return {DecodeRegister(token), kSwizzle.Of(token), static_cast<SourceModifier>(kModifier.Of(token)),
            kRelative.Of(token) != 0};
}

std::optional<Version> DecodeVersion(Token token)
{
    const Token kind = kKind.Of(token);
    // A kind that is neither of the two is taken for a vertex shader here, but the test below
    // refuses it before the version is returned.
    const Version version{kind == kPixelKind ? ShaderKind::Pixel : ShaderKind::Vertex,
                          static_cast<int>(kMajor.Of(token)), static_cast<int>(kMinor.Of(token))};
    if ((kind != kVertexKind && kind != kPixelKind) || !version.IsKnown())
        return std::nullopt;
    return version;
}

/// Appends the instruction at the head of the tokens, and gives how many it takes up; 0 when it is invalid.
std::size_t DecodeInstruction(std::span<const Token> tokens, ShaderCode& code)
{
    // The length leaves out the comment's own token: a length of 2 skips 3 tokens. One that runs
    // past the end stops the loop in DecodeShader, which then yields nothing.
    if (kOpcode.Of(tokens[0]) == kCommentOpcode)
        return 1 + kCommentLength.Of(tokens[0]);

    Instruction instruction;
    instruction.opcode = static_cast<Opcode>(kOpcode.Of(tokens[0]));
    instruction.coissued = kCoissued.Of(tokens[0]);
    const InstructionForm* form = FindForm(instruction.opcode, code.version);
    if (!form)
        return 0;

    const std::size_t valueCount = form->opcode == Opcode::Def ? instruction.values.size() : 0;
    // mad takes 1 + 1 + 3 = 5 tokens and def takes 1 + 1 + 0 + 4 = 6. The comparison that follows
    // keeps the operand reads within the span.
    const std::size_t length = 1 + form->HasDestination() + form->sourceCount + valueCount;
    if (length > tokens.size())
        return 0;

    auto operand = tokens.begin() + 1;
    if (form->HasDestination())
        instruction.destination = DecodeDestination(*operand++);
    for (int i = 0; i < form->sourceCount; ++i)
        instruction.sources[i] = DecodeSource(*operand++);
    for (std::size_t i = 0; i < valueCount; ++i)
        instruction.values[i] = std::bit_cast<float>(*operand++);

    // Must precede push_back, because the co-issue rule looks at the last instruction in the code
    // as the predecessor.
    if (FindFault(instruction, code))
        return 0;
    code.instructions.push_back(instruction);
    return length;
}

} // namespace

std::vector<Token> EncodeShader(const ShaderCode& code)
{
    std::vector<Token> tokens{kKind.With(code.version.IsPixel() ? kPixelKind : kVertexKind)
                              | kMajor.With(code.version.major) | kMinor.With(code.version.minor)};
    for (const Instruction& instruction : code.instructions) {
        const InstructionForm& form = *FindForm(instruction.opcode, code.version);
        tokens.push_back(kOpcode.With(instruction.opcode) | kCoissued.With(instruction.coissued));
        if (form.HasDestination())
            tokens.push_back(Encode(instruction.destination));
        for (int i = 0; i < form.sourceCount; ++i)
            tokens.push_back(Encode(instruction.sources[i]));
        if (instruction.opcode == Opcode::Def) {
            // The bits are copied rather than the number converted, so that decoding gives back
            // the same float.
            for (const float value : instruction.values)
                tokens.push_back(std::bit_cast<Token>(value));
        }
    }
    tokens.push_back(kEndToken);
    return tokens;
}

std::optional<ShaderCode> DecodeShader(std::span<const Token> tokens)
{
    const std::optional<Version> version = tokens.empty() ? std::nullopt : DecodeVersion(tokens[0]);
    if (!version)
        return std::nullopt;

    ShaderCode code{*version, {}};
    for (std::size_t at = 1; at < tokens.size();) {
        // Whatever follows the end token is ignored.
        if (tokens[at] == kEndToken)
            return code;
        const std::size_t length = DecodeInstruction(tokens.subspan(at), code);
        // Stopping here also matters for the loop itself, which would never advance by a length of
        // 0.
        if (length == 0)
            break;
        at += length;
    }
    // Also reached when the tokens run out without an end token, so a truncated shader is refused
    // as a whole.
    return std::nullopt;
}

} // namespace gpu::assembly
