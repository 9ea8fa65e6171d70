/*
 * Writes a shader's instructions out as GLSL text. BodyWriter does the work in its constructor: it
 * visits the instructions in order, fills their patterns from the instruction set with register
 * names, and gathers the body, the waiting stores and the constant definitions as strings. The two
 * functions at the end put library code, ReadConstant and an entry point around that body. The
 * accessors that the body needs are found by searching its text for their calls. The instructions
 * must already have passed FindFault, since forms, register names and modifiers are looked up here
 * without a check.
 */
#include "platform/gpu/assembly/GlslTranslator.h"

#include "platform/gpu/assembly/InstructionSet.h"
#include "platform/os/Format.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace gpu::assembly {
namespace {

using os::Format;

constexpr std::string_view kComponentLetters = "xyzw";

// SplitLogarithm(10.0) gives (3, 1.25, about 3.32, 1), as 10 is 1.25 * 2^3. Zero is singled out
// there because exp2(-kHuge) is 0 and the quotient would be 0 / 0. LightCoefficients calls pow
// only for a positive base, since GLSL leaves a negative one undefined.
constexpr std::string_view kVertexLibrary = R"(
const vec4 kUnwritten = vec4(0.0, 0.0, 0.0, 1.0);
vec4 oPos = kUnwritten, oFog = vec4(1.0), oPts = vec4(1.0), oD0 = vec4(1.0), oD1 = vec4(0.0);
vec4 oT0 = kUnwritten, oT1 = kUnwritten, oT2 = kUnwritten, oT3 = kUnwritten;
vec4 oT4 = kUnwritten, oT5 = kUnwritten, oT6 = kUnwritten, oT7 = kUnwritten;

// Finite in place of infinity, so that a product with 0 is 0.
const float kHuge = 3.0e38;
float Reciprocal(float x) { return x == 0.0 ? kHuge : 1.0 / x; }
float Logarithm(float x) { return x == 0.0 ? -kHuge : log2(abs(x)); }
vec4 SplitLogarithm(float x)
{
    float whole = floor(Logarithm(x));
    return vec4(whole, x == 0.0 ? 1.0 : abs(x) / exp2(whole), Logarithm(x), 1.0);
}
vec4 LightCoefficients(vec4 s)
{
    return vec4(1.0, max(s.x, 0.0), s.x > 0.0 && s.y > 0.0 ? pow(s.y, clamp(s.w, -128.0, 128.0)) : 0.0, 1.0);
}
)";

/// GLSL that a pixel shader gets only when it calls it: a mere mention of gl_FragDepth changes the depth test.
struct LibraryFunction {
    // Searched for in the body as it stands, parenthesis included.
    std::string_view call;
    std::string_view source;
};

// Shared by the table below and the test for `usesBump`, so that both look for the same text.
constexpr std::string_view kBumpCall = "BumpOffset(";

// An entry must bring along whatever its callers need. Mirror and MirrorRowEye sit with AddRow
// because the patterns that call them also call AddRow, so the search for AddRow finds them too.
constexpr LibraryFunction kPixelLibrary[] = {
    {"Divide(", "vec4 Divide(vec4 s, float by) { return vec4(by == 0.0 ? vec2(1.0) : s.xy / by, 1.0, 1.0); }\n"},
    {"WriteDepth(",
     "vec4 WriteDepth(vec4 s) { gl_FragDepth = s.y == 0.0 ? 1.0 : clamp(s.x / s.y, 0.0, 1.0); return s; }\n"},
    {kBumpCall, R"(
vec4 BumpOffset(int stage, vec4 s) { return vec4(s.x * BumpMatrix(stage).xy + s.y * BumpMatrix(stage).zw, 0.0, 0.0); }
)"},
    {"AddRow(", R"(
// A texture matrix comes a row an instruction. These hold the last three rows' products and w, the newest in z.
vec3 rowProducts = vec3(0.0), rowEye = vec3(0.0);
vec4 AddRow(vec4 row, vec4 s)
{
    rowProducts = vec3(rowProducts.yz, dot(row.xyz, s.xyz));
    rowEye = vec3(rowEye.yz, row.w);
    return vec4(rowProducts, 1.0);
}
vec3 Mirror(vec3 normal, vec3 eye) { return 2.0 * dot(normal, eye) / dot(normal, normal) * normal - eye; }
vec3 MirrorRowEye(vec3 normal) { return Mirror(normal, rowEye); }
)"},
};

