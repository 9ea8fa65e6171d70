/*
 * Translates shader assembly into encoded shader code, or gives the number and the fault of the
 * first bad line. The text is put in lower case, its comments are blanked and it is split into
 * lines; blank ones are counted but skipped. The first statement must be the version, which
 * decides how the later ones are read. Each statement gets its own `LineParser`, which eats the
 * line from the left, and a parsed instruction is then checked against the code gathered so far.
 */
#include "platform/gpu/assembly/Assembler.h"

#include "platform/gpu/assembly/InstructionSet.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <charconv>

namespace gpu {
namespace {

using namespace assembly;

// `onlyIn` limits a name to one kind of shader. A name with `fixedIndex` stands for a single
// register, so no number is read after it.
struct RegisterName {
    std::string_view prefix;
    RegisterFile file;
    std::optional<ShaderKind> onlyIn = {};
    std::optional<int> fixedIndex = {};
};

constexpr RegisterName kRegisterNames[] = {
    {"r", RegisterFile::Temporary},
    {"v", RegisterFile::Input},
    {"c", RegisterFile::Constant},
    {"a", RegisterFile::Address, ShaderKind::Vertex},
    {"t", RegisterFile::Texture, ShaderKind::Pixel},
    {"opos", RegisterFile::RasterOutput, ShaderKind::Vertex, kPositionOutput},
    {"ofog", RegisterFile::RasterOutput, ShaderKind::Vertex, kFogOutput},
    {"opts", RegisterFile::RasterOutput, ShaderKind::Vertex, kPointSizeOutput},
    {"od", RegisterFile::ColorOutput, ShaderKind::Vertex},
    {"ot", RegisterFile::CoordinateOutput, ShaderKind::Vertex},
};

// Without `negated`, the suffix cannot be combined with a minus sign before the register.
struct ModifierSuffix {
    std::string_view suffix;
    SourceModifier plain;
    std::optional<SourceModifier> negated = {};
};

// Rows are tried in order, and the empty suffix matches any text, so a row placed after it would
// never be reached.
constexpr ModifierSuffix kModifierSuffixes[] = {
    {"_bias", SourceModifier::Bias, SourceModifier::NegatedBias},
    {"_bx2", SourceModifier::SignedScale, SourceModifier::NegatedSignedScale},
    {"_x2", SourceModifier::Double, SourceModifier::NegatedDouble},
    {"_dz", SourceModifier::DivideByZ},
    {"_db", SourceModifier::DivideByZ},
    {"_dw", SourceModifier::DivideByW},
    {"_da", SourceModifier::DivideByW},
    {"", SourceModifier::None, SourceModifier::Negate},
};

constexpr std::pair<std::string_view, int> kShiftSuffixes[] = {{"_x2", 1},  {"_x4", 2},  {"_x8", 3},
                                                               {"_d2", -1}, {"_d4", -2}, {"_d8", -3}};

/// The text with every comment blanked out, so that its lines keep their numbers.
std::string WithoutComments(std::string text)
{
    // Outside a comment `length` stays 0 and nothing is replaced. Blanked text is walked over
    // again as spaces, so a comment mark within a comment cannot open another.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = std::string_view(text).substr(at);
        std::size_t length = 0;
        if (rest.starts_with(';') || rest.starts_with("//"))
            length = std::min(rest.find('\n'), rest.size());
        else if (rest.starts_with("/*"))
            length = std::min(rest.find("*/", 2), rest.size() - 2) + 2;
        std::replace_if(
            text.begin() + at, text.begin() + at + length, [](char byte) { return byte != '\n'; }, ' ');
    }
    return text;
}

/// Reads one line in lower case from left to right. The first fault sticks.
class LineParser {
public:
    explicit LineParser(std::string_view line) : m_rest(line) {}

    const char* Fault() const { return m_szFault; }

    Version ParseVersion()
    {
        Version version;
        version.kind = Accept("ps") ? ShaderKind::Pixel : ShaderKind::Vertex;
        Require(version.IsPixel() || Accept("vs"), "version expected");
        // Either separator will do before each number, so "vs.1.1" and "vs_1_1" read alike.
        for (int* number : {&version.major, &version.minor}) {
            Require(Accept(".") || Accept("_"), "version expected");
            *number = ParseIndex();
        }
        Require(version.IsKnown() && m_rest.empty(), "unknown version");
        return version;
    }

