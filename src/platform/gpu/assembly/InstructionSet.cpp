/*
 * Describes the instruction set as one table and checks instructions against the limits of each
 * shader version. FindForm picks the row for a mnemonic or an opcode in a given version, and
 * translation and token coding both work from that row. FindFault joins the checks of register,
 * mask, modifier and co-issue into one answer. It judges an instruction against those already in
 * the code, so it has to run before the instruction is appended.
 */
#include "platform/gpu/assembly/InstructionSet.h"

#include <algorithm>

namespace gpu::assembly {
namespace {

// One bit a version, so that a row can list several. The pixel bits must stay adjacent and in
// order, because BitOf reaches them by shifting kPixel11.
enum Versions : unsigned {
    kVertex = 1,
    kPixel11 = 2,
    kPixel12 = 4,
    kPixel13 = 8,
    kPixel14 = 16,
    kPixel12To13 = kPixel12 | kPixel13,
    kPixel11To13 = kPixel11 | kPixel12To13,
    kPixel12On = kPixel12To13 | kPixel14,
    kPixel = kPixel11To13 | kPixel14,
    kEvery = kVertex | kPixel,
};

/// Far above what any version allows; it only bounds the work that a corrupt file can cause.
constexpr std::size_t kMaxInstructions = 1024;
// Applies in both directions, so results scale by 1/8 up to 8.
constexpr int kMaxShift = 3;

using enum Opcode;

// The first row that matches key and version wins, so rows sharing an opcode need separate
// versions: Tex is "tex" without a source up to 1.3 and "texld" with one in 1.4. An empty pattern
// marks a matrix, an instruction that BodyWriter handles itself, or one without a result. Two-row
// patterns take .yz of AddRow because the newest product is in z: products 0.2, then 0.7, leave
// (0, 0.2, 0.7) when no other row came before.
constexpr InstructionForm kForms[] = {
    {"nop", Nop, kEvery, 0, ""},
    {"def", Def, kEvery, 0, ""},
    {"mov", Mov, kEvery, 1, "$0"},
    {"add", Add, kEvery, 2, "$0 + $1"},
    {"sub", Sub, kEvery, 2, "$0 - $1"},
    {"mul", Mul, kEvery, 2, "$0 * $1"},
    {"mad", Mad, kEvery, 3, "$0 * $1 + $2"},
    {"dp3", Dp3, kEvery, 2, "vec4(dot($0.xyz, $1.xyz))"},
    {"dp4", Dp4, kVertex | kPixel12On, 2, "vec4(dot($0, $1))"},

    {"rcp", Rcp, kVertex, 1, "vec4(Reciprocal($0.w))"},
    {"rsq", Rsq, kVertex, 1, "vec4(Reciprocal(sqrt(abs($0.w))))"},
    {"min", Min, kVertex, 2, "min($0, $1)"},
    {"max", Max, kVertex, 2, "max($0, $1)"},
    {"slt", Slt, kVertex, 2, "vec4(lessThan($0, $1))"},
    {"sge", Sge, kVertex, 2, "vec4(greaterThanEqual($0, $1))"},
    {"exp", Exp, kVertex, 1, "vec4(exp2($0.w))"},
    {"log", Log, kVertex, 1, "vec4(Logarithm($0.w))"},
    {"expp", ExpP, kVertex, 1, "vec4(exp2(floor($0.w)), fract($0.w), exp2($0.w), 1.0)"},
    {"logp", LogP, kVertex, 1, "SplitLogarithm($0.w)"},
    {"lit", Lit, kVertex, 1, "LightCoefficients($0)"},
    {"dst", Dst, kVertex, 2, "vec4(1.0, $0.y * $1.y, $0.z, $1.w)"},
    {"frc", Frc, kVertex, 1, "fract($0)"},
    {"m4x4", M4x4, kVertex, 2, ""},
    {"m4x3", M4x3, kVertex, 2, ""},
    {"m3x4", M3x4, kVertex, 2, ""},
    {"m3x3", M3x3, kVertex, 2, ""},
    {"m3x2", M3x2, kVertex, 2, ""},

    {"lrp", Lrp, kPixel, 3, "mix($2, $1, $0)"},
    {"cnd", Cnd, kPixel, 3, "mix($2, $1, greaterThan($0, vec4(0.5)))"},
    {"cmp", Cmp, kPixel12On, 3, "mix($2, $1, greaterThanEqual($0, vec4(0.0)))"},
    {"texkill", TexKill, kPixel, 0, ""},

    {"tex", Tex, kPixel11To13, 0, "Sample$d(Lookup$d())"},
    {"texcoord", TexCoord, kPixel11To13, 0, "vec4(clamp(Coordinate$d().xyz, 0.0, 1.0), 1.0)"},
    {"texbem", TexBem, kPixel11To13, 1, "Sample$d(Lookup$d() + BumpOffset($d, $0).xyz)"},
    {"texbeml", TexBemL, kPixel11To13, 1,
     "Sample$d(Lookup$d() + BumpOffset($d, $0).xyz) * clamp($0.z * BumpLuminance($d).x + BumpLuminance($d).y, 0.0, "
     "1.0)"},
    {"texreg2ar", TexReg2Ar, kPixel11To13, 1, "Sample$d(vec3($0.wx, 0.0))"},
    {"texreg2gb", TexReg2Gb, kPixel11To13, 1, "Sample$d(vec3($0.yz, 0.0))"},
    {"texreg2rgb", TexReg2Rgb, kPixel12To13, 1, "Sample$d($0.xyz)"},
    {"texdp3", TexDp3, kPixel12To13, 1, "vec4(dot(Coordinate$d().xyz, $0.xyz))"},
    {"texdp3tex", TexDp3Tex, kPixel12To13, 1, "Sample$d(vec3(dot(Coordinate$d().xyz, $0.xyz), 0.0, 0.0))"},
    {"texm3x2pad", TexM3x2Pad, kPixel11To13, 1, "AddRow(Coordinate$d(), $0)"},
    {"texm3x2tex", TexM3x2Tex, kPixel11To13, 1, "Sample$d(vec3(AddRow(Coordinate$d(), $0).yz, 0.0))"},
    {"texm3x2depth", TexM3x2Depth, kPixel13, 1, "WriteDepth(AddRow(Coordinate$d(), $0).yzzz)"},
    {"texm3x3pad", TexM3x3Pad, kPixel11To13, 1, "AddRow(Coordinate$d(), $0)"},
    {"texm3x3", TexM3x3, kPixel12To13, 1, "AddRow(Coordinate$d(), $0)"},
    {"texm3x3tex", TexM3x3Tex, kPixel11To13, 1, "Sample$d(AddRow(Coordinate$d(), $0).xyz)"},
    {"texm3x3spec", TexM3x3Spec, kPixel11To13, 2, "Sample$d(Mirror(AddRow(Coordinate$d(), $0).xyz, $1.xyz))"},
    {"texm3x3vspec", TexM3x3VSpec, kPixel11To13, 1, "Sample$d(MirrorRowEye(AddRow(Coordinate$d(), $0).xyz))"},

    {"phase", Phase, kPixel14, 0, ""},
    {"texld", Tex, kPixel14, 1, "Sample$d($0.xyz)"},
    {"texcrd", TexCoord, kPixel14, 1, "$0"},
    {"texdepth", TexDepth, kPixel14, 0, "WriteDepth($D)"},
    {"bem", Bem, kPixel14, 2, "$0 + BumpOffset($d, $1)"},
};

// Pixel 1.3 gives 2 << 2 = 8, which is kPixel13. The max keeps a minor version of 0 from shifting
// by a negative count.
unsigned BitOf(Version version)
{
    return version.IsPixel() ? kPixel11 << std::max(version.minor - 1, 0) : kVertex;
}

// The column is a pointer to a member, so one search serves both the mnemonic and the opcode.
template <class Key>
const InstructionForm* FindFormBy(Key InstructionForm::*column, Key key, Version version)
{
    const auto form = std::ranges::find_if(
        kForms, [&](const InstructionForm& row) { return row.*column == key && (row.versions & BitOf(version)); });
    return form != std::end(kForms) ? form : nullptr;
}

// Goes by the prefix, so a new row's mnemonic also decides whether it may write temporaries before
// 1.4 and whether it can be co-issued. "bem" counts as arithmetic here.
bool IsTextureInstruction(const InstructionForm& form)
{
    return form.mnemonic.starts_with("tex");
}

// Says only whether the kind of register is allowed; whether the version has it at all is up to
// RegisterCount.
bool MayWrite(const InstructionForm& form, RegisterFile file, Version version)
{
    // Comes first because the rules below would refuse a constant.
    if (form.opcode == Def)
        return file == RegisterFile::Constant;
    if (!version.IsPixel())
        return file != RegisterFile::Input && file != RegisterFile::Constant;
    // texkill changes no register, but its operand is held as a destination, hence the exception
    // for texture registers.
    if (version.IsPixel14())
        return file == RegisterFile::Temporary || (form.opcode == TexKill && file == RegisterFile::Texture);
    // Up to 1.3 any instruction here may write a texture register, but texture instructions may
    // not write temporaries.
    return file == RegisterFile::Texture || (file == RegisterFile::Temporary && !IsTextureInstruction(form));
}

const char* FindDestinationFault(const Destination& destination, const InstructionForm& form, Version version)
{
    // Also refuses files that the version lacks, since their count is 0 and no index is below
    // that.
    if (destination.index >= RegisterCount(destination.file, version))
        return "no such register";
    if (!MayWrite(form, destination.file, version))
        return "the instruction cannot write this register";
    if (destination.writeMask == 0)
        return "empty write mask";
    // Vertex shaders have neither a shift nor saturation, so any use of them is refused.
    if (std::abs(destination.shift) > kMaxShift || (!version.IsPixel() && (destination.shift || destination.saturate)))
        return "invalid instruction modifier";
    return nullptr;
}

const char* FindSourceFault(const Source& source, int registersRead, Version version)
{
    // The whole run of registers has to fit. A vertex shader has 12 temporaries, so m4x4 can start
    // its matrix at r8 (8 + 4 = 12) but not at r9.
    if (source.index + registersRead > RegisterCount(source.file, version))
        return "no such register";
    // Relies on the order of RegisterFile: what follows Constant is the address register and the
    // outputs.
    if (!version.IsPixel() && source.file > RegisterFile::Constant)
        return "this register cannot be read";
    if (source.relative && (version.IsPixel() || source.file != RegisterFile::Constant))
        return "only the constants of a vertex shader can be indexed";

    // The modifiers are ordered so that each version allows all up to a last one. This test also
    // bounds the index with which the translator reads its table of patterns.
    const SourceModifier lastModifier = version.IsPixel14() ? SourceModifier::DivideByW
                                        : version.IsPixel() ? SourceModifier::Complement
                                                            : SourceModifier::Negate;
    return source.modifier > lastModifier ? "invalid source modifier" : nullptr;
}

// Pairs are the limit: after an instruction and its co-issued partner, a third cannot join,
// because the one before it is itself co-issued. The first instruction has nothing to pair with.
bool MayCoissue(const InstructionForm& form, const ShaderCode& code)
{
    return code.version.IsPixel() && !IsTextureInstruction(form) && !code.instructions.empty()
           && !code.instructions.back().coissued;
}

} // namespace

const InstructionForm* FindForm(std::string_view mnemonic, Version version)
{
    return FindFormBy(&InstructionForm::mnemonic, mnemonic, version);
}

const InstructionForm* FindForm(Opcode opcode, Version version)
{
    return FindFormBy(&InstructionForm::opcode, opcode, version);
}

// The second digit of the mnemonic is the number of rows, the first their width: m4x3 has three
// rows of four components. Callers use 0 as the sign of an ordinary instruction.
int MatrixRows(Opcode opcode)
{
    switch (opcode) {
    case M4x4:
    case M3x4: return 4;
    case M4x3:
    case M3x3: return 3;
    case M3x2: return 2;
    default: return 0;
    }
}

int RegisterCount(RegisterFile file, Version version)
{
    // In the order of RegisterFile.
    using Counts = std::array<int, 7>;
    // The arrays for pixel shaders name only four files; the remaining entries are zero, which
    // makes any output register invalid there.
    constexpr Counts kOfVertex{12, kVertexInputCount, kVertexConstantCount, 1, 3, 2, kCoordinateSetCount};
    constexpr Counts kOfPixel11{2, 2, kPixelConstantCount, 4};
    constexpr Counts kOfPixel14{6, 2, kPixelConstantCount, 6};

    const Counts& counts = version.IsPixel14() ? kOfPixel14 : version.IsPixel() ? kOfPixel11 : kOfVertex;
    const auto position = static_cast<std::size_t>(file);
    // A file decoded from a token has three bits and can be 7, one past the array.
    return position < counts.size() ? counts[position] : 0;
}

// The opcode must have a form in the code's version, as the result of FindForm is used unchecked.
// DecodeInstruction makes sure of that first.
const char* FindFault(const Instruction& instruction, const ShaderCode& code)
{
    const InstructionForm& form = *FindForm(instruction.opcode, code.version);
    // With 1023 instructions present one more is accepted, with 1024 none.
    if (code.instructions.size() >= kMaxInstructions)
        return "too many instructions";
    if (instruction.coissued && !MayCoissue(form, code))
        return "the instruction cannot be co-issued";

    const char* fault =
        form.HasDestination() ? FindDestinationFault(instruction.destination, form, code.version) : nullptr;
    for (int i = 0; i < form.sourceCount && !fault; ++i) {
        // Only the second source of a matrix instruction spans several registers; for other
        // instructions MatrixRows is 0 and the max makes it 1.
        const int registersRead = i == 1 ? std::max(MatrixRows(form.opcode), 1) : 1;
        fault = FindSourceFault(instruction.sources[i], registersRead, code.version);
    }
    return fault;
}

} // namespace gpu::assembly