/// In the order of SourceModifier.
constexpr std::string_view kModifierPatterns[] = {
    "$0",         "(-$0)",      "($0 - 0.5)",  "(0.5 - $0)",       "(2.0 * $0 - 1.0)", "(1.0 - 2.0 * $0)",
    "(1.0 - $0)", "(2.0 * $0)", "(-2.0 * $0)", "Divide($0, $0.z)", "Divide($0, $0.w)",
};

// The search resumes behind the inserted text, so a placeholder within that text is left alone and
// the loop ends even when the text contains the pattern's own placeholder.
std::string Substitute(std::string_view pattern, std::string_view placeholder, std::string_view text)
{
    std::string result(pattern);
    for (std::size_t at = result.find(placeholder); at != result.npos; at = result.find(placeholder, at + text.size()))
        result.replace(at, placeholder.size(), text);
    return result;
}

/// By their bits, which is exact and covers what has no literal.
std::string VectorLiteral(const std::array<float, 4>& values)
{
    // NaN and infinity are what GLSL cannot spell. 1.0 becomes 1065353216u, which uintBitsToFloat
    // turns back into exactly 1.0.
    const auto bits = std::bit_cast<std::array<unsigned, 4>>(values);
    return Format("uintBitsToFloat(uvec4(%uu, %uu, %uu, %uu))", bits[0], bits[1], bits[2], bits[3]);
}

// Bit 0 stands for x and bit 3 for w: a mask of 0b1011 gives "xyw".
std::string MaskLetters(unsigned writeMask)
{
    std::string letters;
    for (std::size_t i = 0; i < kComponentLetters.size(); ++i) {
        if (writeMask & 1u << i)
            letters += kComponentLetters[i];
    }
    return letters;
}

/// A bit N for each call `<accessor>N(` in the source.
unsigned NumberedCalls(const std::string& source, const char* accessor, int count)
{
    // The parenthesis in the searched text ends the number, so a call numbered 10 does not count
    // as one numbered 1.
    unsigned bits = 0;
    for (int i = 0; i < count; ++i) {
        if (source.find(Format("%s%d(", accessor, i)) != source.npos)
            bits |= 1u << i;
    }
    return bits;
}

/// Writes the statements of a shader's entry point.
class BodyWriter {
public:
    // The whole body is written here, so the getters have their final values as soon as the object
    // exists.
    explicit BodyWriter(const ShaderCode& code) : m_version(code.version)
    {
        // Registers become local variables set to zero, so that reading one before any write has a
        // defined result.
        DeclareRegisters(RegisterFile::Temporary);
        // Pixel shader 1.4 only reads its texture registers, which Name turns into calls of
        // CoordinateN(); there is no variable to declare. In 1.1 to 1.3 they are written like
        // temporaries.
        if (!m_version.IsPixel14())
            DeclareRegisters(m_version.IsPixel() ? RegisterFile::Texture : RegisterFile::Address);
        for (const Instruction& instruction : code.instructions)
            Write(instruction);
        // The last instruction has no successor to release its stores; without this call its
        // result would be lost.
        FlushStores();
    }

    const std::string& Body() const { return m_strBody; }
    int ConstantCount() const { return m_iConstantCount; }

    /// The function through which the body reads constants: the shader's own definitions hide the device's values.
    std::string ConstantReader() const
    {
        // A vertex shader can compute the index from a0, so any value may arrive: one outside 0 to
        // 255 reads as zeros, and the inner clamp keeps the argument in range regardless. A pixel
        // shader's index is a number that FindFault has already checked.
        const char* fromDevice = m_version.IsPixel()
                                     ? "Constant(index)"
                                     : "index == clamp(index, 0, 255) ? Constant(clamp(index, 0, 255)) : vec4(0.0)";
        return Format("vec4 ReadConstant(int index)\n{\n%s    return %s;\n}\n", m_strDefinitions.c_str(), fromDevice);
    }

private:
    void DeclareRegisters(RegisterFile file)
    {
        for (int index = 0; index < RegisterCount(file, m_version); ++index)
            m_strBody += Format("    vec4 %s = vec4(0.0);\n", Name({file, index}).c_str());
    }