    Instruction ParseInstruction(Version version)
    {
        Instruction instruction;
        instruction.coissued = Accept("+");
        // The underscore is not among these characters, so "mul_x2" stops after "mul" and leaves
        // the suffix to `ParseDestination`.
        const InstructionForm* form = FindForm(TakeAnyOf("abcdefghijklmnopqrstuvwxyz0123456789"), version);
        if (!Require(form, "unknown instruction"))
            return instruction;

        instruction.opcode = form->opcode;
        if (form->HasDestination())
            instruction.destination = ParseDestination(version);
        for (int i = 0; i < form->sourceCount && Require(Accept(","), "too few operands"); ++i)
            instruction.sources[i] = ParseSource(version);
        if (form->opcode == Opcode::Def) {
            for (float& value : instruction.values)
                value = ParseValue();
        }
        Require(m_rest.empty(), "unexpected text after the operands");
        return instruction;
    }

private:
    // Keeps only the first fault, since later ones may merely follow from it, and hands the
    // condition back so that callers can branch on it. Parsing may go on after a fault.
    bool Require(bool condition, const char* fault)
    {
        if (!condition && !m_szFault)
            m_szFault = fault;
        return condition;
    }

    // Also drops the blanks after the token, so the next one starts at the front of `m_rest`. A
    // length of npos takes all that is left.
    std::string_view Take(std::size_t length)
    {
        const std::string_view taken = m_rest.substr(0, length);
        m_rest = os::TrimLeft(m_rest.substr(taken.size()));
        return taken;
    }

    std::string_view TakeAnyOf(std::string_view characters) { return Take(m_rest.find_first_not_of(characters)); }

    bool Accept(std::string_view text)
    {
        const bool found = m_rest.starts_with(text);
        if (found)
            Take(text.size());
        return found;
    }