    // Gives the expression that reads the register. For a register that can be assigned it is also
    // the name of the variable, which Assign relies on.
    std::string Name(const Register& operand) const
    {
        constexpr const char* kRasterOutputs[] = {"oPos", "oFog", "oPts"};
        switch (operand.file) {
        case RegisterFile::Temporary: return Format("r%d", operand.index);
        case RegisterFile::Input: return Format("Input%d()", operand.index);
        case RegisterFile::Constant:
            // The clamp lies outside ReadConstant, so it applies to the shader's own definitions
            // as well as to the device's values.
            return Format(m_version.IsPixel() ? "clamp(ReadConstant(%d), -1.0, 1.0)" : "ReadConstant(%d)",
                          operand.index);
        case RegisterFile::Texture:
            return Format(m_version.IsPixel14() ? "Coordinate%d()"
                          : m_version.IsPixel() ? "t%d"
                                                : "a%d",
                          operand.index);
        case RegisterFile::RasterOutput: return kRasterOutputs[operand.index];
        case RegisterFile::ColorOutput: return Format("oD%d", operand.index);
        case RegisterFile::CoordinateOutput: break;
        }
        return Format("oT%d", operand.index);
    }

    // Also raises the constant count, so each register that the GLSL reads has to pass through
    // here. Reading c5 makes the count at least 6.
    std::string Read(const Source& source)
    {
        // With relative addressing the register is known only when the shader runs, so the whole
        // bank counts as read.
        if (source.file == RegisterFile::Constant)
            m_iConstantCount = std::max(m_iConstantCount, source.relative ? kVertexConstantCount : source.index + 1);

        // floor comes before int because int() cuts towards zero: an a0.x of -0.5 must give -1,
        // not 0.
        std::string value =
            source.relative ? Format("ReadConstant(int(floor(a0.x)) + %d)", source.index) : Name(source);
        // Two bits select each component, the lowest pair first. 0x1B holds 3, 2, 1, 0 in that
        // order and gives ".wzyx".
        if (source.swizzle != Source::kInOrder) {
            value += '.';
            for (int i = 0; i < 4; ++i)
                value += kComponentLetters[source.swizzle >> 2 * i & 3];
        }
        return Substitute(kModifierPatterns[static_cast<int>(source.modifier)], "$0", value);
    }

    // Each row is a dot product with the next register of the second source: m3x2 with c4 reads c4
    // and c5. Components without a row are filled with 0.0 only to complete the vec4; Assign does
    // not store them.
    std::string MatrixProduct(const Instruction& instruction)
    {
        const char* columns = instruction.opcode == Opcode::M4x4 || instruction.opcode == Opcode::M4x3 ? "xyzw" : "xyz";
        const std::string vector = Read(instruction.sources[0]);
        // A copy, as its index moves on with each row. Going through Read for each one lets the
        // constant count cover the last row.
        Source row = instruction.sources[1];
        std::string product = "vec4(";
        for (int i = 0; i < 4; ++i, ++row.index) {
            product += i < MatrixRows(instruction.opcode)
                           ? Format("dot(%s.%s, %s.%s)", vector.c_str(), columns, Read(row).c_str(), columns)
                           : "0.0";
            product += i < 3 ? ", " : ")";
        }
        return product;
    }

    // For `mad r0, r1, c2, r3` in a vertex shader the pattern "$0 * $1 + $2" becomes "r1 *
    // ReadConstant(2) + r3".
    std::string Evaluate(const Instruction& instruction, const InstructionForm& form)
    {
        if (MatrixRows(instruction.opcode) > 0)
            return MatrixProduct(instruction);

        std::string value = Substitute(form.glsl, "$d", Format("%d", instruction.destination.index));
        value = Substitute(value, "$D", Name(instruction.destination));
        for (int i = 0; i < form.sourceCount; ++i)
            value = Substitute(value, Format("$%d", i), Read(instruction.sources[i]));
        return value;
    }

    /// The store waits for the next instruction, because a co-issued one reads the registers as they were.
    void Assign(const Instruction& instruction, std::string value)
    {
        const Destination& destination = instruction.destination;
        // The shift precedes the clamp: 0.8 with a shift of 1 is 1.6 and saturates to 1.0, where
        // the other order would store 1.6. The parentheses are needed because patterns are bare
        // sums or products.
        if (destination.shift != 0)
            value = Format("(%s) * exp2(%d.0)", value.c_str(), destination.shift);
        if (destination.saturate)
            value = Format("clamp(%s, 0.0, 1.0)", value.c_str());

        const int rows = MatrixRows(instruction.opcode);
        // A matrix with three rows limits the mask to 0b111, so w keeps its old value even when
        // the mask names it.
        const std::string letters = MaskLetters(destination.writeMask & (rows > 0 ? (1u << rows) - 1 : ~0u));
        if (letters.empty())
            return;

        // A fresh variable for each result lets the value be computed now and stored later without
        // name clashes.
        const int result = m_iResultCount++;
        m_strBody += Format("    vec4 result%d = %s;\n", result, value.c_str());
        m_strStores +=
            Format("    %s.%s = result%d.%s;\n", Name(destination).c_str(), letters.c_str(), result, letters.c_str());
    }

    // Leaves the waiting text empty, so that no store is written twice.
    void FlushStores() { m_strBody += std::exchange(m_strStores, {}); }

    // Pixel shader 1.4 tests the register it names. Earlier versions test the interpolated
    // coordinate of that number, whatever the texture register holds by then.
    void Kill(const Register& operand)
    {
        const std::string tested = m_version.IsPixel14() ? Name(operand) : Format("Coordinate%d()", operand.index);
        m_strBody += Format("    if (any(lessThan(%s.xyz, vec3(0.0)))) discard;\n", tested.c_str());
    }

    void Write(const Instruction& instruction)
    {
        // A co-issued instruction skips this, so both halves of a pair compute their results first
        // and their stores follow together.
        if (!instruction.coissued)
            FlushStores();

        const InstructionForm& form = *FindForm(instruction.opcode, m_version);
        // A definition leaves the body untouched and goes into ReadConstant, so it also holds for
        // instructions that come before it.
        if (instruction.opcode == Opcode::Def) {
            m_strDefinitions.insert(0, Format("    if (index == %d) return %s;\n", instruction.destination.index,
                                              VectorLiteral(instruction.values).c_str()));
        } else if (instruction.opcode == Opcode::TexKill) {
            Kill(instruction.destination);
        } else if (form.HasDestination()) {
            Assign(instruction, Evaluate(instruction, form));
        }
    }

    Version m_version;
    std::string m_strBody;
    std::string m_strStores;
    std::string m_strDefinitions; ///< the latest first, so that it wins
    // Numbers the resultN variables, which share one scope.
    int m_iResultCount = 0;
    int m_iConstantCount = 0;
};

} // namespace

// The outputs written are read from the destinations, not from the text, whereas the inputs come
// from the calls in the body.
VertexShaderGlsl TranslateVertexShader(const ShaderCode& code)
{
    const BodyWriter writer(code);
    VertexShaderGlsl glsl;
    // GLSL wants a function declared before it is called: the library and ReadConstant come first,
    // then the entry point.
    glsl.source =
        std::string(kVertexLibrary) + writer.ConstantReader() + "void RunVertexShader()\n{\n" + writer.Body() + "}\n";
    glsl.inputs = NumberedCalls(writer.Body(), "Input", kVertexInputCount);
    glsl.constantCount = writer.ConstantCount();

    for (const Instruction& instruction : code.instructions) {
        const Destination& written = instruction.destination;
        if (written.file == RegisterFile::CoordinateOutput)
            glsl.coordinatesWritten |= 1u << written.index;
        glsl.writesFog |= written.file == RegisterFile::RasterOutput && written.index == kFogOutput;
        glsl.writesPointSize |= written.file == RegisterFile::RasterOutput && written.index == kPointSizeOutput;
    }
    return glsl;
}

PixelShaderGlsl TranslatePixelShader(const ShaderCode& code)
{
    const BodyWriter writer(code);
    const std::string& body = writer.Body();

    PixelShaderGlsl glsl;
    for (const LibraryFunction& function : kPixelLibrary) {
        if (body.find(function.call) != body.npos)
            glsl.source += function.source;
    }
    // The colour of a pixel shader is what r0 holds at the end.
    glsl.source +=
        writer.ConstantReader() + "vec4 RunPixelShader()\n{\n" + body + "    return clamp(r0, 0.0, 1.0);\n}\n";
    // LookupN is counted too, because the wrapping program derives it from the same coordinate
    // set.
    glsl.coordinates =
        NumberedCalls(body, "Coordinate", kCoordinateSetCount) | NumberedCalls(body, "Lookup", kCoordinateSetCount);
    glsl.samplers = NumberedCalls(body, "Sample", kCoordinateSetCount);
    glsl.usesBump = body.find(kBumpCall) != body.npos;
    return glsl;
}

} // namespace gpu::assembly