    template <class Number>
    Number ParseNumber()
    {
        Number number{};
        // Without a number nothing is consumed and the result stays 0.
        const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), number);
        Require(error == std::errc{}, "number expected");
        Take(end - m_rest.data());
        return number;
    }

    // Sixteen unsigned bits refuse a minus sign and anything above 65535, which keeps the sums in
    // `ParseRegister` small.
    int ParseIndex() { return ParseNumber<std::uint16_t>(); }

    float ParseValue()
    {
        Require(Accept(","), "too few operands");
        // `from_chars` takes neither a leading plus nor the "f" of "0.5f", so both are consumed
        // around it.
        Accept("+");
        const auto value = ParseNumber<float>();
        Accept("f");
        return value;
    }

    /// "r3", "opos", "c[7]", or "c[a0.x + 7]" in either order, which sets `relative`.
    Register ParseRegister(Version version, bool& relative)
    {
        const std::string_view prefix = TakeAnyOf("abcdefghijklmnopqrstuvwxyz");
        // The whole run of letters is compared, so "opos" cannot be mistaken for a shorter name. A
        // row without `onlyIn` is compared with the shader's own kind and so fits both.
        const auto name = std::ranges::find(kRegisterNames, prefix, &RegisterName::prefix);
        if (!Require(name != std::end(kRegisterNames) && name->onlyIn.value_or(version.kind) == version.kind,
                     "register expected"))
            return {};
        if (name->fixedIndex)
            return {name->file, *name->fixedIndex};

        // A number before the bracket counts as well: "c2[a0.x + 5]" gives index 7 and sets
        // `relative`. Each added term caps the sum at 256, one past the last vertex constant, so a
        // long chain cannot overflow.
        Register operand{name->file, m_rest.starts_with('[') ? 0 : ParseIndex()};
        if (Accept("[")) {
            do {
                if (Accept("a0.x"))
                    relative = true;
                else
                    operand.index = std::min(operand.index + ParseIndex(), kVertexConstantCount);
            } while (Accept("+"));
            Require(Accept("]"), "']' expected");
        }
        return operand;
    }

    /// The components after a dot, 0 to 3 each; all four when there is no dot.
    std::vector<unsigned> ParseComponents()
    {
        constexpr std::string_view kLetters = "xyzwrgba";
        const std::string_view letters = Accept(".") ? TakeAnyOf(kLetters) : kLetters.substr(0, 4);
        // Even after a fault the list has one entry, because `ParseSource` reads its last element.
        if (!Require(!letters.empty() && letters.size() <= 4, "one to four components expected"))
            return {0};

        std::vector<unsigned> components;
        // Both alphabets fall on the same numbers: "b" is at 6, and 6 % 4 = 2, as for "z".
        for (const char letter : letters)
            components.push_back(kLetters.find(letter) % 4);
        return components;
    }

    /// With the modifiers that follow the mnemonic.
    Destination ParseDestination(Version version)
    {
        Destination destination;
        destination.saturate = Accept("_sat");
        // Once a shift is set no further suffix is accepted, and `_sat` may stand on either side
        // of it.
        for (const auto& [suffix, shift] : kShiftSuffixes) {
            if (destination.shift == 0 && Accept(suffix))
                destination.shift = shift;
        }
        destination.saturate |= Accept("_sat");

        bool relative = false;
        static_cast<Register&>(destination) = ParseRegister(version, relative);
        Require(!relative, "a destination cannot be indexed");

        destination.writeMask = 0;
        for (const unsigned component : ParseComponents()) {
            // Components must rise. After "y" the mask is 2: "z" shifts it to 0 and passes, while
            // "x" leaves 2 and a second "y" leaves 1, which are faults.
            Require(destination.writeMask >> component == 0, "write mask out of order");
            destination.writeMask |= 1u << component;
        }
        return destination;
    }

    Source ParseSource(Version version)
    {
        const bool complemented = Accept("1");
        const bool negated = Accept("-");
        Source source;
        static_cast<Register&>(source) = ParseRegister(version, source.relative);

        // The last row, without a suffix, always matches.
        const ModifierSuffix& row = *std::ranges::find_if(
            kModifierSuffixes, [this](const ModifierSuffix& candidate) { return Accept(candidate.suffix); });
        // A complement is written "1-r0": it needs the minus and allows no suffix. Otherwise a
        // minus needs a row that has a negated form.
        Require(complemented ? negated && row.suffix.empty() : !negated || row.negated, "invalid source modifier");
        source.modifier = complemented ? SourceModifier::Complement
                          : negated    ? row.negated.value_or(row.plain)
                                       : row.plain;

        // A short swizzle repeats its last component.
        const std::vector<unsigned> components = ParseComponents();
        source.swizzle = 0;
        // Two bits for each component, the first one lowest: ".xy" becomes 0, 1, 1, 1 and packs to
        // 0x54.
        for (std::size_t i = 0; i < 4; ++i)
            source.swizzle |= components[std::min(i, components.size() - 1)] << 2 * i;
        return source;
    }

    std::string_view m_rest;
    const char* m_szFault = nullptr;
};

/// Adds one line, which is not empty, to the code. Gives the fault, or null.
const char* AssembleLine(std::string_view line, std::optional<ShaderCode>& code)
{
    LineParser parser(line);
    if (!code) {
        code = ShaderCode{parser.ParseVersion(), {}};
        return parser.Fault();
    }

    const Instruction instruction = parser.ParseInstruction(code->version);
    // A fault in the syntax comes first, so `FindFault` sees only instructions that were read
    // completely. It runs before the instruction is added, while the code still holds just the
    // earlier ones.
    const char* fault = parser.Fault() ? parser.Fault() : FindFault(instruction, *code);
    code->instructions.push_back(instruction);
    return fault;
}

} // namespace

AssembledShader AssembleShader(std::string_view text)
{
    const std::string source = WithoutComments(os::ToLower(text));
    std::optional<ShaderCode> code;
    int lineNumber = 0;
    for (const std::string_view line : os::Split(source, "\n")) {
        ++lineNumber;
        const std::string_view statement = os::Trim(line);
        if (const char* fault = statement.empty() ? nullptr : AssembleLine(statement, code))
            return {{}, lineNumber, fault};
    }
    if (!code)
        return {{}, 1, "version expected"};
    return {EncodeShader(*code), 0, {}};
}

} // namespace gpu
